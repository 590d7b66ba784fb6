// Widgets: grid layout, what the widget layer draws (order, alpha down the tree, labels, clips),
// pop-up lists, sliders, tweener components, and the wheel standing in for a pinch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputSimulator.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PopupList.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenProgress.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/WidgetBounds.h"
#include "engine/world/Camera.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/UITest.h"

using namespace engine;

namespace {

const FixedFont kFont("Fixed");

class UIWidgets : public kelm::test::UITest {
protected:
    std::vector<DrawCommand> Draw() {
        DrawList list;
        UIRoot::CollectAll(list);
        return {list.Commands().begin(), list.Commands().end()};
    }
};

} // namespace

TEST_F(UIWidgets, GridLaysOutActiveChildrenOnEnableAndOnRequest) {
    Object* g = root->CreateChild("Grid");
    g->SetActive(false);
    auto* grid = g->AddComponent<Grid>();
    grid->cellWidth = 100;
    grid->cellHeight = 50;
    grid->maxPerLine = 2;
    for (const char* n : {"a", "b", "hidden", "c"})
        g->CreateChild(n)->transform.localPosition.z = 7;
    g->FindChild("hidden")->SetActive(false);
    g->SetActive(true); // laid out when enabled
    auto at = [&](const char* n) { return g->FindChild(n)->transform.localPosition; };
    EXPECT_EQ(at("a"), Vec3(0, 0, 7));
    EXPECT_EQ(at("b"), Vec3(100, 0, 7));
    EXPECT_EQ(at("c"), Vec3(0, -50, 7)); // the inactive child takes no cell

    grid->pivot = Pivot::Center;
    grid->maxPerLine = 0;
    grid->Reposition();
    EXPECT_EQ(at("a"), Vec3(-100, 0, 7));
    EXPECT_EQ(at("c"), Vec3(100, 0, 7));
}

TEST_F(UIWidgets, DrawsByPanelThenDepthWithAlphaDownTheTree) {
    Object* faded = root->CreateChild("Faded");
    auto* panel = faded->AddComponent<Panel>();
    panel->depth = 1;
    panel->SetAlpha(0.5f);
    auto* back = Add<SpriteWidget>("Back", {100, 0}, faded);
    back->depth = -5;
    back->spriteName = "back";
    back->SetAlpha(0.5f);
    auto* front = Add<SpriteWidget>("Front", {0, 0});
    front->depth = 50;
    front->spriteName = "front";
    auto* gone = Add<SpriteWidget>("Gone");
    gone->SetAlpha(0);
    auto* under = Add<SpriteWidget>("Under", {}, &back->GetObject());
    under->spriteName = "under";
    under->depth = -6;

    std::vector<DrawCommand> cmds = Draw();
    ASSERT_EQ(cmds.size(), 3u);
    auto name = [&](size_t i) { return cmds[i].sprite ? cmds[i].sprite->Name() : std::string("(none)"); };
    EXPECT_EQ(name(0), "front"); // panel depth 0 first, whatever the widget depth
    EXPECT_EQ(name(1), "under");
    EXPECT_EQ(name(2), "back");
    EXPECT_FLOAT_EQ(cmds[2].color.a, 0.25f);
    EXPECT_FLOAT_EQ(cmds[1].color.a, 0.25f); // under a widget at 0.5 in a panel at 0.5
    // Design pixels are screen pixels at 1920 x 1080; the command box is top-left based.
    EXPECT_EQ(cmds[2].position, Vec2(960 + 100 - 50, 540 - 50));
    EXPECT_EQ(cmds[2].size, Vec2(100, 100));
}

TEST_F(UIWidgets, LabelsDrawWhatTheyMeasure) {
    auto* label = Add<Label>("Text", {0, 100});
    label->SetFont(&kFont);
    label->SetFontSize(20);
    label->SetMaxWidth(100);
    label->alignment = Label::Alignment::Left;
    label->SetText("[FF0000]red[-] words wrap here");
    EXPECT_EQ(label->MeasuredSize(), Vec2(90, 50)); // "red words" / "wrap here"
    EXPECT_EQ(label->Size(), Vec2(100, 50));        // the wrap width by the lines
    std::vector<DrawCommand> cmds = Draw();
    ASSERT_GE(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].text, "red");
    EXPECT_EQ(cmds[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(cmds[0].font, &kFont);
    EXPECT_FLOAT_EQ(cmds[0].fontSize, 20);
    // The box (centred at design (0, 100)) starts 50 px left of the centre and 25 px above it.
    EXPECT_NEAR(cmds[0].position.x, 910, 1e-3);
    EXPECT_NEAR(cmds[0].position.y, 540 - 100 - 25, 1e-3);
    EXPECT_FLOAT_EQ(cmds[0].size.y, 25);
    float drawn = 0;
    for (const DrawCommand& c : cmds) {
        if (c.position.y == cmds[0].position.y) drawn += c.size.x;
    }
    EXPECT_FLOAT_EQ(drawn, label->Layout().lines[0].width);
}

// The box around what a tree shows leaves out what a player cannot see: an inactive child, a
// widget hidden by alpha, an empty label and the invisible container on the root itself.
TEST_F(UIWidgets, ShownBoundsHoldWhatShowsAndNothingElse) {
    Object* holder = root->CreateChild("Holder");
    holder->transform.localPosition = {100, 0, 0};
    holder->AddComponent<Widget>()->SetSize({1000, 1000});
    auto sprite = [&](const char* name, Vec2 at, Vec2 size) {
        Object* o = holder->CreateChild(name);
        o->transform.localPosition = Vec3(at, 0);
        auto* s = o->AddComponent<SpriteWidget>();
        s->SetSize(size);
        return s;
    };
    sprite("Shown", {0, 0}, {40, 20});
    sprite("Hidden", {300, 0}, {40, 20})->SetAlpha(0);
    sprite("Inactive", {-300, 0}, {40, 20})->GetObject().SetActive(false);
    auto* empty = holder->CreateChild("Empty")->AddComponent<Label>();
    empty->SetFont(&kFont);
    auto* text = sprite("Badge", {0, 100}, {20, 20})->GetObject().CreateChild("Text")->AddComponent<Label>();
    text->SetFont(&kFont);
    text->SetFontSize(20);
    text->SetText("1234"); // 40 x 25 about the badge's centre

    Rect box;
    ASSERT_TRUE(ShownBounds(*holder, box));
    const Vec3 lo = root->transform.TransformPoint({100 - 20, -10, 0});
    const Vec3 hi = root->transform.TransformPoint({100 + 20, 100 + 12.5f, 0});
    EXPECT_NEAR(box.x, lo.x, 1e-5f);
    EXPECT_NEAR(box.y, lo.y, 1e-5f);
    EXPECT_NEAR(box.Max().x, hi.x, 1e-5f);
    EXPECT_NEAR(box.Max().y, hi.y, 1e-5f);
    // The same box in the holder's own space, a scaled part counted at its scale.
    holder->FindChild("Badge")->transform.localScale = {2, 2, 1};
    ASSERT_TRUE(ShownLocalBounds(*holder, box));
    EXPECT_EQ(box, Rect(-40, -10, 80, 100 + 25 - -10));

    holder->FindChild("Shown")->SetActive(false);
    text->SetText("");
    holder->FindChild("Badge")->GetComponent<SpriteWidget>()->SetAlpha(0);
    EXPECT_FALSE(ShownBounds(*holder, box));
}

TEST_F(UIWidgets, ScrollViewClipsWhatItHolds) {
    Object* view = root->CreateChild("View");
    auto* sv = view->AddComponent<ScrollView>();
    sv->viewSize = {200, 100};
    Add<SpriteWidget>("Item", {0, 0}, view)->SetSize({50, 300});
    std::vector<DrawCommand> cmds = Draw();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_TRUE(cmds[0].clip);
    EXPECT_EQ(cmds[0].clipPosition, Vec2(860, 490));
    EXPECT_EQ(cmds[0].clipSize, Vec2(200, 100));
    // Content taller than the window cannot be dragged past its ends.
    sv->Scroll({0, 1000});
    EXPECT_FLOAT_EQ(view->transform.localPosition.y, 100);
    sv->Scroll({0, -1000});
    EXPECT_FLOAT_EQ(view->transform.localPosition.y, -100);
}

// The window collects every frame into the same list, whose commands are filled again in place:
// a command must not keep anything of the one that stood in its place the frame before.
TEST_F(UIWidgets, AReusedDrawListDrawsWhatAFreshOneDraws) {
    Object* view = root->CreateChild("View");
    view->AddComponent<ScrollView>()->viewSize = {200, 100};
    Add<SpriteWidget>("Clipped", {0, 0}, view)->spriteName = "clipped";
    auto* bar = Add<SpriteWidget>("Bar", {0, 200});
    bar->depth = 1;
    bar->atlas = "Common";
    bar->spriteName = "bar_fill_with_a_long_name";
    bar->fillAmount = 0.5f;
    auto* label = Add<Label>("Text", {0, -200});
    label->depth = 2;
    label->SetFont(&kFont);
    label->SetFontSize(20);
    label->SetText("[FF0000]a red line of text[-] and more");

    DrawList reused;
    UIRoot::CollectAll(reused);
    view->SetActive(false);
    bar->atlas.clear();
    bar->fillAmount = 1;
    label->SetText("24/30");
    reused.Clear();
    UIRoot::CollectAll(reused);
    DrawList fresh;
    UIRoot::CollectAll(fresh);

    ASSERT_EQ(reused.Size(), fresh.Size());
    for (size_t i = 0; i < fresh.Size(); ++i) {
        SCOPED_TRACE(i);
        const DrawCommand& a = reused.Commands()[i];
        const DrawCommand& b = fresh.Commands()[i];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.position, b.position);
        EXPECT_EQ(a.size, b.size);
        EXPECT_EQ(a.color, b.color);
        EXPECT_EQ(a.atlas, b.atlas);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.sprite, b.sprite);
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.font, b.font);
        EXPECT_EQ(a.fontSize, b.fontSize);
        EXPECT_EQ(a.fill, b.fill);
        EXPECT_EQ(a.clip, b.clip);
        EXPECT_EQ(a.clipPosition, b.clipPosition);
        EXPECT_EQ(a.clipSize, b.clipSize);
        EXPECT_EQ(a.rotationDegrees, b.rotationDegrees);
        EXPECT_EQ(a.flipX, b.flipX);
        EXPECT_EQ(a.flipY, b.flipY);
        EXPECT_EQ(a.outline, b.outline);
    }
}

// A place in the draw list that held a short line takes a longer one later without growing
// again: a label's line grows its place once to room for most lines, so a screen whose order
// changes in play (a card's text where a number was) allocates nothing for it.
TEST_F(UIWidgets, APlaceInTheListGrowsOnceForALabelsLine) {
    auto* label = Add<Label>("Text", {0, 0});
    label->SetFont(&kFont);
    label->SetFontSize(20);
    DrawList list;
    label->SetText("a line of twenty");
    UIRoot::CollectAll(list);
    label->SetText("a longer line of text, of some forty bytes");
    label->Layout(); // laid out before, as a label is when its text is set in play
    list.Clear();
    EXPECT_EQ(kelm::test::AllocationsOf([&] { UIRoot::CollectAll(list); }), 0);
    EXPECT_EQ(list.Commands()[0].text, "a longer line of text, of some forty bytes");
}

TEST_F(UIWidgets, PopupListChoosesAndNotifies) {
    auto* back = Add<SpriteWidget>("Filter");
    back->SetSize({300, 48});
    back->AddCollider();
    auto* list = back->GetObject().AddComponent<PopupList>();
    auto* shown = Add<Label>("Shown", {}, &back->GetObject());
    list->label = shown;
    for (const char* item : {"All", "Attack", "Skill"})
        list->AddItem(item);
    std::vector<std::string> changes;
    list->onChange.push_back([&](const std::string& v) { changes.push_back(v); });
    list->SetValue("All");

    InputSimulator::TapOn(back->GetObject());
    driver.Step(1);
    ASSERT_TRUE(list->IsOpen());
    // With no backdrop sprite named, each open row still draws a solid backdrop under its text.
    int backdrops = 0, opaque = 0;
    for (const DrawCommand& c : Draw()) {
        backdrops += c.kind == DrawCommand::Kind::Rect && c.color.a > 0.5f;
        opaque += c.kind == DrawCommand::Kind::Rect && c.color.a >= 1.0f; // no text shows through
    }
    EXPECT_EQ(backdrops, 3);
    EXPECT_EQ(opaque, 3);
    ASSERT_TRUE(InputSimulator::TapOn("Skill"));
    driver.Step(1);
    EXPECT_FALSE(list->IsOpen());
    EXPECT_EQ(list->Value(), "Skill");
    EXPECT_EQ(shown->Text(), "Skill");
    EXPECT_EQ(changes, (std::vector<std::string>{"All", "Skill"}));

    // A tap beside the open list closes it and changes nothing.
    InputSimulator::TapOn(back->GetObject());
    driver.Step(1);
    InputSimulator::Tap({100, 100});
    driver.Step(2);
    EXPECT_FALSE(list->IsOpen());
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(UIWidgets, SliderFollowsTheTouch) {
    auto* track = Add<SpriteWidget>("Track");
    track->SetSize({200, 40});
    track->AddCollider();
    // The knob sits under the track's object: it follows the value along the track's width.
    Object* knobObj = track->GetObject().CreateChild("Knob");
    knobObj->transform.localPosition = {0, 5, 0};
    auto* knob = knobObj->AddComponent<SpriteWidget>();
    auto* slider = track->GetObject().AddComponent<Slider>();
    slider->handle = knob;
    float reported = -1;
    slider->onChange.push_back([&](float v) { reported = v; });
    InputSimulator::Press({960 + 50, 540});
    driver.Step(1);
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    EXPECT_NEAR(knobObj->transform.localPosition.x, 50, 0.01);
    EXPECT_FLOAT_EQ(knobObj->transform.localPosition.y, 5);
    InputSimulator::Move({960 - 500, 540});
    driver.Step(1);
    InputSimulator::Release({960 - 500, 540});
    driver.Step(1);
    EXPECT_FLOAT_EQ(slider->Value(), 0);
    EXPECT_FLOAT_EQ(reported, 0);
    EXPECT_NEAR(knobObj->transform.localPosition.x, -100, 0.01);
    slider->SetValue(0.5f); // set by code (the saved volume), not by a touch
    EXPECT_NEAR(knobObj->transform.localPosition.x, 0, 0.01);
}

TEST_F(UIWidgets, TweenersResetPlayAndFinish) {
    auto* w = Add<SpriteWidget>("Notice");
    auto* fade = w->GetObject().AddComponent<TweenAlpha>();
    fade->from = 1;
    fade->to = 0;
    fade->duration = 0.5f;
    fade->delay = 0.25f;
    auto* bar = w->GetObject().AddComponent<ProgressBar>();
    auto* fill = w->GetObject().AddComponent<TweenProgress>();
    fill->from = 0.2f;
    fill->to = 0.8f;
    int finished = 0;
    fade->onFinished.push_back([&] { ++finished; });
    w->SetAlpha(0.3f);
    driver.Step(10);
    EXPECT_FLOAT_EQ(w->Alpha(), 0.3f); // not played yet

    fade->ResetToBeginning();
    EXPECT_FLOAT_EQ(w->Alpha(), 1); // the start value at once
    fade->PlayForward();
    fill->ResetToBeginning();
    EXPECT_FLOAT_EQ(bar->Value(), 0.2f);
    driver.Step(14); // still in the delay
    EXPECT_FLOAT_EQ(w->Alpha(), 1);
    driver.Step(1);
    driver.Step(14);
    EXPECT_NEAR(w->Alpha(), 0.5f, 0.04f);
    driver.Step(16);
    EXPECT_FLOAT_EQ(w->Alpha(), 0);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(fade->IsPlaying());
}

TEST_F(UIWidgets, WheelStandsInForAPinch) {
    EXPECT_EQ(Input::TouchCount(), 0);
    InputSimulator::Wheel(2, {500, 500});
    driver.Step(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    float d0 = Vec2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
    driver.Step(1);
    float d1 = Vec2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
    EXPECT_FLOAT_EQ(d1 - d0, 2 * Input::wheelPinchStep); // spread: zoom in
    InputSimulator::Wheel(-1, {500, 500});
    driver.Step(2);
    float d2 = Vec2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
    EXPECT_FLOAT_EQ(d2 - d1, -Input::wheelPinchStep);
    driver.Step(30); // the wheel has been still for a while
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(UIWidgets, ASpriteWidgetLooksItsSpriteUpOnlyWhenItsNamesChange) {
    auto* w = Add<SpriteWidget>("Icon");
    w->atlas = "Tiles";
    w->spriteName = "Grass";
    const Sprite* grass = w->Resolved();
    ASSERT_NE(grass, nullptr);
    EXPECT_EQ(Draw().at(0).sprite, grass);
    EXPECT_TRUE(Draw().at(0).name.empty()); // no names copied into the frame

    struct Case {
        const char* atlas;
        const char* name;
        const char* drawn; // nullptr: nothing
    };
    for (const Case& c :
         {Case{"Tiles", "Water", "Water"}, Case{"UI", "Water", "Water"}, Case{"Tiles", "../../x", nullptr},
          Case{"Tiles", "", nullptr}, Case{"Tiles", "Grass", "Grass"}}) {
        SCOPED_TRACE(std::string(c.atlas) + "/" + c.name);
        w->atlas = c.atlas;
        w->spriteName = c.name;
        const Sprite* s = w->Resolved();
        if (!c.drawn) {
            EXPECT_EQ(s, nullptr);
            continue;
        }
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s, Sprites::Load(c.atlas, c.name));
        EXPECT_EQ(s->Atlas(), c.atlas);
    }
    // Sprites forgotten (another resource folder): the widget looks its sprite up again.
    Sprites::Reload();
    EXPECT_NE(w->Resolved(), grass);
    EXPECT_EQ(w->Resolved(), Sprites::Load("Tiles", "Grass"));
}
