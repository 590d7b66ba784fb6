#include "game/common/UISound.h"

#include "engine/audio/Audio.h"
#include "game/data/DataManager.h"

void UISound::OnPress(bool pressed, const engine::Touch&) {
    if (workType != WorkType::Press) return;
    // The toolkit says which edge this is, so the sound follows the touch-down itself rather than
    // every other notice (a notice lost to a disabled widget would otherwise shift it to touch-up).
    isPress = pressed;
    if (pressed) Play();
}

void UISound::OnClick(const engine::Touch&) {
    if (workType == WorkType::Click) Play();
}

void UISound::Play() {
    float sfx = DataManager::settingData.value_SFX;
    if (sfx > 0) engine::OneShotPlayer::Play(audioClip, volume * sfx);
}
