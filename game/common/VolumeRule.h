#pragma once
// How the two volume settings (0 to 1) become the mixer's decibel levels.
#include <string_view>

class VolumeRule {
public:
    static constexpr std::string_view BGMParameter = "BGM_Volume";
    static constexpr std::string_view SFXParameter = "SFX_Volume";

    // (v - 1) x 40 dB, except that 0 (a level of exactly -40 dB, still audible) is silence, -80.
    static float ToDecibels(float value);
    static void SetBGM(float value_BGM);
    static void SetSFX(float value_SFX);
    // Both levels from the current settings record.
    static void ApplySettings();
};
