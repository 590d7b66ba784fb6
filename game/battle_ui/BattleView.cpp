/*
 * Carries battle field positions over to the widget layer and hands out pooled views already
 * reparented; neither call keeps state, so the cameras are looked up afresh each time.
 */
#include "game/battle_ui/BattleView.h"

#include "engine/ui/UIRoot.h"
#include "engine/world/Camera.h"
#include "game/battle/Battle_Manager.h"
#include "game/common/PoolObjectManager.h"

engine::Vec3 BattleView::ToUI(engine::Vec3 worldPoint) {
    Battle_Manager* bm = Battle_Manager::instance.Get();
    engine::Camera* battle = bm ? bm->camera.Get() : nullptr;
    engine::UIRoot* root = engine::UIRoot::Main();
    engine::Camera* ui = root ? root->GetCamera() : nullptr;
    // The point comes back with its own z here, while a converted one has z 0.
    if (!battle || !ui) return worldPoint;
    engine::Vec3 p = ui->ViewportToWorldPoint(battle->WorldToViewportPoint(worldPoint));
    return {p.x, p.y, 0};
}

engine::Object* BattleView::Take(PoolObjectManager& pool, int slot) {
    engine::Object* view = pool.PopObject(slot);
    engine::Object* parent = pool.ObjectParent ? pool.ObjectParent.Get() : &pool.GetObject();
    view->SetParent(parent, false);
    return view;
}
