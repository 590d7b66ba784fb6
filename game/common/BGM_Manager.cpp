/*
 * Chooses a clip list for the situation, picks a random clip from it and restarts the single audio
 * source with that clip.
 */
#include "game/common/BGM_Manager.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/common/WorldHooks.h"
#include "game/data/TileEventData_Manager.h"

void BGM_Manager::OnCreate() {
    if (!instance) instance = this;
}

const engine::AudioClip* BGM_Manager::Pick(const std::vector<const engine::AudioClip*>& list,
                                           std::string_view listName) {
    if (list.empty()) {
        engine::Log::Error("BGM_Manager: " + std::string(listName) + " has no clip");
        return nullptr;
    }
    // Relies on Range leaving out its upper bound: three clips give index 0, 1 or 2.
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

void BGM_Manager::Play(const std::vector<const engine::AudioClip*>& list, std::string_view listName) {
    const engine::AudioClip* clip = Pick(list, listName);
    engine::AudioSource* source = audioSource.Get();
    // Returning before Stop lets the current music continue when there is nothing to play. Pick
    // has already run, so an empty list is logged even without a source.
    if (!clip || !source) return;
    // The volume is the mixer's business; the source's own volume stays as the scene set it.
    source->Stop();
    source->SetClip(clip);
    source->Play();
}

void BGM_Manager::PlayWorldBGM() {
    Play(worldList, "worldList");
}

void BGM_Manager::PlayEndingBGM() {
    Play(EndingList, "EndingList");
}

// A tile that is neither boss nor elite falls through to the normal list, whatever its type.
void BGM_Manager::PlayBattleBGM() {
    std::optional<KelmDefine::TileEventType> tile = WorldHooks::selectTileEvent();
    if (!tile) return;
    if (TileEventData_Manager::IsEnemyBoss(*tile)) {
        Play(BattleBossList, "BattleBossList");
    } else if (TileEventData_Manager::IsEnemyElite(*tile)) {
        Play(BattleEliteList, "BattleEliteList");
    } else {
        Play(BattleNormalList, "BattleNormalList");
    }
}
