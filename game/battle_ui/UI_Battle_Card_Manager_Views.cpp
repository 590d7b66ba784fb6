// The parts of the card manager that serve the battle rules (BattleCardViews): the card actions'
// views and flights, the selection panel and the pile viewer they wait on, the row of played
// cards the card-play loop reads, and the piles' records.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Grid.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_Battle_Card.h"
#include "game/battle_ui/UI_Battle_CardSelect_Manager.h"
#include "game/battle_ui/UI_Battle_Card_Manager.h"
#include "game/battle_ui/UI_Battle_Dummy_Manager.h"
#include "game/battle_ui/UI_Battle_TransformHandCard.h"
#include "game/data/ActionTypes.h"
#include "game/data/DataManager.h"

using KelmDefine::TargetType;
using DummyType = UI_Battle_Dummy_Manager::DummyType;
using CardView = engine::Ref<UI_Battle_Card>;

namespace {

// Looked up on each call rather than kept, so a routine that asks again after a wait sees a
// manager that has gone as null.
UI_Battle_Card_Manager* Cards() {
    return UI_Battle_Card_Manager::instance.Get();
}

UI_Battle_CardSelect_Manager* Panel() {
    return UI_Battle_CardSelect_Manager::instance.Get();
}

// A missing battle manager counts as a finished battle, so a wait that polls this also ends when
// the manager is gone.
bool BattleOver() {
    Battle_Manager* bm = Battle_Manager::instance.Get();
    return !bm || bm->battleState == Battle_Manager::BattleState::Result;
}

// A view whose row is not filled in yet is resolved through its record, so a view with neither a
// row nor a record must not be passed in. The row found is not stored in the view.
const CardData& RowOfView(const UI_Battle_Card& view) {
    return view.cardData ? *view.cardData
                         : DataManager::CardData_Manager().GetCardData(view.battleCard->cardDataIndex);
}

// Takes a hand card out of the fan for an action that consumes it: under the card manager, its
// slot back to the pool. It stays in HandCardList until the action removes it.
void DetachFromHand(UI_Battle_Card_Manager& cards, UI_Battle_Card& view) {
    // The view changes parent before its slot is pushed back, so it no longer hangs under its old
    // parent when the slot goes to the pool.
    view.GetObject().SetParent(&cards.GetObject());
    if (UI_Battle_TransformHandCard* slot = view.UI_Battle_TransformHandCard.Get()) {
        // The slot leaves the fan's list before it is pooled; otherwise the list would still hold
        // a slot that the pool may hand out again.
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

engine::Vec3 PositionOfView(const UI_Battle_Card& view) {
    return view.GetTransform().Position();
}

bool RowExists(int cardDataIndex) {
    const auto& dic = DataManager::CardData_Manager().Dic_CardDataIndex;
    return dic.find(cardDataIndex) != dic.end();
}

} // namespace

// Gives the live list, so what the caller adds or removes changes the pile itself. Any type
// without a case here, Hand and Steal included, gets the deck.
std::vector<UI_Battle_Card_Manager::CardRef>& UI_Battle_Card_Manager::Pile(BattleDummyType dummyType) {
    switch (dummyType) {
    case DummyType::DeckTop:
        return DeckTopList;
    case DummyType::Used:
        return UsedDummyList;
    case DummyType::Seal:
        return SealDummyList;
    default:
        return DeckDummyList;
    }
}

// An index past the hand, an empty entry and a view without a record all give null. The pointer is
// borrowed from the view's record and gives no ownership.
const BattleCard* UI_Battle_Card_Manager::HandRecord(size_t index) const {
    const UI_Battle_Card* view = index < HandCardList.size() ? HandCardList[index].Get() : nullptr;
    return view ? view->battleCard.get() : nullptr;
}

// Reads the row only as the view holds it: unlike RowOf, it does not look up a missing one, so
// null can come back for a card that does have a record.
const CardData* UI_Battle_Card_Manager::HandRow(size_t index) const {
    const UI_Battle_Card* view = index < HandCardList.size() ? HandCardList[index].Get() : nullptr;
    return view ? view->cardData : nullptr;
}

// On null, `record` and `selectCharacter` keep what the caller had in them. On success `record`
// shares ownership, so the card's record outlives the view's return to its pool.
const CardData* UI_Battle_Card_Manager::UseCardRow(size_t index, CardRef& record,
                                                   engine::Ref<BattleCharacter>& selectCharacter) {
    UI_Battle_Card* view = index < UseCardList.size() ? UseCardList[index].Get() : nullptr;
    if (!view || !view->battleCard) return nullptr;
    // The row is looked up once and kept in the view; LandedRow relies on it being there, since it
    // does not look it up itself.
    if (!view->cardData)
        view->cardData = &DataManager::CardData_Manager().GetCardData(view->battleCard->cardDataIndex);
    record = view->battleCard;
    selectCharacter = view->playedOn_;
    return view->cardData;
}

void UI_Battle_Card_Manager::UsePowerCardCopy(const BattleCard& owned) {
    // A copy: the battle's counters never reach the run's own record.
    MakeUIBattleCardfromBattleCard(CopyBattleCard(owned))->UsePowerCard();
}

// False means either an empty row or an empty first entry, such as the one SealCards leaves. In
// the second case the entry has still been taken off, so the row is one shorter.
bool UI_Battle_Card_Manager::TakeFirstUseCard(CardView& ref) {
    if (UseCardList.empty()) return false;
    // Copied out before the erase, which would destroy the entry that a reference to the front
    // points at.
    ref = UseCardList.front();
    UseCardList.erase(UseCardList.begin());
    UI_Battle_Card* view = ref.Get();
    if (!view) return false;
    view->GetObject().SetParent(&GetObject());
    view->GetTransform().localScale = {view->moveCardScale, view->moveCardScale, view->moveCardScale};
    view->PlaySound(KelmDefine::CardSound::GetCard);
    return true;
}

engine::Vec3 UI_Battle_Card_Manager::PositionOf(const CardView& ref) const {
    const UI_Battle_Card* view = ref.Get();
    return view ? PositionOfView(*view) : engine::Vec3{};
}

// Only starts the move and returns at once; the caller has to wait out `seconds` itself before it
// treats the card as landed.
void UI_Battle_Card_Manager::FlyUseCard(const CardView& ref, engine::Vec3 target, float seconds) {
    if (UI_Battle_Card* view = ref.Get()) engine::Tween::Move(view->GetTransform(), target, seconds);
}

// The view may have been released or emptied during the flight, so everything is checked again.
// `record` is written only when a row is returned.
const CardData* UI_Battle_Card_Manager::LandedRow(const CardView& ref, CardRef& record) const {
    const UI_Battle_Card* view = ref.Get();
    if (!view || !view->battleCard || !view->cardData) return nullptr;
    record = view->battleCard;
    return view->cardData;
}

BattleCard* UI_Battle_Card_Manager::RecordOf(const CardView& ref) const {
    const UI_Battle_Card* view = ref.Get();
    return view ? view->battleCard.get() : nullptr;
}

const CardData* UI_Battle_Card_Manager::RowOf(const CardView& ref) {
    UI_Battle_Card* view = ref.Get();
    if (!view || !view->battleCard) return nullptr;
    if (!view->cardData)
        view->cardData = &DataManager::CardData_Manager().GetCardData(view->battleCard->cardDataIndex);
    return view->cardData;
}

void UI_Battle_Card_Manager::SetAble(const CardView& ref) {
    if (UI_Battle_Card* view = ref.Get()) view->SetAble();
}

void UI_Battle_Card_Manager::RenewCardText(const CardView& ref) {
    if (UI_Battle_Card* view = ref.Get()) view->RenewCardText();
}

void UI_Battle_Card_Manager::Release(const CardView& ref) {
    if (UI_Battle_Card* view = ref.Get()) view->Release();
}

engine::RoutineHandle UI_Battle_Card_Manager::StartOnCards(engine::Routine routine) {
    return StartRoutine(std::move(routine));
}

// The order matters: open choices are closed first, then the manager's routines are stopped, and
// only then are the cards cleared, so no routine resumes on cards that are already gone.
void UI_Battle_Card_Manager::ClearBattleCards() {
    // A pick that a card action was waiting for is given up with it.
    if (auto* panel = Panel()) {
        if (panel->IsOpen()) panel->Reset();
        // The picked views are released here, one by one, because emptying the list alone would
        // only drop the references to them.
        for (auto& pick : panel->selectCardList) {
            if (auto* view = pick.Get()) view->Release();
        }
        panel->selectCardList.clear();
    }
    if (auto* viewer = UI_Battle_Dummy_Manager::instance.Get();
        viewer && viewer->isActive && viewer->isSelectMode)
        viewer->ClickClose();
    StopAllRoutines();
    ClearUICardManager();
}

// Hand cards that are chosen lose their slots at once but stay in HandCardList. The LastUse card
// is not taken from the hand, so it skips that step. Target types without a case add nothing.
void UI_Battle_Card_Manager::TakeHandTargets(const Action& action, const CardView& lastUse,
                                             std::vector<CardView>& targetCardList) {
    bool fromHand = false;
    switch (action.actionData->targetType) {
    case TargetType::AllCard:
        targetCardList.assign(HandCardList.begin(), HandCardList.end());
        fromHand = true;
        break;
    case TargetType::AllExceptAttackCard:
        for (const auto& ref : HandCardList) {
            if (ref && RowOfView(*ref).cardType != KelmDefine::CardType::Attack)
                targetCardList.push_back(ref);
        }
        fromHand = true;
        break;
    case TargetType::RandomCard: {
        // Draws from a copy of the hand and removes each pick from it, so no card is chosen twice
        // and HandCardList stays as it is. With value[0] at 3 and two cards in hand, the loop
        // stops after two picks because the pool is empty.
        std::vector<CardView> pool = HandCardList;
        for (int i = 0; i < action.actionData->value[0] && !pool.empty(); ++i) {
            auto at = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())));
            targetCardList.push_back(pool[at]);
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
        }
        fromHand = true;
        break;
    }
    case TargetType::LastUse:
        if (lastUse) targetCardList.push_back(lastUse);
        break;
    default:
        break;
    }
    if (fromHand) {
        for (const auto& ref : targetCardList) {
            if (UI_Battle_Card* view = ref.Get()) DetachFromHand(*this, *view);
        }
    }
}

// `action` is held by reference, so it must live until the panel has been set up; nothing reads it
// after the wait. The picks stay in the panel, where GetPicks reads them and ClearPicks drops
// them.
engine::Routine UI_Battle_Card_Manager::SelectCards(const Action& action) {
    auto* panel = Panel();
    // With nothing to choose, the panel is never opened; waiting on it would hold up the action
    // for a pick that cannot come.
    if (!panel || panel->CheckSelectAble(action) == 0) co_return;
    using CardSelectType = UI_Battle_CardSelect_Manager::SelectType;
    CardSelectType type = CardSelectType::None;
    switch (ActionTypes::Of(action.actionData->actionType).picks) {
    case ActionTypes::Picks::AttackOrPower:
        type = CardSelectType::Copy;
        break;
    case ActionTypes::Picks::HandToSeal:
        type = CardSelectType::MoveToSeal;
        break;
    case ActionTypes::Picks::HandToPile:
        // The pile the action names decides the panel's mode, so a hand card bound for the sealed
        // pile gets the same mode as HandToSeal.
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
    case ActionTypes::Picks::Used:
    case ActionTypes::Picks::Sealed:
    case ActionTypes::Picks::Nothing:
        break;
    }
    panel->Init(type, action.actionData);
    co_await panel->CoroutineSelectCard();
}

// Replaces the contents of `picks`; without a panel the list is left as it was.
void UI_Battle_Card_Manager::GetPicks(std::vector<CardView>& picks) const {
    if (auto* panel = Panel()) picks.assign(panel->selectCardList.begin(), panel->selectCardList.end());
}

// Drops the references without releasing the views, since the action that took the picks still
// works with them. `action` also makes the panel forget the action data it was opened with.
void UI_Battle_Card_Manager::ClearPicks(bool action) {
    if (auto* panel = Panel()) {
        panel->selectCardList.clear();
        if (action) panel->currentActionData = nullptr;
    }
}

void UI_Battle_Card_Manager::MakeNewCards(int cardDataIndex, int cardCount, std::vector<CardView>& views) {
    if (cardCount <= 0) return;
    // Checked before a kept list is taken or a view is made, so an unknown row changes nothing but
    // the log.
    if (!RowExists(cardDataIndex)) {
        engine::Log::Warning("new card of row " + std::to_string(cardDataIndex) +
                             ", which the card table lacks: no card made");
        return;
    }
    const size_t count = static_cast<size_t>(cardCount);
    // A kept buffer is used only for an empty list that is too small. Asked for 3 cards with an
    // empty list of capacity 0, it takes the last kept one; if that holds only 2, the reserve
    // below still grows it.
    if (views.empty() && views.capacity() < count && !spareViewLists_.empty()) {
        views = std::move(spareViewLists_.back());
        spareViewLists_.pop_back();
    }
    views.reserve(count);
    for (int i = 0; i < cardCount; ++i) {
        UI_Battle_Card* view = MakeUIBattleCardfromCardIndex(cardDataIndex);
        PlaceInAddGrid(*this, *view, 1.f);
        views.emplace_back(view);
    }
}

// Null records are skipped, so `views` may grow by less than the number of records: three records
// with one null add two views. Each view gets a copy of its own, so changes to it do not reach the
// source card.
void UI_Battle_Card_Manager::MakeCloneCards(std::span<const CardRef> battleCards,
                                            std::vector<CardView>& views) {
    views.reserve(views.size() + battleCards.size());
    for (const auto& record : battleCards) {
        if (!record) continue;
        UI_Battle_Card* view = MakeUIBattleCardfromBattleCard(KeptCopy(*record));
        // Copies keep the zero scale views are made with: they are not seen before their flight.
        PlaceInAddGrid(*this, *view, 0.f);
        views.emplace_back(view);
    }
}

UI_Battle_Card_Manager::CardView UI_Battle_Card_Manager::MakeCard(CardRef record) {
    return MakeUIBattleCardfromBattleCard(std::move(record));
}

// The view is placed at the pile after it is made, so a later flight that reads its position
// starts from there.
UI_Battle_Card_Manager::CardView UI_Battle_Card_Manager::MakeCardAt(CardRef record, BattleDummyType from) {
    UI_Battle_Card* view = MakeUIBattleCardfromBattleCard(std::move(record));
    view->GetTransform().SetPosition(DummyPosition(from));
    return view;
}

// `views` is a reference used across waits, so the caller must keep the list alive and unchanged
// until this routine ends.
engine::Routine UI_Battle_Card_Manager::DeliverNewCards(const std::vector<CardView>& views,
                                                        DummyType dummyType) {
    auto* cards = Cards();
    if (!cards) co_return;
    switch (dummyType) {
    case DummyType::Hand:
        // One after another, each awaited.
        co_await cards->MoveCardToHand(views);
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

// The list's buffer is moved into the spares, so the caller is left without one. A list with no
// buffer, or a fifth one when four are kept, stays untouched, contents included.
void UI_Battle_Card_Manager::KeepViewList(std::vector<CardView>& views) {
    if (views.capacity() == 0 || spareViewLists_.size() >= kSpareViewLists) return;
    views.clear();
    spareViewLists_.push_back(std::move(views));
}

engine::Routine UI_Battle_Card_Manager::MoveCardToHand(const std::vector<CardView>& views) {
    for (const auto& ref : views) {
        // Looked up again for each card, because the manager or a later view can disappear while
        // an earlier card is in flight; such a card is skipped.
        auto* cards = Cards();
        UI_Battle_Card* view = ref.Get();
        if (!cards || !view) continue;
        // The start position is read when the card's turn comes, not when the routine starts, so
        // it is where the card stands at that moment.
        co_await cards->MoveToHand(ref, PositionOfView(*view));
    }
}

// The views are taken by value, so the list lives in the routine across its waits. `records` may
// be null; when given, it must outlive the routine, and views without a record are skipped. Of
// three views with one lacking a record, two records are noted and two cards fly.
engine::Routine UI_Battle_Card_Manager::GiveBackToHand(std::vector<CardView> views,
                                                       std::vector<CardRef>* records) {
    for (const auto& ref : views) {
        UI_Battle_Card* view = ref.Get();
        auto* cards = Cards();
        if (!view || !cards || (records && !view->battleCard)) continue;
        // Noted before the flight, so the record is in the list even if the view is gone by the
        // time the flight ends.
        if (records) records->push_back(view->battleCard);
        // Given back, not drawn: no draw action.
        co_await cards->MoveToHand(ref, PositionOfView(*view), false);
    }
}

// The card's record leaves the pile before its view flies, so during the flight it is in no pile.
// `action` is a copy because it is read again after the player's choice. An empty pile ends the
// routine at once.
engine::Routine UI_Battle_Card_Manager::MoveSelectFromDummy(Action action, DummyType source) {
    auto* cards = Cards();
    if (!cards) co_return;
    // Finds the pile anew on each call instead of keeping a pointer to it across the wait. Any
    // source other than Used means the sealed pile.
    auto sourceList = [source]() -> std::vector<std::shared_ptr<BattleCard>>* {
        auto* c = Cards();
        if (!c) return nullptr;
        return source == DummyType::Used ? &c->UsedDummyList : &c->SealDummyList;
    };
    std::shared_ptr<BattleCard> chosen;
    if (sourceList()->empty()) co_return;
    // A single card leaves no choice to make, so it is taken without opening the viewer.
    if (sourceList()->size() == 1) {
        chosen = sourceList()->front();
    } else {
        auto* viewer = UI_Battle_Dummy_Manager::instance.Get();
        if (!viewer) {
            engine::Log::Warning("no pile viewer to pick a card from");
            co_return;
        }
        viewer->ShowSelectCondition(action.actionData->targetType);
        viewer->Active(source, true, UI_CardDetail_Manager::SelectType::Dummy);
        // The wait holds a Ref rather than the bare pointer, so it can notice that the viewer has
        // gone and end.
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
    // Compares the record pointers, not the card rows, so with two copies of the same card in the
    // pile exactly the chosen one is taken. `chosen` shares ownership and keeps the record alive
    // after the erase.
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
    // Steal has no pile to fly to here, so it is handled like Hand. For the other targets the
    // routine waits for the view's flight to finish.
    if (target == DummyType::Hand || target == DummyType::Steal)
        co_await cards->MoveToHand(ref, PositionOfView(*view));
    else
        co_await view->StartRoutine(view->CoroutineMoveToDummy(target));
    // The wait above ends on this flag, so it is cleared once the pick has been carried out.
    if (auto* viewer = UI_Battle_Dummy_Manager::instance.Get()) viewer->isSelect = false;
    if (auto* panel = Panel()) panel->selectCardList.clear();
}

// The replaced row entries stay as empty places, so the other cards keep their indexes: sealing B
// in A, B, C leaves A, empty, C. Code that reads the row must therefore accept empty entries.
void UI_Battle_Card_Manager::SealCards(const std::vector<CardView>& targets) {
    for (const auto& ref : targets) {
        UI_Battle_Card* view = ref.Get();
        if (!view) continue;
        std::erase(HandCardList, ref);
        // A card of the row being resolved leaves the row now, so the row never sends it twice.
        std::replace(UseCardList.begin(), UseCardList.end(), ref, CardView{});
        view->SetUseToDeck(true);
    }
}

void UI_Battle_Card_Manager::ArrangeHand() {
    SetHandCardPosition();
    SetSelectCardPosition(false, 0);
}

void UI_Battle_Card_Manager::PlayCopyOf(const CardView& ref) {
    UI_Battle_Card* current = ref.Get();
    if (!current || !current->battleCard) return;
    // The changes below go to a new record, so the card being copied keeps its own cost and marks.
    auto copy = CopyBattleCard(*current->battleCard);
    UI_Battle_Card* view = MakeUIBattleCardfromBattleCard(copy);
    copy->mana = 0;
    copy->isDummy = true;
    // The cost and the mark were changed after the view was made, so the face is filled again from
    // the record.
    if (Card* face = view->Face()) face->Init(*copy);
    // Set after the face is drawn, so that the face does not show it.
    copy->isSeal = true;
    // Passed on before the copy is used, because UseCardRow reports this character as the card's
    // target.
    view->playedOn_ = current->playedOn_;
    view->UsePowerCard();
}

engine::Routine UI_Battle_Card_Manager::FlyAwayTo(CardView ref, engine::Vec3 target) {
    UI_Battle_Card* view = ref.Get();
    if (!view) co_return;
    co_await view->StartRoutine(view->CoroutineMoveToTargetPos(target));
    // Read again through the Ref, since the view may have gone during the flight; the bare pointer
    // from before the wait could be stale.
    if (UI_Battle_Card* v = ref.Get()) v->Release();
}
