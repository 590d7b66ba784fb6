// The card actions: drawing, new cards, copies, moves between piles (with or without the player's
// pick), seals, double use, and an enemy stealing a card and giving it back.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "game/battle/ActionUtil.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle/Method.h"
#include "game/battle/UI_Battle_Card.h"
#include "game/battle/UI_Battle_Card_Manager.h"
#include "game/battle/UI_Battle_TransformHandCard.h"
#include "game/battle_ui/UI_Battle_CardSelect_Manager.h"
#include "game/battle_ui/UI_Battle_Dummy_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/PowerId.h"
#include "game/text/Eulrlega.h"
#include "game/text/StringData_Manager.h"
#include "game/text/TextFormat.h"

using KelmDefine::ActionType;
using KelmDefine::TargetType;
using DummyType = UI_Battle_Dummy_Manager::DummyType;
using CardView = engine::Ref<UI_Battle_Card>;

namespace {

UI_Battle_Card_Manager* Cards() {
    return UI_Battle_Card_Manager::instance.Get();
}

UI_Battle_CardSelect_Manager* Panel() {
    return UI_Battle_CardSelect_Manager::instance.Get();
}

std::vector<CardView> Picks() {
    auto* panel = Panel();
    return panel ? panel->selectCardList : std::vector<CardView>{};
}

// Empties the panel's picks and, with the action too, forgets the action it served.
void ClearPicks(bool action) {
    if (auto* panel = Panel()) {
        panel->selectCardList.clear();
        if (action) panel->currentActionData = nullptr;
    }
}

// Buffers for the target lists of card actions in flight, kept for the next action so that
// sealing allocates nothing once warm. Never freed: a routine stopped while the program's statics
// go may still give its list back.
std::vector<std::vector<CardView>>& KeptTargetLists() {
    static auto* kept = new std::vector<std::vector<CardView>>();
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
        if (cards.capacity() > 0 && kept.size() < 16) kept.push_back(std::move(cards));
    }
    OwnTargets(const OwnTargets&) = delete;
    OwnTargets& operator=(const OwnTargets&) = delete;
};

bool BattleOver() {
    Battle_Manager* bm = Battle_Manager::instance.Get();
    return !bm || bm->battleState == Battle_Manager::BattleState::Result;
}

const CardData& RowOf(const UI_Battle_Card& view) {
    return view.cardData ? *view.cardData
                         : DataManager::CardData_Manager().GetCardData(view.battleCard->cardDataIndex);
}

// Takes a hand card out of the fan for an action that consumes it: under the card manager, its
// slot back to the pool. It stays in HandCardList until the action removes it.
void DetachFromHand(UI_Battle_Card_Manager& cards, UI_Battle_Card& view) {
    view.GetObject().SetParent(&cards.GetObject());
    if (UI_Battle_TransformHandCard* slot = view.UI_Battle_TransformHandCard.Get()) {
        std::erase(cards.transform_HandCardList, engine::Ref<UI_Battle_TransformHandCard>(slot));
        slot->PushObject();
    }
    view.UI_Battle_TransformHandCard = nullptr;
}

// Shows new views in the grid where new cards appear before they fly.
void PlaceInAddGrid(UI_Battle_Card_Manager& cards, UI_Battle_Card& view, float scale) {
    engine::Grid* grid = cards.grid_AddCard.Get();
    view.GetObject().SetParent(grid ? &grid->GetObject() : &cards.GetObject(), false);
    view.GetTransform().localScale = {scale, scale, scale};
    if (grid) grid->Reposition();
}

engine::Vec3 PositionOf(const UI_Battle_Card& view) {
    return view.GetTransform().Position();
}

bool RowExists(int cardDataIndex) {
    const auto& dic = DataManager::CardData_Manager().Dic_CardDataIndex;
    return dic.find(cardDataIndex) != dic.end();
}

} // namespace

std::vector<engine::Ref<UI_Battle_Card>>
ActionUtil::MakeCloneUIBattleCard(const Action& action,
                                  const std::vector<std::shared_ptr<BattleCard>>& battleCards) {
    (void)action;
    std::vector<CardView> views;
    auto* cards = Cards();
    if (!cards) return views;
    views.reserve(battleCards.size());
    for (const auto& record : battleCards) {
        if (!record) continue;
        UI_Battle_Card* view =
            cards->MakeUIBattleCardfromBattleCard(UI_Battle_Card_Manager::CopyBattleCard(*record));
        // Copies keep the zero scale views are made with: they are not seen before their flight.
        PlaceInAddGrid(*cards, *view, 0.f);
        views.emplace_back(view);
    }
    return views;
}

std::vector<engine::Ref<UI_Battle_Card>> ActionUtil::MakeUIBattleCardfromCardIndex(const Action& action) {
    std::vector<CardView> views;
    auto* cards = Cards();
    if (!cards || !action.actionData || !RowExists(action.actionData->value[0])) return views;
    for (int i = 0; i < action.actionData->value[1]; ++i) {
        UI_Battle_Card* view = cards->MakeUIBattleCardfromCardIndex(action.actionData->value[0]);
        PlaceInAddGrid(*cards, *view, 1.f);
        views.emplace_back(view);
    }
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

engine::Routine Action_Manager::GetTargetCardList(Action action, std::vector<CardView>& targetCardList) {
    targetCardList.clear();
    auto* cards = Cards();
    if (!cards) co_return;
    bool fromHand = false;
    switch (action.actionData->targetType) {
    case TargetType::SelectCard:
        co_await DoAction_CardSelect(action);
        if (auto* panel = Panel())
            targetCardList.assign(panel->selectCardList.begin(), panel->selectCardList.end());
        break;
    case TargetType::AllCard:
        targetCardList.assign(cards->HandCardList.begin(), cards->HandCardList.end());
        fromHand = true;
        break;
    case TargetType::AllExceptAttackCard:
        for (const auto& ref : cards->HandCardList) {
            if (ref && RowOf(*ref).cardType != KelmDefine::CardType::Attack) targetCardList.push_back(ref);
        }
        fromHand = true;
        break;
    case TargetType::RandomCard: {
        std::vector<CardView> pool = cards->HandCardList;
        for (int i = 0; i < action.actionData->value[0] && !pool.empty(); ++i) {
            auto at = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())));
            targetCardList.push_back(pool[at]);
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
        }
        fromHand = true;
        break;
    }
    case TargetType::LastUse:
        if (lastUseCard) targetCardList.push_back(lastUseCard);
        break;
    default:
        break;
    }
    if (fromHand) {
        for (const auto& ref : targetCardList) {
            if (UI_Battle_Card* view = ref.Get()) DetachFromHand(*cards, *view);
        }
    }
    co_await engine::Wait::Seconds(0.25f);
}

engine::Routine Action_Manager::DoAction_CardSelect(Action action) {
    auto* panel = Panel();
    if (!panel || panel->CheckSelectAble(action) == 0) co_return;
    using CardSelectType = UI_Battle_CardSelect_Manager::SelectType;
    CardSelectType type = CardSelectType::None;
    switch (action.actionData->actionType) {
    case ActionType::Copy_Self_Card:
    case ActionType::Copy_Select_AttackPowerCard:
    case ActionType::Copy_Select_Card:
        type = CardSelectType::Copy;
        break;
    case ActionType::SealCard:
        type = CardSelectType::MoveToSeal;
        break;
    case ActionType::Move_Select_Card:
        switch (UI_Battle_Dummy_Manager::GetDummyType(action)) {
        case DummyType::Used:
            type = CardSelectType::MoveToUse;
            break;
        case DummyType::Deck:
            type = CardSelectType::MoveToDeck;
            break;
        case DummyType::DeckTop:
            type = CardSelectType::MoveToDeckTop;
            break;
        case DummyType::Seal:
            type = CardSelectType::MoveToSeal;
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    panel->Init(type, action.actionData);
    co_await panel->CoroutineSelectCard();
}

engine::Routine Action_Manager::GetNewCardfromCardIndex(Action action, int cardDataIndex, int cardCount,
                                                        DummyType dummyType) {
    (void)action;
    std::vector<CardView> views;
    auto* cards = Cards();
    if (cards && cardCount > 0) {
        if (!RowExists(cardDataIndex)) {
            engine::Log::Warning("new card of row " + std::to_string(cardDataIndex) +
                                 ", which the card table lacks: no card made");
        } else {
            views.reserve(static_cast<size_t>(cardCount));
            for (int i = 0; i < cardCount; ++i) {
                UI_Battle_Card* view = cards->MakeUIBattleCardfromCardIndex(cardDataIndex);
                PlaceInAddGrid(*cards, *view, 1.f);
                views.emplace_back(view);
            }
        }
    }
    co_await engine::Wait::Seconds(0.5f);
    co_await DeliverNewCards(std::move(views), dummyType);
}

engine::Routine Action_Manager::GetCloneCardfromBattleCard(Action action,
                                                           std::vector<std::shared_ptr<BattleCard>> records,
                                                           DummyType dummyType) {
    std::vector<CardView> views = ActionUtil::MakeCloneUIBattleCard(action, records);
    co_await engine::Wait::Seconds(0.5f);
    co_await DeliverNewCards(std::move(views), dummyType);
}

engine::Routine Action_Manager::DeliverNewCards(std::vector<engine::Ref<UI_Battle_Card>> views,
                                                DummyType dummyType) {
    auto* cards = Cards();
    if (!cards) co_return;
    switch (dummyType) {
    case DummyType::Hand:
        // One after another, each awaited.
        co_await MoveCardToHand(std::move(views));
        break;
    case DummyType::Steal:
        // No pile takes them: the views go back to their pool rather than stay on the screen.
        for (const auto& ref : views) {
            if (UI_Battle_Card* view = ref.Get()) view->Release();
        }
        break;
    default:
        // Every flight starts at once; the action does not wait for them to land.
        cards->MoveCardToDummy(views, dummyType);
        break;
    }
}

engine::Routine Action_Manager::MoveCardToHand(std::vector<engine::Ref<UI_Battle_Card>> views) {
    for (const auto& ref : views) {
        auto* cards = Cards();
        UI_Battle_Card* view = ref.Get();
        if (!cards || !view) continue;
        co_await cards->MoveToHand(ref, PositionOf(*view));
    }
}

engine::Routine Action_Manager::DoAction_GetByDeckCard(Action action) {
    auto* cards = Cards();
    if (!cards) co_return;
    DrawCount.push_back(cards->DrawCards(ActionUtil::GetActionValue(action, 0)));
    // The action that finds the queue empty runs it, and so waits for every draw queued behind.
    if (DrawCount.size() == 1) co_await StartRoutine(DrawCard());
}

engine::Routine Action_Manager::DoAction_AddCard(Action action) {
    const int row = action.actionData->value[0];
    const int count = ActionUtil::GetActionValue(action, 1);
    const DummyType pile = UI_Battle_Dummy_Manager::GetDummyType(action);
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
    std::vector<std::shared_ptr<BattleCard>> records{action.battleCard};
    const DummyType pile = UI_Battle_Dummy_Manager::GetDummyType(action);
    co_await GetCloneCardfromBattleCard(std::move(action), std::move(records), pile);
}

engine::Routine Action_Manager::DoAction_Copy_Select_AttackPowerCard(Action action) {
    co_await DoAction_CardSelect(action);
    std::vector<CardView> picks = Picks();
    std::vector<std::shared_ptr<BattleCard>> records;
    records.reserve(picks.size());
    for (const auto& ref : picks) {
        UI_Battle_Card* view = ref.Get();
        auto* cards = Cards();
        if (!view || !cards || !view->battleCard) continue;
        records.push_back(view->battleCard);
        // Given back, not drawn: no draw action.
        co_await cards->MoveToHand(ref, PositionOf(*view), false);
    }
    ClearPicks(true);
    co_await GetCloneCardfromBattleCard(action, std::move(records),
                                        UI_Battle_Dummy_Manager::GetDummyType(action));
}

engine::Routine Action_Manager::DoAction_Move_Select_Card(Action action) {
    co_await DoAction_CardSelect(action);
    std::vector<CardView> picks = Picks();
    if (!picks.empty()) {
        const DummyType pile = UI_Battle_Dummy_Manager::GetDummyType(action);
        auto* cards = Cards();
        if (pile == DummyType::Hand) {
            // A pick sent to the hand lands there (or, with a full hand, in the used pile).
            ClearPicks(true);
            co_await MoveCardToHand(std::move(picks));
        } else if (pile == DummyType::Steal) {
            // No pile of that kind: the picks go back to the hand rather than vanish.
            ClearPicks(true);
            for (const auto& ref : picks) {
                if (UI_Battle_Card* view = ref.Get(); view && (cards = Cards()))
                    co_await cards->MoveToHand(ref, PositionOf(*view), false);
            }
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
    auto* cards = Cards();
    if (!cards) co_return;
    auto sourceList = [source]() -> std::vector<std::shared_ptr<BattleCard>>* {
        auto* c = Cards();
        if (!c) return nullptr;
        return source == DummyType::Used ? &c->UsedDummyList : &c->SealDummyList;
    };
    std::shared_ptr<BattleCard> chosen;
    if (sourceList()->empty()) co_return;
    if (sourceList()->size() == 1) {
        chosen = sourceList()->front();
    } else {
        auto* viewer = UI_Battle_Dummy_Manager::instance.Get();
        if (!viewer) {
            engine::Log::Warning("no pile viewer to pick a card from");
            co_return;
        }
        const auto& strings = DataManager::StringData_Manager();
        const FormatArg target = strings.GetString(
            KelmDefine::StringType::Keyword, KelmDefine::ToString(action.actionData->targetType), nullptr);
        if (engine::Label* label = viewer->label_SelectCondition.Get())
            label->SetText(Eulrlega::FormatK(
                strings.GetString(KelmDefine::StringType::Message, "SelectCardMoveToDeck", nullptr),
                std::span(&target, 1)));
        viewer->Active(source, true, UI_CardDetail_Manager::SelectType::Dummy);
        engine::Ref<UI_Battle_Dummy_Manager> ref(viewer);
        co_await engine::Wait::Until([ref] { return !ref || ref->isSelect || BattleOver(); });
        if (!(viewer = ref.Get())) co_return;
        if (!viewer->isSelect) {
            // The battle ended while the viewer waited: it closes and nothing moves.
            viewer->ClickClose();
            co_return;
        }
        chosen = viewer->selectBattleCard;
    }
    std::vector<std::shared_ptr<BattleCard>>* list = sourceList();
    if (!chosen || !list) co_return;
    auto at = std::find(list->begin(), list->end(), chosen);
    // A pick that is no longer in the pile (it moved meanwhile) is not taken a second time.
    if (at == list->end()) co_return;
    list->erase(at);
    cards = Cards();
    UI_Battle_Card* view = cards->MakeUIBattleCardfromBattleCard(chosen);
    view->GetTransform().SetPosition(cards->DummyPosition(source));
    if (source == DummyType::Used)
        cards->UpdateUsedDummy();
    else
        cards->UpdateSealDummy();
    const DummyType target = UI_Battle_Dummy_Manager::GetDummyType(action);
    CardView ref(view);
    if (target == DummyType::Hand || target == DummyType::Steal)
        co_await cards->MoveToHand(ref, PositionOf(*view));
    else
        co_await view->StartRoutine(view->CoroutineMoveToDummy(target));
    if (auto* viewer = UI_Battle_Dummy_Manager::instance.Get()) viewer->isSelect = false;
    ClearPicks(false);
}

engine::Routine Action_Manager::DoAction_SealCard(Action action) {
    OwnTargets targets;
    co_await GetTargetCardList(action, targets.cards);
    auto* cards = Cards();
    if (!cards) co_return;
    SealCardCount = static_cast<int>(targets.cards.size());
    for (const auto& ref : targets.cards) {
        UI_Battle_Card* view = ref.Get();
        if (!view) continue;
        std::erase(cards->HandCardList, ref);
        // A card of the row being resolved leaves the row now, so the row never sends it twice.
        std::replace(cards->UseCardList.begin(), cards->UseCardList.end(), ref, CardView{});
        view->SetUseToDeck(true);
    }
    co_await engine::Wait::Seconds(0.25f);
    ClearPicks(false);
    if ((cards = Cards())) {
        cards->SetHandCardPosition();
        cards->SetSelectCardPosition(false, 0);
    }
}

engine::Routine Action_Manager::DoAction_SetSeal(Action action) {
    UI_Battle_Card* view = GetCard.Get();
    if (action.actionData->targetType == TargetType::GetCard && view && view->battleCard) {
        view->battleCard->isSeal = true;
        BattleHooks::renewCardText(*view);
    }
    co_await engine::Wait::Frame();
}

engine::Routine Action_Manager::DoAction_UseCard(Action action) {
    UI_Battle_Card* view = GetCard.Get();
    if (action.actionData->targetType == TargetType::GetCard && view && view->battleCard)
        view->battleCard->isSeal = true;
    co_await engine::Wait::Frame();
}

engine::Routine Action_Manager::DoAction_DoubleUse(Action action) {
    UI_Battle_Card* current = currentBattleCard.Get();
    auto* cards = Cards();
    // A copy being resolved copies nothing more: one play gives one extra resolution per action.
    const bool fromCopy = action.battleCard && action.battleCard->isDummy;
    if (current && current->battleCard && cards && !fromCopy) {
        auto copy = UI_Battle_Card_Manager::CopyBattleCard(*current->battleCard);
        UI_Battle_Card* view = cards->MakeUIBattleCardfromBattleCard(copy);
        copy->mana = 0;
        copy->isDummy = true;
        if (engine::Object* face = view->card.Get()) BattleHooks::initCardFace(*face, *copy);
        // Set after the face is drawn, so that the face does not show it.
        copy->isSeal = true;
        view->UsePowerCard();
    }
    co_await engine::Wait::Frame();
}

engine::Routine Action_Manager::DoAction_StealCard(Action action) {
    auto* cards = Cards();
    BattleCharacter* thief = action.actionCharacter.Get();
    if (!cards || !thief) co_return;
    if (cards->DeckDummyList.empty() && cards->DeckTopList.empty()) co_await cards->MoveCardUsedToDeck();
    if (!(cards = Cards())) co_return;
    std::vector<std::shared_ptr<BattleCard>> candidates;
    candidates.reserve(cards->DeckDummyList.size() + cards->DeckTopList.size());
    candidates.insert(candidates.end(), cards->DeckDummyList.begin(), cards->DeckDummyList.end());
    candidates.insert(candidates.end(), cards->DeckTopList.begin(), cards->DeckTopList.end());
    std::vector<std::shared_ptr<BattleCard>> graded;
    for (int grade = 2; grade >= 0 && graded.empty(); --grade) {
        for (const auto& c : candidates) {
            if (DataManager::CardData_Manager().GetCardData(c->cardDataIndex).cardGrade == grade)
                graded.push_back(c);
        }
    }
    if (graded.empty()) co_return;
    std::shared_ptr<BattleCard> chosen =
        graded[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(graded.size())))];
    const int slot = cards->AddStealCard(chosen);
    if (slot < 0) {
        // Every slot is taken: the card stays in the deck and the thief gains nothing.
        engine::Log::Warning("no free steal slot: nothing is stolen");
        co_return;
    }
    stealCardIndex = slot;
    UI_Battle_Card* view = cards->MakeUIBattleCardfromBattleCard(chosen);
    view->GetTransform().SetPosition(cards->DummyPosition(DummyType::Deck));
    const auto deckCount = [&] { return cards->DeckDummyList.size() + cards->DeckTopList.size(); };
    engine::Log::Info("<color=red>deckCount:" + std::to_string(deckCount()) + "</color>");
    if (auto at = std::find(cards->DeckDummyList.begin(), cards->DeckDummyList.end(), chosen);
        at != cards->DeckDummyList.end())
        cards->DeckDummyList.erase(at);
    else
        std::erase(cards->DeckTopList, chosen);
    cards->UpdateDeckDummy();
    engine::Log::Info("<color=red>deckCount:" + std::to_string(deckCount()) + "</color>");
    engine::Vec3 target = thief->GetTransform().Position();
    if (auto bar = BattleHooks::hpBarPosition(*thief)) target = *bar;
    CardView ref(view);
    co_await view->StartRoutine(view->CoroutineMoveToTargetPos(target));
    if (UI_Battle_Card* v = ref.Get()) v->Release();
    if ((thief = action.actionCharacter.Get())) thief->AddPower(PowerId::Thief, slot);
    co_await engine::Wait::Seconds(0.5f);
}

engine::Routine Action_Manager::DoAction_GetBackStealCard(Action action) {
    const ActionData& row = *action.actionData;
    BattleCharacter* thief = action.actionCharacter.Get();
    const int slot =
        Method::CheckMethod(row.methodType, row.methodCondition, row.methodValue, thief, nullptr, nullptr);
    auto* cards = Cards();
    if (!cards || slot < 0 || slot >= UI_Battle_Card_Manager::StealSlotCount ||
        !cards->stealDummyList[static_cast<size_t>(slot)]) {
        co_await engine::Wait::Frame();
        co_return;
    }
    std::shared_ptr<BattleCard> record = std::move(cards->stealDummyList[static_cast<size_t>(slot)]);
    cards->stealDummyList[static_cast<size_t>(slot)] = nullptr;
    UI_Battle_Card* view = cards->MakeUIBattleCardfromBattleCard(std::move(record));
    engine::Vec3 from = thief ? thief->GetTransform().Position() : cards->DummyPosition(DummyType::Deck);
    if (thief) {
        if (auto zone = BattleHooks::dropZonePosition(*thief)) from = *zone;
    }
    co_await cards->MoveToHand(CardView(view), from);
}
