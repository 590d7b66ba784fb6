#pragma once
// The star widget over one board slot: one star for a normal enemy, two for an elite, three for a
// boss; hidden for a used tile or a tile without enemies.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Grid;
class Object;
class Widget;
} // namespace engine
class Tile;

class UI_World_EnemyStar : public engine::Component {
public:
    engine::Ref<engine::Widget> widget_Main;
    std::vector<engine::Ref<engine::Object>> OBJ_StarList;
    engine::Ref<engine::Grid> grid_Star;
    engine::Ref<engine::Object> transform_NoUse;

    void Init(Tile& tile);
    void DisShow();
    void SetPosition(engine::Vec3 pos);
    // A shown star stays over its tile while the camera zooms, pans or centres.
    void LateUpdate() override;
    // Number of stars shown now (0 while hidden).
    int ShownStars() const;

private:
    engine::Ref<Tile> tile_; // the tile bound by the last Init
};
