#pragma once
// Global state shared by every screen: which part of the run is showing, whether a reward choice
// is open, and the push buttons' press lock.
#include "game/data/GameReset.h"
#include "game/data/KelmDefine.h"

class GameManager {
public:
    static inline KelmDefine::GameState gameState = KelmDefine::GameState::World;
    static inline bool isRewardSelectMode = false;
    // Set from a push button's punch start until just before its handlers run; every push button
    // ignores clicks while it is set.
    static inline bool isButtonClick = false;

    // Takes the press lock for a press that should end after holdRealSeconds. Returns a token for
    // ReleaseButtonClick. The lock also falls free by itself a little after that time (real time,
    // whatever the time scale) and on every scene load, so a press whose button vanished can never
    // leave every button dead.
    static int LockButtonClick(double holdRealSeconds);
    // Frees the lock if it is still the one the token took.
    static void ReleaseButtonClick(int token);
    static bool HoldsButtonClick(int token);

    // Tests: everything back to its start value.
    static void Reset();
    static inline const bool resetRegistered = GameReset::Add(&Reset);

private:
    static void InstallHooks();
};
