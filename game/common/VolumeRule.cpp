/*
 * Turns the saved volume settings into decibel levels and writes them to the audio mixer's
 * parameters.
 */
#include "game/common/VolumeRule.h"

#include "engine/audio/AudioMixer.h"
#include "game/data/DataManager.h"

float VolumeRule::ToDecibels(float value) {
    float decibels = (value - 1.0f) * 40.0f;
    // Zero gives exactly (0 - 1) x 40 = -40, so the equality test catches it; 0.5 gives -20.
    return decibels == -40.0f ? -80.0f : decibels;
}

void VolumeRule::SetBGM(float value_BGM) {
    engine::AudioMixer::SetFloat(BGMParameter, ToDecibels(value_BGM));
}

void VolumeRule::SetSFX(float value_SFX) {
    engine::AudioMixer::SetFloat(SFXParameter, ToDecibels(value_SFX));
}

void VolumeRule::ApplySettings() {
    SetBGM(DataManager::settingData.value_BGM);
    SetSFX(DataManager::settingData.value_SFX);
}
