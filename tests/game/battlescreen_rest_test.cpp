// A finger resting on the battle screen: once what a press shows has settled, frames look like
// the one shown and none is presented, so the window may sleep with the finger down.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "tests/game/battlescreen_fixture.h"

namespace {

constexpr int kTwoZombies = 1102;

class BattleScreenRestTest : public kelm::test::BattleScreenTest {
protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        // A back end that compares frames, as a window does.
        engine::Renderer::SetBackend(std::make_unique<engine::NullBackend>(engine::Vec2{1280, 720}, true));
        StartMain();
        StartBattle(kTwoZombies);
    }
    void TearDown() override {
        engine::Renderer::SetBackend(std::make_unique<engine::NullBackend>());
        BattleScreenTest::TearDown();
    }
};

TEST_F(BattleScreenRestTest, AHeldCardAtRestPresentsNothing) {
    const std::vector<std::pair<const char*, std::function<void()>>> holds = {
        // On the hand: the card picked, its zones lit and the big card shown.
        {"pressed on the hand", [this] { PickCard(2); }},
        // Lifted and carried over the field, then held still.
        {"lifted and still",
         [this] {
             PickCard(2);
             Lift();
             DragTo(touch + engine::Vec2{0, 150});
         }},
    };
    for (const auto& [what, hold] : holds) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(WaitMyTurn());
        hold();
        ASSERT_TRUE(UI_Battle_DragPad::instance && UI_Battle_DragPad::instance->SelectCard);
        driver.RunFor(1.5); // the zones' pulse and the card's own moves play out
        long before = engine::Renderer::PresentedFrames();
        driver.RunFor(2);
        EXPECT_EQ(engine::Renderer::PresentedFrames(), before);
        ASSERT_TRUE(UI_Battle_DragPad::instance && UI_Battle_DragPad::instance->SelectCard);
        Release();
        driver.RunFor(1);
    }
}

} // namespace
