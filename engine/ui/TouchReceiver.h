#pragma once
// Touch notices. A component that also derives from TouchReceiver gets them for touches on its
// object (the object of the collider that the touch hit). Order on release: OnDrop to the object
// under the touch, OnDragEnd to the dragged one, OnPress(false), then OnClick when the touch was
// released over what it pressed without starting a drag.
#include "engine/math/Vector.h"
#include "engine/ui/Touch.h"

namespace engine {

class Object;

class TouchReceiver {
public:
    virtual ~TouchReceiver() = default;
    virtual void OnPress(bool /*pressed*/, const Touch&) {}
    virtual void OnClick(const Touch&) {}
    virtual void OnDragStart(const Touch&) {}
    // `delta`: screen pixels moved by this event.
    virtual void OnDrag(Vec2 /*delta*/, const Touch&) {}
    virtual void OnDragEnd(const Touch&) {}
    virtual void OnDrop(Object& /*dragged*/, const Touch&) {}
    // Whether this receiver takes drags itself; when nothing on the pressed object does, drags go
    // to the nearest object above it that does (a scroll view behind its items).
    virtual bool HandlesDrag() const { return false; }
};

} // namespace engine
