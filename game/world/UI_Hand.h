#pragma once
// One of the two hand switches of the inventory: which hand's worn item is shown.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class SpriteWidget;
} // namespace engine

class UI_Hand : public engine::Component {
public:
    engine::Ref<engine::SpriteWidget> sprite_Main;
    engine::Ref<engine::Collider> boxCollider;

    // White and touchable, or grey and not.
    void SetActive(bool value);
};
