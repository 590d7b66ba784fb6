/*
 * Changes values over time, once a frame, for tweens kept in reused slots. A factory takes a slot
 * through Make and fills in its target; the handle it returns finds the slot again by number and
 * generation. UpdateAll steps the live tweens in creation order: Step waits out the delay, Begin
 * reads the start value, ProgressAt turns time into an eased fraction and Apply writes the result.
 * Release ends a tween at once for its handles, but its slot waits in pendingFree until it has
 * left the update order. Callbacks may make or kill tweens, so a tween is looked up again after
 * one has run.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Progressive.h"
#include "engine/tween/Tintable.h"

namespace engine {

struct TweenAccess {
    static TweenHandle Handle(uint32_t slot, uint32_t generation) { return {slot, generation}; }
};

namespace {

// Picks what ReadCurrent reads and Apply writes.
enum class Kind : uint8_t {
    Position,
    LocalPosition,
    PositionAxis,
    LocalPositionAxis,
    Rotation,
    LocalRotation,
    Scale,
    Shake,
    Tint,
    TintAlpha,
    ColorFn,
    AlphaFn,
    Progress,
    Float,
    Path,
};

struct TweenData {
    // Raised by each Release, so a handle from an earlier use of the slot no longer matches.
    uint32_t generation = 1;
    bool alive = false;
    bool started = false;
    // The update pass the tween was made in, or 0 when made outside one; pass numbers in use start
    // at 2, so 0 matches none.
    uint64_t birthPass = 0;

    Kind kind = Kind::Float;
    int axis = 0;
    Ref<Object> owner;
    // Tells a tween made without an owner from one whose owner has gone, as the reference gives
    // null for both.
    bool hasOwner = false;
    // Not owned: it must stay valid for as long as the tween lives.
    Tintable* tint = nullptr;
    Progressive* progress = nullptr; // lives as long as the owner, which the tween dies with
    std::function<void(float)> setFloat;
    std::function<Color()> getColor;
    std::function<void(Color)> setColor;

    float from[4] = {0, 0, 0, 0};
    float to[4] = {0, 0, 0, 0};
    int width = 1; // how many of the four values are used
    // Until Begin adds the start value, `to` then holds an offset.
    bool relative = false;

    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Default;
    std::function<float(float)> curve;
    // At least 1, or -1 for no end.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    // Seconds since the first step, delay included.
    double elapsed = 0;

    std::function<void()> onStart;
    std::function<void()> onComplete;

    // Shake
    float strength = 1, randomness = 90;
    int vibrato = 10;
    bool fadeOut = true;
    // The local position when the shake began; shakePoints are offsets from it.
    Vec3 origin;
    std::vector<Vec3> shakePoints;
    // Path: the points and the measured curve, lent by the manager while the tween lives
    PathOptions pathOptions;
    struct PathStore* paths = nullptr;
};

// A path tween's buffers. Slots are reused in any order, so the buffers are kept apart from them:
// the few path tweens alive at once reuse the same stores, which keep their capacity.
struct PathStore {
    std::vector<Vec3> waypoints;
    // The position at the start, then the waypoints; filled by Begin.
    std::vector<Vec3> points;
    CatmullRomPath path;
};

struct Manager {
    // Held by pointer, so a TweenData reference stays good when a callback makes tweens and this
    // vector grows.
    std::vector<std::unique_ptr<TweenData>> slots; // slot 0 unused
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> order;       // live tweens in creation order
    std::vector<uint32_t> pendingFree; // freed at the end of an update pass
    std::vector<uint32_t> killing;     // slots being killed by KillAll calls, innermost call last
    std::vector<std::unique_ptr<PathStore>> pathStores;
    std::vector<PathStore*> freePaths;
    bool updating = false;
    uint64_t pass = 1;
    // Stepped once per shake, so that shakes in a row follow different patterns.
    uint32_t shakeSeed = 0x9E3779B9u;

    // Slots for as many tweens as a busy battle runs at once are made up front (in the order they
    // would be made), so a new high of running tweens in play allocates nothing.
    static constexpr uint32_t kWarmSlots = 256;
    static constexpr uint32_t kWarmPaths = 48;
    static constexpr size_t kPathPoints = 8;
    Manager() {
        slots.reserve(kWarmSlots + 1);
        for (uint32_t i = 0; i <= kWarmSlots; ++i)
            slots.push_back(std::make_unique<TweenData>());
        freeSlots.reserve(kWarmSlots);
        // Slots are taken from the back, so pushing them from high to low hands out 1 first.
        for (uint32_t i = kWarmSlots; i >= 1; --i)
            freeSlots.push_back(i);
        order.reserve(kWarmSlots);
        pendingFree.reserve(kWarmSlots);
        killing.reserve(kWarmSlots); // an object's tweens killed at once hold no more than the slots
        // Path stores for the card flights a reshuffle sends at once, each with room for a curve
        // through a few points at the default resolution.
        pathStores.reserve(kWarmPaths);
        freePaths.reserve(kWarmPaths);
        for (uint32_t i = 0; i < kWarmPaths; ++i) {
            pathStores.push_back(std::make_unique<PathStore>());
            PathStore& store = *pathStores.back();
            store.waypoints.reserve(kPathPoints);
            // One more than the waypoints, for the start position put before them.
            store.points.reserve(kPathPoints + 1);
            store.path.Reserve(kPathPoints + 1, PathOptions{}.resolution);
            freePaths.push_back(&store);
        }
    }
};

Manager& M() {
    static Manager m;
    return m;
}

// The static makes the installation happen once, when the first tween is made: UpdateAll then runs
// after each late update, and Clear is handed over as the system's second function.
void EnsureInstalled() {
    static const bool installed = Runtime::InstallSystem(
        "Tween", [] { Runtime::AddHook(FramePhase::AfterLateUpdate, [] { Tween::UpdateAll(); }); },
        [] { Tween::Clear(); });
    (void)installed;
}

// Returns null for slot 0, which is never handed out, for a number out of range, and for a tween
// that has ended, even if its slot now serves another one.
TweenData* Lookup(uint32_t slot, uint32_t generation) {
    Manager& m = M();
    if (slot == 0 || slot >= m.slots.size()) return nullptr;
    TweenData* d = m.slots[slot].get();
    return (d->generation == generation && d->alive) ? d : nullptr;
}

// Ends a tween without running its callbacks. Dropping the functions here frees what they captured
// now rather than at the slot's next use, and lets Make skip resetting them.
void Release(uint32_t slot) {
    Manager& m = M();
    TweenData& d = *m.slots[slot];
    d.alive = false;
    d.onStart = nullptr;
    d.onComplete = nullptr;
    d.setFloat = nullptr;
    d.getColor = nullptr;
    d.setColor = nullptr;
    d.curve = nullptr;
    d.tint = nullptr;
    d.owner.Reset();
    d.progress = nullptr;
    if (d.paths) {
        // The store goes back with its buffers as they are, so the next path tween can fill them
        // without allocating.
        m.freePaths.push_back(d.paths);
        d.paths = nullptr;
    }
    ++d.generation;
    // The slot is reused only once it has left the update order.
    m.pendingFree.push_back(slot);
}

// Kills the tweens of an object when it is deactivated (returned to a pool) or destroyed.
class TweenLink : public Component {
public:
    void OnDisable() override { Tween::KillAll(GetObject()); }
    void OnDestroy() override { Tween::KillAll(GetObject()); }
    // A copy of a prepared object is prepared too.
    std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
};

TweenHandle Make(Kind kind, Object* owner, float duration, TweenData*& out);

// The state must not be 0, or it would give 0 for ever.
uint32_t Xorshift(uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

// Uses the low 24 bits, which a float holds exactly; both 0 and 1 can come out.
float Random01(uint32_t& s) {
    return static_cast<float>(Xorshift(s) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Needs a live owner: the reference is used unchecked, so callers test OwnerGone first.
Transform& TransformOf(TweenData& d) {
    return d.owner.Get()->transform;
}

void Store(float* dst, Vec3 v) {
    dst[0] = v.x;
    dst[1] = v.y;
    dst[2] = v.z;
}
void Store(float* dst, Color c) {
    dst[0] = c.r;
    dst[1] = c.g;
    dst[2] = c.b;
    dst[3] = c.a;
}
Vec3 AsVec3(const float* v) {
    return {v[0], v[1], v[2]};
}

// The value of the target right now, in the tween's own form.
void ReadCurrent(TweenData& d, float* out) {
    switch (d.kind) {
    case Kind::Position:
        Store(out, TransformOf(d).Position());
        break;
    case Kind::LocalPosition:
        Store(out, TransformOf(d).localPosition);
        break;
    case Kind::PositionAxis: {
        Vec3 p = TransformOf(d).Position();
        out[0] = d.axis == 0 ? p.x : d.axis == 1 ? p.y : p.z;
        break;
    }
    case Kind::LocalPositionAxis: {
        Vec3 p = TransformOf(d).localPosition;
        out[0] = d.axis == 0 ? p.x : d.axis == 1 ? p.y : p.z;
        break;
    }
    case Kind::Rotation:
        Store(out, TransformOf(d).EulerAngles());
        break;
    case Kind::LocalRotation:
        Store(out, TransformOf(d).localEulerAngles);
        break;
    case Kind::Scale:
        Store(out, TransformOf(d).localScale);
        break;
    case Kind::Tint:
        Store(out, d.tint->Tint());
        break;
    case Kind::TintAlpha:
        out[0] = d.tint->Tint().a;
        break;
    case Kind::ColorFn:
        Store(out, d.getColor());
        break;
    case Kind::AlphaFn:
        out[0] = d.getColor().a;
        break;
    case Kind::Progress:
        out[0] = d.progress ? d.progress->Progress() : 0;
        break;
    // These leave `out` unset. Begin handles them before it would call this.
    case Kind::Shake:
    case Kind::Float:
    case Kind::Path:
        break;
    }
}

void BuildShake(TweenData& d) {
    Manager& m = M();
    uint32_t seed = (m.shakeSeed += 0x6D2B79F5u);
    // Xorshift cannot leave 0.
    if (seed == 0) seed = 1;
    int n = std::max(1, static_cast<int>(std::lround(static_cast<float>(d.vibrato) * d.duration)));
    d.shakePoints.clear();
    float angle = Random01(seed) * 360.0f;
    for (int k = 0; k < n - 1; ++k) {
        float fade = d.fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(n) : 1.0f;
        Vec2 dir = Rotation::RotateZ({1, 0}, angle);
        d.shakePoints.push_back(Vec3(dir * (d.strength * fade), 0));
        // Turns about half a circle, so each kick goes roughly against the last one. A randomness
        // of 90 gives a turn between 90 and 270 degrees.
        angle += 180.0f + (Random01(seed) * 2 - 1) * d.randomness;
    }
    d.shakePoints.push_back({}); // ends where it began
}

// Runs once per tween, after the delay or when Kill completes one that has not started. Reading
// the start value this late means that changes made to the target during the delay are taken into
// account.
void Begin(TweenData& d) {
    d.started = true;
    switch (d.kind) {
    case Kind::Shake:
        d.origin = TransformOf(d).localPosition;
        BuildShake(d);
        break;
    case Kind::Path: {
        PathStore& store = *d.paths;
        store.points.clear();
        store.points.push_back(TransformOf(d).Position());
        store.points.insert(store.points.end(), store.waypoints.begin(), store.waypoints.end());
        // Build keeps its table when this store last measured the same points at the same
        // resolution.
        store.path.Build(store.points, d.pathOptions.resolution);
        break;
    }
    // Its start value came from the factory.
    case Kind::Float:
        break;
    default: {
        float current[4];
        ReadCurrent(d, current);
        for (int i = 0; i < d.width; ++i) {
            d.from[i] = current[i];
            // An offset of 2 on a start of 3 makes the end 5.
            if (d.relative) d.to[i] = current[i] + d.to[i];
        }
        // The end becomes the start plus the turn DeltaAngle gives, so Apply can blend plain
        // numbers: a turn of 20 from 350 is stored as 370. This comes after the relative sum, so
        // an offset goes through DeltaAngle as well.
        if (d.kind == Kind::Rotation || d.kind == Kind::LocalRotation) {
            for (int i = 0; i < 3; ++i)
                d.to[i] = d.from[i] + Rotation::DeltaAngle(d.from[i], d.to[i]);
        }
        break;
    }
    }
}

// A custom curve wins over the ease, in whichever order they were set.
float Shape(const TweenData& d, float t) {
    return d.curve ? d.curve(t) : Evaluate(d.ease, t);
}

// The fraction is not clamped for plain blends, so a curve that overshoots carries the value past
// its end: from 2 to 4 at 1.1 gives 4.2. Shake and Path clamp it, since they look up points by it.
void Apply(TweenData& d, float p) {
    float v[4];
    for (int i = 0; i < d.width; ++i)
        v[i] = d.from[i] + (d.to[i] - d.from[i]) * p;
    switch (d.kind) {
    case Kind::Position:
        TransformOf(d).SetPosition(AsVec3(v));
        break;
    case Kind::LocalPosition:
        TransformOf(d).localPosition = AsVec3(v);
        break;
    case Kind::PositionAxis: {
        Transform& t = TransformOf(d);
        // Read afresh at each step, so the other two axes stay free for game code or other tweens
        // to move.
        Vec3 pos = t.Position();
        (d.axis == 0 ? pos.x : d.axis == 1 ? pos.y : pos.z) = v[0];
        t.SetPosition(pos);
        break;
    }
    case Kind::LocalPositionAxis: {
        Vec3& pos = TransformOf(d).localPosition;
        (d.axis == 0 ? pos.x : d.axis == 1 ? pos.y : pos.z) = v[0];
        break;
    }
    case Kind::Rotation:
        TransformOf(d).SetEulerAngles(AsVec3(v));
        break;
    case Kind::LocalRotation:
        TransformOf(d).localEulerAngles = AsVec3(v);
        break;
    case Kind::Scale:
        TransformOf(d).localScale = AsVec3(v);
        break;
    case Kind::Tint:
        d.tint->SetTint({v[0], v[1], v[2], v[3]});
        break;
    case Kind::TintAlpha:
        // Only the alpha is replaced; the rest of the colour is whatever the target has now, so a
        // colour change made meanwhile is kept.
        d.tint->SetTint(d.tint->Tint().WithAlpha(v[0]));
        break;
    case Kind::ColorFn:
        d.setColor({v[0], v[1], v[2], v[3]});
        break;
    case Kind::AlphaFn:
        d.setColor(d.getColor().WithAlpha(v[0]));
        break;
    case Kind::Progress:
        if (d.progress) d.progress->SetProgress(v[0]);
        break;
    case Kind::Float:
        d.setFloat(v[0]);
        break;
    case Kind::Shake: {
        float pc = std::clamp(p, 0.0f, 1.0f);
        // Each point ends an equal span of the shake. With 5 points, 0.5 gives 2.5: halfway from
        // point 1 to point 2.
        float pos = pc * static_cast<float>(d.shakePoints.size());
        // At 1 the position equals the number of points. Holding k at the last one makes the blend
        // end exactly on it, which is the origin.
        size_t k = std::min(d.shakePoints.size() - 1, static_cast<size_t>(pos));
        // The first span starts from rest, so the shake begins without a jump.
        Vec3 a = k == 0 ? Vec3{} : d.shakePoints[k - 1];
        Vec3 b = d.shakePoints[k];
        TransformOf(d).localPosition = d.origin + Vec3::Lerp(a, b, pos - static_cast<float>(k));
        break;
    }
    case Kind::Path: {
        float pc = std::clamp(p, 0.0f, 1.0f);
        Transform& t = TransformOf(d);
        const CatmullRomPath& path = d.paths->path;
        t.SetPosition(path.Evaluate(pc));
        if (d.pathOptions.orientToPath) {
            // Kept above zero, so that the two samples below differ.
            float la = std::max(1e-5f, d.pathOptions.lookAhead);
            // Near the end there is nothing ahead to look at, so the direction comes from the
            // stretch just behind. With a lookAhead of 0.01, a position of 0.995 is compared with
            // 0.985.
            Vec3 ahead = pc + la <= 1 ? path.Evaluate(pc + la) - path.Evaluate(pc)
                                      : path.Evaluate(pc) - path.Evaluate(pc - la);
            // A step this short has no usable direction, and the object keeps the angle it had.
            if (ahead.XY().SqrLength() > 1e-12f) {
                // Takes off the direction of alongAxis, so that this axis of the object, and not
                // always its x axis, points along the path.
                float angle = Rotation::DirectionDegrees(ahead.XY()) -
                              Rotation::DirectionDegrees(d.pathOptions.alongAxis);
                Vec3 e = t.EulerAngles();
                t.SetEulerAngles({0, e.y, angle});
            }
        }
        break;
    }
    }
}

// Progress fraction (after easing) at `t` seconds past the delay; `done` when past the end.
float ProgressAt(const TweenData& d, double t, bool& done) {
    int loops = d.loops == 0 ? 1 : d.loops;
    // With no duration the tween is done at once, even if it loops for ever, and the divisions by
    // the duration below are never reached.
    if (d.duration <= 0) {
        done = true;
        // A yoyo with an even number of loops finishes on a backward pass, so it ends at its start
        // value.
        bool back = d.loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0;
        return back ? Shape(d, 0) : Shape(d, 1);
    }
    // An infinite total is never reached, so an endless tween is never done here.
    double total = loops < 0 ? INFINITY : static_cast<double>(d.duration) * loops;
    if (t >= total) {
        done = true;
        bool back = d.loopType == LoopType::Yoyo && loops % 2 == 0;
        return back ? Shape(d, 0) : Shape(d, 1);
    }
    done = false;
    // With a duration of 2, 3.5 seconds is loop 1 at 0.75; for a yoyo that loop runs backward,
    // giving 0.25 before easing.
    double loop = std::floor(t / d.duration);
    // The whole loops are taken off in double before narrowing, so a tween that has run for long
    // still moves smoothly.
    float local = static_cast<float>((t - loop * d.duration) / d.duration);
    bool backward = d.loopType == LoopType::Yoyo && (static_cast<long>(loop) % 2 == 1);
    return Shape(d, backward ? 1 - local : local);
}

// A failing callback is logged and the other tweens go on, as a failing delayed call would. The
// owner is named only then: callbacks run for every finished tween, and most names are too long
// to copy without allocating.
void Call(const std::function<void()>& fn, bool hasOwner, Ref<Object> owner) {
    try {
        fn();
    } catch (const std::exception& e) {
        Object* o = owner.Get();
        std::string who = !hasOwner ? std::string("the engine")
                          : o       ? "\"" + o->Name() + "\""
                                    : std::string("an object since destroyed");
        Log::Error("tween callback of " + who + " failed: " + e.what());
    }
}

// Moves the function out before the call: it runs only once, and a callback that kills its own
// tween does not destroy the function being run. The tween may have ended on return, so callers
// look it up again.
void RunCallback(TweenData& d, std::function<void()>& slotFn) {
    if (!slotFn) return;
    std::function<void()> fn = std::move(slotFn);
    slotFn = nullptr;
    Call(fn, d.hasOwner, d.owner);
}

// Finishes a tween at its end value; the caller has checked it is alive.
void Finish(uint32_t slot, uint32_t generation, float endProgress) {
    TweenData* d = Lookup(slot, generation);
    if (!d) return;
    Apply(*d, endProgress);
    // Taken out first because Release clears them. The slot is released before the call, so the
    // callback finds this tween already ended and can start another on the same object.
    std::function<void()> done = std::move(d->onComplete);
    const bool hasOwner = d->hasOwner;
    const Ref<Object> owner = d->owner;
    Release(slot);
    if (done) Call(done, hasOwner, owner);
}

// Ownerless tweens have nothing to die with; the rest die with a destroyed owner.
bool OwnerGone(const TweenData& d) {
    if (!d.hasOwner) return false;
    Object* o = d.owner.Get();
    // An object can be marked destroyed while the reference still reaches it, so both cases count
    // as gone.
    return !o || o->IsDestroyed();
}

// Moves one tween on by dt. The owner is tested before anything touches the target, and time spent
// in the delay counts as elapsed.
void Step(uint32_t slot, float dt) {
    TweenData* d = &*M().slots[slot];
    uint32_t gen = d->generation;
    if (OwnerGone(*d)) {
        Release(slot);
        return;
    }
    d->elapsed += dt;
    if (d->elapsed < d->delay) return;
    if (!d->started) {
        Begin(*d);
        RunCallback(*d, d->onStart);
        // onStart may have killed this tween or destroyed its owner; the generation noted above
        // tells whether it is still the same one.
        d = Lookup(slot, gen);
        if (!d || OwnerGone(*d)) {
            if (d) Release(slot);
            return;
        }
    }
    bool done = false;
    // Time left over from the delay is not lost: a delay of 0.5 passed at 0.52 starts the tween
    // 0.02 seconds in.
    float p = ProgressAt(*d, d->elapsed - d->delay, done);
    if (done)
        Finish(slot, gen, p);
    else
        Apply(*d, p);
}

// Takes a free slot, or adds one when none is left, and puts it at the end of the update order.
// `out` gives the factory the data to fill in; the target's value is not read until Begin, so the
// caller can still set options on the handle.
TweenHandle Make(Kind kind, Object* owner, float duration, TweenData*& out) {
    EnsureInstalled();
    Manager& m = M();
    uint32_t slot;
    if (!m.freeSlots.empty()) {
        slot = m.freeSlots.back();
        m.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(m.slots.size());
        m.slots.push_back(std::make_unique<TweenData>());
        // Keeps room for every slot, so that collecting an object's tweens in KillAll does not
        // allocate.
        m.killing.reserve(m.slots.capacity());
    }
    TweenData& d = *m.slots[slot];
    uint32_t gen = d.generation;
    // Reset every option but keep the buffers' capacity, so warm slots allocate nothing.
    d.alive = true;
    d.started = false;
    // Marks tweens made by callbacks in the middle of a pass.
    d.birthPass = m.updating ? m.pass : 0;
    d.kind = kind;
    d.axis = 0;
    d.owner = owner;
    d.hasOwner = owner != nullptr;
    d.width = 1;
    d.relative = false;
    // A negative duration counts as 0, which finishes on the first step past the delay.
    d.duration = std::max(0.0f, duration);
    d.delay = 0;
    d.ease = Ease::Default;
    d.loops = 1;
    d.loopType = LoopType::Restart;
    d.realTime = false;
    d.elapsed = 0;
    d.pathOptions = {};
    for (int i = 0; i < 4; ++i)
        d.from[i] = d.to[i] = 0;
    m.order.push_back(slot);
    // The link ends the owner's tweens when it is disabled or destroyed; one per object is enough.
    if (owner && !owner->GetComponent<TweenLink>()) owner->AddComponent<TweenLink>();
    out = &d;
    return TweenAccess::Handle(slot, gen);
}

TweenHandle MakeTransform(Kind kind, Transform& t, Vec3 to, int width, float duration) {
    TweenData* d;
    TweenHandle h = Make(kind, &t.GetObject(), duration, d);
    d->width = width;
    Store(d->to, to);
    return h;
}

} // namespace

// ---- handle ----

bool TweenHandle::IsActive() const {
    return Lookup(slot_, generation_) != nullptr;
}

// False during the delay, and also once the tween has ended.
bool TweenHandle::IsStarted() const {
    TweenData* d = Lookup(slot_, generation_);
    return d && d->started;
}

// Without `complete` the target stays as it is and no callback runs. With it, the tween takes its
// end value and runs onComplete, unless its owner is gone, when it is just released.
void TweenHandle::Kill(bool complete) {
    TweenData* d = Lookup(slot_, generation_);
    if (!d) return;
    if (!complete || OwnerGone(*d)) {
        Release(slot_);
        return;
    }
    // Copied because a callback may change or destroy the handle this was called on.
    uint32_t slot = slot_, gen = generation_;
    // A tween still in its delay has no start value, relative end or path yet, so it must begin
    // before it can jump to its end.
    if (!d->started) {
        Begin(*d);
        RunCallback(*d, d->onStart);
        d = Lookup(slot, gen);
        if (!d) return;
    }
    // The end of the last loop; a tween that loops forever stops at the end of a forward pass.
    bool back = d->loopType == LoopType::Yoyo && d->loops > 0 && d->loops % 2 == 0;
    Finish(slot, gen, Shape(*d, back ? 0.0f : 1.0f));
}

// Like the setters below, this does nothing once the tween has ended, and still returns the handle
// for chaining.
TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenData* d = Lookup(slot_, generation_)) d->ease = ease;
    return *this;
}

// The function gets the fraction within one loop, 0 to 1. An empty one brings the ease back.
TweenHandle& TweenHandle::SetCurve(std::function<float(float)> curve) {
    if (TweenData* d = Lookup(slot_, generation_)) d->curve = std::move(curve);
    return *this;
}

// Read at every step, so changing it on a running tween shifts its progress.
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (TweenData* d = Lookup(slot_, generation_)) d->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (TweenData* d = Lookup(slot_, generation_)) {
        // Any negative number means for ever, and 0 counts as one loop.
        d->loops = loops < 0 ? -1 : std::max(1, loops);
        d->loopType = type;
    }
    return *this;
}

// Takes effect only if set before the tween starts, as Begin works out the end. Shake, Float and
// Path tweens ignore it.
TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (TweenData* d = Lookup(slot_, generation_)) d->relative = relative;
    return *this;
}

// Chooses which of the two frame times UpdateAll passes to Step; it can be changed while the tween
// runs.
TweenHandle& TweenHandle::SetRealTime(bool realTime) {
    if (TweenData* d = Lookup(slot_, generation_)) d->realTime = realTime;
    return *this;
}

// Set after the tween has started, the function is not called.
TweenHandle& TweenHandle::OnStart(std::function<void()> fn) {
    if (TweenData* d = Lookup(slot_, generation_)) d->onStart = std::move(fn);
    return *this;
}

// Runs after the end value is applied, and not when the tween is killed without completing or
// loses its owner. A second call replaces the first function.
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (TweenData* d = Lookup(slot_, generation_)) d->onComplete = std::move(fn);
    return *this;
}

// ---- factories ----

TweenHandle Tween::Move(Transform& t, Vec3 to, float d) {
    return MakeTransform(Kind::Position, t, to, 3, d);
}
TweenHandle Tween::MoveLocal(Transform& t, Vec3 to, float d) {
    return MakeTransform(Kind::LocalPosition, t, to, 3, d);
}

TweenHandle Tween::MoveAxis(Transform& t, int axis, float to, float duration) {
    TweenData* d;
    TweenHandle h = Make(Kind::PositionAxis, &t.GetObject(), duration, d);
    // 0, 1 and 2 stand for x, y and z; other numbers go to the nearest of them.
    d->axis = std::clamp(axis, 0, 2);
    d->to[0] = to;
    return h;
}

TweenHandle Tween::MoveLocalAxis(Transform& t, int axis, float to, float duration) {
    TweenData* d;
    TweenHandle h = Make(Kind::LocalPositionAxis, &t.GetObject(), duration, d);
    d->axis = std::clamp(axis, 0, 2);
    d->to[0] = to;
    return h;
}

TweenHandle Tween::Rotate(Transform& t, Vec3 to, float d) {
    return MakeTransform(Kind::Rotation, t, to, 3, d);
}
TweenHandle Tween::RotateLocal(Transform& t, Vec3 to, float d) {
    return MakeTransform(Kind::LocalRotation, t, to, 3, d);
}
TweenHandle Tween::Scale(Transform& t, float to, float d) {
    return MakeTransform(Kind::Scale, t, {to, to, to}, 3, d);
}
TweenHandle Tween::Scale(Transform& t, Vec3 to, float d) {
    return MakeTransform(Kind::Scale, t, to, 3, d);
}

TweenHandle Tween::ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                                 bool fadeOut) {
    TweenData* d;
    TweenHandle h = Make(Kind::Shake, &t.GetObject(), duration, d);
    // Linear passes the points at an even pace unless the caller sets another ease.
    d->ease = Ease::Linear;
    d->strength = strength;
    d->vibrato = std::max(1, vibrato);
    // 180 already allows a turn in any direction.
    d->randomness = std::clamp(randomness, 0.0f, 180.0f);
    d->fadeOut = fadeOut;
    return h;
}

// The tween lives by the owner, not the target, so the target must last as long as the owner does.
TweenHandle Tween::ColorTo(Tintable& target, Object& owner, Color to, float duration) {
    TweenData* d;
    TweenHandle h = Make(Kind::Tint, &owner, duration, d);
    d->tint = &target;
    d->width = 4;
    Store(d->to, to);
    return h;
}

TweenHandle Tween::AlphaTo(Tintable& target, Object& owner, float to, float duration) {
    TweenData* d;
    TweenHandle h = Make(Kind::TintAlpha, &owner, duration, d);
    d->tint = &target;
    d->to[0] = to;
    return h;
}

// The owner may be null; the tween then runs until it ends, is killed or is cleared, and what the
// functions captured must last that long.
TweenHandle Tween::ColorTo(std::function<Color()> get, std::function<void(Color)> set, Object* owner,
                           Color to, float duration) {
    TweenData* d;
    TweenHandle h = Make(Kind::ColorFn, owner, duration, d);
    d->getColor = std::move(get);
    d->setColor = std::move(set);
    d->width = 4;
    Store(d->to, to);
    return h;
}

// `get` is called at the start and again at every step, to keep the colour under the new alpha.
TweenHandle Tween::AlphaTo(std::function<Color()> get, std::function<void(Color)> set, Object* owner,
                           float to, float duration) {
    TweenData* d;
    TweenHandle h = Make(Kind::AlphaFn, owner, duration, d);
    d->getColor = std::move(get);
    d->setColor = std::move(set);
    d->to[0] = to;
    return h;
}

TweenHandle Tween::ProgressTo(Progressive& target, Object& owner, float to, float duration) {
    TweenData* d;
    TweenHandle h = Make(Kind::Progress, &owner, duration, d);
    d->progress = &target;
    d->to[0] = to;
    return h;
}

// The start is given, so nothing is read from the target. `set` is first called once the delay has
// passed.
TweenHandle Tween::To(std::function<void(float)> set, float from, float to, float duration, Object* owner) {
    TweenData* d;
    TweenHandle h = Make(Kind::Float, owner, duration, d);
    d->setFloat = std::move(set);
    d->from[0] = from;
    d->to[0] = to;
    return h;
}

TweenHandle Tween::Path(Transform& t, const std::vector<Vec3>& waypoints, float duration,
                        const PathOptions& options) {
    TweenData* d;
    TweenHandle h = Make(Kind::Path, &t.GetObject(), duration, d);
    Manager& m = M();
    // All stores are lent out, so one more is made. Reserving for every store means that giving
    // them back in Release never allocates.
    if (m.freePaths.empty()) {
        m.pathStores.push_back(std::make_unique<PathStore>());
        m.freePaths.reserve(m.pathStores.size());
        m.freePaths.push_back(m.pathStores.back().get());
    }
    d->paths = m.freePaths.back();
    m.freePaths.pop_back();
    // Copied, so the caller's list need not outlive the call. With no waypoints the curve is the
    // start position alone, and the object stays there.
    d->paths->waypoints.assign(waypoints.begin(), waypoints.end());
    d->pathOptions = options;
    return h;
}

// ---- manager ----

void Tween::Prepare(Object& owner) {
    // Adding the link ahead of time spares the object's first tween from adding a component during
    // play.
    if (!owner.GetComponent<TweenLink>()) owner.AddComponent<TweenLink>();
}

int Tween::KillAll(Object& owner, bool complete) {
    Manager& m = M();
    int n = 0;
    // Collect first: completing runs callbacks that may start or kill tweens. The collected slots
    // share one buffer that keeps its capacity (objects go back to their pools all the time); a
    // call from a callback stacks its slots above ours and takes them off before it returns.
    const size_t base = m.killing.size();
    for (uint32_t s : m.order) {
        TweenData& d = *m.slots[s];
        if (d.alive && d.hasOwner && d.owner.Get() == &owner) m.killing.push_back(s);
    }
    const size_t end = m.killing.size();
    // Goes by index, as a nested call may grow the buffer. With 3 slots collected here from 0, a
    // call from a callback uses 3 onwards and cuts back to 3.
    for (size_t i = base; i < end; ++i) {
        uint32_t s = m.killing[i];
        TweenData& d = *m.slots[s];
        // A callback of an earlier tween in the list may have ended this one already; it is not
        // counted.
        if (!d.alive) continue;
        TweenAccess::Handle(s, d.generation).Kill(complete);
        ++n;
    }
    m.killing.resize(base);
    return n;
}

int Tween::ActiveCount() {
    int n = 0;
    // The order can still hold tweens released since the last sweep, so each is tested.
    for (uint32_t s : M().order)
        n += M().slots[s]->alive ? 1 : 0;
    return n;
}

void Tween::UpdateAll() {
    Manager& m = M();
    m.updating = true;
    ++m.pass;
    // Tweens killed between passes leave the order before their slots become free. A slot reused
    // while still listed would appear twice and be stepped twice a frame.
    if (!m.pendingFree.empty()) {
        m.order.erase(
            std::remove_if(m.order.begin(), m.order.end(), [&](uint32_t s) { return !m.slots[s]->alive; }),
            m.order.end());
        m.freeSlots.insert(m.freeSlots.end(), m.pendingFree.begin(), m.pendingFree.end());
        m.pendingFree.clear();
    }
    float gameDt = Time::Delta();
    float realDt = Time::RealDelta();
    // Tweens made during this pass (by callbacks) first move next frame.
    size_t count = m.order.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t slot = m.order[i];
        TweenData& d = *m.slots[slot];
        // Skips tweens that a callback earlier in this pass has ended.
        if (!d.alive || d.birthPass == m.pass) continue;
        Step(slot, d.realTime ? realDt : gameDt);
    }
    m.updating = false;
    // The same sweep for tweens that ended during the pass, so their slots can be used again
    // before the next one.
    m.order.erase(
        std::remove_if(m.order.begin(), m.order.end(), [&](uint32_t s) { return !m.slots[s]->alive; }),
        m.order.end());
    m.freeSlots.insert(m.freeSlots.end(), m.pendingFree.begin(), m.pendingFree.end());
    m.pendingFree.clear();
}

// Drops every tween where it stands, without end values or callbacks. Handles still held find
// nothing, as Release raised the generations.
void Tween::Clear() {
    Manager& m = M();
    for (uint32_t s : m.order) {
        // A tween already released is in pendingFree; releasing it again would list its slot as
        // free twice.
        if (m.slots[s]->alive) Release(s);
    }
    m.order.clear();
    m.freeSlots.insert(m.freeSlots.end(), m.pendingFree.begin(), m.pendingFree.end());
    m.pendingFree.clear();
}

} // namespace engine
