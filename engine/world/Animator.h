#pragma once
// Named animation parameters (bools, integers, floats, triggers) as the game sets them. There
// are no painted animations yet: every call is recorded so tests can read it, and the figures
// show the state by a small pose change (a bob while running, a lean on a hit, lying down when
// dead), applied when drawing, so it never disturbs the object's own transform.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class Animator : public Component {
public:
    Animator();

    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // Back to a new animator's state (no parameter set, no motion, no history), keeping the room
    // of its lists: for a figure used again.
    void Reset();

    // Parameters never set read false / 0.
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    // A trigger stays set while its placeholder motion plays (kTriggerSeconds), then clears.
    bool IsTriggerSet(std::string_view name) const;

    struct Call {
        enum class Kind { Bool, Integer, Float, Trigger, ResetTrigger };
        Kind kind;
        std::string name;
        float value = 0; // bools as 0 / 1
        long frame = 0;
    };
    // The recent calls, oldest first. The history's room is made with the animator and it never
    // grows past it: once full, the older half goes, so a long fight takes nothing from the heap.
    static constexpr size_t kHistoryRoom = 256;
    const std::vector<Call>& History() const { return history_; }
    void ClearHistory() { history_.clear(); }
    // How often a trigger was set since the history was cleared.
    int TriggerCount(std::string_view name) const;

    // Offset in world units and turn in degrees (counter-clockwise), about the object's origin.
    struct Pose {
        Vec2 offset;
        float degrees = 0;
    };
    Pose CurrentPose() const;

    void Update() override;

    static constexpr float kTriggerSeconds = 0.3f;

private:
    struct Value {
        float number = 0;
        bool trigger = false;
    };
    void Record(Call::Kind kind, std::string_view name, float value);
    const Value* Find(std::string_view name) const;
    Value& At(std::string_view name);

    // A figure sets a handful of parameters: a short list, its room made with the figure, so
    // setting one in the middle of a fight allocates nothing.
    std::vector<std::pair<std::string, Value>> values_;
    std::string playing_;    // the trigger whose motion shows
    float playingTime_ = -1; // seconds into it, < 0 when none
    float clock_ = 0;        // for looping motions
    std::vector<Call> history_;
};

} // namespace engine
