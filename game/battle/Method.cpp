/*
 * Turns a method type and its value v into a number read from the battle as it stands. Many cases
 * return v times a counter, and give 0 when the fighter, card or manager they read is missing. A
 * type without a case ends in -1.
 */
#include "game/battle/Method.h"
#include "game/battle/BattleHooks.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/Battle_Manager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/DataUtil.h"

using KelmDefine::MethodType;

namespace {

// Compares addresses, not card indices, so a copy of a card in the hand is not found.
bool InHand(const BattleCard* card) {
    BattleCardViews* cards = BattleHooks::cardViews;
    if (!cards || !card) return false;
    for (size_t i = 0; i < cards->HandCount(); ++i) {
        if (cards->HandRecord(i) == card) return true;
    }
    return false;
}

// Digits followed by other text, such as "12a", are refused even though out has already been set
// to 12.
bool ParseDecimal(std::string_view s, int& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

} // namespace

int Method::CheckMethod(MethodType methodType, std::string_view methodCondition, int v,
                        BattleCharacter* actor, BattleCharacter* targetCharacter, const BattleCard* card) {
    (void)targetCharacter;
    Action_Manager* am = Action_Manager::instance.Get();
    Battle_Manager* bm = Battle_Manager::instance.Get();
    BattleCardViews* cards = BattleHooks::cardViews;
    switch (methodType) {
    case MethodType::Armor:
        return actor ? v * actor->battleStatus.armor : 0;
    case MethodType::Strength:
        // Uses v - 1, not v: Strength 2 with v 3 gives 4, and a v of 1 or less gives 0.
        return actor ? actor->battleStatus.Strength * std::max(0, v - 1) : 0;
    case MethodType::HaveAttackCardCount: {
        if (card)
            engine::Log::Info("battlecard:", card->cardDataIndex);
        else
            engine::Log::Info("battlecard null");
        int n = cards ? cards->GetCardTypeCount(KelmDefine::CardType::Attack) : 0;
        // A card still in the hand does not count itself: a count of 3 with v 2 gives 4.
        if (InHand(card)) n -= 1;
        return v * n;
    }
    case MethodType::ThisUseCount:
        return card ? v * card->UseCount : 0;
    case MethodType::ThisCardUseMana:
        return am ? v * am->useMana : 0;
    case MethodType::ThisCardSealedCardCount:
        return am ? v * am->SealCardCount : 0;
    case MethodType::ThisCardRealDamage:
        return card ? v * card->turnDamage : 0;
    case MethodType::UseAttackCardCount:
        return bm ? v * bm->turnStatus.AttackCardUseCount : 0;
    case MethodType::None:
        return 0;
    case MethodType::BuffLife: {
        int index = 0;
        if (!actor || !ParseDecimal(methodCondition, index)) return 0;
        auto p = actor->FindPower(index);
        return p ? v * p->lifeCount : 0;
    }
    case MethodType::TurnUseCardCount:
        return bm ? v * bm->turnStatus.useCardCount : 0;
    case MethodType::GetRealDamage:
        if (!actor || actor->turnStatus.realDamageList.empty()) return 0;
        // Only the first entry counts: damages of 5 and 2 with v 3 give 15.
        return v * actor->turnStatus.realDamageList.front();
    case MethodType::PhaseChangeCount:
        return actor ? v * actor->BattleCharacter_Enemy.phaseChangeCount : 0;
    case MethodType::AddRandom:
        // Here v is a bound and not a factor, and each call rolls anew.
        return engine::Random::Range(0, v);
    case MethodType::PlayerPowerCount:
        return -1;
    case MethodType::StealCardIndex:
        // An index, so it is returned as it is and v plays no part.
        return am ? am->stealCardIndex : 0;
    case MethodType::HandCardCount: {
        if (!cards) return 0;
        // Without a condition the whole hand counts, this card included; with a type, the card is
        // taken off below if it is in the hand.
        if (methodCondition.empty()) return v * static_cast<int>(cards->HandCount());
        auto type = DataUtil<KelmDefine::CardType>::Parse(methodCondition);
        int n = 0;
        for (size_t i = 0; i < cards->HandCount(); ++i) {
            const CardData* row = cards->HandRow(i);
            if (row && type != KelmDefine::CardType::All && row->cardType == type) ++n;
        }
        if (InHand(card)) n -= 1;
        return v * n;
    }
    }
    return -1;
}
