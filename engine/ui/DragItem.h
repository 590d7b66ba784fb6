#pragma once
// Something the player picks up and drags. While pressed it knows its touch (drag-started flag,
// this frame's delta, the movement since the press). Once the drag has started it follows the
// touch and its collider is off (so what lies below can be found); on release it goes into the
// drop container under the touch, or back where it was. Subclasses override the drag notices
// to do otherwise. Deactivating the object forgets the touch.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/TouchReceiver.h"

namespace engine {

class Collider;

class DragItem : public Component, public TouchReceiver {
public:
    bool IsPressed() const { return pressed_; }
    bool IsDragging() const { return dragging_; }
    // The touch holding it; nullptr while not pressed.
    const Touch* CurrentTouch() const;

    // A copy is not held, and its collider is on even when the original is being dragged.
    std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
    void OnCloned(const CloneMap& map) override;

    bool HandlesDrag() const override { return true; }
    void OnPress(bool pressed, const Touch& t) override;
    void OnDragStart(const Touch& t) override;
    void OnDrag(Vec2 delta, const Touch& t) override;
    void OnDragEnd(const Touch& t) override;
    void OnDisable() override;

protected:
    // The drag started (the collider is already off).
    virtual void OnDragDropStart() {}
    // Moves the object with the touch by default.
    virtual void OnDragDropMove(Vec2 screenDelta, const Touch& t);
    // Released over `surface` (what the touch is over; may be null): into a drop container, or
    // back to the original parent and place.
    virtual void OnDragDropRelease(Object* surface);

    Ref<Object> originalParent;
    Vec3 originalLocalPosition;

private:
    void Forget();

    bool pressed_ = false;
    bool dragging_ = false;
    int touchId_ = 0;
    Ref<Collider> collider_; // switched off during the drag
};

} // namespace engine
