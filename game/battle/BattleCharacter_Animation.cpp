/*
 * Moves a fighter's figure with tweens, timed routines and animator parameters, and ties its
 * leaving the field to those timings. The tween callbacks hold a Ref to the fighter and look it up
 * when they fire, so one destroyed in the meantime is skipped. Dying, running away and vanishing
 * all call SetCharacterOut; of the three, AniDie goes on to empty the enemy's slot and may destroy
 * the object, while the other two deactivate it.
 */
#include <cmath>

#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "engine/world/Animator.h"
#include "engine/world/FigureRig.h"
#include "engine/world/SpriteRenderer.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Battle_Manager.h"

// A fighter's moves: walking in, the armour on its figure, death, running away, vanishing and the
// model's animator parameters.

// --- arrival ---------------------------------------------------------------------------------

void BattleCharacter::SetPos() {
    engine::Transform& t = GetTransform();
    float side = IsEnemy() ? 1.f : -1.f;
    // Later slots start farther out and walk longer: an enemy with SpawnIndex 2 starts at 14 and
    // takes 0.7 s, a hero with 0 starts at -10 and takes 0.5 s.
    t.localPosition = {side * (10.f + 2.f * static_cast<float>(SpawnIndex)), 0, 0};
    float duration = 0.5f + 0.1f * static_cast<float>(SpawnIndex);
    engine::Ref<BattleCharacter> self(this);
    engine::Tween::MoveLocalX(t, 0, duration)
        .OnStart([self] {
            if (auto* c = self.Get()) c->SetBool("Run", true);
        })
        .OnComplete([self] {
            if (auto* c = self.Get()) c->SetBool("Run", false);
        });
    BattleHooks::moveInFighterViews(*this, duration);
}

// Changes only the look of a rigged figure; the armour counters stay as they are.
void BattleCharacter::TakeArmor(bool isOn) {
    if (auto* rig = character.Get()) rig->SetArmourShown(isOn);
}

// --- death and leaving the field -------------------------------------------------------------

engine::Routine BattleCharacter::AniDie() {
    SetCharacterOut();
    SetBool(engine::Random::Range(0, 2) == 1 ? "DieFront" : "DieBack", true);
    co_await engine::Wait::Seconds(0.4f);
    if (IsEnemy()) {
        if (auto* sides = BattleCharacter_Manager::instance.Get()) {
            auto& slot = sides->EnemyCharacterList[static_cast<size_t>(SpawnIndex)];
            // Given up 0.4 s into the death, well before the object goes at 1.2 s, and only if the
            // slot still holds this fighter.
            if (slot.Get() == this) slot = nullptr;
        }
    }
    co_await engine::Wait::Seconds(0.8f);
    // An enemy that KeepSummon holds back is not destroyed here. For the others returnEffects has
    // to run while the object still exists.
    if (IsEnemy() && !BattleCharacter_Manager::KeepSummon(*this)) {
        engine::Object& self = GetObject();
        BattleHooks::returnEffects(self);
        self.SetActive(false);
        engine::Object::Destroy(&self);
    }
}

void BattleCharacter::Run() {
    engine::Object* model = transform_ModelParent.Get();
    if (!model) return;
    // The absolute value makes x negative whichever way the model faced, and keeps its size.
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
            // The fighter counts as dead from the start of its flight, while the model still has
            // its 10 to 13 units to go.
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
    // Set ahead of the model check, so the fighter counts as dead at once, even without a model to
    // shake.
    isDead = true;
    engine::Object* model = transform_ModelParent.Get();
    if (!model) return;
    for (auto* renderer : model->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        // Renderers with a material of their own are switched off at once; the others fade out in
        // 0.3 to 0.5 s, no longer than the shake.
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
            // The side may have lost its last fighter, so the end is checked here, unless the
            // battle is already in BattleEnd.
            if (am && (!bm || bm->battleState != Battle_Manager::BattleState::BattleEnd))
                am->CheckBattleEnd();
        });
}

void BattleCharacter::Move_SelfDestruct(float duration) {
    // An absolute local x, not a step: the enemy with SpawnIndex 1 goes to -10.5.
    float x = IsEnemy() ? -7.5f - 3.f * static_cast<float>(SpawnIndex) : 0.f;
    engine::Tween::MoveLocalX(GetTransform(), x, duration).SetEase(engine::Ease::InCubic);
}

void BattleCharacter::CharacterFlip(engine::Vec3 currentPos, engine::Vec3 LookAtPos) {
    engine::Object* model = transform_ModelParent.Get();
    if (!model) return;
    // Resets the model to unit size, unlike Run; equal x positions give -1.
    model->transform.localScale = currentPos.x < LookAtPos.x ? engine::Vec3{1, 1, 1} : engine::Vec3{-1, 1, 1};
}

// --- the model's animator --------------------------------------------------------------------

engine::Routine BattleCharacter::ShotBow() {
    co_await engine::Wait::Seconds(0.1f);
    SetInteger("Charge", 2);
    co_await engine::Wait::Seconds(0.01f);
    SetInteger("Charge", 0);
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
