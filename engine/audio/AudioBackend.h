#pragma once
// Plays voices: one clip at a gain, once or looping. The audio system works out each voice's gain
// (source volume x mixer group level); the back end only applies it.
namespace engine {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // A voice id for Stop / SetGain / IsPlaying, or -1 when nothing could be played.
    virtual int Play(const AudioClip* clip, float gain, bool loop) = 0;
    // Fire and forget; no voice to hold.
    virtual void PlayOneShot(const AudioClip* clip, float gain) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetGain(int voice, float gain) = 0;
    virtual bool IsPlaying(int voice) const = 0;
};

} // namespace engine
