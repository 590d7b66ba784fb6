#pragma once
// The "Equip" table: the items the hero can wear.
#include <string>
#include <vector>

#include "game/data/KelmDefine.h"
#include "game/data/KeyIndex.h"

namespace engine {
class FigureRig;
struct FigureLook;
} // namespace engine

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

    // Offers (EquipData_Manager_Offers.cpp): up to count items the hero does not own yet.
    std::vector<int> GetRewardAndShopEquipDatas(int count) const;

    // Positions and dressing (EquipData_Manager_Slots.cpp). Positions: 0 helmet, 1 body, 2 cape,
    // 3 right hand, 4 left hand.
    static std::vector<int> GetSlotIndex(KelmDefine::EquipSlot equipSlot);
    static std::string GetSlotIcon(KelmDefine::EquipSlot equipSlot);
    static std::string GetSlotGrade(int i);
    // The look of the figure template "Characters/<folder>/<model>" (no new figure is made).
    static const engine::FigureLook& GetCharacter(const std::string& folder, const std::string& model);
    static void EquipItem(engine::FigureRig& target, const EquipData& equipData,
                          KelmDefine::EquipSlot equipSlot);
    static void EquipItem(engine::FigureRig& target, const engine::FigureLook& source,
                          KelmDefine::EquipSlot equipSlot);
    // The unequipped look of the run's first hero in that position.
    static void SetDefault(engine::FigureRig& target, KelmDefine::EquipSlot equipSlot);

    std::vector<EquipData> equipDataList;
    KeyIndex<int> Dic_EquipDataIndex;

private:
    // Reads the table; only the constructor calls it, once.
    void LoadData();
};
