#pragma once
// The named integer constants of the "System_Const" table, read by name.
#include <string_view>
#include <vector>

#include "game/data/StringMap.h"

class SystemConst {
public:
    // Loads "System_Const" (columns Name and Value); throws DataError on a broken table.
    SystemConst();

    // Throws DataError when the table has no constant of that name.
    int GetConst(std::string_view name) const;

    std::vector<int> constList;
    StringMap<int> Dic_Index;

private:
    // Reads the table; only the constructor calls it, once.
    void LoadData();
};
