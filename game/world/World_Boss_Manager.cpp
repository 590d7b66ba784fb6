#include "game/world/World_Boss_Manager.h"

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Templates.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/world/Animator.h"
#include "engine/world/FigureRig.h"
#include "game/data/DataManager.h"
#include "game/text/FontManager.h"
#include "game/text/StringData_Manager.h"
#include "game/world/WorldCharacter.h"
#include "game/world/WorldText.h"

namespace {

engine::Routine StrikeAfter(engine::Ref<engine::Animator> animator) {
    co_await engine::Wait::Seconds(1);
    if (animator) animator->SetTrigger("Slash");
}

} // namespace

void World_Boss_Manager::OnCreate() {
    if (!instance) instance = this;
    WorldText::Refont(transform_UIRoot.Get());
}

void World_Boss_Manager::Init(
    const std::array<engine::Ref<WorldCharacter>, PlayerData::EnemySlotCount>& list) {
    engine::Object* parent = grid_Character ? &grid_Character->GetObject() : &GetObject();
    for (const auto& figure : list) {
        if (!figure || !figure->character) continue;
        engine::Object& source = figure->character->GetObject();
        engine::Object* copy = parent->CreateChild(source.Name());
        auto* rig = engine::FigureRig::Build(*copy, "Characters", source.Name(), figure->character->Look());
        rig->CopyFrom(*figure->character);
        copy->transform.localPosition = {0, 0, 0};
        copy->transform.localScale = {1, 1, 1};
        rig->sortingOffset = 1;
        rig->sortingStep = 1;
        rig->ApplySorting();
        StartRoutine(StrikeAfter(copy->GetComponent<engine::Animator>()));
    }
    if (grid_Character) grid_Character->Reposition();
    if (label_Act) label_Act->SetText(WorldText::ActName(DataManager::playerData.act));
}
