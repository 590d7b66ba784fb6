#pragma once
// The "Dialog" table: the portrait of each dialog line.
#include <string>
#include <unordered_map>
#include <vector>

struct DialogData {
    int index = 0;
    std::string spriteName;
};

class DialogData_Manager {
public:
    DialogData_Manager();

    std::vector<DialogData> dialogDataList;
    std::unordered_map<int, int> Dic_DialogDataIndex;

private:
    // Reads the table; only the constructor calls it, once.
    void LoadData();
};
