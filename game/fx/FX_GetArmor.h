#pragma once
// The armour-gain effect's motion: each time the effect is shown its shield slides in from the
// left, grows out of a small size and fades away.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

class FX_GetArmor : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Object> transform_Sprite;

    std::unique_ptr<engine::Component> Clone() const override { return CloneOf(*this); }
    void OnCloned(const engine::CloneMap& map) override;
    void OnEnable() override;
};
