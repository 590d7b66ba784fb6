#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace engine {

// A long headless run keeps only the recent calls.
constexpr size_t kMaxCalls = 4096;
// More voices than ever sound at once; past these the list grows and keeps its room.
constexpr size_t kVoicesRoom = 64;

void NullAudioBackend::Record(AudioCall call) {
    // The list has its whole room from the first call, so recording never moves it.
    if (calls_.capacity() < kMaxCalls) calls_.reserve(kMaxCalls);
    if (calls_.size() >= kMaxCalls) calls_.erase(calls_.begin(), calls_.begin() + kMaxCalls / 2);
    calls_.push_back(std::move(call));
}

int NullAudioBackend::Play(const AudioClip* clip, float gain, bool loop) {
    if (!clip) return -1;
    int id = nextId_++;
    if (voices_.capacity() < kVoicesRoom) voices_.reserve(kVoicesRoom);
    voices_.push_back({id, gain, true});
    Record({AudioCall::Kind::Play, clip->Name(), gain, loop, id});
    return id;
}

void NullAudioBackend::PlayOneShot(const AudioClip* clip, float gain) {
    if (!clip) return;
    Record({AudioCall::Kind::OneShot, clip->Name(), gain, false, -1});
}

void NullAudioBackend::Stop(int voice) {
    for (Voice& v : voices_) {
        if (v.id == voice && v.playing) {
            v.playing = false;
            Record({AudioCall::Kind::Stop, {}, v.gain, false, voice});
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.playing; });
}

void NullAudioBackend::SetGain(int voice, float gain) {
    for (Voice& v : voices_) {
        if (v.id == voice && v.playing) {
            v.gain = gain;
            Record({AudioCall::Kind::Gain, {}, gain, false, voice});
        }
    }
}

bool NullAudioBackend::IsPlaying(int voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) return v.playing;
    return false;
}

void NullAudioBackend::Finish(int voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

float NullAudioBackend::GainOf(int voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) return v.gain;
    return 0;
}

std::vector<AudioCall> NullAudioBackend::CallsOf(AudioCall::Kind kind) const {
    std::vector<AudioCall> out;
    for (const AudioCall& c : calls_)
        if (c.kind == kind) out.push_back(c);
    return out;
}

} // namespace engine
