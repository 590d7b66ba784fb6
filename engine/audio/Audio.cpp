/*
 * Keeps one back end and a list of the living audio sources for the whole program, in a state
 * built on first use. Sources join the list when made and leave it when destroyed, and every
 * change of back end goes through Install, which cuts them loose from their old voices. A mixer
 * change walks the same list to push new gains, while a one-shot gets its gain once, when it is
 * played.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct State {
    std::unique_ptr<AudioBackend> backend;
    std::vector<AudioSource*> sources;
    float oneShotVolume = 1.0f;
};

State& S() {
    static State s;
    return s;
}

} // namespace

void Audio::Install(std::unique_ptr<AudioBackend> backend) {
    State& s = S();
    // Voices belong to the old back end; sources start over silent.
    for (AudioSource* src : s.sources)
        src->voice_ = -1;
    // The assignment destroys the old back end, so a device it held closes here, after the sources
    // have dropped their voice ids.
    s.backend = std::move(backend);
}

AudioBackend& Audio::Backend() {
    State& s = S();
    // Only the window mode opens a device (Presentation::Open); everything else stays silent.
    if (!s.backend) Install(std::make_unique<NullAudioBackend>());
    return *s.backend;
}

bool Audio::OpenDevice() {
    std::string why;
    std::unique_ptr<SdlAudioBackend> sdl = SdlAudioBackend::Open(why);
    if (!sdl) {
        Log::Info("no sound device (" + why + "); sound is off");
        Install(std::make_unique<NullAudioBackend>());
        return false;
    }
    Install(std::move(sdl));
    return true;
}

NullAudioBackend* Audio::Null() {
    return dynamic_cast<NullAudioBackend*>(&Backend());
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    Install(backend ? std::move(backend) : std::make_unique<NullAudioBackend>());
}

void Audio::Shutdown() {
    Install(std::make_unique<NullAudioBackend>());
}

void Audio::RefreshGains() {
    for (AudioSource* src : S().sources)
        src->ApplyGain();
}

void Audio::Register(AudioSource* source) {
    S().sources.push_back(source);
}

void Audio::Unregister(AudioSource* source) {
    std::erase(S().sources, source);
}

void OneShotPlayer::Play(const AudioClip* clip, float volume) {
    if (!clip) return;
    // With volume 0.5, player volume 0.5 and the effects group at -20 dB (gain 0.1) this gives
    // 0.025.
    float gain = std::max(0.0f, volume) * S().oneShotVolume * AudioMixer::Gain(MixerGroup::Effects);
    Audio::Backend().PlayOneShot(clip, gain);
}

void OneShotPlayer::SetVolume(float volume) {
    S().oneShotVolume = std::max(0.0f, volume);
}

float OneShotPlayer::Volume() {
    return S().oneShotVolume;
}

} // namespace engine
