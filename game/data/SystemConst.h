#pragma once
// The named integer constants of the "System_Const" table, read by name.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "game/data/StringMap.h"

class SystemConst {
public:
    // The most cards a run's deck, a hand or an offer may hold: far past any run's (a start deck
    // of ten grows by a few cards a battle), and what a battle can make a view of each card for.
    static constexpr int MostCards = 1000;

    // Loads "System_Const" (columns Name and Value); throws DataError on a broken table.
    SystemConst();

    // Throws DataError when the table has no constant of that name.
    int GetConst(std::string_view name) const;

    // A constant the game reads, what it is for and the values a run can use. The build refuses a
    // table that lacks one or holds it outside its values.
    struct Known {
        std::string_view name;
        std::string_view meaning;
        int least = 0;
        int most = INT32_MAX;
    };
    static std::span<const Known> KnownConstants();

    std::vector<int> constList;
    StringMap<int> Dic_Index;

private:
    // Reads the table; only the constructor calls it, once.
    void LoadData();
};
