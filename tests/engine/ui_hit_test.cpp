// Hit testing and touch notices: widget depth order, disabled colliders, hidden widgets, the
// input switch, world colliders behind widgets, and clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputSimulator.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/UIRoot.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider.h"
#include "engine/world/Raycast.h"
#include "tests/support/UITest.h"

using namespace engine;

namespace {

class UIHit : public kelm::test::UITest {
protected:
    std::string Hit(Vec2 screen) {
        HitResult h = EventSystem::HitTest(screen);
        return h ? h.object->Name() : "-";
    }
};

// Records every notice a receiver gets.
class Recorder : public Component, public TouchReceiver {
public:
    std::vector<std::string>* log = nullptr;
    void OnPress(bool p, const Touch& t) override { Add(p ? "press" : "release", t); }
    void OnClick(const Touch& t) override { Add("click", t); }
    void OnDragStart(const Touch& t) override { Add("dragstart", t); }
    void OnDragEnd(const Touch& t) override { Add("dragend", t); }
    void OnDrop(Object& dragged, const Touch& t) override { Add("drop " + dragged.Name(), t); }

private:
    void Add(const std::string& what, const Touch& t) {
        log->push_back(GetObject().Name() + " " + what + " " + std::to_string(t.id));
    }
};

} // namespace

TEST_F(UIHit, TopmostByPanelThenWidgetDepth) {
    SpriteWidget* low = Box("Low", {0, 0}, 1);
    SpriteWidget* high = Box("High", {30, 0}, 5);
    EXPECT_EQ(Hit(kCentre + Vec2{20, 0}), "High");
    EXPECT_EQ(Hit(kCentre + Vec2{-40, 0}), "Low"); // only Low covers it
    low->depth = 9;
    EXPECT_EQ(Hit(kCentre + Vec2{20, 0}), "Low");

    // A panel's depth comes before any widget depth inside it.
    Object* front = root->CreateChild("Front");
    front->AddComponent<Panel>()->depth = 1;
    Box("InFront", {20, 0}, -50, front);
    EXPECT_EQ(Hit(kCentre + Vec2{20, 0}), "InFront");
    (void)high;
    EXPECT_EQ(Hit(kCentre + Vec2{400, 0}), "-");
}

TEST_F(UIHit, LookingThroughAnObjectFindsWhatLiesBeneathIt) {
    Box("Under", {0, 0}, 1);
    SpriteWidget* carried = Box("Carried", {0, 0}, 5);
    Box("Child", {0, 0}, 6, &carried->GetObject());
    const Object* through[] = {&carried->GetObject()};
    HitResult h = EventSystem::HitTestUI(kCentre, through);
    ASSERT_TRUE(h);
    EXPECT_EQ(h.object->Name(), "Under");
    EXPECT_EQ(Hit(kCentre), "Child"); // without it, the topmost as before
}

TEST_F(UIHit, DisabledCollidersAndHiddenWidgetsAreNotHit) {
    Box("Under", {0, 0}, 1);
    SpriteWidget* over = Box("Over", {0, 0}, 2);
    EXPECT_EQ(Hit(kCentre), "Over");

    over->GetObject().GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(Hit(kCentre), "Under");
    over->GetObject().GetComponent<Collider>()->SetEnabled(true);

    struct Case {
        float own, parent;
        const char* expect;
    };
    // Hiding by alpha makes a widget untouchable, also through a parent's alpha.
    const Case cases[] = {
        {0, 1, "Under"}, {0.0005f, 1, "Under"}, {0.002f, 1, "Over"}, {1, 0, "Under"}, {1, 1, "Over"}};
    Object* holder = root->CreateChild("Holder");
    auto* holderWidget = holder->AddComponent<Widget>();
    over->GetObject().SetParent(holder, true);
    for (const Case& c : cases) {
        over->SetAlpha(c.own);
        holderWidget->SetAlpha(c.parent);
        EXPECT_EQ(Hit(kCentre), c.expect) << c.own << " " << c.parent;
    }

    over->GetObject().SetActive(false);
    EXPECT_EQ(Hit(kCentre), "Under");
}

// A view that grows from scale 0 holds nothing while it is squeezed flat: neither a touch nor a
// ray anywhere on the screen meets it (it used to take every touch for a frame).
TEST_F(UIHit, AWidgetSqueezedToNothingIsHitNowhere) {
    Box("Under", {0, 0}, 1);
    SpriteWidget* grown = Box("Grown", {0, 0}, 2);
    const Camera* camera = root->GetComponent<UIRoot>()->GetCamera();
    struct Case {
        float scale;
        Vec2 at; // from the centre, screen pixels
        const char* expect;
    };
    const Case cases[] = {
        {0, {0, 0}, "Under"},     {0, {20, 0}, "Under"},    {0, {400, 300}, "-"},    {0.5f, {0, 0}, "Grown"},
        {0.5f, {20, 0}, "Grown"}, {0.5f, {40, 0}, "Under"}, {0.5f, {400, 300}, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scale) + " at " + std::to_string(c.at.x) + ", " +
                     std::to_string(c.at.y));
        grown->GetObject().transform.localScale = {c.scale, c.scale, c.scale};
        EXPECT_EQ(Hit(kCentre + c.at), c.expect);
        // Rays meet it exactly where touches do.
        std::vector<RaycastHit> hits;
        Raycast::All(camera->ScreenPointToRay(kCentre + c.at), hits, Raycast::kInfinity, Layers::UI);
        const bool met = std::any_of(hits.begin(), hits.end(), [grown](const RaycastHit& h) {
            return &h.collider->GetObject() == &grown->GetObject();
        });
        EXPECT_EQ(met, std::string(c.expect) == "Grown");
    }
}

TEST_F(UIHit, WorldCollidersTakeWhatNoWidgetCovers) {
    Object* camObj = Make("World Camera");
    camObj->transform.localPosition = {0, 0, -100};
    camObj->AddComponent<Camera>()->orthographicSize = 5;
    Object* far = Make("Far");
    far->transform.localPosition = {0, 0, 5};
    far->AddComponent<Collider>()->size = {2, 2};
    Object* near = Make("Near");
    near->transform.localPosition = {0, 0, 1};
    near->AddComponent<Collider>()->size = {2, 2};

    EXPECT_EQ(Hit(kCentre), "Near");
    SpriteWidget* widget = Box("Widget", {0, 0}, 0);
    EXPECT_EQ(Hit(kCentre), "Widget"); // a widget in front of a world collider
    widget->SetAlpha(0);
    EXPECT_EQ(Hit(kCentre), "Near");
    near->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(Hit(kCentre), "Far");
    // 1 world unit is 108 px with this camera: (1.5, 0) lies outside both boxes.
    EXPECT_EQ(Hit(kCentre + Vec2{162, 0}), "-");
}

TEST_F(UIHit, NoticesInOrderAndTheInputSwitch) {
    std::vector<std::string> log;
    SpriteWidget* a = Box("A", {0, 0}, 1);
    SpriteWidget* b = Box("B", {300, 0}, 1);
    a->GetObject().AddComponent<Recorder>()->log = &log;
    b->GetObject().AddComponent<Recorder>()->log = &log;

    InputSimulator::TapOn(a->GetObject());
    driver.Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A press -1", "A release -1", "A click -1"}));

    // Released over something else: no click. The right button is touch -2.
    log.clear();
    InputSimulator::PressOn(a->GetObject(), -2);
    driver.Step(1);
    InputSimulator::ReleaseOn(b->GetObject(), -2);
    driver.Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A press -2", "A dragstart -2", "B drop A -2", "A dragend -2",
                                             "A release -2"}));

    // Input off: presses reach nothing; the touch is still tracked.
    log.clear();
    Input::SetUIInputEnabled(false);
    InputSimulator::PressOn(a->GetObject());
    driver.Step(1);
    EXPECT_TRUE(Input::IsPrimaryDown());
    InputSimulator::ReleaseOn(a->GetObject());
    driver.Step(1);
    EXPECT_TRUE(log.empty());
    Input::SetUIInputEnabled(true);
    InputSimulator::TapOn(a->GetObject());
    driver.Step(1);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(UIHit, ButtonsRunHandlersOnlyWhileEnabled) {
    SpriteWidget* w = Box("OK", {0, 0}, 1);
    auto* button = w->GetObject().AddComponent<Button>();
    button->pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    int clicks = 0;
    button->onClick.push_back([&] { ++clicks; });

    InputSimulator::PressOn("OK");
    driver.Step(1);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_FLOAT_EQ(w->color.r, 0.5f);
    InputSimulator::ReleaseOn(w->GetObject());
    driver.Step(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(w->color.r, 1);

    button->SetIsEnabled(false);
    EXPECT_TRUE(InputSimulator::TapOn("OK"));
    driver.Step(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Hit(kCentre), "OK"); // still catches the touch
    EXPECT_FALSE(InputSimulator::TapOn("Missing"));
}

TEST_F(UIHit, PressHandlersRunOnACopyAndThePressedSpriteIsPutBack) {
    SpriteWidget* w = Box("Hold", {0, 0}, 1);
    w->spriteName = "a_long_sprite_name_for_the_normal_look";
    auto* button = w->GetObject().AddComponent<Button>();
    button->pressedSprite = "a_long_sprite_name_for_the_pressed_look";
    std::vector<std::string> heard;
    // A handler that changes the list: the press in hand runs the handlers it began with.
    button->onPress.push_back([&](bool pressed) {
        heard.push_back(pressed ? "down" : "up");
        button->onPress.push_back([&](bool) { heard.push_back("added"); });
    });
    for (int round = 0; round < 2; ++round) {
        InputSimulator::PressOn("Hold");
        driver.Step(1);
        EXPECT_EQ(w->spriteName, "a_long_sprite_name_for_the_pressed_look");
        InputSimulator::ReleaseOn(w->GetObject());
        driver.Step(1);
        EXPECT_EQ(w->spriteName, "a_long_sprite_name_for_the_normal_look");
    }
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard[0], "down");
    EXPECT_EQ(heard[1], "up"); // the handler the press added is not run by that press
    EXPECT_EQ(heard[2], "added");
}

TEST_F(UIHit, ASpriteTheGameSetsDuringAPressStaysAfterIt) {
    // Only the look's own sprite is taken back on release: a button without a pressed sprite
    // leaves the name alone, whatever the game put there meanwhile.
    SpriteWidget* w = Box("Turn", {0, 0}, 1);
    w->spriteName = "battle_btn_turn_end_yellow";
    auto* button = w->GetObject().AddComponent<Button>();
    button->pressedColor = Color{0.5f, 0.5f, 0.5f, 1};
    button->onPress.push_back([&](bool pressed) {
        if (pressed) w->spriteName = "battle_btn_turn_end_grey";
    });
    InputSimulator::PressOn("Turn");
    driver.Step(1);
    InputSimulator::ReleaseOn(w->GetObject());
    driver.Step(1);
    EXPECT_EQ(w->spriteName, "battle_btn_turn_end_grey");
    EXPECT_EQ(w->color.r, 1.f); // the tint is still taken back
}

TEST_F(UIHit, AFailingHandlerIsLoggedAndInputGoesOn) {
    SpriteWidget* w = Box("Broken", {0, 0}, 1);
    auto* button = w->GetObject().AddComponent<Button>();
    int calls = 0;
    button->onClick.push_back([&] {
        ++calls;
        throw std::runtime_error("no such key");
    });
    LogCapture log;
    InputSimulator::TapOn(w->GetObject());
    InputSimulator::TapOn(w->GetObject()); // the same frame: the second tap is not lost
    driver.Step(1);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(log.Contains("touch handler of \"Broken\" failed: no such key"));
    EXPECT_FALSE(Input::IsPrimaryDown());
}

TEST_F(UIHit, ScrollViewsClipTouchesToTheirWindow) {
    Object* view = root->CreateChild("View");
    auto* sv = view->AddComponent<ScrollView>();
    sv->viewSize = {200, 200};
    Box("Inside", {0, 0}, 1, view);
    Box("Below", {0, -300}, 1, view);
    EXPECT_EQ(Hit(kCentre), "Inside");
    EXPECT_EQ(Hit(kCentre + Vec2{0, -300}), "-"); // there, but outside the window
    // Scrolling brings it into the window.
    sv->Scroll({0, 200});
    EXPECT_EQ(Hit(kCentre + Vec2{0, -70}), "Below");
}

TEST(UISceneBuild, WidgetsBuiltWithASceneTakeTouches) {
    // Hooks of objects made by a scene builder run when the build closes: the root's camera,
    // the grid's layout and the button must all be in place by the first frame.
    Runtime::Reset();
    Camera::SetScreenSize({1920, 1080});
    int clicks = 0;
    SceneManager::Register("UIBuilt", [&](Scene& scene) {
        Object* rootObj = scene.CreateObject("UI Root");
        rootObj->AddComponent<UIRoot>();
        Object* row = rootObj->CreateChild("Row");
        auto* grid = row->AddComponent<Grid>();
        grid->cellWidth = 300;
        for (const char* name : {"First", "Second"}) {
            Object* o = row->CreateChild(name);
            auto* w = o->AddComponent<SpriteWidget>();
            w->SetSize({200, 100});
            w->AddCollider();
            o->AddComponent<Button>()->onClick.push_back([&clicks] { ++clicks; });
        }
    });
    SceneManager::Load("UIBuilt");
    HeadlessDriver driver;
    driver.Step(1);
    ASSERT_NE(UIRoot::Main(), nullptr);
    EXPECT_EQ(Object::Find("Second")->transform.localPosition.x, 300);
    EXPECT_TRUE(InputSimulator::TapOn("Second"));
    driver.Step(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(EventSystem::HitTest({960 + 300, 540}).object, Object::Find("Second"));
    Runtime::Reset();
}
