// The world pass: projection through the camera, sorting, what is left out, the animator's
// placeholder pose, and trails.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/world/Animator.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/TrailRenderer.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Draws small scenes through Renderer::Collect and checks the resulting draw commands, without
// presenting them to a backend. The fixture puts one orthographic camera in the scene. Tests add
// sprites, an Animator or a TrailRenderer, step the driver where time matters, then call Frame to
// take a snapshot of what would be drawn. Commands are in screen pixels with y growing downwards,
// and their order in the list is the drawing order, so tests compare positions, turns and order
// directly.
class RenderWorld : public kelm::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Object* camObj = Make("Camera");
        // Sprites placed near z = 0 lie 100 units in front of the camera, while one at z = -200
        // falls behind it.
        camObj->transform.localPosition = {0, 0, -100};
        camera = camObj->AddComponent<Camera>();
        camera->orthographicSize = 5; // 108 px per unit on 1920 x 1080
    }
    // The position is local, so under a mirrored or turned parent it is not the world position.
    // The object and its sprite share one name, which lets tests recognise a command by its
    // sprite's name. Inside this fixture, Sprite means this helper and hides the engine type of
    // that name.
    SpriteRenderer* Sprite(const char* name, Vec3 at, int order = 0, Object* parent = nullptr) {
        Object* o = parent ? parent->CreateChild(name) : Make(name);
        o->transform.localPosition = at;
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Sprites::Load("Test", name);
        r->sortingOrder = order;
        return r;
    }
    std::vector<DrawCommand> Frame() {
        DrawList list;
        Renderer::Collect(list, {1920, 1080});
        // The commands are copied out because the list dies on return. A later change to the scene
        // needs a new Frame call to show.
        return {list.Commands().begin(), list.Commands().end()};
    }
    Camera* camera = nullptr;
};

} // namespace

TEST_F(RenderWorld, ProjectsThroughTheCameraWithTurnsAndMirrors) {
    auto* flat = Sprite("Flat", {0, 0, 0});
    auto* turned = Sprite("Turned", {1, 1, 0});
    turned->GetTransform().localEulerAngles.z = 90; // counter-clockwise in the world
    turned->size = {2, 1};
    Object* mirror = Make("Mirror");
    mirror->transform.localScale = {-1, 1, 1};
    // The parent's scale of -1 turns the local x of -1 into a world x of +1, hence the expected
    // centre at 960 + 108.
    Sprite("Mirrored", {-1, 0, 0}, 0, mirror);
    Object* flip = Make("Flip");
    flip->transform.localEulerAngles = {0, 180, 0};
    Sprite("YFlipped", {0, -2, 0}, 0, flip);
    (void)flat;

    auto cmds = Frame();
    ASSERT_EQ(cmds.size(), 4u);
    // The lambda returns a value, so it cannot use a fatal assertion; a missing name is recorded
    // as a failure and an empty command lets the other checks go on.
    auto find = [&](const char* name) {
        for (auto& c : cmds)
            if (c.sprite && c.sprite->Name() == name) return c;
        ADD_FAILURE() << name;
        return DrawCommand{};
    };
    DrawCommand f = find("Flat");
    // The command's position is the top left corner: a one-unit sprite is 108 px wide, so its
    // corner lies 54 px from the screen centre at (960, 540).
    EXPECT_NEAR(f.position.x, 960 - 54, 0.01f);
    EXPECT_NEAR(f.position.y, 540 - 54, 0.01f);
    EXPECT_NEAR(f.size.x, 108, 0.01f);
    EXPECT_FALSE(f.flipX);
    EXPECT_NEAR(f.rotationDegrees, 0, 0.01f);

    DrawCommand t = find("Turned");
    // Size and corner are those of the unturned rectangle, 216 x 108 px, and the turn is about its
    // centre. The centre is therefore the corner plus half the size, whatever the angle.
    EXPECT_NEAR(t.position.x + t.size.x / 2, 960 + 108, 0.01f);
    EXPECT_NEAR(t.position.y + t.size.y / 2, 540 - 108, 0.01f); // screen y grows downwards
    EXPECT_NEAR(t.size.x, 216, 0.01f);
    EXPECT_NEAR(t.rotationDegrees, -90, 0.01f); // counter-clockwise on screen

    DrawCommand m = find("Mirrored");
    EXPECT_TRUE(m.flipX);
    EXPECT_NEAR(m.position.x + m.size.x / 2, 960 + 108, 0.01f);
    EXPECT_NEAR(m.rotationDegrees, 0, 0.01f);
    EXPECT_TRUE(find("YFlipped").flipX);
}

TEST_F(RenderWorld, SortsByLayerOrderThenDistanceAndSkipsWhatIsNotShown) {
    Sprite("Front", {0, 0, 0}, 5);
    Sprite("Back", {0, 0, 0}, -3);
    // Both have order 0, so distance decides: Far is 110 units from the camera and Near 90, and
    // the farther one is drawn first.
    Sprite("Far", {0, 0, 10}, 0);
    Sprite("Near", {0, 0, -10}, 0);
    // The layer outranks the order: even at -100 this sprite comes after Front, whose order is 5.
    Sprite("TopLayer", {0, 0, 0}, -100)->sortingLayer = 1;
    Sprite("Off", {0, 0, 0})->SetEnabled(false);
    Sprite("Hidden", {0, 0, 0})->GetObject().SetActive(false);
    Sprite("Clear", {0, 0, 0})->color.a = 0;
    Sprite("Behind", {0, 0, -200});
    // Half the view is 5 x 1920 / 1080, about 8.9 units wide, so x = 100 is well outside.
    Sprite("Outside", {100, 0, 0});
    Sprite("NoSprite", {0, 0, 0})->sprite = nullptr;
    Object* ui = Make("UIRoot");
    ui->AddComponent<LayerRoot>()->layer = Layers::UI;
    Sprite("Widget", {0, 0, 0}, 0, ui);

    std::vector<std::string> names;
    for (auto& c : Frame())
        names.push_back(c.sprite->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Back", "Far", "Near", "Front", "TopLayer"}));

    // The camera that sees the UI layer draws it, after the world camera (higher depth).
    Object* uiCam = Make("UICamera");
    uiCam->transform.localPosition = {0, 0, -100};
    auto* c2 = uiCam->AddComponent<Camera>();
    c2->depth = 1;
    c2->cullingMask = Layers::UI;
    names.clear();
    for (auto& c : Frame())
        names.push_back(c.sprite->Name());
    ASSERT_EQ(names.size(), 6u);
    EXPECT_EQ(names.back(), "Widget");
}

TEST_F(RenderWorld, AnimatorRecordsAndPosesThePlaceholderFigure) {
    Object* figure = Make("Figure");
    auto* anim = figure->AddComponent<Animator>();
    auto* body = Sprite("Body", {0, 0.5f, 0}, 0, figure);
    (void)body;
    driver.Step();
    EXPECT_NEAR(Frame()[0].rotationDegrees, 0, 1e-4f);

    // One call of each kind, with the trigger last, because the history is checked by index below.
    anim->SetBool("Run", true);
    anim->SetInteger("Charge", 2);
    anim->SetFloat("EndingVictory", 0.3f);
    anim->SetTrigger("Hit");
    EXPECT_TRUE(anim->GetBool("Run"));
    EXPECT_EQ(anim->GetInteger("Charge"), 2);
    EXPECT_FLOAT_EQ(anim->GetFloat("EndingVictory"), 0.3f);
    EXPECT_FALSE(anim->GetBool("Never"));
    EXPECT_TRUE(anim->IsTriggerSet("Hit"));
    ASSERT_EQ(anim->History().size(), 4u);
    EXPECT_EQ(anim->History()[3].kind, Animator::Call::Kind::Trigger);
    EXPECT_EQ(anim->TriggerCount("Hit"), 1);

    // Run is still on here, and the pose must come back upright once the hit has run out, so the
    // lean seen now belongs to the trigger.
    driver.RunFor(0.1);
    EXPECT_GT(std::abs(Frame()[0].rotationDegrees), 1.0f); // the hit leans the figure
    driver.RunFor(0.3);
    EXPECT_FALSE(anim->IsTriggerSet("Hit"));
    EXPECT_NEAR(Frame()[0].rotationDegrees, 0, 1e-3f);

    anim->SetBool("Run", false);
    anim->SetBool("DieBack", true);
    // No step runs between the call and this frame, so the lying pose must show at once.
    EXPECT_GT(std::abs(Frame()[0].rotationDegrees), 45.0f); // lying down
}

// A fighter hit again and again over a long battle: the history keeps its recent calls, and the
// calls allocate nothing.
TEST_F(RenderWorld, AnimatorHistoryKeepsTheRecentCallsWithoutAllocating) {
    auto* anim = Make("Figure")->AddComponent<Animator>();
    // Enough calls to overflow the history several times, so dropping old entries is also covered
    // by the allocation count.
    const size_t calls = 3 * Animator::kHistoryRoom + 7;
    EXPECT_EQ(kelm::test::AllocationsOf([&] {
                  for (size_t i = 0; i < calls; ++i)
                      anim->SetInteger("Charge", static_cast<int>(i));
              }),
              0);
    EXPECT_LE(anim->History().size(), Animator::kHistoryRoom);
    EXPECT_GE(anim->History().size(), Animator::kHistoryRoom / 2);
    EXPECT_FLOAT_EQ(anim->History().back().value, static_cast<float>(calls - 1));
    // Call i stores the value i, so the oldest entry kept tells how many were dropped. With 199
    // calls and 40 kept, the last value is 198 and the first 159.
    EXPECT_FLOAT_EQ(anim->History().front().value,
                    static_cast<float>(calls - anim->History().size())); // oldest first, none skipped
}

TEST_F(RenderWorld, TrailsFollowTheirObjectAndFade) {
    Gradient g;
    g.colorKeys = {{{1, 0, 0, 1}, 0}, {{0, 0, 1, 1}, 1}};
    g.alphaKeys = {{1, 0}, {0, 1}};
    Color mid = g.Evaluate(0.5f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-4f);
    EXPECT_NEAR(mid.b, 0.5f, 1e-4f);
    EXPECT_NEAR(mid.a, 0.5f, 1e-4f);
    Gradient solid;
    // Both keys sit at time 0, leaving no span to blend across; with no alpha keys the result is
    // opaque.
    solid.colorKeys = {{{0, 1, 0, 1}, 0}, {{0, 1, 0, 1}, 0}};
    EXPECT_EQ(solid.Evaluate(0.7f), Color(0, 1, 0, 1));
    EXPECT_EQ(Gradient{}.Evaluate(0.3f), Color::White());

    Object* o = Make("Trail");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->time = 0.3f;
    trail->colorGradient = g;
    for (int i = 0; i < 10; ++i) {
        o->transform.localPosition.x += 0.2f;
        driver.Step();
    }
    EXPECT_EQ(trail->Points().size(), 10u);
    auto cmds = Frame();
    ASSERT_FALSE(cmds.empty());
    for (auto& c : cmds)
        EXPECT_EQ(c.kind, DrawCommand::Kind::Rect);
    // Older segments are bluer and fainter.
    EXPECT_GT(cmds.front().color.r, cmds.back().color.r);
    // The newest segment comes first in the list, at the red and opaque end of the gradient.
    EXPECT_GT(cmds.front().color.a, cmds.back().color.a);

    driver.RunFor(0.5); // standing still: every point ages out
    // Half a second outlasts the trail's 0.3 s; one point may remain where the object stands.
    EXPECT_LE(trail->Points().size(), 1u);
    o->SetActive(false);
    o->SetActive(true); // taken from a pool again: no streak from before
    EXPECT_TRUE(trail->Points().empty());
}
