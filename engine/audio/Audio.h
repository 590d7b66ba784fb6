#pragma once
// The audio system: picks the back end and keeps every source's voice at the right gain.
// SDL_mixer when a sound device opens, else the null back end (headless runs always use it).
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioSource;
class NullAudioBackend;

class Audio {
public:
    // The back end in use: the null one until OpenDevice succeeds (the window mode calls it).
    static AudioBackend& Backend();
    // The recording back end when it is the one in use, else nullptr.
    static NullAudioBackend* Null();
    // Tests and the app: install a back end (nullptr = a fresh null back end).
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // Tries SDL_mixer now; false means the null back end is in use.
    static bool OpenDevice();
    // Closes the device (before SDL quits); the null back end takes over.
    static void Shutdown();

    // Re-applies group levels to every playing source (the mixer calls this).
    static void RefreshGains();

private:
    friend class AudioSource;
    static void Install(std::unique_ptr<AudioBackend> backend);
    static void Register(AudioSource* source);
    static void Unregister(AudioSource* source);
};

// The widget toolkit's interface sound player: one-shot clips at a volume, through the effects
// group.
class OneShotPlayer {
public:
    static void Play(const class AudioClip* clip, float volume = 1.0f);
    // The player's own volume, multiplied into every sound it plays.
    static void SetVolume(float volume);
    static float Volume();
};

} // namespace engine
