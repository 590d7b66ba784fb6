#pragma once
// Tweens: a value of an object animated from where it is to a target over a duration.
//
//   TweenHandle h = Tween::MoveLocal(card->transform, {0, 0, -0.01f}, 0.3f);
//   h.SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete([this] { Landed(); });
//   h.Kill();        // stop where it is
//   h.Kill(true);    // jump to the end (runs the completion callback)
//
// Options are set on the handle right after creation: a tween reads its start value on its first
// update after the delay (so a relative tween moves "by" from wherever the object is then), and
// its start callback runs at that moment. Tweens update once per frame after LateUpdate, on game
// time unless SetRealTime(). A tween dies, without callbacks, when its object is destroyed or
// deactivated (returned to a pool).
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Easing.h"
#include "engine/math/Vector.h"
#include "engine/tween/Progressive.h"
#include "engine/tween/Tintable.h"

namespace engine {

class Object;
class Transform;
struct TweenAccess;

enum class LoopType : uint8_t {
    Restart, // each loop plays from the start again
    Yoyo,    // loops alternate out and back: 2 loops = there and back once
};

class TweenHandle {
public:
    TweenHandle() = default;

    // Alive: not yet finished, killed or dead with its object.
    bool IsActive() const;
    // Started: its delay is over.
    bool IsStarted() const;
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    TweenHandle& SetEase(Ease ease);
    // A curve of its own (fraction of time -> fraction of the way); replaces the ease.
    TweenHandle& SetCurve(std::function<float(float)> curve);
    TweenHandle& SetDelay(float seconds);
    // -1 loops forever.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The target is an offset from the start value.
    TweenHandle& SetRelative(bool relative = true);
    // Runs on real time, unaffected by the time scale.
    TweenHandle& SetRealTime(bool realTime = true);
    TweenHandle& OnStart(std::function<void()> fn);
    TweenHandle& OnComplete(std::function<void()> fn);

    bool operator==(const TweenHandle&) const = default;

private:
    friend class Tween;
    friend struct TweenAccess;
    TweenHandle(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

struct PathOptions {
    int resolution = 10;       // samples per segment to measure the curve
    bool orientToPath = false; // turn the object (about z) along its direction of travel
    float lookAhead = 0.001f;  // how far ahead (fraction of the path) the direction is read
    Vec2 alongAxis{1, 0};      // the object's local axis that points along the path
};

class Tween {
public:
    // Moves: world position, local position, one axis (0 x, 1 y, 2 z) of either.
    static TweenHandle Move(Transform& t, Vec3 to, float duration);
    static TweenHandle MoveLocal(Transform& t, Vec3 to, float duration);
    static TweenHandle MoveAxis(Transform& t, int axis, float to, float duration);
    static TweenHandle MoveLocalAxis(Transform& t, int axis, float to, float duration);
    static TweenHandle MoveX(Transform& t, float to, float d) { return MoveAxis(t, 0, to, d); }
    static TweenHandle MoveY(Transform& t, float to, float d) { return MoveAxis(t, 1, to, d); }
    static TweenHandle MoveZ(Transform& t, float to, float d) { return MoveAxis(t, 2, to, d); }
    static TweenHandle MoveLocalX(Transform& t, float to, float d) { return MoveLocalAxis(t, 0, to, d); }
    static TweenHandle MoveLocalY(Transform& t, float to, float d) { return MoveLocalAxis(t, 1, to, d); }
    static TweenHandle MoveLocalZ(Transform& t, float to, float d) { return MoveLocalAxis(t, 2, to, d); }

    // Rotations in Euler degrees, each angle the short way round.
    static TweenHandle Rotate(Transform& t, Vec3 toEuler, float duration);
    static TweenHandle RotateLocal(Transform& t, Vec3 toEuler, float duration);

    // Local scale.
    static TweenHandle Scale(Transform& t, float to, float duration);
    static TweenHandle Scale(Transform& t, Vec3 to, float duration);

    // Shakes the local position about where it is and comes back there. `vibrato` shakes per
    // second; `randomness` (0..180 degrees) how far each shake's direction may stray from the
    // opposite of the last; with fadeOut the shakes shrink to nothing at the end.
    static TweenHandle ShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10,
                                     float randomness = 90, bool fadeOut = true);

    // Colour and alpha of a widget, a sprite renderer or any other component with a tint; the
    // tween ends with the component's object.
    template <class T>
    requires std::is_base_of_v<Component, T> && std::is_base_of_v<Tintable, T>
    static TweenHandle ColorTo(T& target, Color to, float duration) {
        return ColorTo(static_cast<Tintable&>(target), target.GetObject(), to, duration);
    }
    template <class T>
    requires std::is_base_of_v<Component, T> && std::is_base_of_v<Tintable, T>
    static TweenHandle AlphaTo(T& target, float to, float duration) {
        return AlphaTo(static_cast<Tintable&>(target), target.GetObject(), to, duration);
    }
    static TweenHandle ColorTo(Tintable& target, Object& owner, Color to, float duration);
    static TweenHandle AlphaTo(Tintable& target, Object& owner, float to, float duration);
    static TweenHandle ColorTo(std::function<Color()> get, std::function<void(Color)> set, Object* owner,
                               Color to, float duration);
    static TweenHandle AlphaTo(std::function<Color()> get, std::function<void(Color)> set, Object* owner,
                               float to, float duration);

    // The value of a progress bar, a slider or any other component with a 0..1 value; the tween
    // ends with the component's object.
    template <class T>
    requires std::is_base_of_v<Component, T> && std::is_base_of_v<Progressive, T>
    static TweenHandle ProgressTo(T& target, float to, float duration) {
        return ProgressTo(static_cast<Progressive&>(target), target.GetObject(), to, duration);
    }
    static TweenHandle ProgressTo(Progressive& target, Object& owner, float to, float duration);

    // Any float through a setter (a volume, say). Without an owner it lives until it ends.
    static TweenHandle To(std::function<void(float)> set, float from, float to, float duration,
                          Object* owner = nullptr);

    // World position along a Catmull-Rom curve from where the object is through `waypoints`.
    static TweenHandle Path(Transform& t, const std::vector<Vec3>& waypoints, float duration,
                            const PathOptions& options = {});

    // Gives an object now what its first tween would add to it (the link that kills its tweens when
    // it is disabled or destroyed): for objects made where allocating is fine and tweened in play.
    static void Prepare(Object& owner);
    // Kills every tween of an object (without completing them); returns how many.
    static int KillAll(Object& owner, bool complete = false);
    static int ActiveCount();
    // Advances every tween by this frame's time (the runtime calls it after LateUpdate).
    static void UpdateAll();
    // Drops every tween (tests; the runtime's reset does it too).
    static void Clear();

private:
    friend class TweenHandle;
};

} // namespace engine
