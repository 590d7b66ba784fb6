#pragma once
// Draws one sprite in the world, centred on its object, `size` world units across before the
// object's scale. Sorting: lower layer first, then lower order, then farther (greater z) first.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tintable.h"

namespace engine {

class Sprite;

class SpriteRenderer : public Component, public Tintable {
public:
    SpriteRenderer();
    SpriteRenderer(const SpriteRenderer& other);
    std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
    ~SpriteRenderer() override;

    const Sprite* sprite = nullptr; // none: nothing is drawn
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    Vec2 size{1, 1};
    int sortingLayer = 0;
    int sortingOrder = 0;
    // Empty is the engine's default sprite material; anything else names a special one (the game
    // switches such renderers off instead of fading them).
    std::string material;
    bool UsesDefaultMaterial() const { return material.empty(); }

    // Colour and alpha tweens act on `color`.
    Color Tint() const override { return color; }
    void SetTint(Color c) override { color = c; }

    // Every renderer in existence, in creation order (the world pass picks the drawable ones).
    static const std::vector<SpriteRenderer*>& All();
};

} // namespace engine
