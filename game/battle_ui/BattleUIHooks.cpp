/*
 * Answers questions about the battle under way from its managers and fighters, for interface code
 * that may also run outside a battle. Each answer that depends on a manager or the hero checks for
 * it first and falls back to an empty optional, false or 0. Nothing here changes the battle.
 */
#include "game/battle_ui/BattleUIHooks.h"

#include "engine/core/Object.h"
#include "game/battle/ActionUtil.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/BattlePower.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle_ui/UI_Battle_Card_Manager.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone.h"

namespace {

// The pool slot of the keyword pop-up panels in the battle card manager.
constexpr int kBattleKeywordDescSlot = UI_Battle_Card_Manager::PoolKeywordDesc;

BattleCharacter* Hero() {
    BattleCharacter_Manager* m = BattleCharacter_Manager::instance.Get();
    return m ? m->playerCharacter.Get() : nullptr;
}

} // namespace

// An empty result means there is no hero or no battle to reckon with, which differs from a value
// of 0. The hero is passed as the other fighter in both branches, and a null actionCharacter takes
// the GetAttackValue one.
std::optional<int> BattleUIHooks::BattleAttackValue(const ActionData& actionData,
                                                    const BattleCharacter* actionCharacter,
                                                    const BattleCard& battleCard) {
    BattleCharacter* hero = Hero();
    if (!hero || !Battle_Manager::instance) return std::nullopt;
    // The attack value only reads the fighters. An enemy's card tells what its intent shows.
    auto* attacker = const_cast<BattleCharacter*>(actionCharacter);
    if (attacker && attacker->IsEnemy())
        return ActionUtil::GetIntentValue(actionData, attacker, hero, &battleCard);
    return ActionUtil::GetAttackValue(actionData, attacker, hero, &battleCard);
}

// The first power with that index wins, and empty entries in the list are skipped.
std::optional<BattleUIHooks::PowerLives> BattleUIHooks::BattleFindPower(const BattleCharacter& character,
                                                                        int powerIndex) {
    for (const auto& power : character.PowerList) {
        if (power && power->powerIndex == powerIndex)
            return PowerLives{power->lifeCount, power->startLifeCount};
    }
    return std::nullopt;
}

// Two kinds of nothing are kept apart: an empty optional means the object is not under a drop
// zone, while a null pointer inside the optional means a zone that has no character.
std::optional<const BattleCharacter*> BattleUIHooks::BattleDropZoneCharacter(const engine::Object& object) {
    auto* zone = object.GetComponentInParent<UI_Battle_Character_Card_DropZone>();
    if (!zone) return std::nullopt;
    return zone->BattleCharacter.Get();
}

// The manager can still exist while the result is shown, so its presence alone is not enough.
bool BattleUIHooks::BattleIsRunning() {
    Battle_Manager* battle = Battle_Manager::instance.Get();
    return battle && battle->battleState != Battle_Manager::BattleState::Result;
}

// Counts the entries in the list, not the damage they add up to.
int BattleUIHooks::BattleHeroRealDamageCount() {
    BattleCharacter* hero = Hero();
    return hero ? static_cast<int>(hero->battleStatus.realDamageList.size()) : 0;
}

std::optional<BattleCard> BattleUIHooks::BattleStealCard(int slot) {
    UI_Battle_Card_Manager* cards = UI_Battle_Card_Manager::instance.Get();
    // The range is checked before the cast to size_t, which would turn a negative slot into a huge
    // index.
    if (!cards || slot < 0 || slot >= UI_Battle_Card_Manager::StealSlotCount) return std::nullopt;
    const auto& card = cards->stealDummyList[static_cast<size_t>(slot)];
    if (!card) return std::nullopt;
    // Returns a copy, so the caller's card does not follow later changes to the one in the slot.
    return *card;
}

std::optional<BattleUIHooks::PoolSlot> BattleUIHooks::BattleKeywordDescPool() {
    UI_Battle_Card_Manager* cards = UI_Battle_Card_Manager::instance.Get();
    // The list must reach past the slot: slot n needs at least n + 1 entries.
    if (!cards || static_cast<int>(cards->ObjectList.size()) <= kBattleKeywordDescSlot) return std::nullopt;
    return PoolSlot{cards, kBattleKeywordDescSlot};
}
