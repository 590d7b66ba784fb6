#pragma once
// The motion of a one-sprite effect, played again each time the effect is shown: the sprite starts
// at its start place, size and turn, moves, grows and turns to its end values, and fades out.
// Every number is the template's (a slash sweeps, a heal rises, a buff swells).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Easing.h"
#include "engine/math/Vector.h"

namespace engine {
class SpriteRenderer;
}

class FX_SpriteMotion : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Object> transform_Sprite;

    engine::Vec3 startPosition;
    engine::Vec3 endPosition;
    float startScale = 1;
    float endScale = 1;
    float startTurn = 0; // degrees about the view axis
    float endTurn = 0;
    float duration = 0.4f;
    float delay = 0;
    engine::Ease ease = engine::Ease::OutQuad;
    engine::Color color = engine::Color::White();
    float fadeDelay = 0.2f;
    float fadeDuration = 0.3f;

    std::unique_ptr<engine::Component> Clone() const override { return CloneOf(*this); }
    void OnCloned(const engine::CloneMap& map) override;
    void OnEnable() override;
};
