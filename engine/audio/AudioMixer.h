#pragma once
// The two mixer groups and their exposed volume parameters, in decibels: "BGM_Volume" (music)
// and "SFX_Volume" (effects). 0 dB is full volume; -80 dB and below is silence.
#include <string_view>

namespace engine {

enum class MixerGroup { Music, Effects };

class AudioMixer {
public:
    static constexpr float kSilentDecibels = -80.0f;
    static constexpr float kMaxDecibels = 20.0f;

    // False (and a warning) for a parameter the mixer does not expose. Values are clamped to
    // -80..20 dB; every playing voice of the group follows at once.
    static bool SetFloat(std::string_view parameter, float decibels);
    static bool GetFloat(std::string_view parameter, float& decibels);

    static float Decibels(MixerGroup group);
    // Linear gain of the group's level (0 at -80 dB).
    static float Gain(MixerGroup group);
    static float DecibelsToGain(float decibels);
    static std::string_view ParameterOf(MixerGroup group);

    static void Reset(); // both groups back to 0 dB
};

} // namespace engine
