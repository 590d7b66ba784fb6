/*
 * Turns a two-finger pinch into a change of the camera's orthographic size. Update goes on only
 * while the world's HUD is visible and the click guard is off; GetTouchZoom then compares the
 * finger distance with the one stored before and passes the scaled difference to SetZoom.
 */
#include "game/world/World_Camera.h"

#include "engine/core/Object.h"
#include "engine/ui/Input.h"
#include "engine/ui/Panel.h"
#include "engine/world/Camera.h"
#include "game/world/UI_World_Manager.h"
#include "game/world/World_Manager.h"

void World_Camera::Update() {
    UI_World_Manager* hud = UI_World_Manager::instance.Get();
    World_Manager* world = World_Manager::instance.Get();
    if (!hud || !hud->panel_World || !hud->panel_World->GetObject().ActiveInHierarchy()) return;
    if (hud->panel_World->Alpha() < engine::Widget::kMinVisibleAlpha) return;
    if (world && world->OBJ_ClickGuard && world->OBJ_ClickGuard->ActiveInHierarchy()) return;
    touchCount = engine::Input::TouchCount();
    if (touchCount == 2)
        GetTouchZoom();
    else
        oldTouchDistance = 0;
}

void World_Camera::GetTouchZoom() {
    engine::Vec2 a = engine::Input::GetTouch(0).position;
    engine::Vec2 b = engine::Input::GetTouch(1).position;
    float d = (a - b).Length();
    // Zero means that no pinch is under way, so the first frame only records the distance and does
    // not zoom.
    if (oldTouchDistance == 0) oldTouchDistance = d;
    // Fingers 10 units further apart give -0.3, and a smaller orthographic size shows things
    // larger.
    float zoomValue = (d - oldTouchDistance) * -0.03f;
    if (zoomValue != 0) SetZoom(zoomValue);
    oldTouchDistance = d;
}

void World_Camera::SetZoom(float zoomValue) {
    auto* camera = GetObject().GetComponent<engine::Camera>();
    if (!camera) return;
    float& s = camera->orthographicSize;
    if (zoomValue < 0 && s <= zoomMin)
        s = zoomMin;
    else if (zoomValue > 0 && s >= zoomMax)
        s = zoomMax;
    else
        s += zoomValue;
}
