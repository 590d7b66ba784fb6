#pragma once
// The "Dialog" table: the portrait of each dialog line.
#include <string>
#include <vector>

#include "game/data/KeyIndex.h"

struct DialogData {
    int index = 0;
    std::string spriteName;
};

class DialogData_Manager {
public:
    DialogData_Manager();

    std::vector<DialogData> dialogDataList;
    KeyIndex<int> Dic_DialogDataIndex;

private:
    // Reads the table; only the constructor calls it, once.
    void LoadData();
};
