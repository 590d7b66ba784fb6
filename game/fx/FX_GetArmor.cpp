/*
 * Replays a shield sprite's motion whenever the component is enabled: OnEnable resets the sprite,
 * then lets slide, growth and fade run as parallel tweens. OnCloned must first have pointed both
 * references at the clone's own parts.
 */
#include "game/fx/FX_GetArmor.h"

#include "engine/core/CloneMap.h"
#include "engine/tween/Tween.h"
#include "engine/world/SpriteRenderer.h"

void FX_GetArmor::OnCloned(const engine::CloneMap& map) {
    spriteRenderer = map.Map(spriteRenderer);
    transform_Sprite = map.Map(transform_Sprite);
}

void FX_GetArmor::OnEnable() {
    engine::Object* sprite = transform_Sprite.Get();
    engine::SpriteRenderer* renderer = spriteRenderer.Get();
    if (!sprite || !renderer) return;
    engine::Tween::KillAll(*sprite);
    sprite->transform.localPosition = {-1, 0, 0};
    renderer->color.a = 0;
    // The callback captures Refs and tests them, since the sprite may be gone when it runs.
    engine::Ref<engine::Object> spriteRef(sprite);
    engine::Ref<engine::SpriteRenderer> rendererRef(renderer);
    engine::Tween::MoveLocalX(sprite->transform, 0.3f, 0.4f)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(0.01f)
        .OnStart([spriteRef, rendererRef] {
            if (engine::Object* s = spriteRef.Get()) s->transform.localScale = {0.3f, 0.3f, 0.3f};
            if (engine::SpriteRenderer* r = rendererRef.Get()) r->color = engine::Color::White();
        });
    engine::Tween::Scale(sprite->transform, 1.f, 0.4f).SetEase(engine::Ease::OutBack).SetDelay(0.01f);
    // Slide and growth end at 0.41 s; the fade runs from 0.6 to 0.9 s.
    engine::Tween::AlphaTo(*renderer, 0.f, 0.3f).SetDelay(0.6f);
}
