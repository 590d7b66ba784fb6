/*
 * Keeps named parameters in a short list and derives a small pose from them on request. Setters
 * write the value and log the call; a trigger also starts a timed motion, which Update advances
 * and ends. CurrentPose changes nothing: it reads the values, the running clock and the current
 * motion, so it can be asked at any moment between updates.
 */
#include "engine/world/Animator.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;
constexpr size_t kFirstValues = 8;

bool StartsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}
bool Contains(std::string_view s, std::string_view p) {
    return s.find(p) != std::string_view::npos;
}

} // namespace

Animator::Animator() {
    values_.reserve(kFirstValues);
    history_.reserve(kHistoryRoom);
}

void Animator::Record(Call::Kind kind, std::string_view name, float value) {
    // Figures live for a whole run; keep the recent calls only, within the history's room.
    if (history_.size() >= kHistoryRoom)
        history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(kHistoryRoom / 2));
    history_.push_back({kind, std::string(name), value, Time::FrameCount()});
}

const Animator::Value* Animator::Find(std::string_view name) const {
    for (const auto& [key, value] : values_)
        if (key == name) return &value;
    return nullptr;
}

// Adds the parameter when it is missing. The reference points into the vector, so use it before
// another name is added, which may move the elements.
Animator::Value& Animator::At(std::string_view name) {
    for (auto& [key, value] : values_)
        if (key == name) return value;
    return values_.emplace_back(std::string(name), Value{}).second;
}

void Animator::SetBool(std::string_view name, bool value) {
    At(name).number = value ? 1.0f : 0.0f;
    Record(Call::Kind::Bool, name, value ? 1.0f : 0.0f);
}

void Animator::SetInteger(std::string_view name, int value) {
    At(name).number = static_cast<float>(value);
    Record(Call::Kind::Integer, name, static_cast<float>(value));
}

void Animator::SetFloat(std::string_view name, float value) {
    At(name).number = value;
    Record(Call::Kind::Float, name, value);
}

void Animator::SetTrigger(std::string_view name) {
    At(name).trigger = true;
    // One motion plays at a time: a new trigger takes over from the current one and starts at
    // zero, also when it has the same name.
    playing_.assign(name);
    playingTime_ = 0;
    Record(Call::Kind::Trigger, name, 1);
}

void Animator::ResetTrigger(std::string_view name) {
    for (auto& [key, value] : values_)
        if (key == name) value.trigger = false;
    // Resetting some other trigger must not cut short the motion that is showing.
    if (playing_ == name) playingTime_ = -1;
    Record(Call::Kind::ResetTrigger, name, 0);
}

void Animator::Reset() {
    values_.clear();
    playing_.clear();
    playingTime_ = -1;
    clock_ = 0;
    history_.clear();
}

bool Animator::GetBool(std::string_view name) const {
    return GetFloat(name) != 0;
}

int Animator::GetInteger(std::string_view name) const {
    // Rounds to the nearest integer where a cast would cut: a float set to 2.7 reads as 3.
    return static_cast<int>(std::lround(GetFloat(name)));
}

float Animator::GetFloat(std::string_view name) const {
    const Value* value = Find(name);
    return value ? value->number : 0.0f;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const Value* value = Find(name);
    return value && value->trigger;
}

int Animator::TriggerCount(std::string_view name) const {
    int n = 0;
    for (const Call& c : history_)
        if (c.kind == Call::Kind::Trigger && c.name == name) ++n;
    return n;
}

void Animator::Update() {
    float dt = Time::Delta();
    clock_ += dt;
    // Negative means idle, so a motion just started at 0 already counts as playing.
    if (playingTime_ >= 0) {
        playingTime_ += dt;
        if (playingTime_ >= kTriggerSeconds) {
            playingTime_ = -1;
            for (auto& [key, value] : values_)
                if (key == playing_) value.trigger = false;
        }
    }
}

Animator::Pose Animator::CurrentPose() const {
    Pose pose;
    // Lasting states first; a trigger's motion plays on top of them.
    for (const auto& [name, v] : values_) {
        if (v.number == 0 || v.trigger) continue;
        if (StartsWith(name, "Die")) {
            // Positive turns are counter-clockwise, so for a figure facing +x a name such as
            // "DieBack" tips it onto its back with 80, and other "Die" names onto its front with
            // -80.
            pose.degrees = Contains(name, "Back") ? 80.0f : -80.0f;
            pose.offset.y = -0.1f;
            return pose; // a dead figure does nothing else
        }
    }
    for (const auto& [name, v] : values_) {
        if (v.number == 0) continue;
        // The absolute value folds each sine wave into two hops: 3 waves a second give 6 bobs of
        // up to 0.04 units, and the victory state below gives 3 of up to 0.06. The offset never
        // goes below the ground line.
        if (name == "Run")
            pose.offset.y += 0.04f * std::fabs(std::sin(clock_ * 2 * kPi * 3));
        else if (Contains(name, "Victory"))
            pose.offset.y += 0.06f * std::fabs(std::sin(clock_ * 2 * kPi * 1.5f));
    }
    if (playingTime_ >= 0) {
        // Half a sine wave, so the motion leaves and rejoins the resting pose without a jump: 0 at
        // the start, 1 at 0.15 s, 0 again at 0.3 s. A hit at its peak adds 12 degrees and moves
        // the figure back 0.06.
        float swing = std::sin(kPi * playingTime_ / kTriggerSeconds);
        if (Contains(playing_, "Hit")) {
            pose.degrees += 12 * swing; // recoil backwards
            pose.offset.x -= 0.06f * swing;
        } else if (Contains(playing_, "Victory")) {
            pose.offset.y += 0.12f * swing; // a hop
        } else {
            pose.degrees -= 14 * swing; // lunge forwards
            pose.offset.x += 0.08f * swing;
        }
    }
    return pose;
}

} // namespace engine
