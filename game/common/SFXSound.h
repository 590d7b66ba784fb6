#pragma once
// An effect's sound: plays each time its object is enabled (so pooled effects sound every time
// they are taken), at the effects volume times its own.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

class SFXSound : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource; // may be empty
    float volume = 1.0f;

    void OnEnable() override;
};
