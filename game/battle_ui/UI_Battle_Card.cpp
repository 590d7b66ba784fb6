/*
 * Runs one card view through a battle: whether it can be played, how it lies in the hand, and its
 * way to a pile. UseCard takes the view out of the hand and pays its mana; SetUseToDeck starts the
 * flight that files the record in the used or sealed pile, and Release returns the view to its
 * pool. The record, battleCard, outlives the view's use of it by going on in a pile. Routines that
 * wait look up managers and test battleCard again afterwards, and leaving_ keeps SetUseToDeck from
 * starting a second exit.
 */
#include "game/battle_ui/UI_Battle_Card.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Random.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include "engine/world/Collider.h"
#include "game/battle/ActionUtil.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle/Condition.h"
#include "game/battle_ui/BattleFX.h"
#include "game/battle_ui/BattleFX_Manager.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_Battle_CardMoveTrail.h"
#include "game/battle_ui/UI_Battle_CardSelect_Manager.h"
#include "game/battle_ui/UI_Battle_Card_Manager.h"
#include "game/battle_ui/UI_Battle_Manager.h"
#include "game/battle_ui/UI_Battle_TransformHandCard.h"
#include "game/common/GameManager.h"
#include "game/data/DataManager.h"
#include "game/text/UIData.h"

using DummyType = UI_Battle_Dummy_Manager::DummyType;

namespace {

// The cards a card-ban action of a power on the hero keeps from play, by the action's target.
std::optional<KelmDefine::CardType> BannedCardType(KelmDefine::TargetType target) {
    switch (target) {
    case KelmDefine::TargetType::AttackCard:
        return KelmDefine::CardType::Attack;
    case KelmDefine::TargetType::SkillCard:
        return KelmDefine::CardType::Skill;
    default:
        // An empty result equals no card type in SetAble's comparison, so any other target bans
        // nothing.
        return std::nullopt;
    }
}

// Counts a record as flying while its view is between piles, even when the flight is cut short.
struct Flight {
    // Held as a Ref because the routine can outlast the manager; the count is lowered only if it
    // still exists.
    engine::Ref<UI_Battle_Card_Manager> cards;
    explicit Flight(UI_Battle_Card_Manager* m) : cards(m) {
        if (m) ++m->FlyingCounter();
    }
    ~Flight() {
        if (auto* m = cards.Get()) --m->FlyingCounter();
    }
};

} // namespace

// Tests run from the row's own ban through its condition to the mana, each only if the former
// passed; the hero's card bans come last and overwrite the reason. The result is kept in isAble
// and shown by the glow.
bool UI_Battle_Card::SetAble() {
    if (!battleCard) return false;
    if (!cardData) cardData = &DataManager::CardData_Manager().GetCardData(battleCard->cardDataIndex);
    const CardData& row = *cardData;
    bool able = true;
    bool shortOfMana = false;
    notAbleType = NotAbleType::None;
    if (row.isUnuse) {
        notAbleType = NotAbleType::Unuse;
        able = false;
    } else {
        bool conditionHolds = true;
        if (row.conditionType != KelmDefine::ConditionType::None) {
            // Set before the check, so a playable card can carry Condition too: read notAbleType
            // only while isAble is false.
            notAbleType = NotAbleType::Condition;
            conditionHolds = Condition::CheckCondition(row);
            if (!conditionHolds) able = false;
        }
        if (conditionHolds) {
            Battle_Manager* bm = Battle_Manager::instance.Get();
            // Without a Battle_Manager the mana counts as 0, so a card that costs something fails.
            if ((bm ? bm->current_Mana : 0) < battleCard->turnMana) {
                notAbleType = NotAbleType::Mana;
                able = false;
                shortOfMana = true;
            }
        }
    }
    // Green tells the player the card costs less than printed; a raised cost stays white.
    UIData::LabelColor cost = UIData::LabelColor::Normal;
    // For a printed cost of 2 lowered to 1, the number is green with 1 mana left and red with
    // none. A card stopped by its condition is never tested for mana, so it doesn't turn red.
    if (shortOfMana)
        cost = UIData::LabelColor::Red;
    else if (battleCard->turnMana < row.mana)
        cost = UIData::LabelColor::Green;
    // The number too: a draw action may have set the cost since the face was built.
    if (::Card* face = Face()) {
        face->RenewCost(*battleCard);
        if (engine::Label* label = face->label_Cost.Get()) label->color = UIData::SetColor(cost);
    }
    if (auto* sides = BattleCharacter_Manager::instance.Get()) {
        if (BattleCharacter* hero = sides->playerCharacter.Get()) {
            for (const auto& power : hero->PowerList) {
                for (const auto& a : power->actionDataList) {
                    if (a->actionType == KelmDefine::ActionType::CardBan &&
                        BannedCardType(a->targetType) == row.cardType) {
                        notAbleType = NotAbleType::Power;
                        able = false;
                    }
                }
            }
        }
    }
    isAble = able;
    if (auto* glow = OBJ_AbleEffect.Get()) glow->SetActive(able);
    return able;
}

void UI_Battle_Card::SetCardTransform(bool isSelect) {
    if (isSelect) {
        UI_Battle_Manager::ShowBigCard(*this);
        if (auto* panel = panel_CardParent.Get()) panel->GetObject().SetActive(false);
        return;
    }
    if (auto* panel = panel_CardParent.Get()) {
        panel->GetObject().SetActive(true);
        // Depth and, below, z both follow HandIndex, so that neighbours overlap in hand order: the
        // fifth card, index 4, gets depth 14 and z -0.04.
        panel->depth = HandIndex + 10;
    }
    engine::Transform& t = GetTransform();
    t.localScale = {handCardScale, handCardScale, handCardScale};
    t.localPosition = {0, 0, -0.01f * static_cast<float>(HandIndex)};
    t.localEulerAngles = {};
}

void UI_Battle_Card::AllKillTween() {
    tweenMove.Kill(true);
    tweenRotate.Kill(true);
    tweenScale.Kill(true);
}

void UI_Battle_Card::UseCard(BattleCharacter* selectCharacter) {
    SetRemoveCard();
    Action_Manager* am = Action_Manager::instance.Get();
    if (am) {
        // Init comes before the three assignments, so whatever it resets can't wipe this play's
        // card and target.
        am->Init();
        am->lastUseCard = this;
        am->currentSelectCharacter = selectCharacter;
        am->currentBattleCard = this;
    }
    playedOn_ = selectCharacter;
    Battle_Manager* bm = Battle_Manager::instance.Get();
    if (!bm || !battleCard) return;
    if (!cardData) cardData = &DataManager::CardData_Manager().GetCardData(battleCard->cardDataIndex);
    // An X card spends all the mana there is, whatever its label shows.
    const int paid =
        cardData->manaType == KelmDefine::ManaType::Unlimited ? bm->current_Mana : battleCard->turnMana;
    // With 3 mana, an X card pays 3 and a card of cost 1 leaves 2. The cost isn't tested here:
    // unless SetAble has passed, current_Mana could fall below zero.
    bm->current_Mana -= paid;
    if (am) {
        am->useMana += paid;
        am->turnUseMana += paid;
    }
}

void UI_Battle_Card::SetRemoveCard() {
    auto* cards = UI_Battle_Card_Manager::instance.Get();
    if (!cards) return;
    // Out of the slot before the slot goes back to its pool (which would take the view along).
    engine::Object* row = cards->grid_UseCard ? &cards->grid_UseCard->GetObject() : &cards->GetObject();
    GetObject().SetParent(row);
    // Read before the push, so the first card in the row gets depth 0; UsePowerCard reads it after
    // and starts at 1.
    if (auto* panel = panel_CardParent.Get()) panel->depth = static_cast<int>(cards->UseCardList.size());
    isAble = false;
    if (auto* glow = OBJ_AbleEffect.Get()) glow->SetActive(false);
    cards->UseCardList.push_back(this);
    cards->ArrayGridUseCard();
    // The view's own slot (the one at HandIndex while the hand is laid out), so that two plays
    // between layouts never take a neighbour's slot.
    auto& slots = cards->transform_HandCardList;
    auto own = std::find(slots.begin(), slots.end(), UI_Battle_TransformHandCard);
    if (UI_Battle_TransformHandCard && own != slots.end()) {
        slots.erase(own);
        UI_Battle_TransformHandCard->PushObject();
    } else if (HandIndex >= 0 && HandIndex < static_cast<int>(slots.size())) {
        // The fallback for a view without a listed slot goes by HandIndex, which is right only
        // while the hand is laid out.
        if (auto* slot = slots[static_cast<size_t>(HandIndex)].Get()) slot->PushObject();
        slots.erase(slots.begin() + HandIndex);
    }
    UI_Battle_TransformHandCard = nullptr;
    // The slot went from transform_HandCardList above and the view goes from HandCardList here,
    // keeping the two lists in step.
    std::erase(cards->HandCardList, engine::Ref<UI_Battle_Card>(this));
}

void UI_Battle_Card::UsePowerCard() {
    auto* cards = UI_Battle_Card_Manager::instance.Get();
    if (!cards) return;
    GetObject().SetParent(cards->grid_UseCard ? &cards->grid_UseCard->GetObject() : &cards->GetObject());
    GetTransform().localScale = {handCardScale, handCardScale, handCardScale};
    cards->UseCardList.push_back(this);
    if (auto* panel = panel_CardParent.Get()) panel->depth = static_cast<int>(cards->UseCardList.size());
    cards->ArrayGridUseCard();
}

void UI_Battle_Card::SetUseToDeck(bool isSeal) {
    // A second call is dropped, since two flights would file the same record twice.
    if (!battleCard || leaving_) return;
    leaving_ = true;
    // Cost changes made for the turn end here: a record with mana 2 and turnMana 1 goes into its
    // pile at 2 again.
    battleCard->turnMana = battleCard->mana;
    if (isSeal)
        StartRoutine(CoroutineMoveToSealDummy());
    else
        StartRoutine(CoroutineMoveToDummy(DummyType::Used));
    // The record is still held here because both routines wait before they reach Release.
    battleCard->turnDamage = 0;
}

engine::Routine UI_Battle_Card::CoroutineMoveToTargetPos(engine::Vec3 targetPos) {
    engine::Transform& t = GetTransform();
    t.localScale = {moveCardScale, moveCardScale, moveCardScale};
    t.localEulerAngles = {};
    UI_Battle_CardMoveTrail* trail = nullptr;
    if (auto* fxs = BattleFX_Manager::instance.Get()) {
        if (BattleFX* fx = fxs->Take("FX_CardMove")) {
            trail = fx->GetObject().GetComponent<UI_Battle_CardMoveTrail>();
            if (trail)
                trail->Init(battleCard ? battleCard->cardDataIndex : 0, &GetObject(), FlightSeconds);
            else
                fx->Init(&GetObject(), false);
        }
    }
    engine::Ref<UI_Battle_CardMoveTrail> trailRef(trail);
    engine::Vec3 from = t.Position();
    engine::Vec3 w = targetPos - from;
    float a = engine::Random::Range(0.2f, 0.4f);
    float b = engine::Random::Range(0.1f, 0.3f);
    // Turns the way by a quarter so that the bend rises whichever side the target is on. For w (2,
    // 1), a 0.3 and b 0.2 the middle point is (0.4, 0.7) from the start; for w (-2, 1) it is
    // (-0.4, 0.7).
    engine::Vec3 turned = w.x > 0 ? engine::Vec3{-w.y, w.x, w.z} : engine::Vec3{w.y, -w.x, w.z};
    engine::Vec3 side = from + w * a + turned * b;
    engine::PathOptions options;
    options.orientToPath = true;
    // One list for every flight: a card move builds no new one.
    static std::vector<engine::Vec3> waypoints;
    // The next flight overwrites this shared list, so Path must be done with it when it returns.
    waypoints.assign({side, targetPos});
    engine::Tween::Path(t, waypoints, FlightSeconds, options).SetEase(engine::Ease::InQuad);
    co_await engine::Wait::Seconds(FlightSeconds);
    if (auto* tr = trailRef.Get()) {
        // Hung under the effects manager so that the view going back to its pool can't take the
        // trail along; it stays for another FlightSeconds.
        if (auto* fxs = BattleFX_Manager::instance.Get()) tr->GetObject().SetParent(&fxs->GetObject());
        tr->PushDelay(FlightSeconds);
    }
}

engine::Routine UI_Battle_Card::CoroutineMoveToDummy(DummyType dummyType) {
    leaving_ = true;
    engine::Transform& t = GetTransform();
    t.localScale = {moveCardScale, moveCardScale, moveCardScale};
    t.localEulerAngles = {};
    auto* cards = UI_Battle_Card_Manager::instance.Get();
    engine::Vec3 target = cards ? cards->DummyPosition(dummyType) : t.Position();
    {
        Flight flight(cards);
        co_await CoroutineMoveToTargetPos(target);
    }
    cards = UI_Battle_Card_Manager::instance.Get();
    // A world card is already among the player's cards, and outside the battle state the piles
    // take no more; either way only the view is released below.
    if (cards && battleCard && !fromWorld_ && GameManager::gameState == KelmDefine::GameState::Battle) {
        switch (dummyType) {
        case DummyType::Deck:
            // The deck pile grows at its back; the other piles take the card at the front.
            cards->DeckDummyList.push_back(battleCard);
            cards->UpdateDeckDummy();
            break;
        case DummyType::Used:
            cards->UsedDummyList.insert(cards->UsedDummyList.begin(), battleCard);
            cards->UpdateUsedDummy();
            break;
        case DummyType::DeckTop:
            cards->DeckTopList.insert(cards->DeckTopList.begin(), battleCard);
            cards->UpdateDeckDummy();
            break;
        case DummyType::Seal:
        // HaveCard files as sealed, though a card sent by MoveToWorldCard never gets here because
        // fromWorld_ is set.
        case DummyType::HaveCard:
            cards->SealDummyList.insert(cards->SealDummyList.begin(), battleCard);
            cards->UpdateSealDummy();
            break;
        default:
            break;
        }
    }
    Release();
}

engine::Routine UI_Battle_Card::CoroutineMoveToSealDummy() {
    leaving_ = true;
    auto* cards = UI_Battle_Card_Manager::instance.Get();
    if (auto* fxs = BattleFX_Manager::instance.Get()) {
        if (BattleFX* fx = fxs->Take("FX_CardSeal")) {
            // The spot is read first because the effect is moved from the card to the cards'
            // manager, where it stays while the view flies on.
            engine::Vec3 at = GetTransform().Position();
            fx->Init(&GetObject(), false);
            if (cards) fx->GetObject().SetParent(&cards->GetObject());
            fx->GetTransform().SetPosition(at);
            fx->GetTransform().localScale = {1, 1, 1};
            fx->PushDelay(0.5f);
        }
    }
    {
        // The record is in no pile from here until it lands in the sealed one.
        std::optional<Flight> sealing;
        if (battleCard && !battleCard->isDummy) sealing.emplace(cards);
        co_await engine::Wait::Seconds(0.3f);
        if (cardData && cardData->sealAction > 0) co_await SealCardAction(cardData);
    }
    if (!battleCard) co_return;
    if (battleCard->isDummy) {
        // A double-use copy vanishes instead of joining the sealed pile.
        Release();
        co_return;
    }
    // The hero's SealCard powers fire after the card's own seal action and before the record lands
    // in the pile.
    if (auto* sides = BattleCharacter_Manager::instance.Get()) {
        if (BattleCharacter* hero = sides->FirstPlayer())
            hero->ActivePower(KelmDefine::ConditionType::SealCard, "", nullptr);
    }
    StartRoutine(CoroutineMoveToDummy(DummyType::Seal));
}

// Runs the actions where the card is; discard and seal actions first move it to the use row
// through ShowAtRowAndRun.
engine::Routine UI_Battle_Card::DrawCardAction(const CardData* row) {
    Action_Manager* am = Action_Manager::instance.Get();
    if (!row || !am || !battleCard) co_return;
    co_await am->DoActionList(ActionUtil::GetActionByCardAction(battleCard, row->drawAction));
}

engine::Routine UI_Battle_Card::DisCardAction(const CardData* row) {
    if (!row) co_return;
    co_await ShowAtRowAndRun(row->discardAction);
}

engine::Routine UI_Battle_Card::SealCardAction(const CardData* row) {
    if (!row) co_return;
    co_await ShowAtRowAndRun(row->sealAction);
}

engine::Routine UI_Battle_Card::ShowAtRowAndRun(int actionIndex) {
    auto* cards = UI_Battle_Card_Manager::instance.Get();
    if (cards) {
        if (auto* grid = cards->grid_UseCard.Get()) {
            engine::Object& row = grid->GetObject();
            GetObject().SetParent(&row);
            engine::Tween::Scale(GetTransform(), dragCardScale, 0.2f);
            // The tween callbacks run later, when the view or the grid may be gone, so they hold
            // Refs rather than pointers.
            engine::Ref<UI_Battle_Card> self(this);
            engine::Ref<engine::Grid> gridRef(grid);
            engine::Tween::Move(GetTransform(), row.transform.Position(), 0.2f)
                .OnStart([self] {
                    if (auto* v = self.Get()) v->GetTransform().SetEulerAngles({});
                })
                .OnComplete([gridRef] {
                    if (auto* g = gridRef.Get()) g->Reposition();
                });
        }
    }
    // As long as the two tweens, so the card has arrived before its actions begin.
    co_await engine::Wait::Seconds(0.2f);
    Action_Manager* am = Action_Manager::instance.Get();
    if (!am || !battleCard) co_return;
    co_await am->DoActionList(ActionUtil::GetActionByCardAction(battleCard, actionIndex));
}

void UI_Battle_Card::GetSelectDropZone() {
    if (auto* panel = UI_Battle_CardSelect_Manager::instance.Get()) panel->GetSelectDropZone(*this);
}

void UI_Battle_Card::MoveToWorldCard() {
    // Set before the flight so that CoroutineMoveToDummy leaves the battle piles alone.
    fromWorld_ = true;
    PlaySound(KelmDefine::CardSound::Hand);
    StartRoutine(CoroutineMoveToWorldCard());
}

engine::Routine UI_Battle_Card::CoroutineMoveToWorldCard() {
    // Shown over the map on its way to the deck, it takes no tap: a tap on a tile under it reaches
    // the tile (a view from the pool gets its collider back).
    if (auto* collider = boxCollider.Get()) collider->SetEnabled(false);
    if (engine::Object* panel = BattleUIHooks::worldPanel ? BattleUIHooks::worldPanel() : nullptr) {
        GetObject().SetParent(panel, false);
        GetTransform().localPosition = {};
    }
    engine::Tween::Scale(GetTransform(), 1.f, 0.2f);
    // The player owns the card from here, before the flight, so cutting the flight short loses
    // nothing.
    if (battleCard) DataManager::playerData.AddHaveCard(*battleCard);
    co_await engine::Wait::Seconds(0.5f);
    StartRoutine(CoroutineMoveToDummy(DummyType::HaveCard));
}

::Card* UI_Battle_Card::Face() const {
    engine::Object* face = card.Get();
    return face ? face->GetComponent<::Card>() : nullptr;
}

void UI_Battle_Card::RenewCardText() {
    if (::Card* face = Face(); face && battleCard) face->Init(*battleCard);
}

void UI_Battle_Card::PlaySound(KelmDefine::CardSound cardSound) {
    if (::Card* face = Face()) face->PlaySound(cardSound);
}

void UI_Battle_Card::Release() {
    // Tweens stop first, or they could go on moving a view that is already pooled.
    tweenMove.Kill();
    tweenRotate.Kill();
    tweenScale.Kill();
    for (auto* ref : {&card, &equipCard}) {
        if (engine::Object* o = ref->Get()) {
            if (auto* pooled = o->GetComponent<PoolableObject>())
                pooled->PushObject();
            else
                o->SetActive(false);
        }
        *ref = nullptr;
    }
    UI_Battle_TransformHandCard = nullptr;
    // Drops only the view's hold; a pile that took the record keeps it.
    battleCard.reset();
    cardData = nullptr;
    playedOn_ = nullptr;
    isAble = false;
    notAbleType = NotAbleType::None;
    leaving_ = false;
    fromWorld_ = false;
    HandIndex = 0;
    if (auto* glow = OBJ_AbleEffect.Get()) glow->SetActive(false);
    // Last, since the view may be taken again once it is in the pool and must by then hold nothing
    // of this card.
    PushObject();
}
