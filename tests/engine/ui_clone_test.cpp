// Copies of live widget trees: buttons, grids, bars, drag items, drop containers and tweeners keep
// working in the copy, on the copy's own parts, whatever state the original was in.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragItem.h"
#include "engine/ui/DropContainer.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InputSimulator.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenProgress.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"
#include "engine/world/Collider.h"
#include "tests/support/UITest.h"

using namespace engine;

namespace {

// Builds small widget trees under the test root, clones each one, then drives the trees with
// simulated input or frame steps. References between parts of a tree must lead to the copy's own
// parts, so the tests act on one tree and check that the other did not change. Handlers capture
// locals of the test by reference, so the original and the copy report into the same variable.
// Simulated events need a frame step before their effect can be checked.
class UIClone : public kelm::test::UITest {
protected:
    // Copies a tree and moves the copy along x (design pixels), expecting no warning.
    Object* CloneAt(Object& original, float x) {
        LogCapture log;
        Object* copy = Object::Clone(original, root);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "every component has a copy hook";
        // This sets x and does not add to it: a menu at -400 cloned with 400 ends 800 to the right
        // of the original, clear of its touches.
        copy->transform.localPosition.x = x;
        return copy;
    }
    // Gives the press, each quarter of the way and the release a frame of their own. From x 200 to
    // 600 the touch goes through 300, 400, 500 and 600, so the drag has started and reached the
    // target before the release.
    void Drag(Vec2 from, Vec2 to) {
        InputSimulator::Press(from);
        driver.Step(1);
        for (int i = 1; i <= 4; ++i) {
            InputSimulator::Move(from + (to - from) * (i / 4.0f));
            driver.Step(1);
        }
        InputSimulator::Release(to);
        driver.Step(1);
    }
};

} // namespace

TEST_F(UIClone, ACopiedMenuClicksLaysOutAndFillsItsOwnParts) {
    Object* menu = root->CreateChild("Menu");
    menu->transform.localPosition.x = -400;
    auto* grid = menu->AddComponent<Grid>();
    grid->cellWidth = 200;
    SpriteWidget* play = Box("Play", {}, 0, menu);
    play->color = Color::White();
    auto* button = play->GetObject().AddComponent<Button>();
    button->tweenTarget = play;
    button->pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    int clicks = 0;
    button->onClick.push_back([&] { ++clicks; });
    SpriteWidget* fill = Box("Fill", {}, 0, menu);
    auto* bar = fill->GetObject().AddComponent<ProgressBar>();
    bar->foreground = fill;
    driver.Step(1);
    // The second child sits one cell along: 1 * 200.
    ASSERT_EQ(fill->GetObject().transform.localPosition.x, 200) << "laid out by the grid";

    // Copied while the original is held down: the copy is not pressed and has its own look.
    InputSimulator::Press(kCentre + Vec2{-400, 0});
    driver.Step(1);
    ASSERT_TRUE(button->IsPressed());
    Object* copy = CloneAt(*menu, 400);
    InputSimulator::Release(kCentre + Vec2{-400, 0});
    driver.Step(1);
    EXPECT_EQ(clicks, 1);
    auto* copyButton = copy->FindChild("Play")->GetComponent<Button>();
    ASSERT_NE(copyButton, nullptr);
    auto* copyPlay = copy->FindChild("Play")->GetComponent<SpriteWidget>();
    EXPECT_EQ(copyButton->tweenTarget.Get(), copyPlay);
    EXPECT_FALSE(copyButton->IsPressed());
    // The clone was made while the original was held in its pressed colour, so the copy must start
    // from the normal colour, not the tint of that moment.
    EXPECT_EQ(copyPlay->color, Color::White());
    EXPECT_EQ(play->color, Color::White()) << "the original's look came back on release";

    InputSimulator::Tap(kCentre + Vec2{400, 0});
    driver.Step(2);
    // The copied handler still refers to the same counter, so the copy's click takes it from 1 to
    // 2.
    EXPECT_EQ(clicks, 2) << "the copy runs the handlers it was given";

    Object* added = copy->CreateChild("Added");
    auto* copyGrid = copy->GetComponent<Grid>();
    ASSERT_NE(copyGrid, nullptr);
    copyGrid->Reposition();
    // The third child of the copy goes to 2 * 200 = 400. The original's count of two shows that
    // the new child joined the copy alone.
    EXPECT_EQ(added->transform.localPosition.x, 400);
    EXPECT_EQ(menu->ChildCount(), 2u);

    auto* copyBar = copy->FindChild("Fill")->GetComponent<ProgressBar>();
    ASSERT_NE(copyBar, nullptr);
    copyBar->SetValue(0.25f);
    EXPECT_FLOAT_EQ(copy->FindChild("Fill")->GetComponent<SpriteWidget>()->fillAmount, 0.25f);
    // Had the copied bar kept the original's foreground, this would now be 0.25.
    EXPECT_FLOAT_EQ(fill->fillAmount, 1);
}

TEST_F(UIClone, ACopyMadeDuringADragIsDraggedIntoItsOwnContainer) {
    Object* board = root->CreateChild("Board");
    auto* item = Box("Item", {-600, 0}, 1, board)->GetObject().AddComponent<DragItem>();
    Object& zone = Box("Zone", {-200, 0}, 0, board)->GetObject();
    // A child of the zone as the target tells a drop into the slot apart from one into the zone
    // itself.
    Object* slot = zone.CreateChild("Slot");
    auto* container = zone.AddComponent<DropContainer>();
    container->reparentTarget = slot;
    Object* dropped = nullptr;
    container->onDrop.push_back([&](Object& o) { dropped = &o; });
    driver.Step(1);

    // Held and dragged when copied: its collider is off until the drag ends.
    Vec2 from = kCentre + Vec2{-600, 0};
    InputSimulator::Press(from);
    driver.Step(1);
    InputSimulator::Move(from + Vec2{0, 100});
    driver.Step(1);
    ASSERT_TRUE(item->IsDragging());
    // The board starts at x 0, so the copy's item lies at 800 - 600 = 200 and its zone at 800 -
    // 200 = 600.
    Object* copy = CloneAt(*board, 800);
    // There is no container at this point, so the original's release leaves the dropped pointer
    // null for the copy's drop to set.
    InputSimulator::Release(from + Vec2{0, 100});
    driver.Step(1);
    ASSERT_EQ(item->GetObject().Parent(), board) << "the original went back";

    Object* copyItem = copy->FindChild("Item");
    auto* copyDrag = copyItem->GetComponent<DragItem>();
    ASSERT_NE(copyDrag, nullptr);
    EXPECT_FALSE(copyDrag->IsPressed());
    EXPECT_FALSE(copyDrag->IsDragging());
    // The copy has no drag whose end would turn the collider on again. Left off, it would keep the
    // press below from reaching the item.
    EXPECT_TRUE(copyItem->GetComponent<Collider>()->Enabled());

    Vec2 at;
    ASSERT_TRUE(InputSimulator::ScreenPointOf(*copyItem, at));
    Drag(at, kCentre + Vec2{600, 0});
    Object* copySlot = copy->FindChild("Zone")->FindChild("Slot");
    EXPECT_EQ(copyItem->Parent(), copySlot);
    EXPECT_EQ(dropped, copyItem) << "the handler ran with the copied item";
    // An item here would mean that the copied container still pointed at the original's slot.
    EXPECT_EQ(slot->ChildCount(), 0u);
}

TEST_F(UIClone, CopiedTweenersPlayOnTheCopy) {
    Object* notice = root->CreateChild("Notice");
    SpriteWidget* face = Box("Face", {}, 0, notice);
    auto* bar = face->GetObject().AddComponent<ProgressBar>();
    auto* fade = notice->AddComponent<TweenAlpha>();
    // The targets are children of the tree being cloned, so each copied tweener must point at the
    // matching child of the copy.
    fade->target = face;
    fade->from = 1;
    fade->to = 0;
    fade->duration = 0.25f;
    SpriteWidget* mark = Box("Mark", {200, 0}, 0, notice);
    auto* tint = notice->AddComponent<TweenColor>();
    tint->target = mark;
    tint->from = Color::White();
    tint->to = Color(1, 0, 0, 1);
    tint->duration = 0.25f;
    auto* fill = notice->AddComponent<TweenProgress>();
    fill->target = bar;
    fill->from = 0;
    fill->to = 0.5f;
    fill->duration = 0.25f;
    // These three and the two controls below are not played or used; the test only checks that the
    // clone has them.
    notice->AddComponent<TweenPosition>()->to = {10, 0, 0};
    notice->AddComponent<TweenRotation>()->to = {0, 0, 90};
    notice->AddComponent<TweenScale>()->to = {2, 2, 1};
    notice->AddComponent<ScrollView>();
    notice->AddComponent<Slider>();
    driver.Step(1);

    Object* copy = CloneAt(*notice, 300);
    SpriteWidget* copyFace = copy->FindChild("Face")->GetComponent<SpriteWidget>();
    SpriteWidget* copyMark = copy->FindChild("Mark")->GetComponent<SpriteWidget>();
    EXPECT_NE(copy->GetComponent<TweenPosition>(), nullptr);
    EXPECT_NE(copy->GetComponent<TweenRotation>(), nullptr);
    EXPECT_NE(copy->GetComponent<TweenScale>(), nullptr);
    EXPECT_NE(copy->GetComponent<ScrollView>(), nullptr);
    EXPECT_NE(copy->GetComponent<Slider>(), nullptr);
    // The casts give the list one common type. A missing component stays null through the cast and
    // is caught by the assertion in the loop.
    for (Tweener* t : {static_cast<Tweener*>(copy->GetComponent<TweenAlpha>()),
                       static_cast<Tweener*>(copy->GetComponent<TweenColor>()),
                       static_cast<Tweener*>(copy->GetComponent<TweenProgress>())}) {
        ASSERT_NE(t, nullptr);
        t->ResetToBeginning();
        t->PlayForward();
    }
    // Enough frames to outlast the 0.25 s tweens, so the checks see exact end values and not a
    // point on the way.
    driver.Step(20);
    EXPECT_FLOAT_EQ(copyFace->Alpha(), 0);
    EXPECT_EQ(copyMark->color, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(copy->FindChild("Face")->GetComponent<ProgressBar>()->Value(), 0.5f);
    // A tweener still aimed at the original would have left it at alpha 0, red and a bar value of
    // 0.5.
    EXPECT_FLOAT_EQ(face->Alpha(), 1) << "the original stands still";
    EXPECT_EQ(mark->color, Color::White());
    EXPECT_FLOAT_EQ(bar->Value(), 1);
}
