/*
 * Puts a character model under a figure object and passes triggers to its animator. InitPlayer and
 * InitEnemy each look up a model name in the game data and hand it to Init, which replaces the old
 * model and keeps its rig in character. GetAnimator and SetTrigger reach the model through that
 * rig, so before Init they find nothing and a trigger is dropped.
 */
#include "game/world/WorldCharacter.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/world/Animator.h"
#include "engine/world/FigureRig.h"
#include "game/data/CharacterData_Manager.h"
#include "game/data/DataError.h"
#include "game/data/DataManager.h"
#include "game/data/EnemyData_Manager.h"

void WorldCharacter::Init(const std::string& modelName) {
    engine::Object* parent = transform_ModelParent ? transform_ModelParent.Get() : &GetObject();
    // Counts down so that the index stays valid whether or not a destroyed child leaves the list
    // at once.
    for (size_t i = parent->ChildCount(); i-- > 0;)
        engine::Object::Destroy(parent->Child(i));
    engine::Object* model = engine::Templates::Instantiate("Characters/" + modelName, parent);
    model->transform.localPosition = {0, 0, -0.2f};
    model->transform.localEulerAngles = {0, 0, 0};
    parent->transform.localScale = {scale, scale, scale};
    character = model->GetComponent<engine::FigureRig>();
}

void WorldCharacter::InitPlayer(int haveCharacterIndex) {
    PlayerData& run = DataManager::playerData;
    // An index outside the list leaves the present model and scale as they are.
    if (haveCharacterIndex < 0 || haveCharacterIndex >= static_cast<int>(run.HaveCharacterList.size()))
        return;
    const auto& have = run.HaveCharacterList[static_cast<size_t>(haveCharacterIndex)];
    Init(DataManager::CharacterData_Manager().GetCharacterData(have.characterDataIndex).model);
    // Runs after Init because the equipment goes onto the rig Init has just found.
    if (character) run.Equip(*character);
    GetObject().transform.localScale = {0.7f, 0.7f, 0.7f};
}

void WorldCharacter::InitEnemy(int enemyIndex) {
    const EnemyData* row = DataManager::EnemyData_Manager().GetEnemyData(enemyIndex);
    if (!row) throw DataError("Enemy table: no row of INDEX " + std::to_string(enemyIndex));
    Init(row->model);
}

void WorldCharacter::Run() {
    engine::Transform& t = GetObject().transform;
    engine::Tween::MoveX(t, t.Position().x + 20, engine::Random::Range(2.0f, 2.5f));
}

engine::Animator* WorldCharacter::GetAnimator() const {
    return character ? character->GetObject().GetComponent<engine::Animator>() : nullptr;
}

void WorldCharacter::SetTrigger(std::string_view name) {
    if (engine::Animator* a = GetAnimator()) a->SetTrigger(name);
}
