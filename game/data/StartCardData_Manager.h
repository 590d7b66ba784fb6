#pragma once
// The "StartCard" table: each hero's start deck, built from all consecutive rows of its INDEX.
#include <vector>

#include "game/data/KeyIndex.h"

struct StartCardData {
    int characterIndex = 0;
    // Card INDEX values in order, one entry per copy.
    std::vector<int> cardIndexList;
};

class StartCardData_Manager {
public:
    StartCardData_Manager();

    std::vector<StartCardData> startCardDataList;
    KeyIndex<int> Dic_StartCardDataIndex;

private:
    // Reads the table; only the constructor calls it, once.
    void LoadData();
};
