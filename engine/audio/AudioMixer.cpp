/*
 * Holds a decibel level for each mixer group and turns it into the linear gain that sources and
 * one-shots multiply in. Each write to a level is followed by Audio::RefreshGains, so voices
 * already playing follow it.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Index 0 is music and 1 is effects; IndexOf and Decibels must agree on this.
float levels[2] = {0, 0};

int IndexOf(std::string_view parameter) {
    if (parameter == "BGM_Volume") return 0;
    if (parameter == "SFX_Volume") return 1;
    return -1;
}

} // namespace

std::string_view AudioMixer::ParameterOf(MixerGroup group) {
    return group == MixerGroup::Music ? "BGM_Volume" : "SFX_Volume";
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    int i = IndexOf(parameter);
    if (i < 0) {
        Log::Warning("audio mixer has no parameter \"" + std::string(parameter) + "\"");
        return false;
    }
    // std::clamp would let NaN through, since comparisons with it are false, and it would end up
    // in the group's gain.
    if (std::isnan(decibels)) decibels = kSilentDecibels;
    levels[i] = std::clamp(decibels, kSilentDecibels, kMaxDecibels);
    Audio::RefreshGains();
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) {
    int i = IndexOf(parameter);
    if (i < 0) return false;
    decibels = levels[i];
    return true;
}

float AudioMixer::Decibels(MixerGroup group) {
    return levels[group == MixerGroup::Music ? 0 : 1];
}

float AudioMixer::DecibelsToGain(float decibels) {
    if (decibels <= kSilentDecibels) return 0;
    // 20 dB gives 10 and -20 dB gives 0.1. At -80 dB the formula would still give 0.0001, hence
    // the exact zero above.
    return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::Gain(MixerGroup group) {
    return DecibelsToGain(Decibels(group));
}

void AudioMixer::Reset() {
    levels[0] = levels[1] = 0;
    Audio::RefreshGains();
}

} // namespace engine
