// Cameras: world, viewport and screen conversions, rays through screen points, colliders that
// turn and mirror, and the UI camera fitted to the window.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UIRoot.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider.h"
#include "engine/world/Raycast.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// The camera stands off the origin at (10, 20, -100), so a conversion that forgets its position
// gives a wrong answer in the tests below instead of passing by luck.
class WorldCamera : public kelm::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Camera::SetScreenSize({1920, 1080});
        Object* o = Make("Camera");
        o->transform.localPosition = {10, 20, -100};
        camera = o->AddComponent<Camera>();
        camera->orthographicSize = 5; // 10 units high, 108 px per unit
    }
    Collider* Box(const char* name, Vec3 at, Vec2 size) {
        Object* o = Make(name);
        o->transform.localPosition = at;
        auto* c = o->AddComponent<Collider>();
        c->size = size;
        return c;
    }
    Camera* camera = nullptr;
};

// The tolerance has to cover case values written as rounded decimals, such as 17.7777 for the view
// width 10 x 16 / 9.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

} // namespace

TEST_F(WorldCamera, ConvertsBetweenWorldViewportAndScreen) {
    struct Case {
        Vec3 world, viewport, screen;
    };
    // In the second row the point is 1 unit right, 2 up and 5 deep: 960 + 108 = 1068, 540 + 216 =
    // 756, and depth 5 - (-100) = 105. The third row is the lower left corner of the view, so y
    // grows upward from (0, 0).
    const Case cases[] = {
        {{10, 20, 0}, {0.5f, 0.5f, 100}, {960, 540, 100}},
        {{11, 22, 5}, {0.5f + 1 / 17.7777f, 0.7f, 105}, {1068, 756, 105}},
        {{10 - 8.8888889f, 15, 0}, {0, 0, 100}, {0, 0, 100}},
    };
    for (const Case& c : cases) {
        ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
        // The way back needs the depth in the third component: 105 from the camera at z -100 gives
        // world z 5 again.
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world);
    }
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 108);
}

TEST_F(WorldCamera, RaysHitNearestFirstAndSkipDisabledColliders) {
    // The farther box is made first, so creation order cannot pass for sorting by distance.
    Box("Back", {10, 20, 3}, {2, 2});
    Collider* mid = Box("Mid", {10, 20, 1}, {2, 2});
    // It spans x 10.25 to 10.75 while the ray runs along x 10. Being nearest, it would come first
    // if it were hit by mistake.
    Box("Front", {10.5f, 20, -1}, {0.5f, 0.5f}); // off the ray
    Ray ray = camera->ScreenPointToRay({960, 540});
    std::vector<RaycastHit> hits;
    Raycast::All(ray, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->GetObject().Name(), "Mid");
    EXPECT_EQ(hits[1].collider->GetObject().Name(), "Back");
    EXPECT_NEAR(hits[0].point.z, 1, 1e-4);

    mid->SetEnabled(false);
    RaycastHit first;
    ASSERT_TRUE(Raycast::First(ray, first));
    EXPECT_EQ(first.collider->GetObject().Name(), "Back");
    // The object goes inactive before its collider is enabled again, so the next query depends on
    // the inactive object alone.
    mid->GetObject().SetActive(false);
    mid->SetEnabled(true);
    ASSERT_TRUE(Raycast::First(ray, first));
    EXPECT_EQ(first.collider->GetObject().Name(), "Back");
    // The layer mask leaves out what it does not name.
    EXPECT_FALSE(Raycast::First(ray, first, Raycast::kInfinity, Layers::UI));
}

TEST_F(WorldCamera, CollidersTurnAndMirrorWithTheirObject) {
    Collider* c = Box("Long", {0, 0, 0}, {4, 1});
    c->center = {1, 0}; // spans x -1..3
    Object& o = c->GetObject();
    struct Case {
        Vec3 euler;
        Vec3 point;
        bool inside;
    };
    // A quarter turn about z moves the span -1..3 from x to y. A half turn about y mirrors it to x
    // -3..1, so -2.5 is inside and 2.5 is not. A box centred on its object would look the same
    // mirrored and prove nothing.
    const Case cases[] = {
        {{0, 0, 0}, {2.5f, 0, 0}, true},    {{0, 0, 0}, {-2, 0, 0}, false},
        {{0, 0, 90}, {0, 2.5f, 0}, true},   {{0, 0, 90}, {2.5f, 0, 0}, false},
        {{0, 180, 0}, {-2.5f, 0, 0}, true}, {{0, 180, 0}, {2.5f, 0, 0}, false},
    };
    for (const Case& k : cases) {
        o.transform.localEulerAngles = k.euler;
        Ray ray{{k.point.x, k.point.y, -10}, {0, 0, 1}};
        float d = 0;
        EXPECT_EQ(c->Intersect(ray, d), k.inside) << k.euler.y << " " << k.euler.z << " " << k.point.x;
    }
}

TEST_F(WorldCamera, UICameraShowsTheWholeDesignAreaOnAnyWindow) {
    Object* rootObj = Make("UI Root");
    auto* root = rootObj->AddComponent<UIRoot>();
    struct Case {
        Vec2 screen;
        float size;
    };
    // At 1440 x 1080 the width is the limit: the 16:9 design area needs (16/9) / (4/3) = 4/3 of
    // the height. At 2560 x 1080 the height is the limit and the size stays 1.
    const Case cases[] = {
        {{1920, 1080}, 1}, {{1280, 720}, 1}, {{1440, 1080}, 4.0f / 3.0f}, {{2560, 1080}, 1}};
    for (const Case& c : cases) {
        Camera::SetScreenSize(c.screen);
        Camera* cam = root->GetCamera();
        EXPECT_NEAR(cam->orthographicSize, c.size, 1e-4) << c.screen.x;
        // The design corners are on screen.
        for (Vec2 corner : {Vec2{-960, -540}, Vec2{960, 540}}) {
            Vec3 world = rootObj->transform.TransformPoint(Vec3(corner, 0));
            Vec3 v = cam->WorldToViewportPoint(world);
            // The corners can lie exactly on the view's edge, so the bounds leave room for float
            // rounding.
            EXPECT_GE(v.x, -1e-4f);
            EXPECT_LE(v.x, 1 + 1e-4f);
            EXPECT_GE(v.y, -1e-4f);
            EXPECT_LE(v.y, 1 + 1e-4f);
        }
    }
    // The screen size is static and outlives this test, so it is put back to the fixture's value.
    Camera::SetScreenSize({1920, 1080});
    EXPECT_EQ(UIRoot::Main(), root);
}
