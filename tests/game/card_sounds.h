#pragma once
// The card sounds the null audio back end has played since its calls were last cleared, told
// apart by the clips of a card face (every face plays the same clips).
#include <cstddef>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "game/battle_ui/Card.h"
#include "game/data/KelmDefine.h"

namespace kelm::test {

inline std::vector<KelmDefine::CardSound> CardSoundsPlayed(const Card& face) {
    std::vector<KelmDefine::CardSound> sounds;
    for (const engine::AudioCall& call : engine::Audio::Null()->CallsOf(engine::AudioCall::Kind::Play)) {
        for (size_t i = 0; i < face.audioClipList.size(); ++i) {
            if (face.audioClipList[i] && face.audioClipList[i]->Name() == call.clip)
                sounds.push_back(static_cast<KelmDefine::CardSound>(i));
        }
    }
    return sounds;
}

} // namespace kelm::test
