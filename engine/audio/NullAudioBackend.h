#pragma once
// No sound device: every call is recorded so tests can read what would have been heard.
// A voice plays until it is stopped (or a test finishes it), since no clip is decoded.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct AudioCall {
    enum class Kind { Play, OneShot, Stop, Gain };
    Kind kind;
    std::string clip; // empty for Stop and Gain
    float gain = 0;
    bool loop = false;
    int voice = -1;
};

class NullAudioBackend : public AudioBackend {
public:
    const char* Name() const override { return "null"; }
    int Play(const AudioClip* clip, float gain, bool loop) override;
    void PlayOneShot(const AudioClip* clip, float gain) override;
    void Stop(int voice) override;
    void SetGain(int voice, float gain) override;
    bool IsPlaying(int voice) const override;

    const std::vector<AudioCall>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    // Calls of one kind, in order.
    std::vector<AudioCall> CallsOf(AudioCall::Kind kind) const;
    // Ends a voice as if its clip had played out.
    void Finish(int voice);
    float GainOf(int voice) const;

private:
    void Record(AudioCall call);

    struct Voice {
        int id;
        float gain;
        bool playing;
    };
    std::vector<Voice> voices_;
    std::vector<AudioCall> calls_;
    int nextId_ = 1;
};

} // namespace engine
