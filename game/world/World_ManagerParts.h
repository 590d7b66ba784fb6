#pragma once
// What the files of World_Manager share: the named constants, the busy count's guard, and the
// small steps of the board (a live tile, an effect, the world music, the tutorial's first show).
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/common/BGM_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/SystemConst.h"
#include "game/world/Tile.h"
#include "game/world/WorldSeams.h"

namespace WorldManagerParts {

inline int Const(const char* name) {
    return DataManager::systemConst().GetConst(name);
}

struct BusyGuard {
    int& n;
    explicit BusyGuard(int& count) : n(count) { ++n; }
    ~BusyGuard() { --n; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
};

// The third act is the last: its boss beaten wins the run.
inline bool IsLastAct() {
    return DataManager::playerData.act > 2;
}

inline bool Live(const engine::Ref<Tile>& t) {
    return t && t->GetObject().ActiveInHierarchy();
}

inline void Effect(int slot, engine::Vec3 at) {
    if (WorldSeams::playEffect) WorldSeams::playEffect(slot, at);
}

// The world music, unless it is already what plays (a battle's music does not count).
inline void EnsureWorldMusic() {
    BGM_Manager* bgm = BGM_Manager::instance.Get();
    if (!bgm) return;
    engine::AudioSource* source = bgm->audioSource.Get();
    bool worldPlaying =
        source && source->IsPlaying() &&
        std::find(bgm->worldList.begin(), bgm->worldList.end(), source->Clip()) != bgm->worldList.end();
    if (!worldPlaying) bgm->PlayWorldBGM();
}

inline void LoadTutorialIfUnseen() {
    if (DataManager::commonData.isViewTutorial) return;
    if (engine::SceneManager::IsRegistered("Tutorial")) engine::SceneManager::LoadAdditive("Tutorial");
}

} // namespace WorldManagerParts
