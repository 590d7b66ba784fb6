#pragma once
// The frame loop's order, one call per frame:
//   time -> Input hooks -> OnStart + Update -> AfterUpdate hooks -> routines -> LateUpdate ->
//   AfterLateUpdate hooks (tweens) -> delayed calls -> EndOfFrame hooks -> deferred destroys and
//   scene loads -> Render hooks
#include <cstddef>
#include <functional>
#include <string_view>

namespace engine {

enum class FramePhase { Input, AfterUpdate, AfterLateUpdate, EndOfFrame, Render };

class Runtime {
public:
    static void Step(double realSeconds);
    // Lower order runs first; equal orders run in the order they were added.
    static int AddHook(FramePhase phase, std::function<void()> fn, int order = 0);
    static void RemoveHook(int id);
    // Tests: unloads every scene, stops every routine and delayed call, clears hooks, loaded
    // listeners and instantiate hooks, puts time back to 0 and the scale to 1. Registered scenes
    // and templates stay. Reset listeners run last, so a subsystem can clear its own state and
    // put its hooks back.
    static void Reset();

    // The one way for a part of the engine or the game to live across Reset. `install` runs now
    // and again after every Reset, to put back the frame hooks, loaded listeners and instantiate
    // hooks that Reset drops; `reset` (optional) runs at every Reset before that, to clear the
    // part's own state. A name is installed once: installing it again does nothing and gives
    // false. Callers usually keep the result in a function-local static, so a hot path that
    // makes sure of its system pays one check:
    //   static const bool installed = Runtime::InstallSystem("Tween", install, reset);
    static bool InstallSystem(std::string_view name, std::function<void()> install,
                              std::function<void()> reset = {});
    // Runs after every Reset, after the systems are back (prefer InstallSystem).
    static int AddResetListener(std::function<void()> fn);
    static void RemoveResetListener(int id);
    static bool InFrame();
    // Real seconds until the frame loop next has work of its own: 0 when the next frame does
    // (a routine or call due, a start or a scene load pending), infinity when nothing waits on a
    // clock. A window with nothing to show may sleep that long; routines waiting on a condition
    // and per-frame updates are not counted, so it must still step now and then.
    static double SecondsUntilDue();
    // Room for `more` components to be enabled at once than are now: for a scene that shows and
    // hides big trees in play (their components join the update list before the holes they leave
    // are closed), called once it is built, so that list never grows in the middle of play.
    static void ReserveComponentRoom(size_t more);
    // Room for `more` delayed calls (Component::Invoke) to wait at once than wait now: for a burst
    // of them in play, such as a pile of effects that each go back to their pool after a while.
    static void ReserveCallRoom(size_t more);
};

} // namespace engine
