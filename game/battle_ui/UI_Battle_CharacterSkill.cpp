/*
 * Shows how long a hero's skill must still wait. Init finds the hero's character row and, through
 * it, the skill card whose art the icon takes; UpdateIcon reads the remaining turns from the hero
 * and redraws. Nothing here refreshes by itself, so UpdateIcon has to be called after Init and
 * whenever the wait changes.
 */
#include "game/battle_ui/UI_Battle_CharacterSkill.h"

#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"
#include "game/battle/BattleCharacter.h"
#include "game/data/CardData_Manager.h"
#include "game/data/CharacterData_Manager.h"
#include "game/data/DataManager.h"

void UI_Battle_CharacterSkill::Init(::BattleCharacter* bCharacter) {
    battleCharacter = bCharacter;
    // Cleared before the early return, so a call without a hero drops the previous hero's rows and
    // UpdateIcon stops at its null test.
    characterData = nullptr;
    cardData = nullptr;
    if (!bCharacter || !bCharacter->haveCharacter) return;
    characterData =
        &DataManager::CharacterData_Manager().GetCharacterData(bCharacter->haveCharacter->characterDataIndex);
    cardData = &DataManager::CardData_Manager().GetCardData(characterData->skillCardIndex);
    if (engine::SpriteWidget* icon = sprite_Icon.Get()) {
        icon->atlas = "CardImage_" + std::to_string(cardData->atlasIndex);
        icon->spriteName = cardData->image;
    }
}

void UI_Battle_CharacterSkill::UpdateIcon() {
    ::BattleCharacter* hero = battleCharacter.Get();
    if (!hero || !hero->haveCharacter || !characterData) return;
    int turn = hero->haveCharacter->skillTurn;
    engine::SpriteWidget* icon = sprite_Icon.Get();
    engine::Label* cool = label_Cool.Get();
    if (turn != 0) {
        if (cool) {
            cool->SetAlpha(1);
            cool->SetText(std::to_string(turn));
        }
        // With 1 turn left of 4 the grey icon is a quarter full: it shrinks as the wait runs down,
        // then returns full and white at 0. The icon's own alpha is kept in both cases.
        if (icon) {
            icon->color = engine::Color{0.5f, 0.5f, 0.5f, icon->color.a};
            // A row without a wait shows the icon full rather than dividing by zero.
            icon->fillAmount = characterData->skillTurn > 0
                                   ? static_cast<float>(turn) / static_cast<float>(characterData->skillTurn)
                                   : 1.f;
        }
    } else {
        if (cool) cool->SetAlpha(0);
        if (icon) {
            icon->color = engine::Color{1, 1, 1, icon->color.a};
            icon->fillAmount = 1;
        }
    }
}
