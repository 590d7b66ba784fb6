#pragma once
// A component that plays one clip at a time through a mixer group. Disabling or destroying the
// object stops it.
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const AudioClip* Clip() const { return clip_; }
    // Changing the clip stops what is playing.
    void SetClip(const AudioClip* clip);
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    MixerGroup Group() const { return group_; }
    void SetGroup(MixerGroup group);
    bool loop = false;

    // Starts the clip from its beginning (stopping the previous play). Does nothing without a clip
    // or on an inactive object.
    void Play();
    void Stop();
    bool IsPlaying() const;

    void OnDisable() override;

private:
    friend class Audio;
    float Gain() const;
    void ApplyGain();

    const AudioClip* clip_ = nullptr;
    float volume_ = 1.0f;
    MixerGroup group_ = MixerGroup::Effects;
    int voice_ = -1;
};

} // namespace engine
