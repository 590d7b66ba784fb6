#pragma once
// The main scene's controller of the run's world map: builds the board (new or saved), deals six
// event tiles every phase, counts the actions, ends a phase with the enemy tiles' shots at the
// castle, starts a new act after a boss battle, plays the ending, and saves the board.
#include <array>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/battle_ui/BattleFX_Manager.h"
#include "game/common/PoolObjectManager.h"
#include "game/data/GameReset.h"
#include "game/data/KelmDefine.h"
#include "game/data/PlayerData.h"

namespace engine {
class Camera;
class Sprite;
} // namespace engine
class Tile;
class World_Camera_DragPad;

class World_Manager : public PoolObjectManager {
public:
    static inline engine::Ref<World_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    static constexpr int LineCount = PlayerData::WorldTileCount;
    static constexpr int DealCount = 6;
    // The act whose boss, beaten, ends the run (the ending plays instead of a new act).
    static constexpr int LastAct = 3;
    static constexpr const char* TileTemplate = "World/Tile";
    static constexpr const char* SpriteFolder = "Tiles";
    // Pool slots, in the order of ObjectList.
    enum PoolSlot : int { PoolTile, PoolSlotCount };
    // Effects of the battle effect pool used on the board.
    static constexpr int ShotEffectSlot = BattleFX_Manager::PoolCastleShot;
    static constexpr int HitEffectSlot = BattleFX_Manager::PoolCastleHit;
    static constexpr int CastleHealEffectSlot = BattleFX_Manager::PoolCastleRecovery;
    static constexpr int HeroHealEffectSlot = BattleFX_Manager::PoolHeroRecovery;
    static constexpr float ShotSpeed = 25;
    // The earliest moment after a phase end starts at which the game-over test may run.
    static constexpr float GameOverTestSeconds = 2.7f;

    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Object> OBJ_ClickGuard;
    std::vector<const engine::Sprite*> spriteList;
    std::unordered_map<std::string, int> Dic_SpriteIndex;
    std::array<engine::Ref<Tile>, LineCount> tilesList_Up{};
    std::array<engine::Ref<Tile>, LineCount> tileList_Down{};
    engine::Ref<engine::Object> transform_tileUp;
    engine::Ref<engine::Object> transform_tileDown;
    engine::Ref<Tile> selectTile;
    bool isCharacterMove = false;
    engine::Ref<World_Camera_DragPad> world_Camera_DragPad;
    bool isTileClickAble = false;
    float tileSizeX = 2.56f;

    // Screens over the world name themselves here while open; a tile takes a touch only when
    // isTileClickAble is set and no screen holds a block, so one screen closing never opens the
    // board under another that is still open.
    void BlockTileClick(const std::string& blocker, bool block);
    bool TileClickOpen() const { return isTileClickAble && clickBlockers_.empty(); }
    // True once the board is built (a new map dealt or a saved one rebuilt).
    bool IsMapReady() const { return mapReady_; }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void LoadSprite();
    // The tile pictures LoadSprite takes, loaded into the sprite library ahead (the main scene's
    // preparation, behind the loading screen) so that its build finds them there.
    static void PrepareSprites();
    Tile* GetTile();
    void Init();
    void SetView(bool value);

    engine::Routine GenerateNewGameMap();
    engine::Routine SetCastleTile();
    engine::Routine SetBossTile();
    engine::Routine SetTiles();
    engine::Routine SetTileLine(std::vector<KelmDefine::TileEventType>* tileEventTypes,
                                engine::Object* transform_Parent,
                                std::array<engine::Ref<Tile>, LineCount>* tileList, float duration,
                                float tilePosX, std::vector<int>* useEnemyGroupList, bool isUp);
    engine::Routine SetNewPhase();
    engine::Routine SetNewAct();
    engine::Routine RemoveTile(bool bossTileRemove);
    engine::Routine DamageCastle(int value, engine::Ref<Tile> tile);
    engine::Routine Ending();

    std::vector<KelmDefine::TileEventType> SetTileEventTypeList();
    void LoadTileFromPlayerData();
    void SaveTileToPlayerData();
    void CheckWorldState();
    void SetTileUsed();
    // The selected tile's battle is won: when that is the last act's boss, the run is won.
    void BattleWon();
    void AttackEnemyTile(const std::array<engine::Ref<Tile>, LineCount>& tiles);
    void RecoveryCastleHP();
    void RecoveryHeroHP();
    void FX_RecoveryCastleHP();
    void FX_RecoveryHeroHP();
    int LiveEnemyCount() const;
    void CopyTileData(const PlayerData::WorldTile&, const PlayerData::WorldTile&) {}

    // Whether the selected tile may be played now.
    enum class PickResult { Playable, Used, LastActionRefused };
    PickResult CheckPickRule(const Tile& tile) const;

    // Phase ends and new acts under way (tests wait for them).
    bool IsBusy() const { return busy_ > 0; }

    // From the end of a tile's event until its action is spent (the used marker's drop) the board
    // takes no tap; a tap on a tile meanwhile is kept and taken once the board opens again in the
    // same phase (a phase end or a new act deals it anew: the tap is let go).
    bool IsSpendingTile() const;
    void HoldTileTap(Tile& tile);

private:
    // The ten hook slots the world map fills while it is the instance (World_Manager_Hooks.cpp).
    void FillHooks();
    void ClearHooks();
    Tile* CastleTile() const;
    void PlaceStar(Tile& tile, bool isUp, int slot);
    engine::Routine BusyScope(engine::Routine inner);

    std::set<std::string> clickBlockers_;
    std::vector<engine::RoutineHandle> shots_;
    bool mapReady_ = false;
    int busy_ = 0;
    bool spending_ = false;
    engine::Ref<Tile> heldTap_;
};
