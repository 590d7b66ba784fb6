#pragma once
// The data layer tells the player about a save that could not be written through this slot,
// which the message window of the screen on show fills (the title's or the main scene's).
#include "game/data/GameReset.h"
#include "game/data/HookSlot.h"
#include "game/data/SaveFailure.h"

struct SaveHooks {
    // Opens the notice that progress could not be saved (naming `cause`).
    static inline HookSlot<void()> showSaveFailed;
    // A failure that came while no screen could show it; the next window to fill the slot shows it.
    static inline bool unshown = false;
    // Why the last failed save failed, as far as it can be seen.
    static inline SaveFailure cause = SaveFailure::Unknown;

    static void SaveFailed(SaveFailure why) {
        cause = why;
        if (showSaveFailed) {
            showSaveFailed();
        } else {
            unshown = true;
        }
    }
    static void Reset() {
        showSaveFailed = nullptr;
        unshown = false;
        cause = SaveFailure::Unknown;
    }
    static inline const bool resetRegistered = GameReset::Add(&Reset);
};
