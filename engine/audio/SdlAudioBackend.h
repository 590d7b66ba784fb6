#pragma once
// Plays clips with SDL_mixer, one mixer channel per voice.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    // nullptr (with the reason in `why`) when no sound device opens.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& why);
    ~SdlAudioBackend() override;

    const char* Name() const override { return "SDL_mixer"; }
    int Play(const AudioClip* clip, float gain, bool loop) override;
    void PlayOneShot(const AudioClip* clip, float gain) override;
    void Stop(int voice) override;
    void SetGain(int voice, float gain) override;
    bool IsPlaying(int voice) const override;

private:
    SdlAudioBackend();
    Mix_Chunk* ChunkFor(const AudioClip* clip);
    int Start(const AudioClip* clip, float gain, bool loop);
    // A voice is a channel and the channel's play count, so a stale voice never touches the
    // sound that later took its channel.
    int ChannelOf(int voice) const;

    std::unordered_map<const AudioClip*, Mix_Chunk*> chunks_;
    std::vector<int> generation_;
};

} // namespace engine
