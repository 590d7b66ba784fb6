/*
 * Opens the sound device, decodes clips into chunks it keeps, and plays them on 32 mixer channels.
 * Looping, single and one-shot plays all go through Start, which counts the uses of each channel.
 * Stop, SetGain and IsPlaying first pass the voice id through ChannelOf, which turns it away once
 * its channel has been used again.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;
constexpr int kGenerationStride = 1 << 8; // channel in the low byte

int MixVolume(float gain) {
    // MIX_MAX_VOLUME is 128, so 0.5 gives 64; a mixer boost above 1 is cut to full volume.
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

SdlAudioBackend::SdlAudioBackend() : generation_(kChannels, 0) {}

SdlAudioBackend::~SdlAudioBackend() {
    // Channels stop before their chunks are freed, and the chunks go before the device closes.
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip* clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (clip->HasFile()) {
        chunk = Mix_LoadWAV(clip->File().string().c_str());
    } else if (!clip->Bytes().empty()) {
        const auto& bytes = clip->Bytes();
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        // The chunk holds its own copy in the device's format: the clip's bytes are not needed
        // while the chunk is kept (a music loop's are about a megabyte).
        if (chunk) clip->HandBack();
    }
    if (!chunk && (clip->HasFile() || !clip->Bytes().empty())) {
        Log::Warning("sound " + clip->Name() + " could not be read: " + Mix_GetError());
    }
    // A failed load is stored as nullptr too, so the clip warns once and later plays give up
    // without reading it again.
    chunks_.emplace(clip, chunk);
    return chunk;
}

int SdlAudioBackend::Start(const AudioClip* clip, float gain, bool loop) {
    if (!clip) return -1;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return -1;
    // The first -1 asks for any free channel; when all are busy the call fails and the new sound
    // is dropped. As a loop count, -1 repeats without end and 0 plays once.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return -1;
    // Volume belongs to the channel and outlasts a sound, so each play sets it, once the channel
    // is known.
    Mix_Volume(channel, MixVolume(gain));
    // The third start on channel 3 gives 3 + 256 * 3 = 771. The modulo keeps ids within an int: at
    // most 31 + 256 * 999999 = 255999775.
    return channel + kGenerationStride * (++generation_[channel] % 1000000);
}

int SdlAudioBackend::Play(const AudioClip* clip, float gain, bool loop) {
    return Start(clip, gain, loop);
}

void SdlAudioBackend::PlayOneShot(const AudioClip* clip, float gain) {
    Start(clip, gain, false);
}

int SdlAudioBackend::ChannelOf(int voice) const {
    if (voice < 0) return -1;
    int channel = voice % kGenerationStride;
    if (channel >= kChannels) return -1;
    // 771 splits into channel 3 and count 3; after a fourth start there the count is 4 and 771 is
    // stale.
    if (generation_[channel] % 1000000 != voice / kGenerationStride) return -1;
    return channel;
}

void SdlAudioBackend::Stop(int voice) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
}

void SdlAudioBackend::SetGain(int voice, float gain) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixVolume(gain));
}

bool SdlAudioBackend::IsPlaying(int voice) const {
    int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

} // namespace engine
