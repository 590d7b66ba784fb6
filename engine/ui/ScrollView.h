#pragma once
// A window onto content that is dragged inside it. The scroll view's object moves (its local
// position is the scroll offset, 0 at rest); the window stays put in the parent's space, centred
// at `viewCenter` with `viewSize` (parent-local units, design pixels under a widget root).
// Widgets below are drawn clipped to the window and are touchable only inside it. Drags on items
// that do not take drags themselves scroll the view; a ScrollDragArea laid over the window, under
// the items, makes drags that start between them scroll it too.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/ui/TouchReceiver.h"

namespace engine {

class ScrollView : public Component, public TouchReceiver {
public:
    enum class Movement : uint8_t { Horizontal, Vertical, Free };

    Movement movement = Movement::Vertical;
    Vec2 viewSize{400, 400};
    Vec2 viewCenter;
    // Keep the content from being dragged out of the window.
    bool restrictWithinView = true;

    // The window in the parent's local units.
    Rect ViewRect() const { return Rect::FromCenter(viewCenter, viewSize); }
    // The window on screen (axis-aligned, origin bottom-left).
    Rect ViewScreenRect() const;
    bool ContainsScreenPoint(Vec2 screen) const;
    // Bounds of the widgets below, in the parent's local units; empty (zero size) when none.
    Rect ContentBounds() const;

    std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }

    void ResetPosition();
    // Moves the content by a parent-local offset, kept within the window.
    void Scroll(Vec2 offset);

    bool HandlesDrag() const override { return true; }
    void OnDrag(Vec2 delta, const Touch& t) override;

private:
    void Restrict();
};

// A touch surface that hands its drags to a scroll view. It belongs outside the scrolled content
// (a sibling of the view, sized to its window), below the items in touch order, so a finger that
// lands in a gap between items still scrolls. Taps on it do nothing.
class ScrollDragArea : public Component, public TouchReceiver {
public:
    Ref<ScrollView> view;

    std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
    void OnCloned(const CloneMap& map) override;

    bool HandlesDrag() const override { return true; }
    void OnDrag(Vec2 delta, const Touch& t) override;
};

} // namespace engine
