// The card actions: drawing, new cards, copies, moves between piles (with or without the player's
// pick), seals, double use, and an enemy stealing a card and giving it back.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/battle/ActionUtil.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle/Method.h"
#include "game/data/DataManager.h"
#include "game/data/PowerId.h"
#include "game/text/Eulrlega.h"
#include "game/text/StringData_Manager.h"
#include "game/text/TextFormat.h"

using KelmDefine::ActionType;
using KelmDefine::TargetType;
using DummyType = BattleDummyType;
using CardView = engine::Ref<UI_Battle_Card>;

namespace {

BattleCardViews* Views() {
    return BattleHooks::cardViews;
}

std::vector<CardView> Picks() {
    std::vector<CardView> picks;
    if (BattleCardViews* views = Views()) views->GetPicks(picks);
    return picks;
}

// Empties the panel's picks and, with the action too, forgets the action it served.
void ClearPicks(bool action) {
    if (BattleCardViews* views = Views()) views->ClearPicks(action);
}

// Buffers for the target lists of card actions in flight (sealed cards, copies' views), kept for
// the next action so that sealing and copying allocate nothing once warm. Never freed: a routine
// stopped while the program's statics go may still give its list back.
constexpr size_t kKeptTargetLists = 16;
std::vector<std::vector<CardView>>& KeptTargetLists() {
    static auto* kept = [] {
        auto* lists = new std::vector<std::vector<CardView>>();
        lists->reserve(kKeptTargetLists);
        return lists;
    }();
    return *kept;
}

// One action's own target list, on a kept buffer; given back however the routine ends.
struct OwnTargets {
    std::vector<CardView> cards;
    OwnTargets() {
        auto& kept = KeptTargetLists();
        if (!kept.empty()) {
            cards = std::move(kept.back());
            kept.pop_back();
        }
    }
    ~OwnTargets() {
        cards.clear();
        auto& kept = KeptTargetLists();
        if (cards.capacity() > 0 && kept.size() < kKeptTargetLists) kept.push_back(std::move(cards));
    }
    OwnTargets(const OwnTargets&) = delete;
    OwnTargets& operator=(const OwnTargets&) = delete;
};

} // namespace

void ActionUtil::MakeCloneUIBattleCard(const Action& action,
                                       std::span<const std::shared_ptr<BattleCard>> battleCards,
                                       std::vector<CardView>& views) {
    (void)action;
    if (BattleCardViews* cards = Views()) cards->MakeCloneCards(battleCards, views);
}

std::vector<engine::Ref<UI_Battle_Card>> ActionUtil::MakeUIBattleCardfromCardIndex(const Action& action) {
    std::vector<CardView> views;
    BattleCardViews* cards = Views();
    if (!cards || !action.actionData) return views;
    const auto& dic = DataManager::CardData_Manager().Dic_CardDataIndex;
    if (dic.find(action.actionData->value[0]) == dic.end()) return views;
    cards->MakeNewCards(action.actionData->value[0], action.actionData->value[1], views);
    return views;
}

int ActionUtil::GetRandomCardDataIndex(const Action& action) {
    using CT = KelmDefine::CardType;
    CT wanted = CT::Attack;
    switch (action.actionData ? action.actionData->targetType : TargetType::None) {
    case TargetType::SkillCard:
        wanted = CT::Skill;
        break;
    case TargetType::AllCard:
    case TargetType::AttackCardAndSkillCard:
        engine::Random::Seed(static_cast<uint32_t>(engine::Random::Range(0, 10000)));
        wanted = engine::Random::Range(0, 100) < 51 ? CT::Skill : CT::Attack;
        break;
    default:
        break;
    }
    const auto& rows = DataManager::CardData_Manager().cardDataList;
    int count = 0;
    for (const auto& row : rows)
        count += row.VALIDCARD && row.cardType == wanted;
    if (count == 0) return 0;
    int pick = engine::Random::Range(0, count);
    for (const auto& row : rows) {
        if (!row.VALIDCARD || row.cardType != wanted) continue;
        if (pick-- == 0) return row.index;
    }
    return 0;
}

void Action_Manager::WarmCardActions() {
    // Two card actions' lists in flight at once (a copy and a seal), each with the room the card
    // manager gives a hand.
    constexpr size_t kHandRoom = 16;
    auto& kept = KeptTargetLists();
    while (kept.size() < 2)
        kept.emplace_back();
    for (auto& list : kept)
        list.reserve(kHandRoom);
    // The frames of a copy on its way to a pile, two at once.
    static const std::vector<CardView> none;
    engine::Routine copy[] = {GetCloneCardfromBattleCard({}, {}, DummyType::Used),
                              DeliverNewCards(none, DummyType::Used)};
    engine::Routine::Reserve(copy, 2);
}

engine::Routine Action_Manager::GetTargetCardList(Action action, std::vector<CardView>& targetCardList) {
    targetCardList.clear();
    BattleCardViews* cards = Views();
    if (!cards) co_return;
    if (action.actionData->targetType == TargetType::SelectCard) {
        co_await DoAction_CardSelect(action);
        if ((cards = Views())) cards->GetPicks(targetCardList);
    } else {
        cards->TakeHandTargets(action, lastUseCard, targetCardList);
    }
    co_await engine::Wait::Seconds(0.25f);
}

engine::Routine Action_Manager::DoAction_CardSelect(Action action) {
    if (BattleCardViews* cards = Views()) co_await cards->SelectCards(action);
}

engine::Routine Action_Manager::GetNewCardfromCardIndex(Action action, int cardDataIndex, int cardCount,
                                                        DummyType dummyType) {
    (void)action;
    std::vector<CardView> views;
    if (BattleCardViews* cards = Views()) cards->MakeNewCards(cardDataIndex, cardCount, views);
    co_await engine::Wait::Seconds(0.5f);
    co_await DeliverNewCards(views, dummyType);
    if (BattleCardViews* cards = Views()) cards->KeepViewList(views);
}

engine::Routine Action_Manager::GetCloneCardfromBattleCard(
    Action action, std::span<const std::shared_ptr<BattleCard>> records, DummyType dummyType) {
    // The views' list is a kept buffer: a copy allocates no list once warm.
    OwnTargets views;
    ActionUtil::MakeCloneUIBattleCard(action, records, views.cards);
    co_await engine::Wait::Seconds(0.5f);
    co_await DeliverNewCards(views.cards, dummyType);
}

engine::Routine Action_Manager::DeliverNewCards(const std::vector<engine::Ref<UI_Battle_Card>>& views,
                                                DummyType dummyType) {
    if (BattleCardViews* cards = Views()) co_await cards->DeliverNewCards(views, dummyType);
}

engine::Routine Action_Manager::MoveCardToHand(std::vector<engine::Ref<UI_Battle_Card>> views) {
    if (BattleCardViews* cards = Views()) co_await cards->MoveCardToHand(views);
}

engine::Routine Action_Manager::DoAction_GetByDeckCard(Action action) {
    BattleCardViews* cards = Views();
    if (!cards) co_return;
    DrawCount.push_back(cards->DrawCards(ActionUtil::GetActionValue(action, 0)));
    // The action that finds the queue empty runs it, and so waits for every draw queued behind.
    if (DrawCount.size() == 1) co_await StartRoutine(DrawCard());
}

engine::Routine Action_Manager::DoAction_AddCard(Action action) {
    const int row = action.actionData->value[0];
    const int count = ActionUtil::GetActionValue(action, 1);
    const DummyType pile = GetBattleDummyType(action);
    co_await GetNewCardfromCardIndex(std::move(action), row, count, pile);
}

engine::Routine Action_Manager::DoAction_GetByRandomCard(Action action) {
    const int count = ActionUtil::GetActionValue(action, 0);
    for (int i = 0; i < count; ++i) {
        const int row = ActionUtil::GetRandomCardDataIndex(action);
        if (row == 0) {
            engine::Log::Warning("no valid card of the wanted type for action " +
                                 std::to_string(action.actionData->index));
            continue;
        }
        co_await GetNewCardfromCardIndex(action, row, 1, DummyType::Hand);
    }
    co_await engine::Wait::Frame();
}

engine::Routine Action_Manager::DoAction_Copy_Self_Card(Action action) {
    if (!action.battleCard) {
        co_await engine::Wait::Frame();
        co_return;
    }
    // The record itself, held here while the copy is made: no list is built for one card.
    const std::shared_ptr<BattleCard> self = action.battleCard;
    const DummyType pile = GetBattleDummyType(action);
    co_await GetCloneCardfromBattleCard(std::move(action), std::span(&self, 1), pile);
}

engine::Routine Action_Manager::DoAction_Copy_Select_AttackPowerCard(Action action) {
    co_await DoAction_CardSelect(action);
    std::vector<CardView> picks = Picks();
    std::vector<std::shared_ptr<BattleCard>> records;
    records.reserve(picks.size());
    if (BattleCardViews* cards = Views()) co_await cards->GiveBackToHand(std::move(picks), &records);
    ClearPicks(true);
    co_await GetCloneCardfromBattleCard(action, records, GetBattleDummyType(action));
}

engine::Routine Action_Manager::DoAction_Move_Select_Card(Action action) {
    co_await DoAction_CardSelect(action);
    std::vector<CardView> picks = Picks();
    if (!picks.empty()) {
        const DummyType pile = GetBattleDummyType(action);
        BattleCardViews* cards = Views();
        if (pile == DummyType::Hand) {
            // A pick sent to the hand lands there (or, with a full hand, in the used pile).
            ClearPicks(true);
            co_await MoveCardToHand(std::move(picks));
        } else if (pile == DummyType::Steal) {
            // No pile of that kind: the picks go back to the hand rather than vanish.
            ClearPicks(true);
            if ((cards = Views())) co_await cards->GiveBackToHand(std::move(picks), nullptr);
        } else if (cards) {
            cards->MoveCardToDummy(picks, pile);
            ClearPicks(true);
        }
    }
    co_await engine::Wait::Frame();
}

engine::Routine Action_Manager::DoAction_Move_Select_Used_Card(Action action) {
    co_await MoveSelectFromDummy(std::move(action), DummyType::Used);
}

engine::Routine Action_Manager::DoAction_Move_Select_Seal_Card(Action action) {
    co_await MoveSelectFromDummy(std::move(action), DummyType::Seal);
}

engine::Routine Action_Manager::MoveSelectFromDummy(Action action, DummyType source) {
    if (BattleCardViews* cards = Views()) co_await cards->MoveSelectFromDummy(std::move(action), source);
}

engine::Routine Action_Manager::DoAction_SealCard(Action action) {
    OwnTargets targets;
    co_await GetTargetCardList(action, targets.cards);
    BattleCardViews* cards = Views();
    if (!cards) co_return;
    SealCardCount = static_cast<int>(targets.cards.size());
    cards->SealCards(targets.cards);
    co_await engine::Wait::Seconds(0.25f);
    ClearPicks(false);
    if ((cards = Views())) cards->ArrangeHand();
}

engine::Routine Action_Manager::DoAction_SetSeal(Action action) {
    BattleCardViews* cards = Views();
    BattleCard* card = cards ? cards->RecordOf(GetCard) : nullptr;
    if (action.actionData->targetType == TargetType::GetCard && card) {
        card->isSeal = true;
        cards->RenewCardText(GetCard);
    }
    co_await engine::Wait::Frame();
}

engine::Routine Action_Manager::DoAction_UseCard(Action action) {
    BattleCardViews* cards = Views();
    BattleCard* card = cards ? cards->RecordOf(GetCard) : nullptr;
    if (action.actionData->targetType == TargetType::GetCard && card) card->isSeal = true;
    co_await engine::Wait::Frame();
}

engine::Routine Action_Manager::DoAction_DoubleUse(Action action) {
    // A copy being resolved copies nothing more: one play gives one extra resolution per action.
    const bool fromCopy = action.battleCard && action.battleCard->isDummy;
    if (BattleCardViews* cards = Views(); cards && !fromCopy) cards->PlayCopyOf(currentBattleCard);
    co_await engine::Wait::Frame();
}

engine::Routine Action_Manager::DoAction_StealCard(Action action) {
    BattleCardViews* cards = Views();
    BattleCharacter* thief = action.actionCharacter.Get();
    if (!cards || !thief) co_return;
    if (cards->Pile(DummyType::Deck).empty() && cards->Pile(DummyType::DeckTop).empty())
        co_await cards->MoveCardUsedToDeck();
    if (!(cards = Views())) co_return;
    auto& deck = cards->Pile(DummyType::Deck);
    auto& deckTop = cards->Pile(DummyType::DeckTop);
    // The highest grade the deck holds, then one card of it at random, counted over the deck and
    // then the cards put on top, without copying either.
    const auto gradeOf = [](const std::shared_ptr<BattleCard>& c) {
        return DataManager::CardData_Manager().GetCardData(c->cardDataIndex).cardGrade;
    };
    const auto countOf = [&](int grade) {
        return std::count_if(deck.begin(), deck.end(), [&](const auto& c) { return gradeOf(c) == grade; }) +
               std::count_if(deckTop.begin(), deckTop.end(),
                             [&](const auto& c) { return gradeOf(c) == grade; });
    };
    int grade = 2;
    while (grade >= 0 && countOf(grade) == 0)
        --grade;
    if (grade < 0) co_return;
    auto pick = engine::Random::Range(0, static_cast<int>(countOf(grade)));
    std::shared_ptr<BattleCard> chosen;
    for (const auto* pile : {&deck, &deckTop}) {
        for (const auto& c : *pile) {
            if (gradeOf(c) == grade && pick-- == 0) chosen = c;
        }
    }
    const int slot = cards->AddStealCard(chosen);
    if (slot < 0) {
        // Every slot is taken: the card stays in the deck and the thief gains nothing.
        engine::Log::Warning("no free steal slot: nothing is stolen");
        co_return;
    }
    stealCardIndex = slot;
    CardView view = cards->MakeCardAt(chosen, DummyType::Deck);
    const auto deckCount = [&] { return deck.size() + deckTop.size(); };
    engine::Log::Info("<color=red>deckCount:", deckCount(), "</color>");
    if (auto at = std::find(deck.begin(), deck.end(), chosen); at != deck.end())
        deck.erase(at);
    else
        std::erase(deckTop, chosen);
    cards->UpdateDeckDummy();
    engine::Log::Info("<color=red>deckCount:", deckCount(), "</color>");
    engine::Vec3 target = thief->GetTransform().Position();
    if (auto bar = BattleHooks::hpBarPosition(*thief)) target = *bar;
    co_await cards->FlyAwayTo(std::move(view), target);
    if ((thief = action.actionCharacter.Get())) thief->AddPower(PowerId::Thief, slot);
    co_await engine::Wait::Seconds(0.5f);
}

engine::Routine Action_Manager::DoAction_GetBackStealCard(Action action) {
    const ActionData& row = *action.actionData;
    BattleCharacter* thief = action.actionCharacter.Get();
    const int slot =
        Method::CheckMethod(row.methodType, row.methodCondition, row.methodValue, thief, nullptr, nullptr);
    BattleCardViews* cards = Views();
    if (!cards || slot < 0 || slot >= BattleCardViews::StealSlotCount ||
        !cards->StealSlots()[static_cast<size_t>(slot)]) {
        co_await engine::Wait::Frame();
        co_return;
    }
    std::shared_ptr<BattleCard> record = std::move(cards->StealSlots()[static_cast<size_t>(slot)]);
    cards->StealSlots()[static_cast<size_t>(slot)] = nullptr;
    CardView view = cards->MakeCard(std::move(record));
    engine::Vec3 from = thief ? thief->GetTransform().Position() : cards->DummyPosition(DummyType::Deck);
    if (thief) {
        if (auto zone = BattleHooks::dropZonePosition(*thief)) from = *zone;
    }
    co_await cards->MoveToHand(std::move(view), from);
}
