/*
 * Turns a touch into a value along the track and places the knob at that value. Press and drag go
 * through ValueAt to the inherited SetValue, which calls the Apply override here, so fill and knob
 * are updated before handlers run.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widget.h"
#include "engine/world/Camera.h"

namespace engine {

const Widget* Slider::Track() const {
    const Widget* w = background.Get();
    if (!w) w = GetObject().GetComponent<Widget>();
    if (!w) w = foreground.Get();
    return w;
}

void Slider::OnCloned(const CloneMap& map) {
    ProgressBar::OnCloned(map);
    handle = map.Map(handle);
}

void Slider::Apply() {
    ProgressBar::Apply();
    Widget* knob = handle.Get();
    const Widget* track = Track();
    if (!knob || !track) return;
    Rect r = track->LocalRect();
    Vec3 at = track->GetTransform().TransformPoint({r.x + r.width * Value(), r.y + r.height / 2, 0});
    Transform& t = knob->GetTransform();
    // Without a parent, the world point already is the knob's local one.
    if (const Object* parent = knob->GetObject().Parent()) at = parent->transform.InverseTransformPoint(at);
    t.localPosition.x = at.x;
}

float Slider::ValueAt(Vec2 screen) const {
    const Widget* w = Track();
    const Camera* cam = EventSystem::CameraFor(GetObject());
    // Falling back to the current value makes SetValue see no change, so onChange stays quiet.
    if (!w || !cam) return Value();
    Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    Vec3 local = w->GetTransform().InverseTransformPoint(world);
    Rect r = w->LocalRect();
    if (r.width <= 0) return Value();
    // With r.x = -150 and width 300, a local x of 75 gives 225 / 300 = 0.75.
    return std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f);
}

void Slider::OnPress(bool pressed, const Touch& t) {
    if (pressed) SetValue(ValueAt(t.position));
}

void Slider::OnDrag(Vec2, const Touch& t) {
    SetValue(ValueAt(t.position));
}

} // namespace engine
