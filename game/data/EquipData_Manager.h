#pragma once
// The "Equip" table: the items the hero can wear.
#include <string>
#include <unordered_map>
#include <vector>

#include "game/data/KelmDefine.h"

struct EquipData {
    int index = 0;
    std::string folder;
    std::string model;
    std::string icon;
    bool isUse = false;
    int grade = 0;
    KelmDefine::EquipPart equipPart = KelmDefine::EquipPart::Armor;
    KelmDefine::EquipSlot equipSlot = KelmDefine::EquipSlot::Helmet;
    int cardDataIndex = 0;
};

class EquipData_Manager {
public:
    EquipData_Manager();

    // Throws DataError for an index the table lacks.
    const EquipData& GetEquipData(int i) const;

    std::vector<EquipData> equipDataList;
    std::unordered_map<int, int> Dic_EquipDataIndex;
};
