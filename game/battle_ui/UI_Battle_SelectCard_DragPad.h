#pragma once
// The pad over the selection panel's grid: a chosen card pressed here can be lifted (up or
// down, not sideways) and dragged back to the hand, or dropped on the panel again.
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/DragItem.h"

namespace engine {
class Collider;
class Object;
class Widget;
} // namespace engine
class UI_Battle_Card;

class UI_Battle_SelectCard_DragPad : public engine::DragItem {
public:
    engine::Ref<engine::Object> origin_Parent;
    engine::Vec3 origin_Position;
    engine::Ref<engine::Widget> myWidget;
    bool isCardDragging = false;
    engine::Ref<UI_Battle_Card> SelectCard;
    engine::Ref<engine::Collider> boxCollider;

    void OnCreate() override;
    void Update() override;
    void OnPress(bool pressed, const engine::Touch& t) override;
    void OnDragEnd(const engine::Touch& t) override;

    void CheckRayForCard(const engine::Touch& t);
    void CheckCardDragStart(const engine::Touch& t);
    void SetDragCard(const engine::Touch& t);
    void UnSelectCard(bool isUse);

protected:
    void OnDragDropMove(engine::Vec2 screenDelta, const engine::Touch& t) override;
    void OnDragDropRelease(engine::Object* surface) override;

private:
    // Where the touch was when the held card was picked: the lift measures the way from there.
    engine::Vec2 liftFrom_;
};
