#pragma once
// One of the hero's five equipment positions in the inventory.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/data/KelmDefine.h"

namespace engine {
class Collider;
class Grid;
class SpriteWidget;
} // namespace engine
class UI_EquipItem;

// The white and grey looks of the slot icons and hand switches.
struct UI_InventoryColors {
    static constexpr engine::Color Active{1, 1, 1, 1};
    static constexpr engine::Color Inactive{0.45f, 0.45f, 0.45f, 1};
};

class UI_InventorySlot : public engine::Component {
public:
    KelmDefine::EquipSlot equipSlot = KelmDefine::EquipSlot::Helmet;
    engine::Ref<engine::Collider> boxCollider;
    engine::Ref<UI_EquipItem> equipItem; // worn here, or empty
    engine::Ref<engine::SpriteWidget> sprite_Icon;
    engine::Ref<engine::Object> parent_EquipItem; // where a worn item is placed
    engine::Ref<engine::Grid> grid;

    // Icon white and collider on, or grey and off.
    void SetActive(bool value);
};
