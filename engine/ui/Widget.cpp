/*
 * Turns a widget's size, pivot and transform into boxes, fades and screen commands. LocalRect is
 * the common base: the collider box and the world centre and corners are derived from it, so a
 * change of pivot or size reaches them together. Fading is a product gathered by climbing the
 * parents, with PassedAlpha giving one object's share. For drawing, MakePlacement reads the
 * transform first and Place then projects a local box with it; both dereference the context's
 * camera, so it must be set.
 */
#include "engine/ui/Widget.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/math/Rotation.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Panel.h"
#include "engine/world/Camera.h"

namespace engine {

Vec2 PivotFraction(Pivot pivot) {
    switch (pivot) {
    case Pivot::TopLeft:
        return {0, 1};
    case Pivot::Top:
        return {0.5f, 1};
    case Pivot::TopRight:
        return {1, 1};
    case Pivot::Left:
        return {0, 0.5f};
    case Pivot::Center:
        return {0.5f, 0.5f};
    case Pivot::Right:
        return {1, 0.5f};
    case Pivot::BottomLeft:
        return {0, 0};
    case Pivot::Bottom:
        return {0.5f, 0};
    case Pivot::BottomRight:
        return {1, 0};
    }
    return {0.5f, 0.5f};
}

// Panels all multiply in, but only the first enabled non-panel widget counts, so sibling widgets
// on one object do not fade each other. With a panel at 0.5, a first widget at 0.8 and self at
// 0.4, the result is 0.5 * 0.4 = 0.2.
float Widget::PassedAlpha(const Object& o, const Widget* self) {
    float a = 1;
    bool widgetSeen = false;
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        auto* w = dynamic_cast<Widget*>(o.ComponentAt(i));
        if (!w || !w->Enabled()) continue;
        if (w->IsPanel()) {
            a *= w->Alpha();
        } else if (!widgetSeen) {
            widgetSeen = true;
            a *= self ? self->Alpha() : w->Alpha();
        }
    }
    // Reached when self is disabled, as the loop skips it, and no other plain widget took the
    // slot: its own alpha still has to count.
    if (self && !widgetSeen) a *= self->Alpha();
    return a;
}

float Widget::EffectiveAlphaOf(const Object& object) {
    float a = 1;
    for (const Object* o = &object; o; o = o->Parent())
        a *= PassedAlpha(*o, nullptr);
    return a;
}

float Widget::EffectiveAlpha() const {
    const Object& own = GetObject();
    // A panel's alpha is already multiplied in by the loop over components; passing it as self too
    // would count it twice.
    float a = IsPanel() ? PassedAlpha(own, nullptr) : PassedAlpha(own, this);
    for (const Object* o = own.Parent(); o; o = o->Parent())
        a *= PassedAlpha(*o, nullptr);
    return a;
}

Panel* Widget::GetPanel() const {
    return GetObject().GetComponentInParent<Panel>();
}

int Widget::PanelDepth() const {
    Panel* p = GetPanel();
    return p ? p->depth : 0;
}

Rect Widget::LocalRect() const {
    Vec2 s = Size();
    Vec2 f = PivotFraction(pivot);
    // The pivot lands on local (0, 0): a 100 x 40 widget with TopLeft has fractions (0, 1) and
    // gets the box x 0, y -40, reaching down from its origin.
    return {-f.x * s.x, -f.y * s.y, s.x, s.y};
}

Vec3 Widget::WorldCenter() const {
    return GetTransform().TransformPoint(Vec3(LocalRect().Center(), 0));
}

std::array<Vec3, 4> Widget::WorldCorners() const {
    Rect r = LocalRect();
    const Transform& t = GetTransform();
    return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.y + r.height, 0}),
            t.TransformPoint({r.x + r.width, r.y + r.height, 0}), t.TransformPoint({r.x + r.width, r.y, 0})};
}

Collider* Widget::AddCollider() {
    Collider* c = GetObject().GetComponent<Collider>();
    if (!c) c = GetObject().AddComponent<Collider>();
    c->SetBoundsProvider(this);
    return c;
}

void Widget::OnDestroy() {
    // Another provider may have been set since AddCollider, and that one must stay. Clearing our
    // own keeps the collider from calling into a destroyed widget.
    if (Collider* c = GetObject().GetComponent<Collider>(); c && c->GetBoundsProvider() == this) {
        c->SetBoundsProvider(nullptr);
    }
}

void Widget::Draw(const WidgetDrawContext&, DrawList&) const {}

Widget::Placement Widget::MakePlacement(const WidgetDrawContext& ctx) const {
    const Transform& t = GetTransform();
    Placement p;
    // Transforms are affine, so three points give every other point of the local plane.
    p.origin = t.TransformPoint({0, 0, 0});
    p.axisX = t.TransformPoint({1, 0, 0}) - p.origin;
    p.axisY = t.TransformPoint({0, 1, 0}) - p.origin;
    Vec3 scale = t.LossyScale();
    Vec3 euler = t.EulerAngles();
    float ppu = ctx.camera->PixelsPerUnit();
    p.scale = {std::fabs(scale.x) * ppu, std::fabs(scale.y) * ppu};
    p.rotation = -Rotation::Normalize180(euler.z);
    // A half turn about y and a negative x scale each mirror the widget, so both together cancel
    // out.
    p.flipX = Rotation::IsFlipped(euler.y) != (scale.x < 0);
    p.flipY = scale.y < 0;
    return p;
}

void Widget::Place(const WidgetDrawContext& ctx, const Placement& p, Rect local, DrawCommand& cmd) const {
    Vec2 c = local.Center();
    Vec3 centre = ctx.camera->WorldToScreenPoint(p.origin + p.axisX * c.x + p.axisY * c.y);
    Vec2 size{std::fabs(local.width) * p.scale.x, std::fabs(local.height) * p.scale.y};
    float screenH = Camera::ScreenSize().y;
    // Camera points have y up, commands a top-left corner with y down. On a 1080 high screen, a
    // centre at y 900 and a height of 100 give 1080 - 900 - 50 = 130.
    cmd.position = {centre.x - size.x / 2, screenH - centre.y - size.y / 2};
    cmd.size = size;
    cmd.rotationDegrees = p.rotation;
    cmd.flipX = p.flipX;
    cmd.flipY = p.flipY;
    cmd.clip = ctx.clip;
    cmd.clipPosition = ctx.clipPosition;
    cmd.clipSize = ctx.clipSize;
}

} // namespace engine
