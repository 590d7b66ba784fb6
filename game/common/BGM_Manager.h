#pragma once
// The music player: one source, and clip lists for the world, the three battle grades and the
// ending, each played by a random pick.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/GameReset.h"

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

class BGM_Manager : public engine::Component {
public:
    // Set by the first one created while empty.
    static inline engine::Ref<BGM_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    engine::Ref<engine::AudioSource> audioSource;
    std::vector<const engine::AudioClip*> worldList;
    std::vector<const engine::AudioClip*> BattleNormalList;
    std::vector<const engine::AudioClip*> BattleEliteList;
    std::vector<const engine::AudioClip*> BattleBossList;
    std::vector<const engine::AudioClip*> EndingList;

    void OnCreate() override;

    void PlayWorldBGM();
    // By the grade of the world map's selected tile; without a selected tile (a test battle) the
    // music goes on.
    void PlayBattleBGM();
    void PlayEndingBGM();

    // A uniformly random entry; nullptr (and an error in the log) for an empty list.
    static const engine::AudioClip* Pick(const std::vector<const engine::AudioClip*>& list,
                                         std::string_view listName);

private:
    void Play(const std::vector<const engine::AudioClip*>& list, std::string_view listName);
};
