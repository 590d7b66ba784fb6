#pragma once
// Runs the event of the tile the player chose to play, and ends every event the same way:
// the tile-info window closes and the tile is marked used, which spends the action.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/GameReset.h"
#include "game/data/KelmDefine.h"

class Tile;

class TileEvent_Manager : public engine::Component {
public:
    static inline engine::Ref<TileEvent_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);
    static constexpr const char* ShopScene = "Shop";

    void OnCreate() override;

    // False when the event could not begin (a battle without a battle to start).
    bool DoTileEvent(Tile& tile);
    void FinishTileEvent();
    // False (and logged) while there is no battle to start.
    bool StartBattle(Tile& tile);
    void Castle();
    void GetCard(KelmDefine::TileEventType type);
    void GetMoney();
    void Recovery();
    void Shop();
    void GetStatCard(KelmDefine::TileEventType type);
    void Recovery(int healRate);

private:
    long shopAskedFrame_ = -1;
};
