#pragma once
// A portrait of a hero's head, copied from its figure: shown over an enemy whose next card hits it.
#include "engine/core/Ref.h"
#include "game/common/PoolableObject.h"

namespace engine {
class FigureRig;
class Sprite;
class SpriteRenderer;
} // namespace engine

class UI_Battle_TargetIcon : public PoolableObject {
public:
    engine::Ref<engine::SpriteRenderer> sprite_Head, sprite_Eyes, sprite_Beard, sprite_Mouth, sprite_Eyebrows,
        sprite_Hair, sprite_Ears, sprite_Earrings, sprite_Mask, sprite_Glasses, sprite_Helmet;

    void SetInit(const engine::FigureRig* character, int i);
    void SetSpriteRenderer(engine::SpriteRenderer* icon, const engine::SpriteRenderer* model,
                           const engine::Sprite* sprite);
};
