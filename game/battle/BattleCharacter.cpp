#include "game/battle/BattleCharacter.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/world/Animator.h"
#include "engine/world/FigureRig.h"
#include "engine/world/SpriteRenderer.h"
#include "game/battle/ActionListPool.h"
#include "game/battle/ActionUtil.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/BattleFX.h"
#include "game/battle/BattleFX_Manager.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/BattleView.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle/UI_Battle_AddPower.h"
#include "game/battle/UI_Battle_Buff.h"
#include "game/battle/UI_Battle_Buff_Manager.h"
#include "game/battle/UI_Battle_Character_Card_DropZone.h"
#include "game/battle/UI_Battle_Character_Card_DropZone_Manager.h"
#include "game/battle/UI_Battle_HP.h"
#include "game/battle/UI_Battle_HP_Manager.h"
#include "game/battle/UI_Battle_TargetIcon_Manager.h"
#include "game/battle/UI_DamageHUD.h"
#include "game/battle/UI_DamageHUD_Manager.h"
#include "game/data/ActionData_Manager.h"
#include "game/data/CharacterData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/EnemyData_Manager.h"
#include "game/data/PowerData_Manager.h"

using KelmDefine::ConditionType;
using KelmDefine::Faction;

namespace {

// The decimal number of a condition value; an empty or non-numeric text, and 0, count as 1.
int LifeAmount(std::string_view value) {
    int n = 0;
    auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (ec != std::errc() || ptr != value.data() + value.size() || n == 0) return 1;
    return n;
}

bool IsCurrentActor(const BattleCharacter* c) {
    Action_Manager* am = Action_Manager::instance.Get();
    return am && am->currentActionCharacter.Get() == c;
}

} // namespace

// --- creation ----------------------------------------------------------------------------------

void BattleCharacter::InitCharacter(Faction f, int hIndex) {
    faction = f;
    // Room for the powers a fighter gains in a battle, so gaining one mid-turn does not grow a list.
    PowerList.reserve(16);
    ui_Battle_BuffList.reserve(16);
    removeUIBuffList.reserve(8);
    addPowers.reserve(8);
    engine::Object& self = GetObject();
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
            isDead = true;
            return;
        }
        ownHaveCharacter_ = std::make_unique<PlayerData::HaveCharacter>();
        ownHaveCharacter_->characterDataIndex = hIndex;
        ownHaveCharacter_->maxHP = engine::Random::Range(row->HP_Min, row->HP_Max + 1);
        ownHaveCharacter_->currentHP = ownHaveCharacter_->maxHP;
        haveCharacter = ownHaveCharacter_.get();
        BattleCharacter_Enemy.battleCharacter = this;
        BattleCharacter_Enemy.actionList.reserve(16); // an intent's actions, a hit per repeat
        BattleCharacter_Enemy.enemyData = row;
        if (!row->phaseList.empty()) BattleCharacter_Enemy.InitPhase(row->phaseList[0], false);
        std::string path = "Characters/" + row->model;
        if (engine::Templates::Exists(path))
            model = engine::Templates::Instantiate(path, modelParent);
        else
            model = modelParent->CreateChild(row->model);
        if (auto* icons = UI_Battle_TargetIcon_Manager::Icons(SpawnIndex)) icons->GetObject().SetActive(true);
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
        haveCharacter = &heroes[static_cast<size_t>(hIndex)];
        const CharacterData& row =
            DataManager::CharacterData_Manager().GetCharacterData(haveCharacter->characterDataIndex);
        job = row.job;
        size = row.size;
        if (BattleHooks::copyWorldHero) model = BattleHooks::copyWorldHero(*modelParent);
        if (!model) model = modelParent->CreateChild(row.model);
        isDead = haveCharacter->currentHP == 0;
        modelName_ = model->Name();
    }

    character = model->GetComponentInChildren<engine::FigureRig>(true);
    engine::Animator* anim = model->GetComponentInChildren<engine::Animator>(true);
    if (!anim) anim = model->AddComponent<engine::Animator>();
    animator = anim;

    if (auto* zones = UI_Battle_Character_Card_DropZone_Manager::instance.Get())
        UI_Battle_Character_Card_DropZone = zones->Zone(f, SpawnIndex);

    self.SetActive(false);
    model->transform.localPosition = {};
    model->transform.localScale = {1, 1, 1};
    model->transform.localEulerAngles = {};
    self.SetName(KelmDefine::ToString(faction) + "_" + std::to_string(SpawnIndex) + " : " + modelName_);
    float s = static_cast<float>(size) * 0.01f;
    modelParent->transform.localScale = {s, s, s};
    self.SetActive(true);

    if (f == Faction::Enemy) {
        StartRoutine(ActiveEnemyTypeAction(BattleCharacter_Enemy.enemyData));
        TakeArmor(BattleCharacter_Enemy.enemyData->isTakeOnArmor);
    }
    InitHP();
    if (auto* zone = UI_Battle_Character_Card_DropZone.Get()) zone->Init(this);
    SetPos();
}

void BattleCharacter::InitHP() {
    auto* pool = UI_Battle_HP_Manager::instance.Get();
    if (!pool) return;
    engine::Object* view = BattleView::Take(*pool, UI_Battle_HP_Manager::PoolHPBar);
    auto* bar = view->GetComponent<::UI_Battle_HP>();
    if (!bar) return;
    UI_Battle_HP = bar;
    bar->Init(this);
}

void BattleCharacter::SetPos() {
    engine::Transform& t = GetTransform();
    float side = IsEnemy() ? 1.f : -1.f;
    t.localPosition = {side * (10.f + 2.f * static_cast<float>(SpawnIndex)), 0, 0};
    engine::Vec3 start = BattleView::ToUI(t.Position());
    engine::Object* parent = GetObject().Parent();
    engine::Vec3 end = BattleView::ToUI(parent ? parent->transform.Position() : engine::Vec3{});
    float duration = 0.5f + 0.1f * static_cast<float>(SpawnIndex);
    engine::Ref<BattleCharacter> self(this);
    engine::Tween::MoveLocalX(t, 0, duration)
        .OnStart([self] {
            if (auto* c = self.Get()) c->SetBool("Run", true);
        })
        .OnComplete([self] {
            if (auto* c = self.Get()) c->SetBool("Run", false);
        });
    if (auto* bar = UI_Battle_HP.Get()) bar->SetPos(start, end, duration);
    if (auto* zone = UI_Battle_Character_Card_DropZone.Get()) zone->SetPos(start, end, duration);
}

void BattleCharacter::TakeArmor(bool isOn) {
    if (auto* rig = character.Get()) rig->SetArmourShown(isOn);
}

// --- armour, damage, healing ---------------------------------------------------------------------

void BattleCharacter::GetArmor(int value, const std::string& fxName) {
    ShowFX(fxName);
    battleStatus.armor += value;
    turnStatus.armor += value;
    turnStatus.armorCount += 1;
    if (battleStatus.armor > 0) {
        if (auto* bar = UI_Battle_HP.Get()) bar->StartRoutine(bar->ShowArmor(battleStatus.armor));
    }
    ActivePower(ConditionType::GetArmor, "", this);
}

engine::Routine BattleCharacter::RemoveArmor() {
    if (HasPower(5)) co_return;
    if (HasPower(125)) {
        battleStatus.armor = battleStatus.armor / 2;
        if (auto* bar = UI_Battle_HP.Get()) bar->StartRoutine(bar->ShowArmor(battleStatus.armor));
        co_return;
    }
    battleStatus.armor = 0;
    if (auto* bar = UI_Battle_HP.Get()) co_await bar->StartRoutine(bar->RemoveArmor());
}

int BattleCharacter::Damaged(int value, const std::string& fxName, bool isPureDamage) {
    // A fighter that is out takes nothing more: no second death, no second gold.
    if (isDead || !haveCharacter) return 0;
    ShowFX(fxName);
    if (!isPureDamage && battleStatus.armor > 0) {
        int armor = battleStatus.armor;
        battleStatus.armor = std::max(0, armor - value);
        value = std::max(0, value - armor);
        if (auto* bar = UI_Battle_HP.Get()) {
            bar->SetArmorLabel(battleStatus.armor);
            if (battleStatus.armor == 0) bar->SetArmorAlpha(0);
        }
    }
    if (value <= 0) {
        ShowGuardHud();
        return 0;
    }
    if (auto p124 = FindPower(124)) {
        UpdateBuffLife(p124, 1);
        return 0;
    }
    turnStatus.realDamageList.push_back(value);
    battleStatus.realDamageList.push_back(value);
    // A lethal hit starts no phase check: the dying enemy must not choose a new intent.
    if (IsEnemy() && value < haveCharacter->currentHP)
        StartRoutine(CheckPhaseChange(ConditionType::GetRealDamage, value));
    haveCharacter->currentHP =
        std::clamp(haveCharacter->currentHP - value, 0, std::max(0, haveCharacter->maxHP));
    ShowDamageHud(value);
    if (auto* bar = UI_Battle_HP.Get()) bar->UpdateHP(value);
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
    if (value > 0) {
        haveCharacter->currentHP =
            std::clamp(haveCharacter->currentHP + value, 0, std::max(0, haveCharacter->maxHP));
        if (!IsCurrentActor(this)) SetTrigger("Victory");
        ShowDamageHud(-value);
    }
    if (auto* bar = UI_Battle_HP.Get()) bar->UpdateHP(before - haveCharacter->currentHP);
}

void BattleCharacter::Dead() {
    if (deathStarted_) return;
    deathStarted_ = true;
    firingDeath_ = true;
    ActivePower(ConditionType::Dead, "", this);
    firingDeath_ = false;
    if (IsEnemy() && !HasPower(119)) AddRewardGold();
    StartRoutine(AniDie());
}

void BattleCharacter::AddRewardGold() {
    const EnemyData* row = GetEnemyData();
    Battle_Manager* bm = Battle_Manager::instance.Get();
    if (row && bm) bm->battleStatus.rewardGold += row->reward_Gold;
}

engine::Routine BattleCharacter::AniDie() {
    SetCharacterOut();
    SetBool(engine::Random::Range(0, 2) == 1 ? "DieFront" : "DieBack", true);
    co_await engine::Wait::Seconds(0.4f);
    if (IsEnemy()) {
        if (auto* sides = BattleCharacter_Manager::instance.Get()) {
            auto& slot = sides->EnemyCharacterList[static_cast<size_t>(SpawnIndex)];
            if (slot.Get() == this) slot = nullptr;
        }
    }
    co_await engine::Wait::Seconds(0.8f);
    if (IsEnemy()) {
        engine::Object& self = GetObject();
        BattleFX::ReturnAllUnder(self);
        self.SetActive(false);
        engine::Object::Destroy(&self);
    }
}

void BattleCharacter::SetCharacterOut() {
    isDead = true;
    if (auto* zone = UI_Battle_Character_Card_DropZone.Get()) zone->GetObject().SetActive(false);
    RemoveBuffIcon();
    if (auto* bar = UI_Battle_HP.Get()) bar->PushObject();
    UI_Battle_HP = nullptr;
    if (IsEnemy()) {
        if (auto* icons = UI_Battle_TargetIcon_Manager::Icons(SpawnIndex)) icons->DisShowAllIcon();
    }
}

void BattleCharacter::RemoveBuffIcon() {
    for (auto& ref : ui_Battle_BuffList) {
        if (auto* icon = ref.Get()) {
            icon->battlePower = nullptr;
            icon->PushObject();
        }
    }
    ui_Battle_BuffList.clear();
}

void BattleCharacter::ShowFX(const std::string& fxName) {
    if (fxName.empty() || fxName == "0") return;
    auto* fxs = BattleFX_Manager::instance.Get();
    if (!fxs) return;
    if (BattleFX* fx = fxs->Take(fxName)) fx->Init(&GetObject(), IsEnemy());
}

void BattleCharacter::ShowDamageHud(int value) {
    auto* huds = UI_DamageHUD_Manager::instance.Get();
    if (!huds) return;
    if (auto* hud =
            BattleView::Take(*huds, UI_DamageHUD_Manager::PoolDamageHUD)->GetComponent<UI_DamageHUD>())
        hud->Init(value, this);
}

void BattleCharacter::ShowGuardHud() {
    auto* huds = UI_DamageHUD_Manager::instance.Get();
    if (!huds) return;
    if (auto* hud =
            BattleView::Take(*huds, UI_DamageHUD_Manager::PoolDamageHUD)->GetComponent<UI_DamageHUD>())
        hud->Init(GetTransform(), !IsEnemy());
}

engine::Routine BattleCharacter::ShotBow() {
    co_await engine::Wait::Seconds(0.1f);
    SetInteger("Charge", 2);
    co_await engine::Wait::Seconds(0.01f);
    SetInteger("Charge", 0);
}

// --- leaving the field ----------------------------------------------------------------------------

void BattleCharacter::Run() {
    engine::Object* model = transform_ModelParent.Get();
    if (!model) return;
    model->transform.localScale = {-std::abs(model->transform.localScale.x), model->transform.localScale.y,
                                   model->transform.localScale.z};
    float r = engine::Random::Range(0.f, 3.f);
    engine::Ref<BattleCharacter> self(this);
    engine::Tween::MoveLocalX(model->transform, -(10.f + r), 0.6f)
        .SetRelative()
        .OnStart([self] {
            BattleCharacter* c = self.Get();
            if (!c) return;
            c->SetBool("Run", true);
            if (c->haveCharacter) c->haveCharacter->currentHP = 0;
            c->isDead = true;
            c->SetCharacterOut();
        })
        .OnComplete([self] {
            BattleCharacter* c = self.Get();
            if (!c) return;
            c->SetBool("Run", false);
            c->GetObject().SetActive(false);
        });
}

void BattleCharacter::Disappear() {
    isDead = true;
    engine::Object* model = transform_ModelParent.Get();
    if (!model) return;
    for (auto* renderer : model->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        if (!renderer->UsesDefaultMaterial())
            renderer->SetEnabled(false);
        else
            engine::Tween::AlphaTo(*renderer, 0.f, engine::Random::Range(0.3f, 0.5f));
    }
    engine::Ref<BattleCharacter> self(this);
    engine::Tween::ShakePosition(model->transform, 0.5f, 1, 10, 90)
        .OnStart([self] {
            BattleCharacter* c = self.Get();
            if (!c) return;
            if (c->haveCharacter) c->haveCharacter->currentHP = 0;
            c->isDead = true;
            c->SetCharacterOut();
        })
        .OnComplete([self] {
            BattleCharacter* c = self.Get();
            if (!c) return;
            c->GetObject().SetActive(false);
            Battle_Manager* bm = Battle_Manager::instance.Get();
            Action_Manager* am = Action_Manager::instance.Get();
            if (am && (!bm || bm->battleState != Battle_Manager::BattleState::BattleEnd))
                am->CheckBattleEnd();
        });
}

void BattleCharacter::Move_SelfDestruct(float duration) {
    float x = IsEnemy() ? -7.5f - 3.f * static_cast<float>(SpawnIndex) : 0.f;
    engine::Tween::MoveLocalX(GetTransform(), x, duration).SetEase(engine::Ease::InCubic);
}

void BattleCharacter::CharacterFlip(engine::Vec3 currentPos, engine::Vec3 LookAtPos) {
    engine::Object* model = transform_ModelParent.Get();
    if (!model) return;
    model->transform.localScale = currentPos.x < LookAtPos.x ? engine::Vec3{1, 1, 1} : engine::Vec3{-1, 1, 1};
}

// --- powers ---------------------------------------------------------------------------------------

std::shared_ptr<BattlePower> BattleCharacter::FindPower(int powerIndex) const {
    for (const auto& p : PowerList) {
        if (p->powerIndex == powerIndex) return p;
    }
    return nullptr;
}

void BattleCharacter::QueueRemovePower(const std::shared_ptr<BattlePower>& power) {
    if (!power) return;
    if (std::find(removeUIBuffList.begin(), removeUIBuffList.end(), power) != removeUIBuffList.end()) return;
    removeUIBuffList.push_back(power);
}

void BattleCharacter::AddPower(int powerIndex, int lifeCount) {
    const PowerData& row = DataManager::PowerData_Manager().GetPowerData(powerIndex);
    for (const auto& held : PowerList) {
        for (const auto& a : held->actionDataList) {
            if (a->actionType == KelmDefine::ActionType::ImmunePower && a->value[0] == powerIndex) return;
        }
    }
    std::shared_ptr<BattlePower> power = FindPower(powerIndex);
    bool isNew = !power;
    if (power) {
        if (row.isStack) power->AddStack(powerIndex);
    } else {
        power = BattlePower::Make(row, this);
        if (auto* pool = UI_Battle_Buff_Manager::instance.Get())
            power->UI_Battle_Buff =
                BattleView::Take(*pool, UI_Battle_Buff_Manager::PoolBuff)->GetComponent<::UI_Battle_Buff>();
        PowerList.push_back(power);
        power->startLifeCount = lifeCount;
        if (row.isStack) power->lifeCount = lifeCount;
        engine::Log::Warning("powerIndex:", powerIndex, ", lifeCount:", lifeCount);
    }
    int shown = 0;
    if (!row.isStack) {
        // The keeper of stolen cards holds the number of the last steal slot as its life; adding
        // the slot numbers up would name a slot that holds nothing.
        if (powerIndex == 139 && !isNew)
            power->lifeCount = lifeCount;
        else
            power->lifeCount += lifeCount;
        shown = lifeCount;
    }
    ShowAddPower(row, shown);
    if (!row.isBuffLifeRemove || power->lifeCount != 0) {
        if (auto* icon = power->UI_Battle_Buff.Get()) UpdateUIBuff(*icon);
        power->UpdateBuff();
    } else {
        QueueRemovePower(power);
    }
}

bool BattleCharacter::ActivePower(ConditionType conditionType, std::string_view conditionValue,
                                  BattleCharacter* selectCharacter) {
    bool fired = false;
    // Names compared as views of the enumerations' own names: an event allocates nothing.
    const std::string_view condName =
        KelmDefine::IsMember(conditionType)
            ? KelmDefine::MemberNames(conditionType)[static_cast<size_t>(conditionType)]
            : std::string_view();
    // By position: a power gained while the event runs is visited too.
    for (size_t i = 0; i < PowerList.size(); ++i) {
        std::shared_ptr<BattlePower> power = PowerList[i];
        const PowerData& row = *power->powerData;
        const std::string& cv = row.conditionValue;
        bool valueMatches = cv.empty() || cv == conditionValue ||
                            (cv == "ExceptAttackCard" && conditionValue != "Attack") ||
                            (cv == "ExceptSkillCard" && conditionValue != "Skill");
        if (!row.isNoAction && row.conditionType == conditionType && valueMatches) {
            ActivePower(power, selectCharacter);
            fired = true;
        }
        const std::string_view lifeName =
            KelmDefine::IsMember(row.BuffLifeType)
                ? KelmDefine::MemberNames(row.BuffLifeType)[static_cast<size_t>(row.BuffLifeType)]
                : std::string_view();
        if (!condName.empty() &&
            ((lifeName.size() == condName.size() + conditionValue.size() && lifeName.starts_with(condName) &&
              lifeName.substr(condName.size()) == conditionValue) ||
             lifeName == condName)) {
            if (power->powerIndex > 0) UpdateBuffLife(power, LifeAmount(conditionValue));
        }
        if (conditionType == ConditionType::TurnEnd && row.isRemoveTurnEnd) QueueRemovePower(power);
        if (conditionType == ConditionType::TurnStart) {
            if (row.isResetLifeTurn) {
                power->lifeCount = power->startLifeCount;
                power->UpdateBuff();
            }
            if (row.isRemoveTurnStart) QueueRemovePower(power);
        }
    }
    StartRoutine(RemoveUIBuff());
    return fired;
}

void BattleCharacter::ActivePower(const std::shared_ptr<BattlePower>& battlePower,
                                  BattleCharacter* selectCharacter) {
    const PowerData& row = *battlePower->powerData;
    StartListOnSelf(
        ActionUtil::GetActionByPower(this, selectCharacter ? selectCharacter : this, *battlePower, nullptr));
    if (row.BuffLifeType == KelmDefine::BuffLifeType::Once)
        QueueRemovePower(battlePower);
    else if (row.BuffLifeType == KelmDefine::BuffLifeType::ActiveCount)
        UpdateBuffLife(battlePower, 1);
    if (row.isResetLifeActive) {
        battlePower->lifeCount = battlePower->startLifeCount;
        UpdateBuffLife(battlePower, 0);
    }
}

void BattleCharacter::UpdateBuffLife(const std::shared_ptr<BattlePower>& battlePower, int value) {
    const PowerData& row = *battlePower->powerData;
    int before = battlePower->lifeCount;
    if (row.isLifePlus) {
        battlePower->lifeCount += value;
    } else {
        battlePower->lifeCount -= value;
        if (battlePower->lifeCount < 0 && row.powerType != KelmDefine::PowerType::Stat)
            battlePower->lifeCount = 0;
    }
    if (battlePower->lifeCount == 0) {
        // Fires when the life reaches 0, not when it merely stays there: a power that resets to a
        // start life of 0 each time it fires would otherwise fire itself without end.
        if (before != 0 && row.conditionType == ConditionType::LifeEnd && !row.isNoAction)
            ActivePower(battlePower, nullptr);
        if (row.isBuffLifeRemove) QueueRemovePower(battlePower);
    }
    battlePower->UpdateBuff();
}

engine::Routine BattleCharacter::RemoveUIBuff() {
    co_await engine::Wait::Seconds(0.1f);
    while (!removeUIBuffList.empty()) {
        std::shared_ptr<BattlePower> power = removeUIBuffList.front();
        removeUIBuffList.erase(removeUIBuffList.begin());
        if (IsEnemy() && !isDead &&
            BattleCharacter_Enemy.CheckPhaseChange(ConditionType::RemovePower, power->powerIndex, 0)) {
            StartRoutine(ActiveEnemyStartAction());
            BattleCharacter_Enemy.SetMyAction();
        }
        if (power->powerData->isResetLifeActive) {
            power->lifeCount = power->startLifeCount;
            continue;
        }
        auto it = std::find(PowerList.begin(), PowerList.end(), power);
        if (it != PowerList.end()) PowerList.erase(it);
        if (auto* icon = power->UI_Battle_Buff.Get()) {
            engine::Ref<::UI_Battle_Buff> ref(icon);
            auto shown = std::find(ui_Battle_BuffList.begin(), ui_Battle_BuffList.end(), ref);
            if (shown != ui_Battle_BuffList.end()) ui_Battle_BuffList.erase(shown);
            icon->battlePower = nullptr;
            icon->PushObject();
        }
        power->UI_Battle_Buff = nullptr;
        BattlePower::Recycle(std::move(power));
    }
    if (auto* bar = UI_Battle_HP.Get()) bar->RelayoutBuffs();
}

void BattleCharacter::ActivePowerByRealDamage(BattleCharacter* selectCharacter) {
    const auto& list = turnStatus.realDamageList;
    engine::Log::Info("<color=red> count:", list.size(), ", value:", list.empty() ? 0 : list.back(),
                      "</color>");
    // One drain at a time; hits that arrive meanwhile are drained by the running one.
    if (!drainHandle_.IsDone()) return;
    drainHandle_ = StartRoutine(ActionActivePowerByRealDamage(selectCharacter));
}

engine::Routine BattleCharacter::ActionActivePowerByRealDamage(engine::Ref<BattleCharacter> selectCharacter) {
    while (!turnStatus.realDamageList.empty()) {
        int d = turnStatus.realDamageList.front();
        ActivePower(ConditionType::GetRealDamage, "", selectCharacter.Get());
        ActivePower(ConditionType::GetRealDamageCount, std::to_string(d), selectCharacter.Get());
        co_await engine::Wait::Seconds(0.2f);
        if (!turnStatus.realDamageList.empty())
            turnStatus.realDamageList.erase(turnStatus.realDamageList.begin());
    }
}

void BattleCharacter::ShowAddPower(const PowerData& powerData, int lifeCount) {
    auto* pool = UI_Battle_Buff_Manager::instance.Get();
    if (!pool) return;
    auto* popup =
        BattleView::Take(*pool, UI_Battle_Buff_Manager::PoolAddPower)->GetComponent<UI_Battle_AddPower>();
    if (!popup) return;
    engine::Object* anchor = nullptr;
    if (auto* zone = UI_Battle_Character_Card_DropZone.Get()) anchor = zone->transform_AddPower.Get();
    popup->Init(powerData, lifeCount, anchor ? anchor : &GetObject());
    popup->GetTransform().localPosition = {0, 100, 0};
    std::erase_if(addPowers, [](const engine::Ref<UI_Battle_AddPower>& r) {
        return !r || !r->GetObject().ActiveSelf();
    });
    addPowers.push_back(popup);
}

void BattleCharacter::UpdateUIBuff(::UI_Battle_Buff& icon) {
    icon.battleCharacter = this;
    if (auto* bar = UI_Battle_HP.Get()) {
        bar->AttachBuff(icon);
        bar->SetCharacterInfo(UI_Battle_Character_Card_DropZone.Get());
    }
}

void BattleCharacter::InitBattlePowerActive() {
    for (auto& p : PowerList)
        p->isActived = false;
}

void BattleCharacter::SetUIBuffDesc() {
    if (!BattleHooks::addPowerDesc) return;
    for (auto& ref : ui_Battle_BuffList) {
        auto* icon = ref.Get();
        if (icon && icon->uiType == ::UI_Battle_Buff::UIType::Power && icon->battlePower)
            BattleHooks::addPowerDesc(*this, *icon->battlePower);
    }
}

std::vector<std::shared_ptr<BattlePower>>
BattleCharacter::GetActionPowerList(ConditionType conditionType, std::string_view conditionValue) const {
    std::vector<std::shared_ptr<BattlePower>> out;
    for (const auto& p : PowerList) {
        const PowerData& row = *p->powerData;
        if (!row.isNoAction && row.conditionType == conditionType &&
            (row.conditionValue.empty() || row.conditionValue == conditionValue))
            out.push_back(p);
    }
    return out;
}

// --- enemy behaviour ------------------------------------------------------------------------------

engine::Routine BattleCharacter::ActiveEnemyTypeAction(const EnemyData* enemyData) {
    Action_Manager* am = Action_Manager::instance.Get();
    if (!enemyData || !am) co_return;
    int grade = static_cast<int>(enemyData->enemyGrade);
    int offset = 0;
    switch (enemyData->enemyType) {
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
    const ActionData* row = DataManager::ActionData_Manager().GetActionData(grade + offset);
    if (!row) {
        engine::Log::Warning("enemy type action " + std::to_string(grade + offset) +
                             " is not in the Action table");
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
    if (!isDead) BattleCharacter_Enemy.SetMyAction();
}

// --- helpers --------------------------------------------------------------------------------------

void BattleCharacter::StartListOnSelf(std::vector<Action> list) {
    if (list.empty()) {
        ActionListPool::Give(std::move(list));
        return;
    }
    // The lists that a death fires are the dying fighter's last acts: they run although it is out.
    Action_Manager::StartList(*this, std::move(list), firingDeath_);
}

void BattleCharacter::SetTrigger(std::string_view name) {
    if (auto* a = animator.Get()) a->SetTrigger(name);
}
void BattleCharacter::SetBool(std::string_view name, bool value) {
    if (auto* a = animator.Get()) a->SetBool(name, value);
}
void BattleCharacter::SetInteger(std::string_view name, int value) {
    if (auto* a = animator.Get()) a->SetInteger(name, value);
}

void BattleCharacter::OnDestroy() {
    RemoveBuffIcon();
    for (auto& power : PowerList)
        BattlePower::Recycle(std::move(power));
    PowerList.clear();
    if (auto* bar = UI_Battle_HP.Get()) bar->PushObject();
    UI_Battle_HP = nullptr;
}
