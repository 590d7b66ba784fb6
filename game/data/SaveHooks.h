#pragma once
// The data layer tells the player about a save that could not be written through this slot,
// which the message window of the screen on show fills (the title's or the main scene's).
#include <string>
#include <string_view>

#include "game/data/GameReset.h"
#include "game/data/HookSlot.h"

struct SaveHooks {
    // Opens the notice that progress could not be saved.
    static inline HookSlot<void()> showSaveFailed;
    // A failure that came while no screen could show it; the next window to fill the slot shows it.
    static inline bool unshown = false;
    // The record whose save or read failed last: the notice names its cause.
    static inline std::string failedName;

    static void SaveFailed(std::string_view name) {
        failedName = name;
        if (showSaveFailed) {
            showSaveFailed();
        } else {
            unshown = true;
        }
    }
    static void Reset() {
        showSaveFailed = nullptr;
        unshown = false;
        failedName.clear();
    }
    static inline const bool resetRegistered = GameReset::Add(&Reset);
};
