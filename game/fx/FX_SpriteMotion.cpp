/*
 * Plays a one-sprite effect from the component's fields: OnEnable puts the sprite in its start
 * state, then starts parallel tweens for move, size, turn and fade.
 */
#include "game/fx/FX_SpriteMotion.h"

#include "engine/core/CloneMap.h"
#include "engine/tween/Tween.h"
#include "engine/world/SpriteRenderer.h"

void FX_SpriteMotion::OnCloned(const engine::CloneMap& map) {
    spriteRenderer = map.Map(spriteRenderer);
    transform_Sprite = map.Map(transform_Sprite);
}

void FX_SpriteMotion::OnEnable() {
    engine::Object* sprite = transform_Sprite.Get();
    engine::SpriteRenderer* renderer = spriteRenderer.Get();
    if (!sprite || !renderer) return;
    // Tweens left from an earlier showing would go on writing over the start values set below.
    engine::Tween::KillAll(*sprite);
    engine::Transform& t = sprite->transform;
    t.localPosition = startPosition;
    t.localScale = {startScale, startScale, startScale};
    t.localEulerAngles = {0, 0, startTurn};
    renderer->color = color;
    engine::Tween::MoveLocal(t, endPosition, duration).SetEase(ease).SetDelay(delay);
    engine::Tween::Scale(t, endScale, duration).SetEase(ease).SetDelay(delay);
    if (endTurn != startTurn)
        engine::Tween::RotateLocal(t, {0, 0, endTurn}, duration).SetEase(ease).SetDelay(delay);
    // With the default fields the fade runs from 0.2 to 0.5 s, overlapping the motion, which ends
    // at 0.4 s.
    engine::Tween::AlphaTo(*renderer, 0.f, fadeDuration).SetDelay(delay + fadeDelay);
}
