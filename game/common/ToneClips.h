#pragma once
// The game's own sounds. The project ships no recorded audio: every clip the scenes use is made
// here, the music as looping pieces of a few voices and drums, the effects as short tones; a file
// of the same name under resources/sounds/ takes its place once one is added.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
}

class ToneClips {
public:
    // Music.
    static constexpr std::string_view World = "BGM_World";
    static constexpr std::string_view BattleNormal = "BGM_BattleNormal";
    static constexpr std::string_view BattleElite = "BGM_BattleElite";
    static constexpr std::string_view BattleBoss = "BGM_BattleBoss";
    static constexpr std::string_view Ending = "BGM_Ending";
    // Effects and widgets.
    static constexpr std::string_view ButtonPress = "SFX_ButtonPress";
    static constexpr std::string_view ButtonClick = "SFX_ButtonClick";
    static constexpr std::string_view PopUp = "SFX_PopUp";

    // The clip of a name: the shipped file when there is one, else the synthesised tone, made once
    // and kept in memory. nullptr for a name that is
    // neither shipped nor one of the tones above.
    static const engine::AudioClip* Get(std::string_view name);

    // The sound of a name as a 16-bit mono WAV file image; empty for an unknown name.
    static std::vector<uint8_t> RenderWav(std::string_view name);
    // Whether the name is one of the music loops above.
    static bool IsMusic(std::string_view name);
    // Makes the music loops on a background thread, so that no piece is made on the frame that
    // first plays it, once the first frame finds a sound device open (without one, never). Once
    // per program; the game calls it at start-up when it has a window.
    static void PrepareMusic();
    static constexpr int SampleRate = 22050;
};
