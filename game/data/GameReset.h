#pragma once
// The game's globals put back as a fresh start has them, at every engine::Runtime::Reset (after
// the scenes are gone, so no reset meets a destroyed object). Each global registers where it is
// defined (a hooks struct, a scene singleton's reference, the battle set-up arrays, the game
// state, the card faces' caches), and the game's hooks that a reset drops are put back from here
// too: the game reaches the runtime's reset only through this file.
//
// scripts/check-resets.sh (run by the test command) refuses a reference held by a static or at
// file scope that is not cleared with Clears, and any other way into the runtime's reset
// (Runtime::InstallSystem, Runtime::AddResetListener) in game/. Other globals (a cache, a counter,
// a table) are only as registered as their writer made them: nothing finds one left out.
#include <functional>
#include <string_view>

#include "engine/core/Ref.h"

namespace GameReset {

// Runs fn at every Runtime::Reset, in the order added. Gives true, for a static initialiser:
//   static inline const bool resetRegistered = GameReset::Add(&Reset);
bool Add(std::function<void()> fn);

// A scene singleton's reference, emptied at every Reset; gives true, as Add:
//   static inline engine::Ref<T> instance;
//   static inline const bool instanceReset = GameReset::Clears(instance);
template <class T> bool Clears(engine::Ref<T>& ref) {
    return Add([&ref] { ref = engine::Ref<T>(); });
}

// Adds the game's frame hooks, loaded listeners or instantiate hooks, which every Reset drops:
// install runs now and again after every Reset, once per name (a second call of a name does
// nothing and gives false). State the hooks keep is reset with Add, not here.
bool Installs(std::string_view name, std::function<void()> install);

} // namespace GameReset
