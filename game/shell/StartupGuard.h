#pragma once
// The way from the start of the process to the title. Until the title is built, an error that
// stops the start-up (a scene that fails to build, fonts that are not installed) would leave a
// blank window for ever: it is shown instead (stderr, and a message box when there is a window)
// and the game ends with exit code 1, as bad tables do.
#include <string>

class StartupGuard {
public:
    // Holds the save folder for this copy of the game. False when another copy runs on it: that
    // has been said, and the game stops.
    [[nodiscard]] static bool HoldSaveFolder();
    // From here until the title is built, a scene that fails to build stops the game.
    static void Watch();
    // Stops the game: start-up cannot go on.
    static void Fail(const std::string& why);
};
