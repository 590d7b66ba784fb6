#pragma once
// The transparent pad over the hand that takes the touch: sliding along the hand picks a card
// (shown large, its targets highlighted), an upward swipe lifts it onto the pad, and a release
// over a highlighted fighter plays it; released anywhere else it goes back to the hand.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/DragItem.h"
#include "game/data/GameReset.h"

namespace engine {
class Collider;
class Widget;
} // namespace engine
class UI_Battle_Card;

class UI_Battle_DragPad : public engine::DragItem {
public:
    // Within the hand's band the lift needs an upward move of more than this (squared screen
    // pixels) since the held card was picked, however slowly the finger travels; a finger that
    // leaves the band upward lifts the card it is on, however far it went sideways.
    static constexpr float LiftDistanceSquared = 50;
    // The finger's heading is the way from a point that trails it by this many screen pixels.
    static constexpr float HeadingLength = 24;
    // A heading that rises more than this share of its sideways way is a pull out of the hand: the
    // card the pull began on stays held as the finger crosses its neighbours (flatter, it browses).
    static constexpr float PullSlope = 0.4f;
    // The panel depth of a lifted card.
    static constexpr int HeldCardDepth = 400;

    engine::Ref<engine::Object> origin_Parent;
    engine::Vec3 origin_Position;
    engine::Ref<engine::Widget> myWidget;
    bool isCardDragging = false;
    engine::Ref<UI_Battle_Card> SelectCard;
    engine::Ref<engine::Collider> boxCollider;

    void OnCreate() override;
    void Update() override;
    void OnPress(bool pressed, const engine::Touch& t) override;

    bool CheckUseCard();
    void UnSelectCard(bool isUse);
    void CheckRayForCard();
    void CheckCardDragStart();
    void SetDragCard();

    // The pad that holds the hand's touch (the first made), for the screen's other controls.
    static inline engine::Ref<UI_Battle_DragPad> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

protected:
    void OnDragDropMove(engine::Vec2 screenDelta, const engine::Touch& t) override;
    void OnDragDropRelease(engine::Object* surface) override;

private:
    // The UI camera's world point under the touch.
    bool TouchWorldPoint(engine::Vec3& out) const;
    // The screen height of the pad's top edge (the pad must be at rest, as it is at a press).
    float BandTop() const;
    // Drops the held card back into its hand look; the touch goes on empty.
    void DropHeldCard();
    // A card may be picked now: the player's turn, the primary touch held, and in normal play
    // no played card still resolving.
    bool CanPick() const;
    // The drop zone (or the selection panel's drop area) under the lifted card.
    void FindDropUnderHeldCard();
    // Moves the heading's trailing point after the touch.
    void FollowTouch(engine::Vec2 position);
    // The finger is heading up and out of the hand rather than along it.
    bool IsPullingOut(engine::Vec2 position) const;

    // Where the touch was when the held card was picked (the press, or the slide onto it).
    engine::Vec2 liftFrom_;
    // The point that trails the touch by HeadingLength (the press, until the finger goes that far).
    engine::Vec2 headingFrom_;
    // The screen height of the top of the hand's band (the pad where it rests), taken at the press.
    float bandTop_ = 0;
    // The first pick of a press looks where the touch landed, however far it has gone since.
    bool pickAtPress_ = false;
};
