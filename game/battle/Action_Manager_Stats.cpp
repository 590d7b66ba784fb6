// Armour, HP, mana and money actions.
#include <algorithm>
#include <cmath>

#include "game/battle/ActionUtil.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle/Method.h"
#include "game/data/DataManager.h"
#include "game/data/PowerId.h"

using KelmDefine::MethodType;

namespace {

// The hook takes no argument, so the new mana has to be stored in Battle_Manager before this is
// called.
void RefreshMana() {
    BattleHooks::updateMana();
}

} // namespace

// Agility is added before IronWill multiplies, so IronWill raises the Agility bonus too. A value
// of 5 with Agility at 2 and IronWill at 50 percent gives 7 * 1.5 = 10.5, floored to 10.
engine::Routine Action_Manager::DoAction_GetArmor(Action action) {
    const ActionData& row = *action.actionData;
    for (BattleCharacter* target : ActionUtil::GetTargetCharacterList(action)) {
        // Worked out afresh for each target, so one fighter's power bonuses do not carry over to
        // the next.
        int a = ActionUtil::GetActionValue(action, 0);
        if (auto agility = target->FindPower(PowerId::Agility)) a += agility->lifeCount;
        if (auto ironWill = target->FindPower(PowerId::IronWill)) {
            // The percentage is the first value of the power's first action row; a power without
            // actions counts as 0 percent and leaves the armour unchanged.
            int percent = ironWill->actionDataList.empty() ? 0 : ironWill->actionDataList.front()->value[0];
            float rate = static_cast<float>(percent + 100) * 0.01f;
            a = static_cast<int>(std::floor(static_cast<float>(a) * rate));
        }
        target->GetArmor(a, row.targetFX);
    }
    // The actions here end with this one-frame wait even when nothing was changed, so an awaited
    // action takes a frame either way.
    co_await engine::Wait::Frame();
}

// Unlike DoAction_GetArmor, this adds no Agility or IronWill bonus of its own. It still goes
// through BattleCharacter::GetArmor, so the gain is counted and fires the GetArmor powers.
engine::Routine Action_Manager::DoAction_GetArmorByPower(Action action) {
    for (BattleCharacter* target : ActionUtil::GetTargetCharacterList(action))
        target->GetArmor(ActionUtil::GetActionValue(action, 0), action.actionData->targetFX);
    co_await engine::Wait::Frame();
}

// Multiplies armour by adding the difference: 8 armour with k at 3 gains 16 and ends at 24. With k
// at 1 the gain is 0, yet GetArmor still counts it and fires its powers; with k at 0 the gain is
// -8 and the armour is gone.
engine::Routine Action_Manager::DoAction_ProductArmor(Action action) {
    const ActionData& row = *action.actionData;
    int k = row.value[0];
    // The method's result is added to the multiplier, not to the armour: value[0] of 1 and a
    // result of 2 triple it.
    if (row.methodTarget == 0)
        k += Method::CheckMethod(row.methodType, row.methodCondition, row.methodValue,
                                 action.actionCharacter.Get(), nullptr, action.battleCard.get());
    for (BattleCharacter* target : ActionUtil::GetTargetCharacterList(action))
        target->GetArmor(target->battleStatus.armor * (k - 1), row.targetFX);
    co_await engine::Wait::Frame();
}

// Works on the acting fighter and ignores the target list, as DoAction_TakeOnArmor does.
engine::Routine Action_Manager::DoAction_TakeOffArmor(Action action) {
    if (auto* actor = action.actionCharacter.Get()) actor->TakeArmor(false);
    co_await engine::Wait::Frame();
}

engine::Routine Action_Manager::DoAction_TakeOnArmor(Action action) {
    if (auto* actor = action.actionCharacter.Get()) actor->TakeArmor(true);
    co_await engine::Wait::Frame();
}

engine::Routine Action_Manager::DoAction_MaxHP(Action action) {
    int v = ActionUtil::GetActionValue(action, 0);
    for (BattleCharacter* target : ActionUtil::GetTargetCharacterList(action)) {
        // haveCharacter is null on a fighter that has been reset and not set up again, so there is
        // no HP to change.
        if (!target->haveCharacter) continue;
        auto& have = *target->haveCharacter;
        // A lowered maximum stays at 0 or more, and the HP within it.
        have.maxHP = std::max(0, have.maxHP + v);
        have.currentHP = std::min(have.currentHP, have.maxHP);
        // Heal clamps to maxHP, so the maximum has to change first. From 40 of 50, a v of 10 gives
        // 50 of 60. A v of -20 gives 30 of 30, and Heal then leaves the HP alone and only plays
        // the effect and refreshes the display.
        target->Heal(v, action.actionData->targetFX);
    }
    co_await engine::Wait::Frame();
}

engine::Routine Action_Manager::DoAction_Heal(Action action) {
    for (BattleCharacter* target : ActionUtil::GetTargetCharacterList(action))
        target->Heal(ActionUtil::GetActionValue(action, 0), action.actionData->targetFX);
    co_await engine::Wait::Frame();
}

// Reaches the goal through Damaged or Heal instead of writing the HP, so death, phase checks and
// the HP display follow as for other changes. The loss is pure damage, which leaves armour
// unspent.
engine::Routine Action_Manager::DoAction_SetHP(Action action) {
    const ActionData& row = *action.actionData;
    for (BattleCharacter* target : ActionUtil::GetTargetCharacterList(action)) {
        int current = target->CurrentHP();
        int goal = row.value[0];
        if (row.actionType == KelmDefine::ActionType::SetHPRate) {
            float share = static_cast<float>(target->MaxHP() * row.value[0]) * 0.01f;
            // A MaxHP of 25 at 50 percent gives 12.5 and so 12, while 27 gives 13.5 and so 14.
            goal = static_cast<int>(std::nearbyint(share)); // halves go to the even neighbour
        }
        if (goal < current)
            target->Damaged(current - goal, row.targetFX, true);
        else
            target->Heal(goal - current, row.targetFX);
    }
    co_await engine::Wait::Frame();
}

engine::Routine Action_Manager::DoAction_GetMana(Action action) {
    const ActionData& row = *action.actionData;
    if (Battle_Manager* bm = Battle_Manager::instance.Get()) {
        int add = row.value[0];
        if (row.methodType != MethodType::None)
            add += Method::CheckMethod(row.methodType, row.methodCondition, row.methodValue,
                                       action.actionCharacter.Get(), nullptr, nullptr);
        // A negative add can drain mana but stops at 0: 1 mana with an add of -3 ends at 0. The
        // sum is not capped at max_Mana here.
        bm->current_Mana = std::max(0, bm->current_Mana + add);
        BattleHooks::checkState();
    }
    co_await engine::Wait::Frame();
}

engine::Routine Action_Manager::DoAction_MinusMana(Action action) {
    if (Battle_Manager* bm = Battle_Manager::instance.Get()) {
        bm->current_Mana = std::max(0, bm->current_Mana - action.actionData->value[0]);
        RefreshMana();
    }
    // Checked apart from Battle_Manager, because the effect belongs to the hero and does not
    // depend on the mana having changed.
    if (auto* sides = BattleCharacter_Manager::instance.Get()) {
        if (auto* hero = sides->playerCharacter.Get()) hero->ShowFX(action.actionData->targetFX);
    }
    co_await engine::Wait::Frame();
}

engine::Routine Action_Manager::DoAction_SetMana(Action action) {
    BattleCardViews* cards = BattleHooks::cardViews;
    BattleCard* card = cards ? cards->RecordOf(GetCard) : nullptr;
    if (action.actionData->targetType == KelmDefine::TargetType::GetCard && card) {
        // A card of Unlimited mana type keeps its turnMana; SetAble runs for it all the same, and
        // after the write for other cards.
        if (cards->RowOf(GetCard)->manaType != KelmDefine::ManaType::Unlimited) {
            card->turnMana = ActionUtil::GetActionValue(action, 0);
        }
        cards->SetAble(GetCard);
    }
    co_await engine::Wait::Frame();
}

engine::Routine Action_Manager::DoAction_AddManaMax(Action action) {
    const ActionData& row = *action.actionData;
    if (Battle_Manager* bm = Battle_Manager::instance.Get()) {
        int add = row.value[0];
        if (row.methodType != MethodType::None)
            add += Method::CheckMethod(row.methodType, row.methodCondition, row.methodValue,
                                       action.actionCharacter.Get(), action.selectCharacter.Get(),
                                       action.battleCard.get());
        // The maximum never drops below 0: a turn cannot start with negative mana.
        bm->max_Mana = std::max(0, bm->max_Mana + add);
        RefreshMana();
    }
    co_await engine::Wait::Frame();
}

engine::Routine Action_Manager::DoAction_GetMoney(Action action) {
    DataManager::playerData.UpdateMoney(ActionUtil::GetActionValue(action, 0));
    co_await engine::Wait::Frame();
}

engine::Routine Action_Manager::DoAction_StealMoney(Action action) {
    // The same UpdateMoney call as for a gain, with the sign turned. The money changes whether or
    // not a character is selected; the selection only decides where the effect plays.
    DataManager::playerData.UpdateMoney(-ActionUtil::GetActionValue(action, 0));
    if (auto* select = action.selectCharacter.Get()) select->ShowFX(action.actionData->targetFX);
    co_await engine::Wait::Frame();
}
