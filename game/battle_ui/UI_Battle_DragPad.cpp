#include "game/battle_ui/UI_Battle_DragPad.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/Widget.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider.h"
#include "engine/world/Raycast.h"
#include "game/battle/ActionUtil.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/UI_Battle_Card.h"
#include "game/battle_ui/UI_Battle_CardSelect_Manager.h"
#include "game/battle_ui/UI_Battle_Card_Manager.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone_Manager.h"
#include "game/battle_ui/UI_Battle_Manager.h"
#include "game/battle_ui/UI_Battle_TransformHandCard.h"
#include "game/data/ActionTypes.h"

namespace {

using NotAbleType = UI_Battle_Card::NotAbleType;

bool IsMyTurn() {
    Battle_Manager* battle = Battle_Manager::instance.Get();
    return battle && battle->battleState == Battle_Manager::BattleState::MyTurn;
}

UI_Battle_CardSelect_Manager* SelectPanel() {
    UI_Battle_CardSelect_Manager* panel = UI_Battle_CardSelect_Manager::instance.Get();
    return panel && panel->IsOpen() ? panel : nullptr;
}

bool IsSelectMode() {
    return SelectPanel() != nullptr;
}

const engine::Camera* UICamera() {
    engine::UIRoot* root = engine::UIRoot::Main();
    return root ? root->GetCamera() : nullptr;
}

// The Message key of the reason a card cannot be played ("" when there is none to show).
const char* NotAbleNotice(NotAbleType type) {
    switch (type) {
    case NotAbleType::Condition:
        return "FailCardUseCondition";
    case NotAbleType::Mana:
        return "NotEnoughMana";
    case NotAbleType::Unuse:
        return "CantUseCard";
    case NotAbleType::Power:
        return "FailCardUsePower";
    case NotAbleType::None:
        break;
    }
    return "";
}

void ShowNotice(const char* key) {
    if (*key) UI_Battle_Manager::Notice(key);
}

} // namespace

void UI_Battle_DragPad::OnCreate() {
    if (!instance) instance = this;
    origin_Parent = GetObject().Parent();
    origin_Position = GetTransform().localPosition;
    if (!boxCollider) boxCollider = GetObject().GetComponent<engine::Collider>();
    if (!myWidget) myWidget = GetObject().GetComponent<engine::Widget>();
}

void UI_Battle_DragPad::OnPress(bool pressed, const engine::Touch& t) {
    DragItem::OnPress(pressed, t);
    if (pressed) {
        pickAtPress_ = true;
        bandTop_ = BandTop();
        headingFrom_ = t.position;
        if (auto* widget = myWidget.Get()) widget->depth = -10;
        // The pad lets the rays through to the cards below while it is held.
        if (auto* collider = boxCollider.Get()) collider->SetEnabled(false);
        return;
    }
    auto* zones = UI_Battle_Character_Card_DropZone_Manager::instance.Get();
    bool noZone = !zones || !zones->select_dropZone;
    if (!isCardDragging || (SelectCard && noZone)) UnSelectCard(false);
    if (auto* widget = myWidget.Get()) widget->depth = 1;
    if (auto* collider = boxCollider.Get()) collider->SetEnabled(true);
}

void UI_Battle_DragPad::Update() {
    if (!IsPressed()) {
        if (isCardDragging) UnSelectCard(false);
        return;
    }
    if (!IsMyTurn() || !engine::Input::IsPrimaryDown()) return;
    if (isCardDragging) {
        // The selection panel's drop area in select mode; in normal play the fighters' zones.
        FindDropUnderHeldCard();
        return;
    }
    if (!CanPick()) return;
    if (const engine::Touch* touch = CurrentTouch()) FollowTouch(touch->position);
    CheckRayForCard();
    if (CurrentTouch() && IsMyTurn()) CheckCardDragStart();
}

bool UI_Battle_DragPad::CanPick() const {
    if (!IsMyTurn() || !engine::Input::IsPrimaryDown()) return false;
    if (IsSelectMode()) return true;
    auto* cards = UI_Battle_Card_Manager::instance.Get();
    return !cards || cards->UseCardList.empty(); // not while a played card is still resolving
}

float UI_Battle_DragPad::BandTop() const {
    const engine::Widget* widget = myWidget.Get();
    const engine::Camera* camera = UICamera();
    if (!widget || !camera) return std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::lowest();
    for (const engine::Vec3& corner : widget->WorldCorners())
        top = std::max(top, camera->WorldToScreenPoint(corner).y);
    return top;
}

void UI_Battle_DragPad::FollowTouch(engine::Vec2 position) {
    const engine::Vec2 d = position - headingFrom_;
    const float length = d.Length();
    if (length > HeadingLength) headingFrom_ = position - d * (HeadingLength / length);
}

bool UI_Battle_DragPad::IsPullingOut(engine::Vec2 position) const {
    const engine::Vec2 d = position - headingFrom_;
    return d.y > 0 && d.x * d.x + d.y * d.y > LiftDistanceSquared && d.y > PullSlope * std::abs(d.x);
}

bool UI_Battle_DragPad::TouchWorldPoint(engine::Vec3& out) const {
    const engine::Touch* touch = CurrentTouch();
    const engine::Camera* camera = UICamera();
    if (!touch || !camera) return false;
    out = camera->ScreenToWorldPoint(engine::Vec3(touch->position, 0));
    return true;
}

void UI_Battle_DragPad::CheckRayForCard() {
    const engine::Touch* touch = CurrentTouch();
    const engine::Camera* camera = UICamera();
    if (!touch || !camera) return;
    // The card the touch landed on is picked even when the finger has already left it (the
    // press and the start of a flick in one frame); later picks follow the finger along the hand.
    const engine::Vec2 screen = pickAtPress_ ? touch->pressPosition : touch->position;
    pickAtPress_ = false;
    engine::Vec3 at = camera->ScreenToWorldPoint(engine::Vec3(screen, 0));
    engine::Ray ray{at + engine::Vec3{0, 0, -10}, {0, 0, 1}};
    engine::RaycastHit hit;
    if (!engine::Raycast::First(ray, hit, engine::Raycast::kInfinity, engine::Layers::UI)) return;
    auto* view = hit.collider->GetObject().GetComponentInParent<UI_Battle_Card>();
    auto* cards = UI_Battle_Card_Manager::instance.Get();
    if (!view || !cards || view == SelectCard.Get()) return;
    if (std::find(cards->HandCardList.begin(), cards->HandCardList.end(),
                  engine::Ref<UI_Battle_Card>(view)) == cards->HandCardList.end())
        return;
    // A finger on its way up out of the hand crosses the neighbours of the card it pulls; only a
    // slide along the hand moves on to them.
    if (SelectCard && IsPullingOut(screen)) return;
    SelectCard = view;
    liftFrom_ = screen;
    view->AllKillTween();
    cards->SetSelectCardPosition(true, view->HandIndex);
    if (!IsSelectMode() && view->isAble && view->cardData) {
        if (auto* zones = UI_Battle_Character_Card_DropZone_Manager::instance.Get())
            zones->ShowDropZone(*view->cardData);
    }
}

void UI_Battle_DragPad::CheckCardDragStart() {
    UI_Battle_Card* held = SelectCard.Get();
    const engine::Touch* touch = CurrentTouch();
    if (!held || !touch || !touch->dragStarted) return;
    // Above the hand's band the finger has left the hand: whatever the angle it took, it carries
    // the card it was on (each card slid over restarts the way below).
    // In the band, the way travelled since the pick, not this frame's step: a calm finger lifts
    // too, and a slide along the hand only browses.
    engine::Vec2 d = touch->position - liftFrom_;
    const bool leftTheBand = touch->position.y > bandTop_;
    const bool swipedUp = d.x * d.x + d.y * d.y > LiftDistanceSquared && d.y > std::abs(d.x);
    if (!leftTheBand && !swipedUp) return;
    isCardDragging = true;
    if (!IsSelectMode()) {
        if (held->isAble) {
            SetDragCard();
        } else {
            ShowNotice(NotAbleNotice(held->notAbleType));
            DropHeldCard();
        }
        return;
    }
    // The copy that takes only attack and power cards refuses the others at once.
    UI_Battle_CardSelect_Manager* panel = SelectPanel();
    const ActionData* action = panel ? panel->currentActionData.get() : nullptr;
    if (action && ActionTypes::Of(action->actionType).picks == ActionTypes::Picks::AttackOrPower &&
        held->cardData && held->cardData->cardType != KelmDefine::CardType::Attack &&
        held->cardData->cardType != KelmDefine::CardType::Power) {
        ShowNotice("CardSelectPlease");
        DropHeldCard();
        return;
    }
    SetDragCard();
}

void UI_Battle_DragPad::DropHeldCard() {
    if (UI_Battle_Card* held = SelectCard.Get()) held->SetCardTransform(false);
    SelectCard = nullptr;
}

void UI_Battle_DragPad::SetDragCard() {
    UI_Battle_Card* held = SelectCard.Get();
    if (!held) return;
    UI_Battle_Manager::HideBigCard();
    if (auto* panel = held->panel_CardParent.Get()) {
        panel->GetObject().SetActive(true);
        // Over the fighters' bars and the HUD while it is carried (the hand look resets it).
        panel->depth = HeldCardDepth;
    }
    engine::Vec3 at;
    if (!TouchWorldPoint(at)) at = GetTransform().Position();
    engine::Transform& t = held->GetTransform();
    held->GetObject().SetParent(&GetObject());
    t.localScale = {held->dragCardScale, held->dragCardScale, held->dragCardScale};
    t.SetPosition(at + engine::Vec3{0, 0.3f, 0});
    t.SetEulerAngles({});
    if (!IsSelectMode()) {
        if (Action_Manager* runner = Action_Manager::instance.Get()) {
            runner->currentActionCharacter =
                held->cardData ? ActionUtil::GetActionCharacter(*held->cardData) : nullptr;
            runner->currentBattleCard = held;
        }
    }
}

void UI_Battle_DragPad::OnDragDropMove(engine::Vec2 screenDelta, const engine::Touch& t) {
    DragItem::OnDragDropMove(screenDelta, t);
    // Each move is judged as it comes, not only where the touch is when the frame runs: a quick
    // flick's press and moves may all arrive within one frame.
    if (isCardDragging || !CanPick()) return;
    FollowTouch(t.position);
    if (!SelectCard && pickAtPress_) CheckRayForCard();
    CheckCardDragStart();
}

void UI_Battle_DragPad::FindDropUnderHeldCard() {
    UI_Battle_Card* held = SelectCard.Get();
    if (!isCardDragging || !held || !IsMyTurn()) return;
    if (UI_Battle_CardSelect_Manager* panel = SelectPanel())
        panel->GetSelectDropZone(*held);
    else
        held->GetNearDropZone();
}

void UI_Battle_DragPad::OnDragDropRelease(engine::Object*) {
    // The card may have moved since the frame's search (the last moves and the release together).
    FindDropUnderHeldCard();
    UI_Battle_CardSelect_Manager* panel = SelectPanel();
    if (!panel) {
        UnSelectCard(CheckUseCard());
        return;
    }
    // Into the selection panel when the card is over its drop area.
    UI_Battle_Card* held = SelectCard.Get();
    bool isSelect = held && panel->DropHandCard(*held);
    UnSelectCard(isSelect);
    panel->isSelect = false;
    panel->SetSelectDropZone();
}

bool UI_Battle_DragPad::CheckUseCard() {
    auto* zones = UI_Battle_Character_Card_DropZone_Manager::instance.Get();
    UI_Battle_Card* held = SelectCard.Get();
    UI_Battle_Character_Card_DropZone* zone = zones ? zones->select_dropZone.Get() : nullptr;
    if (!zone || !held) return false;
    zones->DisShowAction();
    std::shared_ptr<BattleCard> record = held->battleCard;
    held->UseCard(zone->BattleCharacter.Get());
    zones->select_dropZone = nullptr;
    if (auto* hud = UI_Battle_Manager::instance.Get()) hud->CheckState();
    if (Action_Manager* runner = Action_Manager::instance.Get()) runner->DoAction(record.get());
    return true;
}

void UI_Battle_DragPad::UnSelectCard(bool isUse) {
    auto* cards = UI_Battle_Card_Manager::instance.Get();
    UI_Battle_Card* held = SelectCard.Get();
    if (!isUse && held) {
        UI_Battle_TransformHandCard* slot = held->UI_Battle_TransformHandCard.Get();
        engine::Object* holder =
            slot ? (slot->transform_CardParent ? slot->transform_CardParent.Get() : &slot->GetObject())
                 : nullptr;
        if (holder) held->GetObject().SetParent(holder);
        held->SetCardTransform(false);
    }
    UI_Battle_Manager::HideBigCard();
    engine::Object& self = GetObject();
    self.SetParent(origin_Parent.Get());
    GetTransform().localPosition = origin_Position;
    // Off and on again: the toolkit forgets the touch and the drag.
    self.SetActive(false);
    self.SetActive(true);
    if (cards) {
        cards->SetSelectCardPosition(false, 0);
        cards->SetHandCardPosition();
    }
    SelectCard = nullptr;
    isCardDragging = false;
    if (auto* zones = UI_Battle_Character_Card_DropZone_Manager::instance.Get()) zones->DisShowDropZone();
}
