/*
 * Dresses a target icon as a small portrait of a fighter by copying the renderers of its rig part
 * by part. SetInit picks the sprite for each part, and SetSpriteRenderer writes it with the rig's
 * colour into one icon renderer. Eyes, mouth and eyebrows come from the rig's first expression;
 * the other parts take the sprite the rig shows at the time of the call.
 */
#include "game/battle/UI_Battle_TargetIcon.h"

#include "engine/world/FigureRig.h"
#include "engine/world/SpriteRenderer.h"

void UI_Battle_TargetIcon::SetInit(const engine::FigureRig* character, int i) {
    (void)i;
    if (!character) return;
    using engine::FigurePart;
    // Stays null for a rig without expressions; the three face parts then fall back to the rig's
    // own sprites.
    const engine::FigureExpression* face =
        character->expressions.empty() ? nullptr : &character->expressions[0];
    auto copy = [&](engine::Ref<engine::SpriteRenderer>& icon, FigurePart part,
                    const engine::Sprite* sprite) {
        SetSpriteRenderer(icon.Get(), character->Part(part), sprite);
    };
    copy(sprite_Head, FigurePart::Head, nullptr);
    copy(sprite_Beard, FigurePart::Beard, nullptr);
    copy(sprite_Hair, FigurePart::Hair, nullptr);
    copy(sprite_Ears, FigurePart::Ears, nullptr);
    copy(sprite_Earrings, FigurePart::Earrings, nullptr);
    copy(sprite_Mask, FigurePart::Mask, nullptr);
    copy(sprite_Glasses, FigurePart::Glasses, nullptr);
    copy(sprite_Helmet, FigurePart::Helmet, nullptr);
    copy(sprite_Eyes, FigurePart::Eyes, face ? face->eyes : nullptr);
    copy(sprite_Mouth, FigurePart::Mouth, face ? face->mouth : nullptr);
    copy(sprite_Eyebrows, FigurePart::Eyebrows, face ? face->eyebrows : nullptr);
}

void UI_Battle_TargetIcon::SetSpriteRenderer(engine::SpriteRenderer* icon,
                                             const engine::SpriteRenderer* model,
                                             const engine::Sprite* sprite) {
    if (!icon || !model) return;
    if (!sprite) {
        icon->sprite = model->sprite;
    } else {
        icon->sprite = sprite;
        // The material follows only for a chosen sprite on an object named exactly "Eyes"; every
        // other icon keeps its own.
        if (icon->GetObject().Name() == "Eyes") icon->material = model->material;
    }
    icon->color = model->color;
}
