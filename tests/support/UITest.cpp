/*
 * Makes the root that Box builds under by default, so an overriding SetUp must call this one
 * first.
 */
#include "tests/support/UITest.h"

#include "engine/ui/UIRoot.h"
#include "engine/world/Camera.h"

namespace kelm::test {

void UITest::SetUp() {
    EngineTest::SetUp();
    // Twice kCentre (960, 540); change both together.
    engine::Camera::SetScreenSize({1920, 1080});
    root = Make("UI Root");
    root->AddComponent<engine::UIRoot>();
}

engine::SpriteWidget* UITest::Box(const char* name, engine::Vec2 at, int depth, engine::Object* parent) {
    auto* w = Add<engine::SpriteWidget>(name, at, parent);
    w->SetSize({100, 100});
    w->depth = depth;
    w->AddCollider();
    return w;
}

} // namespace kelm::test
