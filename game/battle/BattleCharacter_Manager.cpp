/*
 * Fills and empties the slot arrays of both sides and drives the enemies' share of the turn. At
 * the battle's start the chosen heroes and enemies each get a slot anchor, a fighter object and
 * their data, after which room is reserved for the routines of their events. SetEnemyAction then
 * picks each enemy's intent, and DoEnemyAction carries the intents out slot by slot; both are
 * routines that pause between fighters. Since a fighter may be gone after a pause, they hold
 * references and read them again after each wait. Dead summons wait in spareSummons_, from which
 * AddSummon takes them back before it builds a new fighter.
 */
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/BattleHooks.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"
#include "game/battle/ActionListPool.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleInit_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/EnemyData_Manager.h"
#include "game/data/PowerId.h"

using KelmDefine::Faction;

void BattleCharacter_Manager::OnCreate() {
    // The first manager created keeps the place; a second one leaves it alone.
    if (!instance) instance = this;
}

// Returns the scene's anchor if the slot has a live one, else makes one and stores it, so later
// calls for the slot get the same object.
engine::Object* BattleCharacter_Manager::Anchor(std::vector<engine::Ref<engine::Object>>& list, int slot,
                                                const char* side) {
    if (slot < static_cast<int>(list.size())) {
        if (engine::Object* anchor = list[static_cast<size_t>(slot)].Get()) return anchor;
    }
    // The list may be shorter than the slot number; places skipped by the resize stay empty
    // references and get their own anchor when first asked for.
    if (static_cast<int>(list.size()) <= slot) list.resize(static_cast<size_t>(slot) + 1);
    engine::Object* anchor = GetObject().CreateChild(std::string(side) + " Slot " + std::to_string(slot));
    // The first letter of the side's name picks the sign: enemies stand to the right, others to
    // the left. Slot 2 gives 2 + 2 * 2 = 6, so x is 6 for "Enemy" and -6 for "Player".
    anchor->transform.localPosition = {(side[0] == 'E' ? 1.f : -1.f) * (2.f + 2.f * static_cast<float>(slot)),
                                       0, 0};
    list[static_cast<size_t>(slot)] = anchor;
    return anchor;
}

void BattleCharacter_Manager::InitBattleCharacts() {
    PlayerCharacterList = {};
    EnemyCharacterList = {};
    for (int i = 0; i < PlayerSlotCount; ++i) {
        int have = BattleInit_Manager::PlayerCharacterHaveIndex[static_cast<size_t>(i)];
        // A hero slot is unused when its index is negative, so 0 is a valid hero; an enemy slot
        // below is unused when its index is 0.
        if (have < 0) continue;
        BattleCharacter* hero =
            AddBattleCharacter(i, Faction::Player, have, Anchor(transform_PlayerPositionList, i, "Player"));
        // Overwritten by each hero made, so with heroes in slots 0 and 1 it ends on the one in
        // slot 1, while FirstPlayer gives slot 0.
        if (hero) playerCharacter = hero;
    }
    // Only the first three of the five enemy slots are filled here; slots 3 and 4 start empty.
    for (int i = 0; i < 3; ++i) {
        int enemy = BattleInit_Manager::EnemyCharacterIndex[static_cast<size_t>(i)];
        if (enemy == 0) continue;
        AddBattleCharacter(i, Faction::Enemy, enemy, Anchor(transform_EnemyPositionList, i, "Enemy"));
    }
    // Has to follow the hero loop, because it takes playerCharacter as its sample.
    ReserveForTheBattle();
}

void BattleCharacter_Manager::ReserveForTheBattle() {
    // Summons that die are kept for the next call of their enemy: room for a few of them.
    spareSummons_.reserve(kSpareSummonRoom);
    BattleCharacter* sample = playerCharacter.Get();
    if (!sample) return;
    // Every power event on a fighter starts a short routine of its own (the icons' clean-up, the
    // drain of the hits it took, an enemy's phase check), several at once under a flurry of hits:
    // frames for each slot's fighters to run that many together, so a play takes none from the heap.
    const size_t fighters = static_cast<size_t>(PlayerSlotCount + EnemySlotCount);
    // One routine of each kind, made on the sample hero and handed to Reserve instead of being
    // started. With 3 + 5 slots the count is 8 times kEventRoutineRoom.
    engine::Routine events[] = {sample->RemoveUIBuff(), sample->ActionActivePowerByRealDamage({}),
                                sample->CheckPhaseChange(KelmDefine::ConditionType::GetRealDamage, 0)};
    engine::Routine::Reserve(events, fighters * BattleCharacter::kEventRoutineRoom);
}

BattleCharacter* BattleCharacter_Manager::AddBattleCharacter(int spawnIndex, Faction faction,
                                                             int haveCharacterIndex,
                                                             engine::Object* transform_Pos) {
    // Checked before any object is made, so an unknown enemy leaves neither an empty fighter nor a
    // changed slot behind; callers must expect nullptr.
    if (faction == Faction::Enemy && !DataManager::EnemyData_Manager().GetEnemyData(haveCharacterIndex)) {
        engine::Log::Error("enemy slot " + std::to_string(spawnIndex) + ": Enemy " +
                           std::to_string(haveCharacterIndex) +
                           " is not in the Enemy table; the slot stays empty");
        return nullptr;
    }
    if (!transform_Pos)
        transform_Pos = faction == Faction::Enemy
                            ? Anchor(transform_EnemyPositionList, spawnIndex, "Enemy")
                            : Anchor(transform_PlayerPositionList, spawnIndex, "Player");
    engine::Object* o = nullptr;
    if (!template_BaseBattleCharacter.empty())
        o = engine::Templates::Instantiate(template_BaseBattleCharacter, transform_Pos);
    else
        o = transform_Pos->CreateChild("BattleCharacter");
    ++fightersBuilt;
    return Place(*o, spawnIndex, faction, haveCharacterIndex);
}

// The steps shared by a newly built fighter and a summon called again. spawnIndex must lie within
// the side's array, as it is not checked here.
BattleCharacter* BattleCharacter_Manager::Place(engine::Object& o, int spawnIndex, Faction faction,
                                                int haveCharacterIndex) {
    o.SetActive(true);
    o.transform.localPosition = {};
    BattleCharacter* c = o.GetComponent<BattleCharacter>();
    if (!c) c = o.AddComponent<BattleCharacter>();
    c->SpawnIndex = spawnIndex;
    // The slot is filled before InitCharacter runs, so whatever looks the slots up during it
    // already finds this fighter.
    if (faction == Faction::Enemy)
        EnemyCharacterList[static_cast<size_t>(spawnIndex)] = c;
    else
        PlayerCharacterList[static_cast<size_t>(spawnIndex)] = c;
    c->InitCharacter(faction, haveCharacterIndex);
    // Effects play under the fighter: room for those a flurry shows on it at once.
    o.ReserveChildren(o.ChildCount() + kEffectRoom);
    // Mirrors the enemy on x, together with the children under it.
    if (faction == Faction::Enemy) o.transform.localScale = {-1, 1, 1};
    return c;
}

BattleCharacter* BattleCharacter_Manager::AddSummon(int spawnIndex, int enemyIndex,
                                                    engine::Object* transform_Pos) {
    BattleCharacter* c = nullptr;
    // Searches from the newest spare to the oldest. Erasing at i shifts only entries already
    // looked at, so the walk down stays valid.
    for (size_t i = spareSummons_.size(); i-- > 0;) {
        if (spareSummons_[i].enemyIndex != enemyIndex) continue;
        c = spareSummons_[i].fighter.Get();
        spareSummons_.erase(spareSummons_.begin() + static_cast<std::ptrdiff_t>(i));
        if (c) break; // else destroyed meanwhile: look on
    }
    if (!c) {
        c = AddBattleCharacter(spawnIndex, Faction::Enemy, enemyIndex, transform_Pos);
        // Marks the fighter so that KeepSummon will accept it once it dies; fighters placed by
        // InitBattleCharacts lack the mark.
        if (c) c->isSummon = true;
        return c;
    }
    if (!transform_Pos) transform_Pos = Anchor(transform_EnemyPositionList, spawnIndex, "Enemy");
    engine::Object& o = c->GetObject();
    if (o.Parent() != transform_Pos) o.SetParent(transform_Pos, false);
    c->ResetForReuse();
    // Set after the reset, so the mark holds whatever the reset does to it.
    c->isSummon = true;
    return Place(o, spawnIndex, Faction::Enemy, enemyIndex);
}

bool BattleCharacter_Manager::KeepSummon(BattleCharacter& c) {
    BattleCharacter_Manager* self = instance.Get();
    const EnemyData* row = c.GetEnemyData();
    if (!self || !c.isSummon || !row) return false;
    // Copied out before ResetForReuse, since the row may no longer be reachable from the fighter
    // afterwards; AddSummon matches spares by this number.
    const int enemyIndex = row->index;
    engine::Object& o = c.GetObject();
    BattleHooks::returnEffects(o);
    o.SetActive(false);
    c.ResetForReuse();
    self->spareSummons_.push_back({engine::Ref<BattleCharacter>(&c), enemyIndex});
    return true;
}

void BattleCharacter_Manager::InitTurnStatus() {
    for (auto& ref : EnemyCharacterList) {
        BattleCharacter* c = ref.Get();
        if (c && !c->isDead) c->turnStatus.Init();
    }
}

engine::Routine BattleCharacter_Manager::RemoveArmor(KelmDefine::Faction side) {
    // A copy of the slots, kept in the routine's own (pooled) frame.
    std::array<engine::Ref<BattleCharacter>, std::max(PlayerSlotCount, EnemySlotCount)> fighters{};
    if (side == KelmDefine::Faction::Player)
        std::copy(PlayerCharacterList.begin(), PlayerCharacterList.end(), fighters.begin());
    else
        std::copy(EnemyCharacterList.begin(), EnemyCharacterList.end(), fighters.begin());
    for (auto& ref : fighters) {
        BattleCharacter* c = ref.Get();
        // Tested when the fighter's turn comes, not when the copy is made, so one that died while
        // an earlier fighter's armour came off is passed over.
        if (!c || c->isDead || c->CurrentHP() <= 0) continue;
        co_await c->StartRoutine(c->RemoveArmor());
    }
}

engine::Routine BattleCharacter_Manager::DoEnemyStartAction() {
    // Reads the live array by index, so an enemy placed in a later slot during a wait still gets
    // its start action.
    for (size_t i = 0; i < EnemyCharacterList.size(); ++i) {
        BattleCharacter* c = EnemyCharacterList[i].Get();
        if (!c || c->CurrentHP() <= 0) continue;
        co_await c->StartRoutine(c->ActiveEnemyStartAction());
    }
}

engine::Routine BattleCharacter_Manager::SetEnemyAction() {
    for (size_t i = 0; i < EnemyCharacterList.size(); ++i) {
        engine::Ref<BattleCharacter> ref = EnemyCharacterList[i];
        BattleCharacter* c = ref.Get();
        if (!c || c->CurrentHP() <= 0) continue;
        // The phase is settled before the card is chosen: after a change, the new phase's start
        // actions run first, and SetMyAction then picks from the new phase's cards.
        if (c->BattleCharacter_Enemy.CheckPhaseChange()) {
            co_await c->StartRoutine(c->ActiveEnemyStartAction());
            // The start actions may have killed or destroyed the enemy, so the reference is read
            // again and a dead one gets no intent.
            c = ref.Get();
            if (!c || c->isDead) continue;
        }
        c->BattleCharacter_Enemy.SetMyAction();
    }
}

engine::Routine BattleCharacter_Manager::DoEnemyAction() {
    Action_Manager* am = Action_Manager::instance.Get();
    for (size_t i = 0; i < EnemyCharacterList.size(); ++i) {
        engine::Ref<BattleCharacter> ref = EnemyCharacterList[i];
        BattleCharacter* c = ref.Get();
        // An enemy without an intent is skipped whole: no pulse, no wait, and isActioned stays as
        // it was.
        if (!c || c->CurrentHP() <= 0 || c->BattleCharacter_Enemy.actionList.empty()) continue;
        if (engine::Object* model = c->transform_ModelParent.Get()) {
            engine::Vec3 s = model->transform.localScale;
            engine::Tween::Scale(model->transform, s * 1.1f, 0.2f).SetLoops(2, engine::LoopType::Yoyo);
        }
        co_await engine::Wait::Seconds(0.6f);
        c = ref.Get();
        if (!c) continue;
        BattleCharacter_Enemy& enemy = c->BattleCharacter_Enemy;
        enemy.isActioned = true;
        BattleHooks::hideIntent(*c);
        BattleHooks::hideTargetIcons(c->SpawnIndex);
        // The intent is run from a copy: a phase change during the run rebuilds the list.
        std::vector<Action> intent = ActionListPool::Take();
        intent.assign(enemy.actionList.begin(), enemy.actionList.end());
        // The card's index and its shared instance are taken before the run, because afterwards
        // the enemy may already hold another phase's cards.
        const EnemyCardData* card = enemy.GetUseEnemyCardData();
        std::shared_ptr<BattleCard> cardInstance = intent.empty() ? nullptr : intent.front().battleCard;
        int cardIndex = card ? card->index : 0;
        engine::Ref<BattleCharacter> firstAttackTarget;
        bool hasAttack = false;
        // Each attack in the intent raises UseCard before anything is carried out, but
        // UseCardAfter comes once, with the first attack's target. Three attacks on A, B and C
        // raise UseCard three times and UseCardAfter once, for A.
        for (const Action& a : intent) {
            if (a.actionData && a.actionData->actionType == KelmDefine::ActionType::Attack) {
                if (!hasAttack) firstAttackTarget = a.selectCharacter;
                hasAttack = true;
                c->ActivePower(KelmDefine::ConditionType::UseCard, "Attack", a.selectCharacter.Get());
            }
        }
        if (am) co_await am->DoActionList(std::move(intent));
        c = ref.Get();
        // The slot may have been given to another fighter during the run; the follow-up is then
        // dropped rather than applied to an enemy no longer standing there.
        if (!c || EnemyCharacterList[i].Get() != c) continue;
        c->BattleCharacter_Enemy.SpendCardUse(cardIndex);
        if (hasAttack)
            c->ActivePower(KelmDefine::ConditionType::UseCardAfter, "Attack", firstAttackTarget.Get());
        if (cardInstance) {
            cardInstance->UseCount += 1;
            cardInstance->turnDamage = 0;
        }
    }
}

bool BattleCharacter_Manager::ActiveEnemysPower(KelmDefine::ConditionType conditionType,
                                                std::string_view conditionValue, BattleCharacter* selected) {
    bool fired = false;
    for (size_t i = 0; i < EnemyCharacterList.size(); ++i) {
        // The call stands left of the ||, so it runs even when an earlier enemy has already fired;
        // swapping the two would silence the remaining enemies.
        if (BattleCharacter* c = EnemyCharacterList[i].Get())
            fired = c->ActivePower(conditionType, conditionValue, selected) || fired;
    }
    return fired;
}

void BattleCharacter_Manager::InitBattlePowerActive() {
    for (auto& ref : PlayerCharacterList) {
        if (auto* c = ref.Get()) c->InitBattlePowerActive();
    }
    for (auto& ref : EnemyCharacterList) {
        if (auto* c = ref.Get()) c->InitBattlePowerActive();
    }
}

// Empty slots count as dead, so a side without heroes gives true.
bool BattleCharacter_Manager::CheckPlayerAllDead() const {
    for (auto& ref : PlayerCharacterList) {
        if (auto* c = ref.Get(); c && !c->isDead) return false;
    }
    return true;
}

int BattleCharacter_Manager::CheckLiveEnemyCount(bool isPawnCount) const {
    int n = 0;
    for (auto& ref : EnemyCharacterList) {
        BattleCharacter* c = ref.Get();
        if (!c || c->isDead) continue;
        // Fighters with the Pawn power count only on request: one plain enemy and one Pawn give 2
        // with isPawnCount true and 1 with false.
        if (!isPawnCount && c->HasPower(PowerId::Pawn)) continue;
        ++n;
    }
    return n;
}

bool BattleCharacter_Manager::CheckEnemyAllDead() const {
    // Leaves Pawns out, so the result can be true while some of them still stand.
    return CheckLiveEnemyCount(false) == 0;
}

void BattleCharacter_Manager::UpdateEnemyActionLabel() {
    for (auto& ref : EnemyCharacterList) {
        BattleCharacter* c = ref.Get();
        if (c && !c->isDead) c->BattleCharacter_Enemy.UpdateMyActionLabel();
    }
}

void BattleCharacter_Manager::ClearBattleCharacters() {
    auto clear = [](auto& slots) {
        for (auto& ref : slots) {
            BattleCharacter* c = ref.Get();
            if (!c) continue;
            c->RemoveBuffIcon();
            // The HP bar, buff icons and effects are given back before the object is destroyed, as
            // they are reached through the fighter.
            BattleHooks::releaseHPBar(*c);
            c->UI_Battle_HP = nullptr;
            engine::Object& o = c->GetObject();
            BattleHooks::returnEffects(o);
            o.SetActive(false);
            engine::Object::Destroy(&o);
        }
    };
    clear(PlayerCharacterList);
    clear(EnemyCharacterList);
    // Kept summons do not outlive the battle; a later one builds its own.
    for (auto& spare : spareSummons_) {
        if (BattleCharacter* c = spare.fighter.Get()) engine::Object::Destroy(&c->GetObject());
    }
    spareSummons_.clear();
}

BattleCharacter* BattleCharacter_Manager::FirstPlayer() const {
    return PlayerCharacterList[0].Get();
}
