#pragma once
// The "StartCard" table: each hero's start deck, built from all consecutive rows of its INDEX.
#include <unordered_map>
#include <vector>

struct StartCardData {
    int characterIndex = 0;
    // Card INDEX values in order, one entry per copy.
    std::vector<int> cardIndexList;
};

class StartCardData_Manager {
public:
    StartCardData_Manager();

    std::vector<StartCardData> startCardDataList;
    std::unordered_map<int, int> Dic_StartCardDataIndex;

private:
    // Reads the table; only the constructor calls it, once.
    void LoadData();
};
