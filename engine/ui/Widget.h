#pragma once
// Base of everything drawn in the widget layer. Sizes and positions are in design pixels (the
// widget root scales design pixels to world units). A widget's alpha multiplies down the tree:
// what it shows, and whether it can be touched, depend on the product of its own alpha and the
// alphas of the widgets and panels above it.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tintable.h"
#include "engine/world/Collider.h"

namespace engine {

class Camera;
class DrawList;
class Panel;

enum class Pivot : uint8_t { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// The pivot as fractions of the size: x from the left, y from the bottom.
Vec2 PivotFraction(Pivot pivot);

// What a widget needs to turn its local boxes into screen commands.
struct WidgetDrawContext {
    const Camera* camera = nullptr;
    float alpha = 1;   // effective alpha of the widget
    bool clip = false; // inside a scroll view: its window in screen pixels (top-left origin)
    Vec2 clipPosition;
    Vec2 clipSize;
};

class Widget : public Component, public Tintable, public BoundsProvider {
public:
    static constexpr float kMinVisibleAlpha = 0.001f;

    int depth = 0;
    Color color = Color::White();
    float width = 100;
    float height = 100;
    Pivot pivot = Pivot::Center;

    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }
    Color Tint() const override { return color; }
    void SetTint(Color c) override { color = c; }

    // Own alpha times that of every widget and panel above.
    float EffectiveAlpha() const;
    // The same product for whatever is on an object (1 where there is no widget).
    static float EffectiveAlphaOf(const Object& object);
    // The alpha one object passes to what hangs below it: its panels' alphas times its first
    // widget's (`self` stands for that widget when given).
    static float PassedAlpha(const Object& object, const Widget* self);
    // The nearest panel at or above this widget's object; nullptr when none.
    Panel* GetPanel() const;
    int PanelDepth() const;

    virtual Vec2 Size() const { return {width, height}; }
    void SetSize(Vec2 size) {
        width = size.x;
        height = size.y;
    }
    // Box in local design pixels, placed by the pivot.
    Rect LocalRect() const;
    Rect ColliderBounds() const override { return LocalRect(); }
    Vec3 WorldCenter() const;
    std::array<Vec3, 4> WorldCorners() const; // bottom-left, top-left, top-right, bottom-right

    // A collider on this object that follows the widget's box (made if missing).
    Collider* AddCollider();

    // Appends what this widget shows. The base widget is an invisible container.
    virtual void Draw(const WidgetDrawContext& ctx, DrawList& list) const;
    std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }

    void OnDestroy() override;

    // Panels group and fade, and draw nothing themselves.
    virtual bool IsPanel() const { return false; }

protected:
    // Where the widget's local plane lands on screen; made once per Draw for many boxes.
    struct Placement {
        Vec3 origin, axisX, axisY; // world point of local (0, 0), and of the unit steps
        Vec2 scale;                // |lossy scale| x pixels per unit
        float rotation = 0;
        bool flipX = false, flipY = false;
    };
    Placement MakePlacement(const WidgetDrawContext& ctx) const;
    // Fills the placement of a local box: screen top-left, size, rotation, flips and clip.
    void Place(const WidgetDrawContext& ctx, const Placement& p, Rect local, struct DrawCommand& cmd) const;
    void Place(const WidgetDrawContext& ctx, Rect local, struct DrawCommand& cmd) const {
        Place(ctx, MakePlacement(ctx), local, cmd);
    }
};

} // namespace engine
