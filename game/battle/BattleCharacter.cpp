/*
 * Sets a fighter up from an enemy row or an owned hero, then applies armour, damage, healing and
 * death to it and runs an enemy's type and phase actions. InitCharacter comes first, since it
 * points haveCharacter at the HP record that Damaged and Heal change; ResetForReuse undoes it so
 * the object can serve again. A hit passes armour, then DivineShield, then HP, and what gets
 * through leads to a phase check or to Dead. Type and phase actions are handed to Action_Manager,
 * whose stat actions call back into GetArmor, Damaged and Heal.
 */
#include "game/battle/BattleCharacter.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/world/Animator.h"
#include "engine/world/FigureRig.h"
#include "game/battle/ActionListPool.h"
#include "game/battle/ActionUtil.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Battle_Manager.h"
#include "game/data/ActionData_Manager.h"
#include "game/data/CharacterData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/EnemyData_Manager.h"
#include "game/data/PowerId.h"

// The fighter's rules: creation, HP, armour, damage, death and enemy behaviour. Its powers are in
// BattleCharacter_Powers.cpp, what it shows in BattleCharacter_Views.cpp, its moves in
// BattleCharacter_Animation.cpp.

using KelmDefine::ConditionType;
using KelmDefine::Faction;

namespace {

// Damaged and Heal use this to leave out the Hit and Victory triggers on the fighter whose action
// is running, so its own move is not cut short. Without an Action_Manager nobody counts as acting.
bool IsCurrentActor(const BattleCharacter* c) {
    Action_Manager* am = Action_Manager::instance.Get();
    return am && am->currentActionCharacter.Get() == c;
}

} // namespace

// --- creation --------------------------------------------------------------------------------

void BattleCharacter::InitCharacter(Faction f, int hIndex) {
    // For an enemy hIndex is a row of the Enemy table; for a hero it is a position in the run's
    // HaveCharacterList.
    faction = f;
    // Room for the powers a fighter gains in a battle, so gaining one mid-turn does not grow a list.
    PowerList.reserve(16);
    ui_Battle_BuffList.reserve(16);
    removeUIBuffList.reserve(8);
    addPowers.reserve(8);
    // Every power event starts a short icon clean-up of its own, so a fighter under a flurry of
    // hits runs several routines at once (7 at the most over the seeded runs); room for them now
    // keeps a play from growing the fighter's routine list.
    ReserveRoutines(16);
    engine::Object& self = GetObject();
    // Created once and kept when the fighter is used again, so a model already under it can be
    // kept too.
    if (!transform_ModelParent) transform_ModelParent = self.CreateChild("ModelParent");
    engine::Object* modelParent = transform_ModelParent.Get();
    engine::Tween::Prepare(*modelParent); // the fighter's nod when it acts
    engine::Object* model = nullptr;
    int size = 100;

    if (f == Faction::Enemy) {
        const EnemyData* row = DataManager::EnemyData_Manager().GetEnemyData(hIndex);
        if (!row) {
            engine::Log::Error("Enemy " + std::to_string(hIndex) +
                               " is not in the Enemy table; its slot stays out");
            // With isDead set, Damaged ignores this fighter; the return also skips the model, the
            // type action and the HP display.
            isDead = true;
            return;
        }
        // An enemy owns its HP record. A fighter used again clears the record in place instead of
        // allocating a new one.
        if (ownHaveCharacter_)
            *ownHaveCharacter_ = {};
        else
            ownHaveCharacter_ = std::make_unique<PlayerData::HaveCharacter>();
        ownHaveCharacter_->characterDataIndex = hIndex;
        ownHaveCharacter_->maxHP = engine::Random::Range(row->HP_Min, row->HP_Max + 1);
        // One roll sets both values, so an enemy enters at full HP.
        ownHaveCharacter_->currentHP = ownHaveCharacter_->maxHP;
        haveCharacter = ownHaveCharacter_.get();
        BattleCharacter_Enemy.battleCharacter = this;
        BattleCharacter_Enemy.actionList.reserve(16); // an intent's actions, a hit per repeat
        // Set before PrepareCards and InitPhase, which are not handed the row themselves.
        BattleCharacter_Enemy.enemyData = row;
        BattleCharacter_Enemy.PrepareCards();
        if (!row->phaseList.empty()) BattleCharacter_Enemy.InitPhase(row->phaseList[0], false);
        // A fighter used again keeps the model it had for the same enemy.
        model = model_.Get();
        // modelName_ still holds the previous enemy's model here and is updated only further down;
        // setting it earlier would make this test pass for the wrong model.
        if (model && (model->Parent() != modelParent || modelName_ != row->model)) {
            engine::Object::Destroy(model);
            model = nullptr;
        }
        if (!model) {
            std::string path = "Characters/" + row->model;
            // A missing template still yields an empty child, so the code below has a model to
            // name, scale and give an Animator.
            if (engine::Templates::Exists(path))
                model = engine::Templates::Instantiate(path, modelParent);
            else
                model = modelParent->CreateChild(row->model);
            model_ = model;
        }
        BattleHooks::showTargetIcons(SpawnIndex);
        isDead = false;
        size = row->size;
        modelName_ = row->model;
    } else {
        auto& heroes = DataManager::playerData.HaveCharacterList;
        if (hIndex < 0 || hIndex >= static_cast<int>(heroes.size())) {
            engine::Log::Error("hero slot " + std::to_string(SpawnIndex) + " names owned character " +
                               std::to_string(hIndex) + ", which the run does not have");
            isDead = true;
            return;
        }
        // Points into the run's own list, so damage and healing in battle change the run's data
        // directly. The pointer holds only as long as that vector does not reallocate or drop the
        // entry.
        haveCharacter = &heroes[static_cast<size_t>(hIndex)];
        const CharacterData& row =
            DataManager::CharacterData_Manager().GetCharacterData(haveCharacter->characterDataIndex);
        job = row.job;
        size = row.size;
        if (BattleHooks::copyWorldHero) model = BattleHooks::copyWorldHero(*modelParent);
        if (!model) model = modelParent->CreateChild(row.model);
        // A hero who comes in with 0 HP starts the battle out.
        isDead = haveCharacter->currentHP == 0;
        modelName_ = model->Name();
    }

    character = model->GetComponentInChildren<engine::FigureRig>(true);
    engine::Animator* anim = model->GetComponentInChildren<engine::Animator>(true);
    if (!anim) anim = model->AddComponent<engine::Animator>();
    animator = anim;

    BattleHooks::takeDropZone(*this);

    // Switched off while the model is reset, named and scaled, so no half-prepared fighter shows.
    self.SetActive(false);
    model->transform.localPosition = {};
    model->transform.localScale = {1, 1, 1};
    model->transform.localEulerAngles = {};
    static std::string name; // one kept buffer: a summon called again is named anew
    name.assign(KelmDefine::ToString(faction));
    name += '_';
    name += std::to_string(SpawnIndex);
    name += " : ";
    name += modelName_;
    self.AssignName(name);
    // The size is a percentage: 120 scales the model's parent by 1.2, and the model itself stays
    // at 1.
    float s = static_cast<float>(size) * 0.01f;
    modelParent->transform.localScale = {s, s, s};
    self.SetActive(true);

    if (f == Faction::Enemy) {
        // The type action has this fighter as both actor and target, so it starts only once the HP
        // record, model and animator are in place.
        StartRoutine(ActiveEnemyTypeAction(BattleCharacter_Enemy.enemyData));
        TakeArmor(BattleCharacter_Enemy.enemyData->isTakeOnArmor);
    }
    InitHP();
    BattleHooks::initDropZone(*this);
    SetPos();
}

void BattleCharacter::ResetForReuse() {
    // Routines and pending invokes stop first, so none can resume on state that is being cleared
    // below.
    StopAllRoutines();
    CancelInvokes();
    engine::Object& self = GetObject();
    BattleHooks::returnEffects(self);
    RemoveBuffIcon();
    // Recycle takes each power by move, which leaves spent entries behind; the clear that follows
    // removes them.
    for (auto& power : PowerList)
        BattlePower::Recycle(std::move(power));
    PowerList.clear();
    removeUIBuffList.clear();
    addPowers.clear();
    BattleHooks::releaseHPBar(*this);
    UI_Battle_HP = nullptr;
    UI_Battle_Character_Card_DropZone = nullptr;
    turnStatus.Init();
    turnStatus.isKeepArmor = false;
    battleStatus.Init();
    battleStatus.isKeepArmor = false;
    BattleCharacter_Enemy.Reset();
    // Only the pointer is dropped. An enemy's own record stays allocated for the next
    // InitCharacter to refill.
    haveCharacter = nullptr;
    SpawnIndex = 0;
    isDead = false;
    // Left set, this would make Dead return at once for the next fighter in this object, which
    // could then never die.
    deathStarted_ = false;
    firingDeath_ = false;
    phaseChangeDepth = 0;
    drainHandle_ = {};
    if (auto* a = animator.Get()) a->Reset();
    if (auto* rig = character.Get()) rig->SetArmourShown(true);
    // What held the fighter lets go of it, as when it is destroyed.
    ForgetRefs();
}

// --- armour, damage, healing, death ----------------------------------------------------------

void BattleCharacter::GetArmor(int value, const std::string& fxName) {
    // battleStatus holds the armour that blocks hits, while turnStatus tallies the turn's gains.
    // armorCount rises by one per call whatever the value, and the powers fire last so that they
    // see the new total.
    ShowFX(fxName);
    battleStatus.armor += value;
    turnStatus.armor += value;
    turnStatus.armorCount += 1;
    if (battleStatus.armor > 0) BattleHooks::showArmor(*this, battleStatus.armor);
    ActivePower(ConditionType::GetArmor, "", this);
}

engine::Routine BattleCharacter::RemoveArmor() {
    // Entrench is tested first, so it keeps all the armour even when BonePlating is held too.
    // BonePlating keeps half, rounded down: 7 becomes 3. Otherwise the armour goes to 0, and the
    // routine waits for the removal to play if the hook returns something to wait for.
    if (HasPower(PowerId::Entrench)) co_return;
    if (HasPower(PowerId::BonePlating)) {
        battleStatus.armor = battleStatus.armor / 2;
        BattleHooks::showArmor(*this, battleStatus.armor);
        co_return;
    }
    battleStatus.armor = 0;
    if (auto shown = BattleHooks::removeArmorShown(*this)) co_await *shown;
}

int BattleCharacter::Damaged(int value, const std::string& fxName, bool isPureDamage) {
    // A fighter that is out takes nothing more: no second death, no second gold.
    if (isDead || !haveCharacter) return 0;
    ShowFX(fxName);
    if (!isPureDamage && battleStatus.armor > 0) {
        // The old armour is needed for both results. A hit of 8 on 5 armour leaves 0 armour and 3
        // damage; a hit of 8 on 10 leaves 2 armour and no damage.
        int armor = battleStatus.armor;
        battleStatus.armor = std::max(0, armor - value);
        value = std::max(0, value - armor);
        BattleHooks::setArmorShown(*this, battleStatus.armor);
    }
    // A fully blocked hit ends here, before DivineShield, so it uses up none of the shield.
    if (value <= 0) {
        ShowGuardHud();
        return 0;
    }
    // Takes the whole hit, however large and pure or not, for one point of the power's life.
    // Nothing goes into the damage lists and the caller gets 0.
    if (auto shield = FindPower(PowerId::DivineShield)) {
        UpdateBuffLife(shield, 1);
        return 0;
    }
    // The amount is recorded before the HP is clamped, so a hit of 20 on 5 HP is listed, shown and
    // returned as 20.
    turnStatus.realDamageList.push_back(value);
    battleStatus.realDamageList.push_back(value);
    // A lethal hit starts no phase check: the dying enemy must not choose a new intent.
    if (IsEnemy() && value < haveCharacter->currentHP)
        StartRoutine(CheckPhaseChange(ConditionType::GetRealDamage, value));
    // The inner max keeps the upper bound from falling below 0, since std::clamp needs its bounds
    // in order. The phase check above must come before this line because it compares the hit with
    // the HP before it.
    haveCharacter->currentHP =
        std::clamp(haveCharacter->currentHP - value, 0, std::max(0, haveCharacter->maxHP));
    ShowDamageHud(value);
    BattleHooks::showHPChange(*this, value);
    if (haveCharacter->currentHP == 0)
        Dead();
    else if (!IsCurrentActor(this) && fxName != "0")
        SetTrigger("Hit");
    return value;
}

void BattleCharacter::Heal(int value, const std::string& fxName) {
    if (!haveCharacter) return;
    ShowFX(fxName);
    int before = haveCharacter->currentHP;
    // A value of 0 or less changes no HP; the effect still plays and the display is still
    // refreshed.
    if (value > 0) {
        haveCharacter->currentHP =
            std::clamp(haveCharacter->currentHP + value, 0, std::max(0, haveCharacter->maxHP));
        if (!IsCurrentActor(this)) SetTrigger("Victory");
        // The negative sign marks healing, and the number is the full value: 10 on a fighter at 48
        // of 50 shows 10, although only 2 are restored.
        ShowDamageHud(-value);
    }
    // Positive means HP lost, as in Damaged, so a rise from 48 to 50 is passed as -2.
    BattleHooks::showHPChange(*this, before - haveCharacter->currentHP);
}

void BattleCharacter::Dead() {
    // The Dead powers fired below may damage this fighter again while its HP is 0; the flag keeps
    // the event, the gold and the death animation to one time each.
    if (deathStarted_) return;
    deathStarted_ = true;
    // True only while the Dead powers fire. StartListOnSelf reads it to let the lists they start
    // run for a fighter that is out.
    firingDeath_ = true;
    ActivePower(ConditionType::Dead, "", this);
    firingDeath_ = false;
    // An enemy holding Pawn gives no gold. The test comes after the Dead powers, so it sees the
    // powers held once they have fired.
    if (IsEnemy() && !HasPower(PowerId::Pawn)) AddRewardGold();
    StartRoutine(AniDie());
}

void BattleCharacter::AddRewardGold() {
    const EnemyData* row = GetEnemyData();
    Battle_Manager* bm = Battle_Manager::instance.Get();
    if (row && bm) bm->battleStatus.rewardGold += row->reward_Gold;
}

// --- enemy behaviour -------------------------------------------------------------------------

int BattleCharacter::EnemyTypeAction(const EnemyData& enemyData) {
    // The action row is the grade plus a hundred per type: a Demon whose grade has the value 2
    // runs row 202. A type with no case keeps offset 0 and runs the row of its bare grade.
    // BattleActions uses the same function to foresee these actions, so both stay in step.
    int offset = 0;
    switch (enemyData.enemyType) {
    case KelmDefine::EnemyType::Skeleton:
        offset = 100;
        break;
    case KelmDefine::EnemyType::Demon:
        offset = 200;
        break;
    case KelmDefine::EnemyType::Mummy:
        offset = 300;
        break;
    case KelmDefine::EnemyType::Zombie:
        offset = 400;
        break;
    }
    return static_cast<int>(enemyData.enemyGrade) + offset;
}

engine::Routine BattleCharacter::ActiveEnemyTypeAction(const EnemyData* enemyData) {
    Action_Manager* am = Action_Manager::instance.Get();
    if (!enemyData || !am) co_return;
    const int action = EnemyTypeAction(*enemyData);
    const ActionData* row = DataManager::ActionData_Manager().GetActionData(action);
    // A missing row is only logged; the enemy still enters, without a type action.
    if (!row) {
        engine::Log::Warning("enemy type action " + std::to_string(action) + " is not in the Action table");
        co_return;
    }
    co_await am->DoActionList(ActionUtil::AddAction(Action::TableRow(row), this, this, nullptr));
}

engine::Routine BattleCharacter::ActiveEnemyStartAction() {
    Action_Manager* am = Action_Manager::instance.Get();
    std::vector<Action> list = BattleCharacter_Enemy.SetStartAction();
    if (!am) co_return;
    co_await am->DoActionList(std::move(list));
}

engine::Routine BattleCharacter::CheckPhaseChange(ConditionType conditionType, int value) {
    (void)value; // the event counts one hit, whatever its size
    if (!BattleCharacter_Enemy.CheckPhaseChange(conditionType, 1, 0)) co_return;
    co_await ActiveEnemyStartAction();
    // The start actions are awaited and may have put the enemy out by now, so the flag is read
    // again before it picks a new intent.
    if (!isDead) BattleCharacter_Enemy.SetMyAction();
}

// --- helpers ---------------------------------------------------------------------------------

void BattleCharacter::StartListOnSelf(std::vector<Action> list) {
    // An empty list is handed back to the pool instead of being dropped, so its storage can be
    // used again.
    if (list.empty()) {
        ActionListPool::Give(std::move(list));
        return;
    }
    // The lists that a death fires are the dying fighter's last acts: they run although it is out.
    Action_Manager::StartList(*this, std::move(list), firingDeath_);
}
