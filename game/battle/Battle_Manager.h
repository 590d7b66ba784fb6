#pragma once
// The battle's flow: start, the turns as routines with their fixed waits, the mana, the end and
// the clean-up after a victory.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/data/GameReset.h"
#include "game/data/PlayerData.h"

namespace engine {
class Camera;
}

struct BattleStatus {
    int AttackCardUseCount = 0;
    int useCardCount = 0;
    // Gold of the enemies slain in this battle.
    int rewardGold = 0;

    void Init() {
        AttackCardUseCount = 0;
        useCardCount = 0;
        rewardGold = 0;
    }
};

class Battle_Manager : public engine::Component {
public:
    enum class BattleState {
        BattleStart,
        EnemyTurnInit,
        MyTurnInit,
        MyTurn,
        MyTurnEnd,
        EnemyTurn,
        BattleEnd,
        Result
    };

    static inline engine::Ref<Battle_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    engine::Ref<engine::Camera> camera;
    int current_Mana = 0;
    int max_Mana = 0;
    int turnCount = 0;
    engine::Ref<engine::Object> OBJ_Backgroud;
    BattleStatus battleStatus;
    BattleStatus turnStatus;
    bool isTestBattle = false;
    BattleState battleState = BattleState::BattleStart;
    // The hero has raised its turn end and the enemies have not chosen their next intents yet:
    // until then the enemies act on the heroes' powers as they stand, and afterwards the hero's
    // turn end comes first (intents leave out what it takes away, ActionUtil::GetIntentValue).
    bool isPlayerTurnEnded = false;

    void OnCreate() override;

    void BattleStart();
    // A battle tile's fight against that enemy group, in the main scene's battle. Without a battle
    // there, or without a hero in the run (no owned character: nobody to fight it), it is logged
    // and nothing starts (false), rather than a battle with an empty side.
    static bool StartTileBattle(int enemyGroupIndex);
    void MyTurnEnd();
    void InitMana();
    void BattleEnd(bool isWin);
    void ClearBattleManager();
    void SetView(bool value);
    void PlayerTurnInit();
    void EnemyTurnInit();

    engine::Routine CoroutineBattleStart();
    engine::Routine Coroutine_PlayerTurnInit();
    engine::Routine Coroutine_EnemyTurnInit();
    engine::Routine UsePlayerEquip();
    engine::Routine UsePlayerPowerCard();
    engine::Routine ShowResult(bool isWin);
    engine::Routine RunEnemyPawn();

    // The state's name, for logs and tests.
    static const char* StateName(BattleState state);

private:
    // The run as a test battle found it, given back when it ends: a developer's fight, won or
    // lost, changes no hero's HP, card, gold or anything else of the run.
    std::optional<PlayerData> runBeforeTest_;
    void GiveBackRunAfterTest();
};
