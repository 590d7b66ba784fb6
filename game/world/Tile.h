#pragma once
// One pooled square of the world map: its saved record, sprite, used marker, enemy figures and
// the group choice of an enemy tile; a touch on it opens the tile-info window.
#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/TouchReceiver.h"
#include "game/battle_ui/BattleFX_Manager.h"
#include "game/common/PoolableObject.h"
#include "game/data/KelmDefine.h"
#include "game/data/PlayerData.h"

namespace engine {
class AudioSource;
class Grid;
class Object;
class SpriteRenderer;
} // namespace engine
class UI_World_EnemyStar;
class WorldCharacter;

class Tile : public PoolableObject, public engine::TouchReceiver {
public:
    static constexpr float RemoveDistance = 9;
    static constexpr float RemoveSeconds = 0.5f;
    static constexpr float MarkerDropHeight = 2;
    static constexpr float MarkerDropSeconds = 0.2f;
    // The tile-used effect of the battle effects.
    static constexpr int UsedEffectSlot = BattleFX_Manager::PoolTileUsed;
    // The castle shots in flight from this tile are its children of this name.
    static constexpr const char* ShotObjectName = "FX_CastleShot";

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<UI_World_EnemyStar> UI_EnemyStar;
    engine::Ref<engine::Object> OBJ_Use;
    PlayerData::WorldTile tileData;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Grid> grid_Character;
    std::array<engine::Ref<WorldCharacter>, PlayerData::EnemySlotCount> enemyCharacterList{};

    // A new event: enemy types choose their group (and so their final type).
    void InitTile(KelmDefine::TileEventType tileEvent, std::vector<int>* useEnemyGroupList);
    // Adopts a saved record.
    void InitTile(const PlayerData::WorldTile& worldTile);
    void SetTile();
    KelmDefine::TileEventType SetEnemyEventType(KelmDefine::TileEventType tileEvent,
                                                std::vector<int>* useEnemyGroupList);
    KelmDefine::TileEventType SetEnemyGroupIndex(int act, KelmDefine::EnemyGroupType enemyGroupType,
                                                 std::vector<int>* useEnemyGroupList);
    void SetUsed(bool value, bool isTween);
    void SpawnEnemyCharacter();
    void RemoveSpawnEnemy();
    void DelTile(bool isUp);
    void ClickEvent();

    // The last figure of the tile (the one that shoots at the castle), or nullptr.
    WorldCharacter* Shooter() const;

    void OnClick(const engine::Touch& t) override;
    // A tap on the tile as the board takes it (ignored while tile clicks are off, a pop-up is up
    // or another tile is selected).
    void TakeTap();

private:
    engine::Vec3 markerRest_{};
    bool markerRestKnown_ = false;
};
