#pragma once
// A widget's sound, at touch-down (Press) or on a completed tap (Click).
#include "engine/core/Component.h"
#include "engine/ui/TouchReceiver.h"

namespace engine {
class AudioClip;
}

class UISound : public engine::Component, public engine::TouchReceiver {
public:
    enum class WorkType : int32_t { Press = 0, Click = 1 };

    const engine::AudioClip* audioClip = nullptr;
    float volume = 1.0f;
    // Whether the widget is held down (set at touch-down, cleared at touch-up).
    bool isPress = false;
    WorkType workType = WorkType::Press;

    void OnPress(bool pressed, const engine::Touch& touch) override;
    void OnClick(const engine::Touch& touch) override;

    // Through the toolkit's interface sound player, at volume x the effects volume; nothing when
    // the effects volume is 0.
    void Play();
};
