#pragma once
// The root of a widget tree. It scales design pixels (1920 x 1080) to world units (the design
// height is 2 units), puts everything below it on the UI layer, and owns the UI camera, whose
// view is fitted to the window so the whole design area is always visible: on windows narrower
// than 16:9 the view grows taller, on wider ones wider.
//
// Drawing: CollectDraw appends the commands of every visible widget below the root, in order of
// panel depth, then widget depth, then tree order. CollectAll does so for every root, by root
// depth; the renderer calls it after the world has been drawn.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/world/Collider.h"

namespace engine {

class Camera;
class DrawList;

class UIRoot : public LayerRoot {
public:
    static constexpr Vec2 kDesignSize{1920, 1080};
    static constexpr float kUnitsPerPixel = 2.0f / 1080.0f;

    UIRoot() { layer = Layers::UI; }

    // Orders roots of different scenes (higher draws on top and takes touches first).
    int depth = 0;

    // The UI camera (made below the root when it has none), fitted to the current window.
    Camera* GetCamera() const;

    void CollectDraw(DrawList& list) const;
    static void CollectAll(DrawList& list);

    // The first root made that is still active; nullptr when none.
    static UIRoot* Main();
    static const std::vector<UIRoot*>& All();
    // Half-height of the UI camera's view for a window of this size.
    static float FittedOrthographicSize(Vec2 screen);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    mutable Ref<Camera> camera_;
};

} // namespace engine
