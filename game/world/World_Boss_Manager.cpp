/*
 * Fills the boss scene from the figures already standing on the map. Init builds a second rig for
 * each figure that has one, starts a delayed strike on it, lays out the grid and writes the act's
 * name. FitActBeside then shrinks that name if it would overlap the boss's tile as seen on screen.
 */
#include "game/world/World_Boss_Manager.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Templates.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/WidgetBounds.h"
#include "engine/world/Animator.h"
#include "engine/world/FigureRig.h"
#include "engine/world/SpriteRenderer.h"
#include "game/data/DataManager.h"
#include "game/data/RunStateHooks.h"
#include "game/data/Util.h"
#include "game/text/FontManager.h"
#include "game/text/StringData_Manager.h"
#include "game/world/WorldCharacter.h"
#include "game/world/WorldText.h"

namespace {

// The animator is held by a Ref and tested after the wait, because the copy may be gone when the
// second has passed.
engine::Routine StrikeAfter(engine::Ref<engine::Animator> animator) {
    co_await engine::Wait::Seconds(1);
    if (animator) animator->SetTrigger("Slash");
}

} // namespace

void World_Boss_Manager::OnCreate() {
    if (!instance) instance = this;
    WorldText::Refont(transform_UIRoot.Get());
}

void World_Boss_Manager::Init(const std::array<engine::Ref<WorldCharacter>, PlayerData::EnemySlotCount>& list,
                              const engine::SpriteRenderer* bossTile) {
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
    // Must follow SetText, for the fit measures the name as it is shown.
    if (bossTile) FitActBeside(*bossTile);
}

void World_Boss_Manager::FitActBeside(const engine::SpriteRenderer& tile) {
    engine::Label* label = label_Act.Get();
    engine::Camera* camera = RunStateHooks::worldCamera ? RunStateHooks::worldCamera() : nullptr;
    if (!label || !camera || !engine::UIRoot::Main()) return;
    engine::Transform& t = label->GetTransform();
    // Measured at full size, or a second call would shrink an already shrunken name.
    t.localScale = {1, 1, 1};
    engine::Rect text;
    if (!engine::ShownBounds(label->GetObject(), text)) return;
    const engine::Transform& at = tile.GetTransform();
    const engine::Vec2 half = tile.size * 0.5f;
    engine::Rect box;
    bool any = false;
    for (engine::Vec2 c :
         {engine::Vec2{-half.x, -half.y}, {half.x, half.y}, {half.x, -half.y}, {-half.x, half.y}}) {
        const engine::Vec3 p = Util::WorldToUIPos(at.TransformPoint({c.x, c.y, 0}));
        // The first corner starts the box, so that no point other than the tile's corners widens
        // it.
        box = any ? box.Encapsulate({p.x, p.y}) : engine::Rect(p.x, p.y, 0, 0);
        any = true;
    }
    if (!text.Overlaps(box)) return;
    // The name shrinks about its middle until it ends short of the tile, on whichever side the
    // tile stands; a tile over the middle is left to the dim.
    const float gap = 16 * engine::UIRoot::kUnitsPerPixel;
    const float middle = text.Center().x;
    // Free width between the name's middle and the near edge of the tile, less the gap; it comes
    // out negative when the tile covers the middle.
    const float room = box.x > middle ? box.x - gap - middle : middle - box.Max().x - gap;
    if (room <= 0 || text.width <= 0) return;
    // The room counts for one half of the name, hence the 2: a width of 400 with room 150 gives
    // 0.75. Room 80 would give 0.4 and is held at 0.5.
    const float s = std::clamp(2 * room / text.width, 0.5f, 1.f);
    t.localScale = {s, s, 1};
}
