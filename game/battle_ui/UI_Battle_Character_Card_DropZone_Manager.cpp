#include "game/battle_ui/UI_Battle_Character_Card_DropZone_Manager.h"

#include "game/battle_ui/FighterViews.h"

#include "engine/core/Object.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle_ui/UI_Battle_Action.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone.h"
#include "game/data/DataManager.h"

void UI_Battle_Character_Card_DropZone_Manager::OnCreate() {
    if (!instance) {
        instance = this;
        FighterViews::Fill();
    }
}

void UI_Battle_Character_Card_DropZone_Manager::Init() {
    auto* sides = BattleCharacter_Manager::instance.Get();
    for (size_t i = 0; i < PlayerCardDropZoneList.size(); ++i) {
        auto* zone = PlayerCardDropZoneList[i].Get();
        if (!zone) continue;
        bool filled = sides && i < sides->PlayerCharacterList.size() && sides->PlayerCharacterList[i];
        zone->GetObject().SetActive(filled);
    }
    for (size_t i = 0; i < EnemyCardDropZoneList.size(); ++i) {
        auto* zone = EnemyCardDropZoneList[i].Get();
        if (!zone) continue;
        bool filled = sides && i < sides->EnemyCharacterList.size() && sides->EnemyCharacterList[i];
        zone->GetObject().SetActive(filled);
        if (auto* intent = zone->MyAction.Get()) intent->GetObject().SetActive(false);
    }
}

void UI_Battle_Character_Card_DropZone_Manager::ShowDropZone(const CardData& cardData) {
    DisShowDropZone();
    const ActionData* main = cardData.GetMainAction() > 0
                                 ? DataManager::ActionData_Manager().GetActionData(cardData.GetMainAction())
                                 : nullptr;
    auto highlight = [](const std::vector<engine::Ref<UI_Battle_Character_Card_DropZone>>& list) {
        for (auto& ref : list) {
            auto* zone = ref.Get();
            if (zone && zone->GetObject().ActiveInHierarchy()) zone->SetActive(true);
        }
    };
    if (!main) {
        // A card without a main action still goes where its target faction says.
        if (cardData.targetFaction == KelmDefine::Faction::Player) highlight(PlayerCardDropZoneList);
        if (cardData.targetFaction == KelmDefine::Faction::Enemy) highlight(EnemyCardDropZoneList);
        return;
    }
    if (cardData.targetFaction == KelmDefine::Faction::Enemy) {
        highlight(EnemyCardDropZoneList);
    } else if (main->targetType == KelmDefine::TargetType::SelectCharacter) {
        highlight(PlayerCardDropZoneList);
    } else if (auto* hero = Zone(KelmDefine::Faction::Player, 0)) {
        hero->SetActive(true);
    }
}

void UI_Battle_Character_Card_DropZone_Manager::DisShowDropZone() {
    for (auto* list : {&PlayerCardDropZoneList, &EnemyCardDropZoneList}) {
        for (auto& ref : *list) {
            if (auto* zone = ref.Get()) zone->SetActive(false);
        }
    }
}

void UI_Battle_Character_Card_DropZone_Manager::DisShowAction() {
    for (auto* list : {&EnemyCardDropZoneList, &PlayerCardDropZoneList}) {
        for (auto& ref : *list) {
            auto* zone = ref.Get();
            if (zone && zone->GetObject().ActiveInHierarchy()) {
                if (auto* preview = zone->Battle_Action.Get()) preview->DisShow();
            }
        }
    }
}

UI_Battle_Character_Card_DropZone*
UI_Battle_Character_Card_DropZone_Manager::Zone(KelmDefine::Faction faction, int i) const {
    const auto& list = faction == KelmDefine::Faction::Enemy ? EnemyCardDropZoneList : PlayerCardDropZoneList;
    if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(i)].Get();
}

void UI_Battle_Character_Card_DropZone_Manager::OnDestroy() {
    if (instance.Get() != this) return;
    // Let go at once: the managers of one subtree are told before any of them is freed.
    instance = nullptr;
    FighterViews::EmptyUnlessHeld(this);
}
