#pragma once
// A fighter of a battle: the hero or one enemy. Carries its HP (through the run's character
// record for the hero, a record of its own for an enemy), its armour and damage counters, its
// powers and, for enemies, its behaviour.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/battle/BattleCharacterStatus.h"
#include "game/battle/BattleCharacter_Enemy.h"
#include "game/battle/BattlePower.h"
#include "game/data/KelmDefine.h"
#include "game/data/PlayerData.h"

namespace engine {
class Animator;
class FigureRig;
} // namespace engine
class UI_Battle_Character_Card_DropZone;
class UI_Battle_HP;
class UI_Battle_Buff;
class UI_Battle_AddPower;

class BattleCharacter : public engine::Component {
public:
    int SpawnIndex = 0;
    KelmDefine::Faction faction = KelmDefine::Faction::Player;
    KelmDefine::Job job = KelmDefine::Job::Red;
    // The HP holder: the run's own record for the hero (changed in place), ownHaveCharacter for an
    // enemy.
    PlayerData::HaveCharacter* haveCharacter = nullptr;
    engine::Ref<engine::Object> transform_ModelParent;
    engine::Ref<::UI_Battle_Character_Card_DropZone> UI_Battle_Character_Card_DropZone;
    engine::Ref<engine::FigureRig> character;
    // The model's animator (the rig's, or one of its own for a model without a rig).
    engine::Ref<engine::Animator> animator;
    BattleCharacterStatus turnStatus;
    BattleCharacterStatus battleStatus;
    ::BattleCharacter_Enemy BattleCharacter_Enemy;
    engine::Ref<::UI_Battle_HP> UI_Battle_HP;
    std::vector<std::shared_ptr<BattlePower>> PowerList;
    std::vector<engine::Ref<::UI_Battle_Buff>> ui_Battle_BuffList;
    // Powers queued for removal (or for a reset of their life), each at most once, in order.
    std::vector<std::shared_ptr<BattlePower>> removeUIBuffList;
    bool isDead = false;
    std::vector<engine::Ref<UI_Battle_AddPower>> addPowers;
    // Called into the battle by another enemy: kept hidden when it dies, for the next call of
    // the same enemy (BattleCharacter_Manager::AddSummon).
    bool isSummon = false;

    // Creation and the fighter's own life (HP, armour, damage, death).
    void InitCharacter(KelmDefine::Faction f, int hIndex);
    // Puts a fighter that is out back to the state of a new one (no powers, counters, intent,
    // views, routines or animator state; Refs taken to it read empty), keeping its model and the
    // room of its lists: InitCharacter with the same enemy then builds nothing.
    void ResetForReuse();
    void InitHP();
    void SetPos();
    void TakeArmor(bool isOn);
    void GetArmor(int value, const std::string& fxName);
    engine::Routine RemoveArmor();
    int Damaged(int value, const std::string& fxName, bool isPureDamage);
    void Heal(int value, const std::string& fxName);
    void Dead();
    void AddRewardGold();
    engine::Routine AniDie();
    void SetCharacterOut();
    void RemoveBuffIcon();
    void ShowFX(const std::string& fxName);
    void ShowDamageHud(int value);
    void ShowGuardHud();
    engine::Routine ShotBow();
    void Run();
    void Disappear();
    void Move_SelfDestruct(float duration);
    void CharacterFlip(engine::Vec3 currentPos, engine::Vec3 LookAtPos);

    // Powers.
    void AddPower(int powerIndex, int lifeCount);
    bool ActivePower(KelmDefine::ConditionType conditionType, std::string_view conditionValue,
                     BattleCharacter* selectCharacter);
    void ActivePower(const std::shared_ptr<BattlePower>& battlePower, BattleCharacter* selectCharacter);
    void UpdateBuffLife(const std::shared_ptr<BattlePower>& battlePower, int value);
    engine::Routine RemoveUIBuff();
    // Short event routines (icon clean-ups, hit drains, phase checks) one fighter runs at once
    // under a flurry of hits, 7 at the most over the seeded runs.
    static constexpr size_t kEventRoutineRoom = 8;
    void ActivePowerByRealDamage(BattleCharacter* selectCharacter);
    engine::Routine ActionActivePowerByRealDamage(engine::Ref<BattleCharacter> selectCharacter);
    void ShowAddPower(const PowerData& powerData, int lifeCount);
    void UpdateUIBuff(::UI_Battle_Buff& icon);
    void InitBattlePowerActive();
    void SetUIBuffDesc();
    std::vector<std::shared_ptr<BattlePower>> GetActionPowerList(KelmDefine::ConditionType conditionType,
                                                                 std::string_view conditionValue) const;
    // Queues a power for the removal routine; a power already queued is not queued again.
    void QueueRemovePower(const std::shared_ptr<BattlePower>& power);

    // Enemy behaviour.
    // The action an enemy of that type and grade runs on itself when it enters the battle.
    static int EnemyTypeAction(const EnemyData& enemyData);
    engine::Routine ActiveEnemyTypeAction(const EnemyData* enemyData);
    engine::Routine ActiveEnemyStartAction();
    engine::Routine CheckPhaseChange(KelmDefine::ConditionType conditionType, int value);

    // Lookups the rules use everywhere.
    std::shared_ptr<BattlePower> FindPower(int powerIndex) const;
    bool HasPower(int powerIndex) const { return FindPower(powerIndex) != nullptr; }
    int CurrentHP() const { return haveCharacter ? haveCharacter->currentHP : 0; }
    int MaxHP() const { return haveCharacter ? haveCharacter->maxHP : 0; }
    bool IsEnemy() const { return faction == KelmDefine::Faction::Enemy; }
    // The Enemy row of an enemy, nullptr for a hero.
    const EnemyData* GetEnemyData() const { return BattleCharacter_Enemy.enemyData; }

    void OnDestroy() override;

    // The model's animator parameters (nothing happens without an animator).
    void SetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);

    // Nesting of PhaseChange actions on this enemy: start actions that change the phase again are
    // cut off past BattleCharacter_Enemy::MaxPhaseChangesPerCheck.
    int phaseChangeDepth = 0;

private:
    void StartListOnSelf(std::vector<Action> list);

    std::unique_ptr<PlayerData::HaveCharacter> ownHaveCharacter_;
    std::string modelName_;
    engine::Ref<engine::Object> model_; // the enemy's model, kept through ResetForReuse
    bool deathStarted_ = false;         // Dead() has run once
    bool firingDeath_ = false;          // the Dead event is being raised: its lists run whole
    engine::RoutineHandle drainHandle_; // the real-damage drain while it runs
};
