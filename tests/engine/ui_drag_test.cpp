// Drag and drop: press, the drag threshold, the touch the item reports, moving with the touch,
// the release over a drop container or over nothing, and a press handed on to the item.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/ui/DragItem.h"
#include "engine/ui/DropContainer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputSimulator.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/UIRoot.h"
#include "engine/world/Camera.h"
#include "tests/support/UITest.h"

using namespace engine;

namespace {

// Something over the item that passes a press on to the item and counts what it hears itself.
struct Cover : Component, TouchReceiver {
    Object* to = nullptr;
    int presses = 0, releases = 0, drags = 0;
    void OnPress(bool pressed, const Touch& t) override {
        if (!pressed) {
            ++releases;
            return;
        }
        ++presses;
        if (to) EventSystem::HandOver(t, *to);
    }
    void OnDrag(Vec2, const Touch&) override { ++drags; }
    bool HandlesDrag() const override { return true; }
};

class UIDrag : public kelm::test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Object* hand = root->CreateChild("Hand");
        hand->transform.localPosition = {-400, 0, 0};
        item = Box("Item", {0, 0}, 0, hand)->GetObject().AddComponent<DragItem>();
        Object& zone = Box("Zone", {400, 0})->GetObject();
        container = zone.AddComponent<DropContainer>();
        zone.AddComponent<Grid>();
    }
    Vec2 ItemScreen() {
        Vec2 p;
        InputSimulator::ScreenPointOf(item->GetObject(), p);
        return p;
    }
    DragItem* item = nullptr;
    DropContainer* container = nullptr;
};

} // namespace

TEST_F(UIDrag, ReportsItsTouchAndStartsPastTheThreshold) {
    Vec2 start = kCentre + Vec2{-400, 0};
    InputSimulator::Press(start);
    driver.Step(1);
    ASSERT_TRUE(item->IsPressed());
    ASSERT_NE(item->CurrentTouch(), nullptr);
    EXPECT_FALSE(item->CurrentTouch()->dragStarted);

    InputSimulator::Move(start + Vec2{3, 0}); // within the mouse threshold of 4 px
    driver.Step(1);
    EXPECT_FALSE(item->CurrentTouch()->dragStarted);
    EXPECT_EQ(item->CurrentTouch()->delta, Vec2(3, 0));
    EXPECT_FALSE(item->IsDragging());

    InputSimulator::Move(start + Vec2{13, 20});
    driver.Step(1);
    EXPECT_TRUE(item->CurrentTouch()->dragStarted);
    EXPECT_EQ(item->CurrentTouch()->delta, Vec2(10, 20)); // this frame's movement
    EXPECT_EQ(item->CurrentTouch()->totalDelta, Vec2(13, 20));
    EXPECT_TRUE(item->IsDragging());
    // It follows the touch from the start of the drag on.
    EXPECT_NEAR(ItemScreen().x, start.x + 10, 0.01);
    EXPECT_NEAR(ItemScreen().y, start.y + 20, 0.01);

    driver.Step(1);
    EXPECT_EQ(item->CurrentTouch()->delta, Vec2(0, 0)); // no movement this frame
}

TEST_F(UIDrag, ReleaseOverAContainerMovesItIn) {
    Object* dropped = nullptr;
    container->onDrop.push_back([&](Object& o) { dropped = &o; });
    Vec2 start = kCentre + Vec2{-400, 0};
    InputSimulator::Press(start);
    driver.Step(1);
    for (int i = 1; i <= 8; ++i) {
        InputSimulator::Move(start + Vec2{100.0f * i, 0});
        driver.Step(1);
    }
    InputSimulator::Release(kCentre + Vec2{400, 0});
    driver.Step(1);
    EXPECT_FALSE(item->IsPressed());
    EXPECT_EQ(item->CurrentTouch(), nullptr);
    EXPECT_EQ(dropped, &item->GetObject());
    EXPECT_EQ(item->GetObject().Parent(), &container->GetObject());
    EXPECT_EQ(item->GetObject().transform.localPosition.x, 0); // laid out by the container's grid
    EXPECT_TRUE(item->GetObject().GetComponent<Collider>()->Enabled());
}

TEST_F(UIDrag, ReleaseOverNothingPutsItBack) {
    Object* hand = root->FindChild("Hand");
    Vec2 start = kCentre + Vec2{-400, 0};
    InputSimulator::Press(start);
    driver.Step(1);
    InputSimulator::Move(start + Vec2{0, 300});
    driver.Step(1);
    InputSimulator::Release(start + Vec2{0, 300});
    driver.Step(1);
    EXPECT_EQ(item->GetObject().Parent(), hand);
    EXPECT_EQ(item->GetObject().transform.localPosition, Vec3(0, 0, 0));

    // Deactivating the item while held forgets the touch; activating it again does not bring
    // it back.
    InputSimulator::Press(start);
    driver.Step(1);
    item->GetObject().SetActive(false);
    item->GetObject().SetActive(true);
    EXPECT_FALSE(item->IsPressed());
    EXPECT_EQ(item->CurrentTouch(), nullptr);
}

TEST_F(UIDrag, FingersHaveALargerThreshold) {
    Vec2 start = kCentre + Vec2{-400, 0};
    InputSimulator::Press(start, 0);
    driver.Step(1);
    InputSimulator::Move(start + Vec2{0, 30}, 0);
    driver.Step(1);
    EXPECT_FALSE(item->CurrentTouch()->dragStarted);
    EXPECT_EQ(item->CurrentTouch()->id, 0);
    InputSimulator::Move(start + Vec2{0, 50}, 0);
    driver.Step(1);
    EXPECT_TRUE(item->CurrentTouch()->dragStarted);
    EXPECT_EQ(Input::TouchCount(), 1);
}

TEST_F(UIDrag, TheDriverPressesMovesAndReleasesByNameOrAtAPoint) {
    Object* dropped = nullptr;
    container->onDrop.push_back([&](Object& o) { dropped = &o; });
    ASSERT_TRUE(driver.PressOn("Item"));
    driver.Step();
    EXPECT_TRUE(item->IsPressed());
    ASSERT_TRUE(driver.MoveTo("Zone"));
    driver.Step();
    EXPECT_TRUE(item->IsDragging());
    ASSERT_TRUE(driver.ReleaseOn("Zone"));
    driver.Step();
    EXPECT_EQ(dropped, &item->GetObject());

    // A name that reaches nothing queues nothing.
    EXPECT_FALSE(driver.PressOn("Missing"));
    EXPECT_FALSE(driver.MoveTo("Missing"));
    EXPECT_FALSE(driver.ReleaseOn("Missing"));
    driver.Step();
    EXPECT_FALSE(Input::IsPrimaryDown());

    // At a screen point, with a finger: the item now lies in the zone, drawn above it.
    item->GetObject().GetComponent<SpriteWidget>()->depth = 1;
    Vec2 zone = kCentre + Vec2{400, 0};
    driver.Press(zone, 0);
    driver.Step();
    EXPECT_TRUE(item->IsPressed());
    driver.Move(zone + Vec2{0, 60}, 0);
    driver.Step();
    EXPECT_TRUE(item->IsDragging());
    driver.Release(zone + Vec2{0, 60}, 0);
    driver.Step();
    EXPECT_FALSE(item->IsPressed());
    EXPECT_EQ(item->GetObject().Parent(), &container->GetObject());
}

// A press on the cover handed on to the item goes on as a press on the item: it is held, dragged
// and dropped into the container, and the cover hears only the press. Handing on a touch that is
// up changes nothing.
TEST_F(UIDrag, APressHandedOnGoesOnAsAPressOnWhatItWasHandedTo) {
    Object* dropped = nullptr;
    container->onDrop.push_back([&](Object& o) { dropped = &o; });
    auto* cover = Box("Cover", {-400, 0}, 5)->GetObject().AddComponent<Cover>();
    cover->to = &item->GetObject();
    const Vec2 start = kCentre + Vec2{-400, 0};
    InputSimulator::Press(start);
    driver.Step(1);
    EXPECT_EQ(cover->presses, 1);
    ASSERT_TRUE(item->IsPressed());
    for (int i = 1; i <= 8; ++i) {
        InputSimulator::Move(start + Vec2{100.0f * i, 0});
        driver.Step(1);
    }
    EXPECT_TRUE(item->IsDragging());
    InputSimulator::Release(kCentre + Vec2{400, 0});
    driver.Step(1);
    EXPECT_FALSE(item->IsPressed());
    EXPECT_EQ(dropped, &item->GetObject());
    EXPECT_EQ(cover->drags, 0);
    EXPECT_EQ(cover->releases, 0);

    Touch up;
    EventSystem::HandOver(up, cover->GetObject());
    EXPECT_EQ(cover->presses, 1);
}
