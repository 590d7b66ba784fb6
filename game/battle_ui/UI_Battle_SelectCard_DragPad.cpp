/*
 * Lets the player pick up a card already chosen on the selection panel. While the pad is pressed,
 * Update looks for a chosen card under the touch, then waits for an upward or downward move, and
 * from then on the pad carries the card as its child. On release the panel's isSelect decides
 * whether the card goes back to the grid or to the hand. UnSelectCard ends each of these paths by
 * putting the pad back and forgetting the card.
 */
#include "game/battle_ui/UI_Battle_SelectCard_DragPad.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Input.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/Widget.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_Battle_Card.h"
#include "game/battle_ui/UI_Battle_CardSelect_Manager.h"
#include "game/battle_ui/UI_Battle_DragPad.h"
#include "game/battle_ui/UI_KeywordDesc_Manager.h"

namespace {

UI_Battle_CardSelect_Manager* Panel() {
    return UI_Battle_CardSelect_Manager::instance.Get();
}

// Compares by identity, so another view of an equal card does not count as chosen.
bool IsChosen(const UI_Battle_CardSelect_Manager& panel, const UI_Battle_Card& card) {
    return std::any_of(panel.selectCardList.begin(), panel.selectCardList.end(),
                       [&card](const auto& ref) { return ref.Get() == &card; });
}

void Uniform(engine::Transform& t, float s) {
    t.localScale = {s, s, s};
}

} // namespace

// The pad travels with a dragged card; this is the place UnSelectCard returns it to.
void UI_Battle_SelectCard_DragPad::OnCreate() {
    origin_Parent = GetObject().Parent();
    origin_Position = GetTransform().localPosition;
}

void UI_Battle_SelectCard_DragPad::OnPress(bool pressed, const engine::Touch& t) {
    engine::DragItem::OnPress(pressed, t);
    if (pressed) {
        // Out of the way of the rays that look for the chosen card under the touch.
        if (auto* w = myWidget.Get()) w->depth = -10;
        if (auto* c = boxCollider.Get()) c->SetEnabled(false);
        return;
    }
    // A press that never became a drag ends here. After a drag the picked card must be kept,
    // because OnDragDropRelease still has to place it.
    if (!t.dragStarted) UnSelectCard(false);
    if (auto* w = myWidget.Get()) w->depth = 1;
    if (auto* c = boxCollider.Get()) c->SetEnabled(true);
}

void UI_Battle_SelectCard_DragPad::Update() {
    if (!IsPressed()) return;
    const engine::Touch* touch = CurrentTouch();
    if (!touch || !touch->down) return;
    // Once a card is carried, the search and the lift test stop, so passing over another chosen
    // card cannot swap it.
    if (isCardDragging) {
        if (UI_Battle_Card* card = SelectCard.Get()) card->GetSelectDropZone();
        return;
    }
    CheckRayForCard(*touch);
    CheckCardDragStart(*touch);
}

// Runs on every update until a lift starts, so a touch sliding sideways over the cards changes the
// pick to the one it is over. Staying on the same card returns early and keeps liftFrom_, which
// lets a slow movement add up. Cards that are not in selectCardList are ignored.
void UI_Battle_SelectCard_DragPad::CheckRayForCard(const engine::Touch& t) {
    UI_Battle_CardSelect_Manager* panel = Panel();
    if (!panel) return;
    // A chosen card shows its face over the panel, but its own touch area lies in the panel with
    // the drop area over it: the ray looks through the area.
    const engine::Object* area = panel->sprite_dropZone ? &panel->sprite_dropZone->GetObject() : nullptr;
    const std::array<const engine::Object*, 1> passOver{area};
    engine::HitResult hit = engine::EventSystem::HitTestUI(t.position, passOver);
    if (!hit) return;
    UI_Battle_Card* card = hit.object->GetComponentInParent<UI_Battle_Card>();
    if (!card || card == SelectCard.Get() || !IsChosen(*panel, *card)) return;
    SelectCard = card;
    liftFrom_ = t.position;
    // A chosen card starts over the drop area.
    panel->isSelect = true;
    panel->SetSelectDropZone();
    // A tween still running on the card could write over the scale set next.
    card->AllKillTween();
    Uniform(card->GetTransform(), 1);
}

// Compares squared lengths, which saves a square root. A move of (10, 30) gives 1000 to hold
// against LiftDistanceSquared and counts as vertical since 10 < 30; (30, 10) is just as long but
// is refused, and so is an exact diagonal.
void UI_Battle_SelectCard_DragPad::CheckCardDragStart(const engine::Touch& t) {
    if (!SelectCard || !t.dragStarted) return;
    // The way travelled since the pick, however slowly. Only a lift up or down: a sideways slide
    // stays on the panel.
    engine::Vec2 d = t.position - liftFrom_;
    if (d.x * d.x + d.y * d.y > UI_Battle_DragPad::LiftDistanceSquared && std::abs(d.x) < std::abs(d.y)) {
        isCardDragging = true;
        SetDragCard(t);
    }
}

// Hangs the card under the pad first, so it follows the pad's movement, and then sets its world
// position to the touch, raised by 0.25. Without a camera it is raised from where it already is.
// Its depth is kept in both cases.
void UI_Battle_SelectCard_DragPad::SetDragCard(const engine::Touch& t) {
    UI_Battle_Card* card = SelectCard.Get();
    if (!card) return;
    engine::Transform& ct = card->GetTransform();
    card->GetObject().SetParent(&GetObject());
    Uniform(ct, card->dragCardScale);
    engine::Vec3 at = ct.Position();
    if (const engine::Camera* cam = engine::EventSystem::CameraFor(GetObject()))
        at = cam->ScreenToWorldPoint(engine::Vec3(t.position, 0));
    ct.SetPosition({at.x, at.y + 0.25f, ct.Position().z});
    if (engine::Object* face = card->card.Get()) {
        if (Card* c = face->GetComponent<Card>()) {
            // The keyword descriptions would otherwise stay open while the card is dragged.
            if (UI_KeywordDesc_Manager* m = c->actionDesc.UI_KeywordDesc_Manager.Get()) m->DisShowKeyword();
        }
    }
}

// With isUse the card moves from the pad to the grid of chosen cards before it is forgotten, so it
// is not left as the pad's child. With false only the pad and its state are reset, and the card's
// parent is left as it is.
void UI_Battle_SelectCard_DragPad::UnSelectCard(bool isUse) {
    UI_Battle_CardSelect_Manager* panel = Panel();
    if (UI_Battle_Card* card = SelectCard.Get(); isUse && card && panel && panel->grid_selectCards)
        card->GetObject().SetParent(&panel->grid_selectCards->GetObject());
    GetObject().SetParent(origin_Parent.Get(), false);
    GetTransform().localPosition = origin_Position;
    SelectCard = nullptr;
    isCardDragging = false;
}

void UI_Battle_SelectCard_DragPad::OnDragEnd(const engine::Touch& t) {
    engine::DragItem::OnDragEnd(t);
}

void UI_Battle_SelectCard_DragPad::OnDragDropMove(engine::Vec2 screenDelta, const engine::Touch& t) {
    // The pad follows the touch only while it carries a card; otherwise it stays over the grid.
    if (isCardDragging) engine::DragItem::OnDragDropMove(screenDelta, t);
}

// Ignores the surface and goes by the panel's isSelect: true keeps the card among the chosen ones,
// false sends it back to the hand. If no card was picked, only the reset at the end runs.
void UI_Battle_SelectCard_DragPad::OnDragDropRelease(engine::Object* surface) {
    (void)surface;
    UI_Battle_CardSelect_Manager* panel = Panel();
    if (!panel) {
        UnSelectCard(false);
        return;
    }
    if (UI_Battle_Card* card = SelectCard.Get()) {
        if (panel->isSelect) {
            if (auto* grid = panel->grid_selectCards.Get()) {
                card->GetObject().SetParent(&grid->GetObject());
                grid->Reposition();
            }
            // Undoes the drag scale and any tilt, so the card lies in the grid like the others.
            Uniform(card->GetTransform(), card->handCardScale);
            card->GetTransform().localEulerAngles = {};
        } else {
            card->isAble = false;
            // Taken off the list before the card goes back and the count label is updated, so both
            // steps work with the shorter list.
            std::erase(panel->selectCardList, engine::Ref<UI_Battle_Card>(card));
            panel->ReturnCardToHand(*card);
            panel->UpdateLabelCount();
        }
    }
    // isSelect still holds the outcome of this drop and is passed on before being cleared.
    // SetSelectDropZone comes last, to act on the cleared value.
    UnSelectCard(panel->isSelect);
    panel->isSelect = false;
    panel->SetSelectDropZone();
}
