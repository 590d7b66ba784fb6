#pragma once
// The pool of battle effects: the templates placed in the scene's list, then every effect that the
// action table names, loaded from "FXs/FX_BattleAction/". Users find an effect by name.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "game/common/PoolObjectManager.h"
#include "game/data/GameReset.h"

class BattleActions;
class BattleFX;

class BattleFX_Manager : public PoolObjectManager {
public:
    static inline engine::Ref<BattleFX_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);
    static constexpr std::string_view ActionFXFolder = "FXs/FX_BattleAction/";
    // The slots the scene lists, in the order of ObjectList: the two card-flight effects, then the
    // world map's five effects. The action table's effects follow them (found by name).
    enum PoolSlot : int {
        PoolCardMove,
        PoolCardSeal,
        PoolCastleShot,
        PoolCastleHit,
        PoolCastleRecovery,
        PoolHeroRecovery,
        PoolTileUsed,
        PoolSceneSlotCount
    };

    void OnCreate() override;
    void OnDestroy() override;
    // Appends the action table's effects to the list and builds the pools. An effect without a
    // resource is logged and left out, so the other effects still work.
    void AddObject();
    // An effect of that name from its pool, or nullptr when the pool has no such name.
    BattleFX* Take(std::string_view name);
    // Makes copies of that effect, one a frame, until its pool holds count: for effects a turn
    // may show many of at once, so their first burst does not build them mid-turn.
    void WarmUp(std::string_view name, int count);
    // Makes copies, one a frame, until the pool holds, of every effect that the battle's actions
    // may show, as many as may play at once (BattleEffects), and at least count. Shows nothing.
    void WarmBattle(const BattleActions& battle, int count);
    // The effects the battle's actions may show and how many copies of each may play at once, in
    // the order first met (BattleActions::Effects, at an effect's life, with the sealing effect).
    static std::vector<std::pair<std::string, int>> BattleEffects(const BattleActions& battle);
};
