// The two screen utilities: the camera factor for screens taller than 16:9, and a world point
// carried over to the widget layer.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/ui/UIRoot.h"
#include "engine/world/Camera.h"
#include "game/data/RunStateHooks.h"
#include "game/data/Util.h"
#include "tests/support/EngineTest.h"

namespace {

// Exercises two Util functions that depend on global state: the screen size held by Camera and the
// worldCamera hook in RunStateHooks. Each test sets what it needs, and TearDown puts both back so
// the next test starts from 1920x1080 and no hook. The hook is cleared before the base teardown
// because the lambda a test installs holds a raw camera pointer.
class UtilScreenTest : public kelm::test::EngineTest {
protected:
    void TearDown() override {
        engine::Camera::SetScreenSize({1920, 1080});
        RunStateHooks::worldCamera = nullptr;
        EngineTest::TearDown();
    }
};

} // namespace

TEST_F(UtilScreenTest, ScreenResolutionFactor) {
    struct Case {
        // The factor is height over width, divided by 0.5625 (1080/1920): 1024x768 gives
        // 0.75/0.5625, about 1.33. For 2560x1080 that sum would be 0.75, but 1 is expected.
        float w, h, factor;
        const char* line;
    } cases[] = {
        {1024, 768, 0.75f / 0.5625f, "w:1024,h:768"},
        {1920, 1080, 1.0f, "w:1920,h:1080"},
        {2560, 1080, 1.0f, "w:2560,h:1080"},
        {1080, 1920, (1920.0f / 1080.0f) / 0.5625f, "w:1080,h:1920"},
    };
    for (const auto& c : cases) {
        engine::Camera::SetScreenSize({c.w, c.h});
        // Created after the resize and anew for each case, so the single entry expected below
        // comes from GetScreenResolution alone.
        engine::LogCapture log;
        EXPECT_FLOAT_EQ(Util::GetScreenResolution(), c.factor) << c.line;
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].text, c.line);
    }
}

TEST_F(UtilScreenTest, WorldToUIPosGoesThroughTheViewport) {
    engine::Object* worldObject = Make("World Camera");
    worldObject->transform.SetPosition({100, 50, -10});
    auto* world = worldObject->AddComponent<engine::Camera>();
    world->orthographicSize = 5;
    auto* root = Make("UI Root")->AddComponent<engine::UIRoot>();
    engine::Camera* ui = root->GetCamera();
    ASSERT_NE(ui, nullptr);

    // Must run before the hook is set: with no world camera the call throws.
    EXPECT_THROW(Util::WorldToUIPos({100, 50, 0}), std::runtime_error);
    RunStateHooks::worldCamera = [world] { return world; };

    engine::Vec3 eye = ui->GetTransform().Position();
    engine::Vec2 uiView = ui->ViewSize(), worldView = world->ViewSize();
    // The world view's centre and its top-right corner land on the same places of the UI view.
    engine::Vec3 centre = Util::WorldToUIPos({100, 50, 7});
    EXPECT_NEAR(centre.x, eye.x, 1e-4);
    EXPECT_NEAR(centre.y, eye.y, 1e-4);
    // The input depth of 7 is dropped.
    EXPECT_EQ(centre.z, 0);
    // The centre alone would pass with a wrong scale; half a view away from it checks the scale
    // too.
    engine::Vec3 corner = Util::WorldToUIPos({100 + worldView.x / 2, 50 + worldView.y / 2, 0});
    EXPECT_NEAR(corner.x, eye.x + uiView.x / 2, 1e-4);
    EXPECT_NEAR(corner.y, eye.y + uiView.y / 2, 1e-4);
}
