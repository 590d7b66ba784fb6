/*
 * Reads the effects volume afresh at each enable, so a changed setting applies from the next play.
 */
#include "game/common/SFXSound.h"

#include "engine/audio/AudioSource.h"
#include "game/data/DataManager.h"

void SFXSound::OnEnable() {
    engine::AudioSource* source = audioSource.Get();
    float sfx = DataManager::settingData.value_SFX;
    // Written negated so a NaN volume also stays silent.
    if (!source || !(sfx > 0)) return;
    source->SetVolume(sfx * volume);
    source->Play();
}
