#pragma once
// The "Power" table: lasting buffs, debuffs and stats with a trigger, a life rule and actions.
#include <array>
#include <string>
#include <vector>

#include "game/data/KelmDefine.h"
#include "game/data/KeyIndex.h"

struct PowerData {
    int index = 0;
    std::string image;
    bool isStack = false;
    bool isUseSimpleDesc = false;
    bool isRemoveTurnEnd = false;
    bool isRemoveTurnStart = false;
    bool isLifePlus = false;
    bool isResetLifeTurn = false;
    bool isResetLifeActive = false;
    KelmDefine::ConditionType conditionType = KelmDefine::ConditionType::None;
    std::string conditionValue;
    KelmDefine::BuffLifeType BuffLifeType = KelmDefine::BuffLifeType::TurnStart;
    KelmDefine::UIBuffLifeType uiBuffLifeType = KelmDefine::UIBuffLifeType::None;
    KelmDefine::PowerType powerType = KelmDefine::PowerType::Buff;
    bool isBuffLifeRemove = false;
    int mainAction = 0;
    bool isNoAction = false;
    bool isDeadAction = false;
    std::array<int, 3> action{};

    // The Action INDEX at position `mainAction`, or 0 (none) for a position outside 0 to 2.
    int GetMainAction() const { return mainAction >= 0 && mainAction < 3 ? action[mainAction] : 0; }
};

class PowerData_Manager {
public:
    PowerData_Manager();

    // Throws DataError for an index the table lacks.
    const PowerData& GetPowerData(int i) const;

    std::vector<PowerData> powerDataList;
    KeyIndex<int> Dic_PowerDataIndex;

private:
    // Reads the table; only the constructor calls it, once.
    void LoadData();
};
