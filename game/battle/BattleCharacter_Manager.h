#pragma once
// The two sides of a battle as slot arrays: creating and clearing the fighters, who is alive,
// events raised on every enemy, and the enemies' share of the enemy turn.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/data/GameReset.h"
#include "game/data/KelmDefine.h"

class BattleCharacter;

class BattleCharacter_Manager : public engine::Component {
public:
    static constexpr int PlayerSlotCount = 3;
    static constexpr int EnemySlotCount = 5;

    static inline engine::Ref<BattleCharacter_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    // Template path of a fighter; empty builds a plain fighter object.
    std::string template_BaseBattleCharacter;
    engine::Ref<BattleCharacter> playerCharacter;
    std::array<engine::Ref<BattleCharacter>, PlayerSlotCount> PlayerCharacterList{};
    std::array<engine::Ref<BattleCharacter>, EnemySlotCount> EnemyCharacterList{};
    std::vector<engine::Ref<engine::Object>> transform_PlayerPositionList;
    std::vector<engine::Ref<engine::Object>> transform_EnemyPositionList;

    void OnCreate() override;

    void InitBattleCharacts();
    // Room, at the battle's start, for what its fighters' events may need at once in play.
    void ReserveForTheBattle();
    BattleCharacter* AddBattleCharacter(int spawnIndex, KelmDefine::Faction faction, int haveCharacterIndex,
                                        engine::Object* transform_Pos);
    // A called enemy (a summon) in a slot: a fighter of the same enemy that died earlier in the
    // battle comes back reset, else one is built (and counted in fightersBuilt).
    BattleCharacter* AddSummon(int spawnIndex, int enemyIndex, engine::Object* transform_Pos);
    // Takes a dead summon off the field, hidden, for AddSummon; false for a fighter that is no
    // summon (or without a manager), which its caller destroys.
    static bool KeepSummon(BattleCharacter& c);
    // Fighters built since the process started, heroes and enemies (a reused summon is not built).
    static inline long fightersBuilt = 0;
    void InitTurnStatus();
    // Takes off the armour of one side's living fighters, one after another, as the side stood
    // when it began.
    engine::Routine RemoveArmor(KelmDefine::Faction side);
    engine::Routine DoEnemyStartAction();
    engine::Routine SetEnemyAction();
    engine::Routine DoEnemyAction();
    bool ActiveEnemysPower(KelmDefine::ConditionType conditionType, std::string_view conditionValue,
                           BattleCharacter* playerCharacter);
    void InitBattlePowerActive();
    bool CheckPlayerAllDead() const;
    int CheckLiveEnemyCount(bool isPawnCount) const;
    bool CheckEnemyAllDead() const;
    void UpdateEnemyActionLabel();
    void ClearBattleCharacters();

    // The hero in slot 0, or nullptr.
    BattleCharacter* FirstPlayer() const;

private:
    BattleCharacter* Place(engine::Object& o, int spawnIndex, KelmDefine::Faction faction,
                           int haveCharacterIndex);

    // Dead summons kept for the next call of the same enemy, hidden under their slots.
    struct Spare {
        engine::Ref<BattleCharacter> fighter;
        int enemyIndex = 0;
    };
    std::vector<Spare> spareSummons_;
    static constexpr size_t kSpareSummonRoom = 8;
    // Effects that may play on one fighter at once (a multi-hit card's slashes, the armour, heal
    // and power effects of the same moment); past these its child list grows and keeps its room.
    static constexpr size_t kEffectRoom = 8;

    // The anchor of a slot; made under this object when the scene gave none.
    engine::Object* Anchor(std::vector<engine::Ref<engine::Object>>& list, int slot, const char* side);
};
