/*
 * Carries a battle-field position to the widget layer by way of viewport coordinates, the one
 * space both cameras share, so their different sizes and positions cancel out.
 */
#include "game/battle/BattleView.h"

#include "engine/ui/UIRoot.h"
#include "engine/world/Camera.h"
#include "game/battle/Battle_Manager.h"

engine::Vec3 BattleView::ToUI(engine::Vec3 worldPoint) {
    Battle_Manager* bm = Battle_Manager::instance.Get();
    engine::Camera* battle = bm ? bm->camera.Get() : nullptr;
    engine::UIRoot* root = engine::UIRoot::Main();
    engine::Camera* ui = root ? root->GetCamera() : nullptr;
    if (!battle || !ui) return worldPoint;
    engine::Vec3 p = ui->ViewportToWorldPoint(battle->WorldToViewportPoint(worldPoint));
    return {p.x, p.y, 0};
}
