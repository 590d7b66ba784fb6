#pragma once
// The game's globals put back as a fresh start has them, at every engine::Runtime::Reset (after
// the scenes are gone, so no reset meets a destroyed object). Each global registers where it is
// defined (a hooks struct, a scene singleton's reference, the battle set-up arrays, the game
// state), so a new one cannot be left out.
#include <functional>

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

} // namespace GameReset
