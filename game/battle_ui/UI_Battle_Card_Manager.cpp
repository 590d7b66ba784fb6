/*
 * Keeps the cards of a battle as shared records moved between piles, and gives a record a pooled
 * view and face when it has to be seen. A draw takes a record out of the deck, builds its view,
 * and flies it into a tilted slot of the hand; leaving the hand gives the slot back and hands the
 * view on to its next pile. The piles are plain lists, so code that changes one also refreshes the
 * counter shown for it. Init fills the deck first, because the sizes of its warm-ups come from
 * that pile, and leaves the slow part to routines that run over many frames. Hand views and hand
 * slots are two lists matched by index, so they must grow and shrink together.
 */
#include "game/battle_ui/UI_Battle_Card_Manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include "engine/world/Collider.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleActions.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/BattleInit_Manager.h"
#include "game/battle/BattlePower.h"
#include "game/battle_ui/BattleFX_Manager.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_Battle_Buff_Manager.h"
#include "game/battle_ui/UI_Battle_Card.h"
#include "game/battle_ui/UI_Battle_CardDummy.h"
#include "game/battle_ui/UI_Battle_DragPad.h"
#include "game/battle_ui/UI_Battle_Manager.h"
#include "game/battle_ui/UI_Battle_Notice.h"
#include "game/battle_ui/UI_Battle_TransformHandCard.h"
#include "game/battle_ui/UI_DamageHUD.h"
#include "game/battle_ui/UI_DamageHUD_Manager.h"
#include "game/battle_ui/UI_KeywordDesc_Manager.h"
#include "game/battle_ui/UI_SelectBigCard.h"
#include "game/data/ActionData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/PowerId.h"
#include "game/data/SystemConst.h"

using DummyType = UI_Battle_Dummy_Manager::DummyType;

namespace {

// Null when there is no fighter manager or it has no player fighter; callers here check before
// using it.
BattleCharacter* Hero() {
    auto* sides = BattleCharacter_Manager::instance.Get();
    return sides ? sides->playerCharacter.Get() : nullptr;
}

// Counts the root's own components and, by recursion, those of all its descendants. A root with 2
// components and two childless children with 3 each gives 8.
size_t ComponentsUnder(const engine::Object& root) {
    size_t n = root.ComponentCount();
    for (size_t i = 0; i < root.ChildCount(); ++i)
        n += ComponentsUnder(*root.Child(i));
    return n;
}

// The notices a draw shows: the deck and the used pile are both empty, the hand is full.
constexpr const char* kNoCardToDraw = "NoCardInDeckDummy";
constexpr const char* kHandFull = "MaxHandCardCount";

} // namespace

void UI_Battle_Card_Manager::OnCreate() {
    // Only the first manager takes the instance and the hook; a second one created beside it
    // leaves both as they are.
    if (!instance) {
        instance = this;
        BattleHooks::cardViews = this;
    }
    PoolObjectManager::OnCreate();
    if (auto* cancel = widget_CardDragCancel.Get()) cancel->GetObject().SetActive(false);
    // Lists that a whole battle moves cards through keep their room, so a card move never allocates.
    for (auto* list : {&DeckTopList, &DeckDummyList, &UsedDummyList, &SealDummyList})
        list->reserve(64);
    // These are starting sizes, not limits: the hand's limit is the MaxHandCardCount constant,
    // checked in MoveToHand.
    HandCardList.reserve(16);
    transform_HandCardList.reserve(16);
    UseCardList.reserve(16);
}

void UI_Battle_Card_Manager::OnDestroy() {
    // The hook is cleared only if it still points here, so destroying a second manager does not
    // cut off the first one.
    if (BattleHooks::cardViews == this) BattleHooks::cardViews = nullptr;
}

void UI_Battle_Card_Manager::Init() {
    // This has to come first: the pool sizes, the list of deck rows and the battle's expected
    // actions are all worked out from DeckDummyList.
    InitDeck();
    // Every card of the deck may be out at once (a pile's viewer shows them all, in cells of two a
    // row): their faces, views and cells are made now, one a frame, rather than in the middle of a
    // turn.
    const int deck = static_cast<int>(DeckDummyList.size());
    const int maxHand = DataManager::systemConst().GetConst("MaxHandCardCount");
    // With a deck of 20 and a hand limit of 10, this gives 10 slots, and the code below asks for
    // 30 faces, 30 views and 31 viewer cells. WarmUpFaces waits until the cells outnumber the
    // faces, so the extra cell and that wait have to be changed together.
    const int hand = std::min(deck, maxHand);
    // Cards made in the battle (copies, new cards) join the piles and fly with the rest: room for
    // a hand's worth of them too.
    const int cards = deck + std::max(0, maxHand);
    StartRoutine(WarmUp(
        {{PoolCard, cards}, {PoolBattleCard, cards}, {PoolHandSlot, hand}, {PoolDummyCard, cards + 1}}));
    // Cards fly with a trail each, and a reshuffle sends the whole used pile to the deck at once.
    // So are the effects that the battle's actions show, as many as may play at once (two at least).
    std::vector<int> deckCards;
    deckCards.reserve(DeckDummyList.size());
    for (const CardRef& card : DeckDummyList)
        if (card) deckCards.push_back(card->cardDataIndex);
    const BattleActions battle(deckCards, BattleInit_Manager::EnemyCharacterIndex);
    if (auto* fxs = BattleFX_Manager::instance.Get()) {
        fxs->WarmUp("FX_CardMove", cards);
        // Each trail goes back to its pool by a delayed call: room for a whole pile's at once.
        engine::Runtime::ReserveCallRoom(static_cast<size_t>(cards));
        fxs->WarmBattle(battle, 2);
        // A landed card's trail fades out under the effects' holder: a reshuffle lands them all
        // together.
        engine::Object& holder = fxs->GetObject();
        // The room asked for is a total, so the children already there are added to the new ones;
        // the other reservations in this method follow the same rule.
        holder.ReserveChildren(holder.ChildCount() + static_cast<size_t>(cards));
    }
    if (UI_Battle_Manager* hud = UI_Battle_Manager::instance.Get())
        if (UI_Battle_Notice* notice = hud->battle_Notice.Get()) notice->WarmUp({kNoCardToDraw, kHandFull});
    // Each card in the hand sits in a slot of its own under the hand.
    if (engine::Object* handHolder = transform_Hand.Get())
        handHolder->ReserveChildren(handHolder->ChildCount() + static_cast<size_t>(std::max(0, maxHand)));
    // And the damage numbers and power icons, as many as the same actions may have up at once (the
    // icons never fewer than the battle's start made). A number plays on its pool's layer, and an
    // icon passes through its own on its way to its fighter: room for all of them at once beside
    // the pop-ups that share the icons' layer.
    auto* buffs = UI_Battle_Buff_Manager::instance.Get();
    constexpr size_t kMostIcons = 64; // as many as powers are kept
    // The estimate is held between the warm count and 64: an estimate of 100 icons becomes 64, and
    // a very low one is raised to kWarmIcons. The lower bound must not exceed kMostIcons, since
    // std::clamp is undefined when its bounds cross.
    const size_t icons = std::clamp<size_t>(static_cast<size_t>(battle.PowerIcons()),
                                            UI_Battle_Manager::kWarmIcons, kMostIcons);
    if (buffs)
        buffs->StartRoutine(buffs->WarmUp({{UI_Battle_Buff_Manager::PoolBuff, static_cast<int>(icons)}}));
    BattlePower::WarmSpares(icons); // a kept power for each icon
    engine::Object* iconLayer = buffs ? buffs->ObjectParent.Get() : nullptr;
    if (iconLayer)
        iconLayer->ReserveChildren(iconLayer->ChildCount() + icons + UI_Battle_Manager::kWarmPopUps);
    if (auto* huds = UI_DamageHUD_Manager::instance.Get()) {
        const int numbers = battle.Numbers(UI_DamageHUD::LifeSeconds);
        huds->StartRoutine(huds->WarmUp({{UI_DamageHUD_Manager::PoolDamageHUD, numbers}}));
        if (engine::Object* layer = huds->ObjectParent.Get()) {
            // Numbers and icons may sit under the same object. This reservation then has to cover
            // both, as the one above counted only icons and pop-ups: with 10 children, 20 numbers
            // and 30 icons it asks for 60 plus the pop-ups, not 30.
            const bool shared = layer == iconLayer;
            layer->ReserveChildren(layer->ChildCount() + static_cast<size_t>(std::max(0, numbers)) +
                                   (shared ? icons + UI_Battle_Manager::kWarmPopUps : 0));
        }
    }
    // The cards the battle's actions may make: their records are kept ready, four actions' worth
    // of each, and their faces warmed with the deck's. So are the records of the copies the
    // battle's cards may make of themselves.
    std::vector<std::pair<int, int>> newCards = battle.NewCards();
    // Adds the records for copies to those for newly made cards. If copies need 8 and one new row
    // is made up to 3 at a time, the sum is 8 + 4 * 3 = 20; the cap of 64 below bounds what is set
    // aside, and a card beyond it gets a freshly allocated record.
    size_t records = CopyRecords(deckCards, newCards);
    for (const auto& [row, most] : newCards)
        records += 4 * static_cast<size_t>(most);
    records = std::min<size_t>(records, 64);
    spareRecords_.reserve(records);
    // Filling up to a size, rather than adding a fixed number, means a second Init only replaces
    // the records used since the first.
    while (spareRecords_.size() < records)
        spareRecords_.push_back(std::make_shared<BattleCard>());
    // And their view lists, one for each action that makes cards at once, with room for the most
    // cards one of them makes.
    size_t mostMade = 1;
    // The count starts at 1 and negative values are read as 0, so each list has room for at least
    // one view.
    for (const auto& [row, most] : newCards)
        mostMade = std::max(mostMade, static_cast<size_t>(std::max(0, most)));
    spareViewLists_.reserve(kSpareViewLists);
    while (spareViewLists_.size() < kSpareViewLists)
        spareViewLists_.emplace_back();
    for (auto& list : spareViewLists_)
        list.reserve(mostMade);
    // The list is moved away here, so every reading of newCards in this method has to stay above
    // this line.
    StartRoutine(WarmUpFaces(cards, std::move(newCards)));
    UpdateDeckDummy();
    UpdateUsedDummy();
    UpdateSealDummy();
    InitStealCardList();
}

// Runs beside play for many frames, which is why it takes its list by value: Init's locals are
// gone after its first wait. It first measures descriptions on the big card, then waits for the
// pools, then builds texts on the parked faces, and last reserves room. The wait for the pools
// gives up after 600 frames, so the later steps work with whatever has been made by then and check
// for missing nodes.
engine::Routine UI_Battle_Card_Manager::WarmUpFaces(int faces, std::vector<std::pair<int, int>> newCards) {
    const std::vector<CardRef> deck = DeckDummyList; // draws change the pile meanwhile
    // Looked up again at each use: the routine waits frames between them.
    auto parkedIn = [this](int pool) -> engine::Object* {
        return pool < static_cast<int>(PoolList.size()) ? PoolList[static_cast<size_t>(pool)].Get() : nullptr;
    };
    auto bigCard = [] {
        UI_Battle_Manager* hud = UI_Battle_Manager::instance.Get();
        return hud ? hud->ui_SelectBigCard.Get() : nullptr;
    };
    UI_KeywordDesc_Manager::EntryRoom room;
    // Plain pointers are enough, because the local copy of the deck shares ownership of these
    // records until the routine ends, even if the piles drop them meanwhile.
    std::vector<const BattleCard*> done;
    for (const CardRef& card : deck) {
        // Cards that agree in row, both costs and both flags are measured once. Five equal cards
        // take one frame together, while a sixth with a different turnMana gets a pass of its own.
        if (!card || std::any_of(done.begin(), done.end(), [&card](const BattleCard* d) {
                return d->cardDataIndex == card->cardDataIndex && d->mana == card->mana &&
                       d->turnMana == card->turnMana && d->isSeal == card->isSeal &&
                       d->isVolatileze == card->isVolatileze;
            }))
            continue;
        done.push_back(card.get());
        if (UI_SelectBigCard* big = bigCard()) big->WarmUp(*card, room);
        co_await engine::Wait::Frame();
    }
    for (const auto& made : newCards) {
        if (UI_SelectBigCard* big = bigCard()) big->WarmUp(NewCardRecord(made.first), room);
        co_await engine::Wait::Frame();
    }
    // The faces are made by the pool's own warm-up, one a frame.
    for (int frame = 0; frame < 600 && (MadeCount(PoolCard) < faces || MadeCount(PoolDummyCard) <= faces);
         ++frame)
        co_await engine::Wait::Frame();
    // Each new card's face on every parked face, out of sight: its text is built once (the faces
    // keep built texts), and each face's labels hold the longest of them. A face taken meanwhile
    // is left alone; a parked face stays parked and inactive.
    constexpr size_t kFacesPerFrame = 8;
    for (const auto& made : newCards) {
        const BattleCard record = NewCardRecord(made.first);
        for (size_t i = 0;; ++i) {
            // The node and its child count are read again on each pass, because the loop may have
            // waited a frame since the last one and a draw may have taken faces out.
            engine::Object* parked = parkedIn(PoolCard);
            if (!parked || i >= parked->ChildCount()) break;
            engine::Object* face = parked->Child(i);
            if (Card* card = face->ActiveSelf() ? nullptr : face->GetComponent<Card>()) {
                card->Init(record);
                card->LayOut();
                face->SetActive(false);
            }
            // With 30 parked faces the loop pauses after the 8th, 16th and 24th, and the wait
            // below closes the row. Skipped faces count too, as the pause goes by index.
            if ((i + 1) % kFacesPerFrame == 0) co_await engine::Wait::Frame();
        }
        co_await engine::Wait::Frame();
    }
    // From here to the end the routine no longer waits, so the node pointers taken below stay good
    // and no draw can come between a face leaving its pool and returning to it. Adding a wait
    // further down would break both.
    auto reserve = [&room](engine::Object* face) {
        Card* card = face ? face->GetComponent<Card>() : nullptr;
        if (UI_KeywordDesc_Manager* m = card ? card->actionDesc.UI_KeywordDesc_Manager.Get() : nullptr)
            m->ReserveEntries(room);
    };
    if (engine::Object* parked = parkedIn(PoolCard))
        for (size_t i = 0; i < parked->ChildCount(); ++i)
            reserve(parked->Child(i));
    // Cards drawn while the routine was waiting have taken their faces out of the pool, so the
    // loop above misses them.
    for (const auto& view : HandCardList)
        if (view) reserve(view->card.Get());
    // Each parked view's holder is given room for the face a draw puts there: the last parked face
    // goes in and back out (the next one taken is the first).
    engine::Object* faceNode = parkedIn(PoolCard);
    engine::Object* viewNode = parkedIn(PoolBattleCard);
    if (faceNode && viewNode && faceNode->ChildCount() > 0) {
        engine::Object* face = faceNode->Child(faceNode->ChildCount() - 1);
        for (size_t i = 0; i < viewNode->ChildCount(); ++i) {
            auto* view = viewNode->Child(i)->GetComponent<UI_Battle_Card>();
            if (!view) continue;
            engine::Object* holder =
                view->panel_CardParent ? &view->panel_CardParent->GetObject() : &view->GetObject();
            face->SetParent(holder, false);
            // The face borrowed is the last child and goes back as the last, so the order in which
            // the pool hands out faces is kept.
            face->SetParent(faceNode, false);
        }
    }
    // The pile viewer's grid and cells, the same way: every parked cell goes into the grid with a
    // face, and back, in order.
    UI_Battle_Dummy_Manager* viewer = UI_Battle_Dummy_Manager::instance.Get();
    engine::Object* cellNode = parkedIn(PoolDummyCard);
    // An open viewer is left alone, since its grid then holds cells the player is looking at.
    if (viewer && !viewer->isActive && cellNode && faceNode && faceNode->ChildCount() > 0) {
        engine::Object* grid = viewer->grid_Cards ? &viewer->grid_Cards->GetObject() : &viewer->GetObject();
        engine::Object* face = faceNode->Child(faceNode->ChildCount() - 1);
        // The cells are listed first because moving one to the grid changes the child list being
        // walked.
        std::vector<engine::Object*> cells;
        for (size_t i = 0; i < cellNode->ChildCount(); ++i)
            cells.push_back(cellNode->Child(i));
        for (engine::Object* cell : cells) {
            face->SetParent(cell, false);
            face->SetParent(faceNode, false);
            cell->SetParent(grid, false);
        }
        // This is a second loop on purpose: all cells must be in the grid at the same moment for
        // its child list to grow to full size.
        for (engine::Object* cell : cells)
            cell->SetParent(cellNode, false);
        viewer->WarmUp(cells.size());
    }
    if (UI_SelectBigCard* big = bigCard()) reserve(big->card ? &big->card->GetObject() : nullptr);
    // A reshuffle flies the whole used pile back to the deck at once, each card's flight two
    // routines deep, under the battle panel: room for every card of the deck in flight together.
    UI_Battle_Card* sample =
        viewNode && viewNode->ChildCount() > 0 ? viewNode->Child(0)->GetComponent<UI_Battle_Card>() : nullptr;
    if (sample && faces > 0) {
        engine::Routine flight[] = {sample->CoroutineMoveToDummy(DummyType::Deck),
                                    sample->CoroutineMoveToTargetPos({})};
        engine::Routine::Reserve(flight, static_cast<size_t>(faces));
    }
    if (engine::Object* panel = UI_Battle_Manager::BattlePanel())
        panel->ReserveChildren(panel->ChildCount() + static_cast<size_t>(faces));
    // The hand comes back under the manager at the turn's end, before it flies to the used pile.
    GetObject().ReserveChildren(GetObject().ChildCount() + static_cast<size_t>(faces));
    // Everything parked in the pools may come out at once in play (the hand, cards in flight, the
    // pile viewer's cells and faces, their effects): room for all of it in the update list.
    size_t parked = 0;
    // The sum comes last because ComponentsUnder can count only objects that exist already, and by
    // now the pools have had their time to fill.
    for (const auto& node : PoolList)
        if (node) parked += ComponentsUnder(*node);
    if (auto* fxs = BattleFX_Manager::instance.Get()) parked += ComponentsUnder(fxs->GetObject());
    engine::Runtime::ReserveComponentRoom(parked);
}

// Appends to the deck without clearing it, so it expects an empty pile; a second call would put
// each owned card in twice. Rows of type Power and Stat are left out of the piles.
void UI_Battle_Card_Manager::InitDeck() {
    for (const auto& have : DataManager::playerData.HaveCardList) {
        const CardData& row = DataManager::CardData_Manager().GetCardData(have.battleCard.cardDataIndex);
        if (row.cardType == KelmDefine::CardType::Power || row.cardType == KelmDefine::CardType::Stat)
            continue;
        AddDeckFromPlayerData(have);
    }
}

void UI_Battle_Card_Manager::AddDeckFromPlayerData(const PlayerData::HaveCard& haveCard) {
    // The pile gets a copy, so a cost changed during the battle does not reach the record the
    // player owns.
    DeckDummyList.push_back(CopyBattleCard(haveCard.battleCard));
}

void UI_Battle_Card_Manager::InitStealCardList() {
    stealDummyList.fill(nullptr);
}

namespace {

// Carries over only the fields named here and starts UseCount at zero; any other field keeps the
// default of a new BattleCard. A field added to the record has to be added here as well if copies
// should have it.
BattleCard CopiedRecord(const BattleCard& battleCard) {
    BattleCard copy;
    copy.cardDataIndex = battleCard.cardDataIndex;
    copy.isSeal = battleCard.isSeal;
    copy.isVolatileze = battleCard.isVolatileze;
    copy.mana = battleCard.mana;
    copy.turnMana = battleCard.turnMana;
    copy.UseCount = 0;
    return copy;
}

} // namespace

UI_Battle_Card_Manager::CardRef UI_Battle_Card_Manager::CopyBattleCard(const BattleCard& battleCard) {
    return std::make_shared<BattleCard>(CopiedRecord(battleCard));
}

// Uses up one of the records Init set aside and allocates only when none is left. The whole record
// is assigned over, so nothing of its former contents shows through. Spares are not put back after
// use; the store shrinks until Init fills it again.
UI_Battle_Card_Manager::CardRef UI_Battle_Card_Manager::KeptCopy(const BattleCard& battleCard) {
    if (spareRecords_.empty()) return CopyBattleCard(battleCard);
    CardRef copy = std::move(spareRecords_.back());
    spareRecords_.pop_back();
    *copy = CopiedRecord(battleCard);
    return copy;
}

// Estimates four plays of each card that copies. A row with one self copy and one pick of up to 2
// cards makes 3 copies a play, so two of them in the deck need 2 * 4 * 3 = 24 records. A new row
// counts once for each card made at a time, at least one. Rows or actions missing from the data
// add nothing.
size_t UI_Battle_Card_Manager::CopyRecords(const std::vector<int>& deckCards,
                                           const std::vector<std::pair<int, int>>& newCards) {
    const auto& rows = DataManager::CardData_Manager();
    const auto& actions = DataManager::ActionData_Manager();
    // The copies one play of the row makes.
    auto copies = [&](int c) {
        size_t n = 0;
        if (!rows.Dic_CardDataIndex.count(c)) return n;
        for (int a : rows.GetCardData(c).action) {
            const ActionData* row = actions.GetActionData(a);
            if (!row) continue;
            if (row->actionType == KelmDefine::ActionType::Copy_Self_Card) ++n;
            // A pick of up to value[0] cards, each copied once.
            if (row->actionType == KelmDefine::ActionType::Copy_Select_AttackPowerCard)
                n += static_cast<size_t>(std::max(row->value[0], 1));
        }
        return n;
    };
    size_t records = 0;
    for (int c : deckCards)
        records += 4 * copies(c);
    for (const auto& [row, most] : newCards)
        records += 4 * static_cast<size_t>(std::max(most, 1)) * copies(row);
    return records;
}

// Puts the card in the first empty slot and returns its index: with slots 0 and 2 taken, it
// returns 1. When all are taken it returns -1 and the card is not stored, so a caller that still
// needs it must keep its own reference.
int UI_Battle_Card_Manager::AddStealCard(CardRef battleCard) {
    for (int i = 0; i < StealSlotCount; ++i) {
        if (!stealDummyList[static_cast<size_t>(i)]) {
            stealDummyList[static_cast<size_t>(i)] = std::move(battleCard);
            return i;
        }
    }
    return -1;
}

// Runs SetAble on each live view and counts those that answer true. With isReset the flag is
// cleared first, so SetAble starts from a view marked as not able.
int UI_Battle_Card_Manager::CheckHandCardAble(bool isReset) {
    int able = 0;
    for (auto& ref : HandCardList) {
        UI_Battle_Card* view = ref.Get();
        if (!view) continue;
        if (isReset) view->isAble = false;
        if (view->SetAble()) ++able;
    }
    return able;
}

int UI_Battle_Card_Manager::GetCardTypeCount(KelmDefine::CardType cardType,
                                             const std::vector<CardRef>& cardList) {
    // All is not a wildcard here: it gives 0, not the size of the list.
    if (cardType == KelmDefine::CardType::All) return 0;
    int n = 0;
    for (const auto& card : cardList) {
        if (card && DataManager::CardData_Manager().GetCardData(card->cardDataIndex).cardType == cardType)
            ++n;
    }
    return n;
}

// Covers the deck, the cards put on top of it and the used pile. Cards in the hand, in use, sealed
// or in a steal slot are not counted.
int UI_Battle_Card_Manager::GetCardTypeCount(KelmDefine::CardType cardType) const {
    return GetCardTypeCount(cardType, DeckDummyList) + GetCardTypeCount(cardType, DeckTopList) +
           GetCardTypeCount(cardType, UsedDummyList);
}

engine::Routine UI_Battle_Card_Manager::HandInit() {
    co_await engine::Wait::Seconds(0.2f);
    int count = DataManager::systemConst().GetConst("DefaultHandCardCount");
    if (BattleCharacter* hero = Hero()) {
        // Daze takes its lifeCount off the opening hand: 5 cards with a count of 2 leave 3. A
        // result of zero or less is harmless, as the loop in DrawCards then does not run.
        if (auto daze = hero->FindPower(PowerId::Daze)) count -= daze->lifeCount;
    }
    co_await DrawCards(count);
}

// Draws one card after another, each waiting for the one before it to reach the hand along with
// its draw action. Cards in DeckTopList go first and in order; the deck itself is not kept
// shuffled, its randomness comes from the index picked here. Shackles is checked once, before the
// first card, so gaining it halfway does not stop the draw.
engine::Routine UI_Battle_Card_Manager::DrawCards(int cardCount) {
    if (BattleCharacter* hero = Hero(); hero && hero->HasPower(PowerId::Shackles)) co_return;
    for (int i = 0; i < cardCount; ++i) {
        std::vector<CardRef>* from = nullptr;
        size_t at = 0;
        if (!DeckTopList.empty()) {
            from = &DeckTopList;
        } else {
            if (DeckDummyList.empty()) {
                co_await MoveCardUsedToDeck();
                // Checked again because the used pile may have been empty as well, and then the
                // reshuffle brings nothing. The draw ends here even if more cards were asked for.
                if (DeckDummyList.empty()) {
                    UI_Battle_Manager::Notice(kNoCardToDraw);
                    co_return;
                }
            }
            from = &DeckDummyList;
            // The upper bound has to be exclusive, since the result is used as an index: a pile of
            // 12 needs 0 to 11.
            at = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(DeckDummyList.size())));
        }
        CardRef card = (*from)[at];
        from->erase(from->begin() + static_cast<std::ptrdiff_t>(at));
        UpdateDeckDummy();
        UI_Battle_Card* view = MakeUIBattleCardfromBattleCard(card);
        view->PlaySound(KelmDefine::CardSound::GetCard);
        // Powers that react to a drawn card type fire before the hand limit is looked at, so a
        // card turned away by a full hand sets them off too.
        if (auto* sides = BattleCharacter_Manager::instance.Get()) {
            if (BattleCharacter* first = sides->FirstPlayer())
                first->ActivePower(KelmDefine::ConditionType::GetCardType,
                                   KelmDefine::ToString(view->cardData->cardType), nullptr);
        }
        co_await MoveToHand(view, DummyPosition(DummyType::Deck));
        co_await engine::Wait::Seconds(0.15f);
    }
}

engine::Routine UI_Battle_Card_Manager::MoveToHand(engine::Ref<UI_Battle_Card> ref, engine::Vec3 startPos,
                                                   bool runDrawAction) {
    UI_Battle_Card* view = ref.Get();
    if (!view) co_return;
    // The limit is tested against views already in the hand: with a limit of 10, the tenth card is
    // taken and the eleventh is sent to the used pile with a notice, without its draw action. That
    // flight is only started, not waited for.
    if (static_cast<int>(HandCardList.size()) < DataManager::systemConst().GetConst("MaxHandCardCount")) {
        UI_Battle_TransformHandCard* slot = GetTransform_HandCard();
        SetHandCardPosition();
        view->UI_Battle_TransformHandCard = slot;
        engine::Object* holder =
            slot->transform_CardParent ? slot->transform_CardParent.Get() : &slot->GetObject();
        view->GetObject().SetParent(holder);
        if (auto* am = Action_Manager::instance.Get()) am->GetCard = view;
        engine::Transform& t = view->GetTransform();
        // Position is set after the change of parent, so the card starts at the given world point
        // and the tweens begin from there.
        t.SetPosition(startPos);
        t.SetEulerAngles({});
        t.localScale = {view->moveCardScale, view->moveCardScale, view->moveCardScale};
        if (auto* collider = view->boxCollider.Get()) collider->SetEnabled(true);
        // The view must be in the list before the next call, which gives it its index and starts
        // its flight; its slot was added to the other list above, with no wait in between, so the
        // two stay matched.
        HandCardList.push_back(view);
        MoveEachCardtoHand();
        if (runDrawAction && view->cardData && view->cardData->drawAction > 0)
            co_await view->StartRoutine(view->DrawCardAction(view->cardData));
    } else {
        UI_Battle_Manager::Notice(kHandFull);
        view->StartRoutine(view->CoroutineMoveToDummy(DummyType::Used));
    }
}

void UI_Battle_Card_Manager::MoveEachCardtoHand() {
    for (size_t i = 0; i < HandCardList.size(); ++i) {
        UI_Battle_Card* view = HandCardList[i].Get();
        if (!view) continue;
        view->HandIndex = static_cast<int>(i);
        if (auto* panel = view->panel_CardParent.Get()) panel->depth = static_cast<int>(i) + 10;
        view->SetAble();
        // Old tweens are stopped first, or they would go on pulling the card toward their former
        // targets alongside the new ones.
        view->tweenMove.Kill();
        view->tweenRotate.Kill();
        view->tweenScale.Kill();
        UI_Battle_TransformHandCard* slot = view->UI_Battle_TransformHandCard.Get();
        if (!slot) {
            engine::Log::Warning("null");
            continue;
        }
        engine::Object* holder =
            slot->transform_CardParent ? slot->transform_CardParent.Get() : &slot->GetObject();
        engine::Vec3 dv = view->GetTransform().Position() - holder->transform.Position();
        // Time grows with distance. A card 2 units away gets d = 0.4: it moves for 0.4 s, scales
        // for 0.32 s, and turns upright for 0.2 s after a delay of 0.08 s, so it is straight and
        // full size before it arrives.
        float d = 0.2f * std::sqrt(dv.x * dv.x + dv.y * dv.y + dv.z * dv.z);
        engine::Transform& t = view->GetTransform();
        view->tweenScale = engine::Tween::Scale(t, view->handCardScale, 0.8f * d);
        view->tweenMove = engine::Tween::MoveLocal(t, {0, 0, -0.01f * static_cast<float>(i)}, d);
        view->tweenRotate = engine::Tween::RotateLocal(t, {}, 0.5f * d).SetDelay(0.2f * d);
    }
}

// Adds the new slot to transform_HandCardList itself, so callers must not add it again. The local
// transform is reset because a pooled slot still has the tilt and offset of its last use.
UI_Battle_TransformHandCard* UI_Battle_Card_Manager::GetTransform_HandCard() {
    engine::Object* o = PopObject(PoolHandSlot);
    auto* slot = o->GetComponent<UI_Battle_TransformHandCard>();
    transform_HandCardList.push_back(slot);
    o->SetParent(transform_Hand ? transform_Hand.Get() : &GetObject(), false);
    o->transform.localPosition = {};
    o->transform.localEulerAngles = {};
    o->transform.localScale = {1, 1, 1};
    return slot;
}

void UI_Battle_Card_Manager::SetHandCardPosition() {
    size_t n = transform_HandCardList.size();
    // The fan spans at most 24 degrees, with at most 5 between neighbours. Five cards get 5 each
    // and stand at 10, 5, 0, -5 and -10; nine get 3 each, from 12 to -12. A single card has step
    // 0, which also avoids dividing by zero.
    float step = n > 1 ? std::min(24.f / static_cast<float>(n - 1), 5.f) : 0.f;
    for (size_t i = 0; i < n; ++i) {
        UI_Battle_TransformHandCard* slot = transform_HandCardList[i].Get();
        if (!slot) continue;
        slot->tweener_Rotate.Kill();
        float angle = static_cast<float>(n - 1) * step / 2.f - step * static_cast<float>(i);
        slot->tweener_Rotate = engine::Tween::Rotate(slot->GetTransform(), {0, 0, angle}, 0.2f);
    }
}

// Spreads the hand around slot s, or sends each slot back to its place when isSelect is false. The
// push fades with distance: with 10 cards w is 0.15, so direct neighbours move 0.15 to their side
// and the next ones 0.075. The chosen slot itself is put in place at once, without a tween.
void UI_Battle_Card_Manager::SetSelectCardPosition(bool isSelect, int s) {
    engine::Vec3 hand = transform_Hand ? transform_Hand->transform.Position() : GetTransform().Position();
    float w = 0.015f * static_cast<float>(HandCardList.size());
    for (size_t i = 0; i < transform_HandCardList.size(); ++i) {
        UI_Battle_TransformHandCard* slot = transform_HandCardList[i].Get();
        if (!slot) continue;
        slot->tweener_Move.Kill();
        UI_Battle_Card* view = i < HandCardList.size() ? HandCardList[i].Get() : nullptr;
        if (view) {
            view->HandIndex = static_cast<int>(i);
            if (auto* panel = view->panel_CardParent.Get()) panel->depth = static_cast<int>(i) + 10;
        }
        int idx = static_cast<int>(i);
        if (!isSelect) {
            slot->tweener_Move = engine::Tween::MoveLocal(slot->GetTransform(), {}, 0.1f);
            continue;
        }
        if (view) view->SetCardTransform(idx == s);
        if (idx < s) {
            slot->tweener_Move = engine::Tween::Move(
                slot->GetTransform(), hand + engine::Vec3{-w / static_cast<float>(s - idx), 0, 0}, 0.2f);
        } else if (idx == s) {
            slot->GetTransform().localPosition = {};
        } else {
            slot->tweener_Move = engine::Tween::Move(
                slot->GetTransform(), hand + engine::Vec3{w / static_cast<float>(idx - s), 0, 0}, 0.2f);
        }
    }
}

engine::Routine UI_Battle_Card_Manager::MoveCardUsedToDeck() {
    // The pile is read afresh on each pass, so a card that lands in it during the waits is carried
    // along too. The flights run on their own, and the closing wait gives the last ones time to
    // land before DrawCards looks at the deck.
    while (!UsedDummyList.empty()) {
        CardRef card = UsedDummyList.front();
        UI_Battle_Card* view = MakeUIBattleCardfromBattleCard(card);
        engine::Object* panel = UI_Battle_Manager::BattlePanel();
        view->GetObject().SetParent(panel ? panel : &GetObject());
        view->GetTransform().SetPosition(DummyPosition(DummyType::Used));
        view->GetTransform().localScale = {view->moveCardScale, view->moveCardScale, view->moveCardScale};
        UsedDummyList.erase(UsedDummyList.begin());
        UpdateUsedDummy();
        view->StartRoutine(view->CoroutineMoveToDummy(DummyType::Deck));
        co_await engine::Wait::Seconds(engine::Random::Range(0.f, 0.02f));
    }
    co_await engine::Wait::Seconds(0.55f);
}

engine::Routine UI_Battle_Card_Manager::RemoveAllHandCard() {
    while (!HandCardList.empty()) {
        engine::Ref<UI_Battle_Card> last = HandCardList.back();
        // A dead reference is dropped here because RemoveHandCard returns on one without removing
        // it, which would leave this loop running forever.
        if (!last) {
            HandCardList.pop_back();
            continue;
        }
        co_await RemoveHandCard(last);
    }
    co_await engine::Wait::Seconds(0.5f);
}

engine::Routine UI_Battle_Card_Manager::RemoveHandCard(engine::Ref<UI_Battle_Card> ref) {
    UI_Battle_Card* view = ref.Get();
    if (!view) co_return;
    std::erase(HandCardList, ref);
    // The view is moved out from under its slot before the slot goes back to its pool; otherwise
    // it would go along with it.
    view->GetObject().SetParent(&GetObject());
    if (UI_Battle_TransformHandCard* slot = view->UI_Battle_TransformHandCard.Get()) {
        std::erase(transform_HandCardList, engine::Ref<UI_Battle_TransformHandCard>(slot));
        slot->PushObject();
        view->UI_Battle_TransformHandCard = nullptr;
    }
    if (view->cardData && view->cardData->discardAction > 0) {
        co_await view->StartRoutine(view->DisCardAction(view->cardData));
        // The discard action may take many frames and the view may be gone by its end, so the
        // pointer is fetched again from the reference.
        view = ref.Get();
        if (!view) co_return;
    }
    if (view->battleCard) view->SetUseToDeck(view->battleCard->isVolatileze);
    co_await engine::Wait::Seconds(0.1f);
}

void UI_Battle_Card_Manager::MoveCardToDummy(const std::vector<engine::Ref<UI_Battle_Card>>& cards,
                                             DummyType dummyType) {
    for (const auto& ref : cards) {
        if (UI_Battle_Card* view = ref.Get()) view->StartRoutine(view->CoroutineMoveToDummy(dummyType));
    }
}

// Sends off the used cards from index from onward, leaving earlier ones in place. A view with
// leaving_ set is passed over, so it is not sent twice. The seal flag decides here, while a card
// removed from the hand goes by isVolatileze.
void UI_Battle_Card_Manager::MoveUseCardToDummy(size_t from) {
    for (size_t i = from; i < UseCardList.size(); ++i) {
        UI_Battle_Card* view = UseCardList[i].Get();
        if (view && view->battleCard && !view->leaving_) view->SetUseToDeck(view->battleCard->isSeal);
    }
}

void UI_Battle_Card_Manager::ArrayGridUseCard() {
    auto* grid = grid_UseCard.Get();
    if (!grid) return;
    size_t n = UseCardList.size();
    // Up to four cards get cells of 180; beyond that they share 540, so six cards get 90 each. The
    // division runs only for n above 4, so an empty list is fine.
    grid->cellWidth = n > 4 ? 540.f / static_cast<float>(n) : 180.f;
    grid->Reposition();
}

BattleCard UI_Battle_Card_Manager::NewCardRecord(int cardIndex) {
    BattleCard card = DataManager::CardData_Manager().GetBattleCard(cardIndex);
    // A card made inside a battle costs what the battle's rules make of its printed cost.
    card.mana = SetMana(DataManager::CardData_Manager().GetCardData(cardIndex));
    card.turnMana = card.mana;
    return card;
}

UI_Battle_Card* UI_Battle_Card_Manager::MakeUIBattleCardfromCardIndex(int cardIndex) {
    CardRef card;
    if (!spareRecords_.empty()) {
        card = std::move(spareRecords_.back());
        spareRecords_.pop_back();
        *card = NewCardRecord(cardIndex);
    } else {
        card = std::make_shared<BattleCard>(NewCardRecord(cardIndex));
    }
    return MakeUIBattleCardfromBattleCard(std::move(card));
}

// Works out a cost and returns it without storing it; NewCardRecord writes it into both mana and
// turnMana. Unlimited rows cost 0, and one type is lowered by the number of entries in the hero's
// realDamageList.
int UI_Battle_Card_Manager::SetMana(const CardData& cardData) {
    switch (cardData.manaType) {
    case KelmDefine::ManaType::Unlimited:
        return 0;
    case KelmDefine::ManaType::MinusRealDamageCount: {
        // Outside a battle there is no hero fighter: the card keeps its printed cost.
        BattleCharacter* hero = Hero();
        int hits = hero ? static_cast<int>(hero->battleStatus.realDamageList.size()) : 0;
        return BattleCard::MinusRealDamageCost(cardData.mana, hits);
    }
    default:
        return cardData.mana;
    }
}

// Without a card manager there is nothing to fly, so the card is added to the player's data
// directly. With one, nothing is added here and the rest is left to MoveToWorldCard.
void UI_Battle_Card_Manager::FlyCardToWorld(const BattleCard& battleCard) {
    if (UI_Battle_Card_Manager* cards = instance.Get()) {
        cards->MakeUIBattleCardfromBattleCard(std::make_shared<BattleCard>(battleCard))->MoveToWorldCard();
        return;
    }
    DataManager::playerData.AddHaveCard(battleCard);
}

// The record must not be null, as the set-up reads its row at once. The view comes back under this
// manager at scale zero, so the caller has to give it a parent, a position and a scale before it
// can be seen.
UI_Battle_Card* UI_Battle_Card_Manager::MakeUIBattleCardfromBattleCard(CardRef battleCard) {
    engine::Object* o = PopObject(PoolBattleCard);
    auto* view = o->GetComponent<UI_Battle_Card>();
    view->battleCard = std::move(battleCard);
    InitUIBattleCardInit(*view);
    return view;
}

// Clears what the pooled view's last use left on it: collider, flags, glow, depth and transform.
// State added to the view that should not outlive one use has to be reset here as well.
void UI_Battle_Card_Manager::InitUIBattleCardInit(UI_Battle_Card& view) {
    if (auto* w = view.myWidget.Get()) {
        engine::Object* panel = UI_Battle_Manager::BattlePanel();
        w->SetAlpha(panel ? engine::Widget::EffectiveAlphaOf(*panel) : 1.f);
    }
    if (auto* collider = view.boxCollider.Get()) collider->SetEnabled(true);
    view.cardData = &DataManager::CardData_Manager().GetCardData(view.battleCard->cardDataIndex);
    GetCard(view);
    engine::Object& o = view.GetObject();
    o.SetParent(&GetObject(), false);
    o.transform.localScale = {0, 0, 0};
    o.transform.localEulerAngles = {};
    o.transform.localPosition = {};
    if (auto* panel = view.panel_CardParent.Get()) panel->depth = 30;
    view.isAble = false;
    view.leaving_ = false;
    view.fromWorld_ = false;
    if (auto* glow = view.OBJ_AbleEffect.Get()) glow->SetActive(false);
    o.SetName("Card " + std::to_string(view.battleCard->cardDataIndex));
}

void UI_Battle_Card_Manager::GetCard(UI_Battle_Card& view) {
    engine::Object* face = PopObject(PoolCard);
    // The face is kept inactive while it is moved and filled, and switched on only when it shows
    // the new card.
    face->SetActive(false);
    engine::Object* parent = view.panel_CardParent ? &view.panel_CardParent->GetObject() : &view.GetObject();
    face->SetParent(parent, false);
    face->transform.localPosition = {};
    face->transform.localEulerAngles = {};
    face->transform.localScale = {1, 1, 1};
    if (Card* shown = face->GetComponent<Card>(); shown && view.battleCard) shown->Init(*view.battleCard);
    face->SetActive(true);
    view.card = face;
}

UI_Battle_Card* UI_Battle_Card_Manager::MakeUIBattleCardFromEquipCard(const EquipData& equipData) {
    (void)equipData;
    return PopObject(PoolBattleCard)->GetComponent<UI_Battle_Card>();
}

void UI_Battle_Card_Manager::UpdateDeckDummy() {
    // Cards placed on top are still part of the deck for the player, so the counter shows both
    // lists together.
    if (auto* d = Dummy_Deck.Get())
        d->UpdateDummy(static_cast<int>(DeckDummyList.size() + DeckTopList.size()));
}

void UI_Battle_Card_Manager::UpdateUsedDummy() {
    if (auto* d = Dummy_Used.Get()) d->UpdateDummy(static_cast<int>(UsedDummyList.size()));
}

void UI_Battle_Card_Manager::UpdateSealDummy() {
    if (auto* d = Dummy_Seal.Get()) d->UpdateDummy(static_cast<int>(SealDummyList.size()));
}

// Returns slots and views to their owners and empties the piles, whose lists keep their room. The
// steal slots and the pile counters are not touched; Init resets those.
void UI_Battle_Card_Manager::ClearUICardManager() {
    while (!transform_HandCardList.empty()) {
        if (auto* slot = transform_HandCardList.front().Get()) slot->PushObject();
        transform_HandCardList.erase(transform_HandCardList.begin());
    }
    for (auto& ref : HandCardList) {
        if (auto* view = ref.Get()) view->Release();
    }
    HandCardList.clear();
    for (auto& ref : UseCardList) {
        if (auto* view = ref.Get()) view->Release();
    }
    UseCardList.clear();
    DeckDummyList.clear();
    DeckTopList.clear();
    UsedDummyList.clear();
    SealDummyList.clear();
}

// Deck and DeckTop share one counter, so cards fly to and from the same spot. When a counter or
// the hook is missing, or the type has no case, the manager's own position is used.
engine::Vec3 UI_Battle_Card_Manager::DummyPosition(DummyType dummyType) const {
    const UI_Battle_CardDummy* counter = nullptr;
    switch (dummyType) {
    case DummyType::Used:
        counter = Dummy_Used.Get();
        break;
    case DummyType::Deck:
    case DummyType::DeckTop:
        counter = Dummy_Deck.Get();
        break;
    case DummyType::Seal:
        counter = Dummy_Seal.Get();
        break;
    case DummyType::HaveCard:
        if (BattleUIHooks::haveCardDummyPosition) return BattleUIHooks::haveCardDummyPosition();
        break;
    default:
        break;
    }
    return counter ? counter->GetTransform().Position() : GetTransform().Position();
}

bool UI_Battle_Card_Manager::IsCardHeld() const {
    const UI_Battle_DragPad* pad = UI_Battle_DragPad::instance.Get();
    return pad && pad->SelectCard;
}
