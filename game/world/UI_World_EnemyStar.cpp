#include "game/world/UI_World_EnemyStar.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Widget.h"
#include "game/data/RunStateHooks.h"
#include "game/data/TileEventData_Manager.h"
#include "game/data/Util.h"
#include "game/world/Tile.h"

void UI_World_EnemyStar::Init(Tile& tile) {
    tile.UI_EnemyStar = this;
    tile_ = &tile;
    KelmDefine::TileEventType t = tile.tileData.tileEventType;
    size_t n = TileEventData_Manager::IsEnemyBoss(t)     ? 3
               : TileEventData_Manager::IsEnemyElite(t)  ? 2
               : TileEventData_Manager::IsEnemyNormal(t) ? 1
                                                         : 0;
    for (size_t i = 0; i < OBJ_StarList.size(); ++i) {
        if (!OBJ_StarList[i]) continue;
        engine::Object* parent =
            i < n ? (grid_Star ? &grid_Star->GetObject() : nullptr) : transform_NoUse.Get();
        if (parent) OBJ_StarList[i]->SetParent(parent, false);
    }
    if (RunStateHooks::worldCamera()) SetPosition(tile.GetObject().transform.Position());
    if (grid_Star) grid_Star->Reposition();
    bool shown = n > 0 && !tile.tileData.isUsed;
    if (widget_Main) widget_Main->SetAlpha(shown ? 1.0f : 0.0f);
}

void UI_World_EnemyStar::LateUpdate() {
    Tile* tile = tile_.Get();
    // A tile taken back to the pool and bound to another star is that star's to follow.
    if (!tile || tile->UI_EnemyStar.Get() != this) return;
    if (!widget_Main || widget_Main->Alpha() < engine::Widget::kMinVisibleAlpha) return;
    if (!RunStateHooks::worldCamera()) return;
    // Moved only when the tile's place on screen changed: a still map stays still.
    engine::Vec3 want, at;
    {
        // Only looks, so the parts of the trees that the tile, both cameras and the star share
        // are checked once between them.
        const engine::Transform::SteadyScope steady;
        want = Util::WorldToUIPos(tile->GetObject().transform.Position());
        at = GetObject().transform.Position();
    }
    if (std::abs(want.x - at.x) > 0.01f || std::abs(want.y - at.y) > 0.01f || std::abs(want.z - at.z) > 0.01f)
        GetObject().transform.SetPosition(want);
}

void UI_World_EnemyStar::DisShow() {
    if (widget_Main) widget_Main->SetAlpha(0);
}

void UI_World_EnemyStar::SetPosition(engine::Vec3 pos) {
    GetObject().transform.SetPosition(Util::WorldToUIPos(pos));
}

int UI_World_EnemyStar::ShownStars() const {
    if (!widget_Main || widget_Main->Alpha() < engine::Widget::kMinVisibleAlpha || !grid_Star) return 0;
    return static_cast<int>(grid_Star->GetObject().ChildCount());
}
