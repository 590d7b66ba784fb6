/*
 * Centres the camera on a tile's x and y with z fixed at -100, if a camera is set.
 */
#include "game/world/World_Camera_DragPad.h"

#include "engine/core/Object.h"
#include "engine/world/Camera.h"
#include "game/world/Tile.h"

void World_Camera_DragPad::MoveCamera(const Tile& tile) {
    if (!camera) return;
    engine::Vec3 p = tile.GetObject().transform.Position();
    camera->GetObject().transform.SetPosition({p.x, p.y, -100});
}
