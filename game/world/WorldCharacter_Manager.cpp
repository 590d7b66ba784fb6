/*
 * Creates enemies and townsfolk under transform_Parent and lends the hero's rig to the run state
 * through RunStateHooks::worldHeroCharacter. Enemies are WorldCharacter objects that take their
 * model from the enemy table, while townsfolk are bare model templates moved by a tween. The first
 * manager created becomes the instance and fills the hook, then empties it when destroyed.
 */
#include "game/world/WorldCharacter_Manager.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/world/Animator.h"
#include "engine/world/FigureRig.h"
#include "game/data/RunStateHooks.h"
#include "game/world/Tile.h"
#include "game/world/WorldCharacter.h"

void WorldCharacter_Manager::OnCreate() {
    if (!instance) instance = this;
    if (instance.Get() != this) return;
    engine::Ref<WorldCharacter_Manager> self(this);
    // Looks the rig up at each call, so a model replaced by Init is found; the result is nullptr
    // once the manager, the hero or its rig is gone.
    RunStateHooks::worldHeroCharacter = [self]() -> engine::FigureRig* {
        if (!self || !self->playerCharacter) return nullptr;
        return self->playerCharacter->character.Get();
    };
}

void WorldCharacter_Manager::OnDestroy() {
    // Another manager going away must not empty the instance's hook.
    if (instance.Get() == this) RunStateHooks::worldHeroCharacter = nullptr;
}

void WorldCharacter_Manager::Init() {
    if (playerCharacter) playerCharacter->InitPlayer(0);
}

WorldCharacter* WorldCharacter_Manager::SpawnEnemy(int enemyIndex, Tile&) {
    engine::Object* o = engine::Templates::Instantiate(template_WorldCharacter, transform_Parent.Get());
    auto* figure = o->GetComponent<WorldCharacter>();
    figure->InitEnemy(enemyIndex);
    return figure;
}

void WorldCharacter_Manager::SpawnCitizen(int index, Tile& tile) {
    engine::Object* o = engine::Templates::Instantiate("Characters/Players/Citizen_" + std::to_string(index),
                                                       transform_Parent.Get());
    engine::Vec3 at = tile.GetObject().transform.Position();
    o->transform.SetPosition(at + engine::Vec3{-20, -0.6f, 0});
    o->transform.localScale = {0.42f, 0.42f, 0.42f};
    engine::Ref<engine::Animator> animator(o->GetComponent<engine::Animator>());
    // A tile at x 10 has its citizen start at x -10 and arrive after 3 to 4 seconds.
    engine::Tween::Move(o->transform, at + engine::Vec3{0, -0.6f, -0.2f}, engine::Random::Range(3.0f, 4.0f))
        .OnStart([animator] {
            if (animator) animator->SetBool("Run", true);
        })
        .OnComplete([animator] {
            if (!animator) return;
            animator->SetFloat("EndingVictory", 0.3f);
            animator->SetBool("VictoryInfinity", true);
            animator->SetBool("Run", false);
        });
}
