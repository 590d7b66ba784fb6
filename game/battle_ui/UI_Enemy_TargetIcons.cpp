/*
 * Places a row of hero portraits by an enemy's HP bar and shows or hides them by changing their
 * parent: under the grid a portrait counts as shown, under noUseIconParent it is parked. SetPos
 * ties the row to an enemy slot, and ShowTargetIcon fills it from the front. ShowTargetIcon does
 * not park leftovers, so DisShowAllIcon has to run first when the new row may be shorter.
 */
#include "game/battle_ui/UI_Enemy_TargetIcons.h"

#include "engine/ui/Grid.h"
#include "engine/ui/ProgressBar.h"
#include "engine/world/FigureRig.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle_ui/UI_Battle_CharacterInfo.h"
#include "game/battle_ui/UI_Battle_HP.h"
#include "game/battle_ui/UI_Battle_TargetIcon.h"

void UI_Enemy_TargetIcons::SetPos(int spawnIndex) {
    auto* sides = BattleCharacter_Manager::instance.Get();
    if (!sides) return;
    if (spawnIndex >= 0 && spawnIndex < BattleCharacter_Manager::EnemySlotCount) {
        BattleCharacter* enemy = sides->EnemyCharacterList[static_cast<size_t>(spawnIndex)].Get();
        UI_Battle_HP* bar = enemy ? enemy->UI_Battle_HP.Get() : nullptr;
        if (bar) {
            engine::Object* anchor =
                bar->hpSlider_Current ? &bar->hpSlider_Current->GetObject() : &bar->GetObject();
            // The world position is taken over first; the shift of 20, -55 is then in the parent's
            // local units.
            GetTransform().SetPosition(anchor->transform.Position());
            GetTransform().localPosition = GetTransform().localPosition + engine::Vec3{20, -55, 0};
        }
    }
    // Every portrait of the row speaks for the enemy it stands under.
    BattleCharacter* owner = spawnIndex >= 0 && spawnIndex < BattleCharacter_Manager::EnemySlotCount
                                 ? sides->EnemyCharacterList[static_cast<size_t>(spawnIndex)].Get()
                                 : nullptr;
    // An empty enemy slot writes null, so no portrait keeps the drop zone of an earlier enemy.
    for (const auto& ref : targetIconList) {
        UI_Battle_TargetIcon* icon = ref.Get();
        auto* touch = icon ? icon->GetObject().GetComponent<UI_Battle_CharacterInfo>() : nullptr;
        if (touch)
            touch->UI_Battle_Character_Card_DropZone =
                owner ? owner->UI_Battle_Character_Card_DropZone : nullptr;
    }
    // Portrait j takes the face of hero j, up to the end of the shorter list; a missing hero
    // leaves its portrait unchanged.
    for (size_t j = 0; j < sides->PlayerCharacterList.size() && j < targetIconList.size(); ++j) {
        BattleCharacter* hero = sides->PlayerCharacterList[j].Get();
        UI_Battle_TargetIcon* icon = targetIconList[j].Get();
        if (hero && icon) icon->SetInit(hero->character.Get(), static_cast<int>(j));
    }
}

void UI_Enemy_TargetIcons::InitTargetIcon(int i, const engine::FigureRig* character) {
    if (i < 0 || i >= static_cast<int>(targetIconList.size())) return;
    UI_Battle_TargetIcon* icon = targetIconList[static_cast<size_t>(i)].Get();
    if (!icon) return;
    icon->SetInit(character, i);
    // Without a grid the portrait hangs from the row itself, and ShownCount then reports 0.
    icon->GetObject().SetParent(grid ? &grid->GetObject() : &GetObject(), false);
}

// Portrait i stands for target i. With four portraits and five targets, index 4 fails the range
// check in InitTargetIcon and is dropped. A null target still uses its place, with a null rig.
void UI_Enemy_TargetIcons::ShowTargetIcon(const std::vector<BattleCharacter*>& targetCharacters) {
    for (size_t i = 0; i < targetCharacters.size(); ++i)
        InitTargetIcon(static_cast<int>(i),
                       targetCharacters[i] ? targetCharacters[i]->character.Get() : nullptr);
    // One layout pass is enough once the last portrait has joined the grid.
    if (auto* g = grid.Get()) g->Reposition();
}

void UI_Enemy_TargetIcons::DisShowAllIcon() {
    engine::Object* park = noUseIconParent.Get();
    for (auto& ref : targetIconList) {
        auto* icon = ref.Get();
        if (!icon) continue;
        if (park)
            icon->GetObject().SetParent(park, false);
        else
            icon->GetObject().SetParent(&GetObject(), false);
    }
}

int UI_Enemy_TargetIcons::ShownCount() const {
    if (!grid) return 0;
    int n = 0;
    for (auto& ref : targetIconList) {
        auto* icon = ref.Get();
        if (icon && icon->GetObject().Parent() == &grid->GetObject()) ++n;
    }
    return n;
}
