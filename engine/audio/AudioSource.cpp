/*
 * Ties a component to at most one back-end voice, whose id stays in voice_ from Play until Stop or
 * a change of back end. Volume and group changes go to that voice at once; a source without one
 * uses them at its next Play.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"

namespace engine {

AudioSource::AudioSource() {
    Audio::Register(this);
}

AudioSource::~AudioSource() {
    Stop();
    Audio::Unregister(this);
}

void AudioSource::SetClip(const AudioClip* clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = clip;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyGain();
}

void AudioSource::SetGroup(MixerGroup group) {
    group_ = group;
    ApplyGain();
}

float AudioSource::Gain() const {
    return volume_ * AudioMixer::Gain(group_);
}

void AudioSource::ApplyGain() {
    if (voice_ >= 0) Audio::Backend().SetGain(voice_, Gain());
}

void AudioSource::Play() {
    if (!clip_ || !IsActiveAndEnabled()) return;
    Stop();
    voice_ = Audio::Backend().Play(clip_, Gain(), loop);
}

void AudioSource::Stop() {
    if (voice_ < 0) return;
    Audio::Backend().Stop(voice_);
    voice_ = -1;
}

bool AudioSource::IsPlaying() const {
    // A clip that plays to its end leaves voice_ set, so the back end has to be asked.
    return voice_ >= 0 && Audio::Backend().IsPlaying(voice_);
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace engine
