#pragma once
// Fixture for tests that play the whole game as a player does: the shipped tables (or a fixture
// folder), no save files, fresh global state, silent audio, and every scene registered as the
// executable registers them. The game is started from its first scene and moved on only by taps
// on named objects; helpers wait for what a player would wait for.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "tests/support/EngineTest.h"

namespace kelm::test {

// Deletes the game's save files (run, settings, common) and the copies the store set aside next
// to them ("PlayerData.sav.damaged", ...), leaving the save folder as a first start finds it.
// Fixtures call it before and after each test: a setting or a damaged save one test leaves
// would otherwise be read by the next test of the same process.
void ClearGameSaves();

class GameTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The tables of tests/fixtures/<folder> instead of the shipped ones (call before Boot).
    void UseFixture(const std::string& folder);
    // Loads the start-up scene and waits until the title takes touches.
    [[nodiscard]] bool Boot();
    // Clears the runtime and the global state the screens fill, as a process that ends does,
    // keeping the save files: the next Boot is a new start of the game.
    void Restart();

    // A tap on the active object of this name, then the push button's press time; false when no
    // such object is shown or something drawn over it would take the touch.
    [[nodiscard]] bool Tap(std::string_view name, double settle = 0.5);
    [[nodiscard]] bool Tap(const engine::Object& object, double settle = 0.5);
    [[nodiscard]] bool WaitFor(const std::function<bool()>& condition, double timeout = 10) {
        return driver.RunUntil(condition, timeout);
    }
    static bool Shown(std::string_view name);
    // The world map dealt and taking tile touches.
    [[nodiscard]] bool WaitForBoard(double timeout = 30);
    // Checks the texts of every loaded screen and keeps a PNG of it when KELM_SCREENSHOT_DIR is set.
    void Shot(const std::string& name);

private:
    bool realFaces_ = false;
};

} // namespace kelm::test
