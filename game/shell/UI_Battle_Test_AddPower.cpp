/*
 * Steps through the powers by number, previews the chosen one and adds it to the hero in battle.
 * The click methods change the number label through DevNumber, keep the result in powerIndex and
 * call UpdatePower to redraw the preview. ClickAddPower works from powerIndex as last stored and
 * does not read the label again, so a label changed in another way needs UpdatePowerIndex first.
 */
#include "game/shell/UI_Battle_Test_AddPower.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/data/ActionData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/PowerData_Manager.h"
#include "game/shell/DevNumber.h"
#include "game/text/StringData_Manager.h"

bool UI_Battle_Test_AddPower::IsGranted(int powerIndex) {
    // The type is tested before value[0], so the first value of other action types is not mistaken
    // for a power. The scan ends at the first match.
    for (const ActionData& row : DataManager::ActionData_Manager().actionDataList)
        if (row.actionType == KelmDefine::ActionType::Power && row.value[0] == powerIndex) return true;
    return false;
}

void UI_Battle_Test_AddPower::ClickPlus() {
    powerIndex = DevNumber::Step(label_Index.Get(), 1);
    UpdatePower();
}

void UI_Battle_Test_AddPower::ClickMinus() {
    powerIndex = DevNumber::Step(label_Index.Get(), -1);
    UpdatePower();
}

void UI_Battle_Test_AddPower::UpdatePowerIndex() {
    // Takes the label's number as it stands, without a step. Text that is not an integer reads as
    // 0, so power 0 is looked up.
    powerIndex = DevNumber::Read(label_Index.Get());
    UpdatePower();
}

void UI_Battle_Test_AddPower::UpdatePower() {
    const auto& dic = DataManager::PowerData_Manager().Dic_PowerDataIndex;
    // The dictionary gives a position in powerDataList, not the row itself, so the list may be
    // read only once the find has succeeded.
    auto it = dic.find(powerIndex);
    engine::SpriteWidget* icon = sprite_Icon.Get();
    if (it == dic.end()) {
        if (icon) icon->SetAlpha(0);
        return;
    }
    const PowerData& row = DataManager::PowerData_Manager().powerDataList[static_cast<size_t>(it->second)];
    if (icon) {
        icon->spriteName = row.image;
        icon->SetAlpha(1);
    }
    if (engine::Label* name = label_Name.Get()) {
        bool granted = IsGranted(powerIndex);
        // The name is followed by "::True" in UsedColor when some action grants the power, or by
        // "::False" in UnusedColor.
        name->SetText(DataManager::StringData_Manager().GetString(KelmDefine::StringType::PowerName,
                                                                  powerIndex, nullptr) +
                      "::" + (granted ? "True" : "False"));
        name->color = granted ? UsedColor : UnusedColor;
    }
}

void UI_Battle_Test_AddPower::ClickAddPower() {
    BattleCharacter_Manager* fighters = BattleCharacter_Manager::instance.Get();
    BattleCharacter* hero = fighters ? fighters->playerCharacter.Get() : nullptr;
    // Either the manager or its hero may be absent, and both cases end in this one warning.
    if (!hero) {
        engine::Log::Warning("UI_Battle_Test_AddPower: no hero in battle to give a power to");
        return;
    }
    hero->AddPower(powerIndex, 1);
}

void UI_Battle_Test_AddPower::ClickClose() {
    engine::Object::Destroy(&GetObject());
}
