/*
 * Copies a figure's head, part by part, onto the renderers of a small portrait. SetInit goes
 * through the parts, SetSpriteRenderer takes over the look, and PlaceOnHead the placement relative
 * to the head. The portrait is a copy made at that moment: later changes to the figure show only
 * after another SetInit.
 */
#include "game/battle_ui/UI_Battle_TargetIcon.h"

#include "engine/world/FigureRig.h"
#include "engine/world/SpriteRenderer.h"

namespace {

// A portrait's part sits where the figure's part sits on the figure's head, so the portrait
// follows the figure's layout and the head is the portrait's centre.
void PlaceOnHead(engine::SpriteRenderer& icon, const engine::SpriteRenderer& model,
                 const engine::SpriteRenderer* head) {
    engine::Vec3 at = model.GetTransform().localPosition;
    // With the head at (0.2, 1.5), a part at (0.5, 2) lands at (0.3, 0.5), and the head itself at
    // (0, 0). Without a head the figure's own position is used.
    if (head) at = at - head->GetTransform().localPosition;
    icon.GetTransform().localPosition = {at.x, at.y, 0};
    icon.GetTransform().localEulerAngles = model.GetTransform().localEulerAngles;
    icon.size = model.size;
}

} // namespace

void UI_Battle_TargetIcon::SetInit(const engine::FigureRig* character, int i) {
    (void)i;
    if (!character) return;
    using engine::FigurePart;
    // The first expression supplies eyes, mouth and eyebrows. With no expressions these fall back
    // to the sprites the figure is showing.
    const engine::FigureExpression* face =
        character->expressions.empty() ? nullptr : &character->expressions[0];
    const engine::SpriteRenderer* head = character->Part(FigurePart::Head);
    auto copy = [&](engine::Ref<engine::SpriteRenderer>& icon, FigurePart part,
                    const engine::Sprite* sprite) {
        const engine::SpriteRenderer* model = character->Part(part);
        SetSpriteRenderer(icon.Get(), model, sprite);
        // Placement needs both sides; a part missing from the figure or the portrait is skipped.
        if (icon && model) {
            PlaceOnHead(*icon, *model, head);
            // A worn part the figure does not show (its armour taken off) stays off here too.
            icon->SetEnabled(model->Enabled());
        }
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

// A null sprite means the model's own sprite is used. The material is taken over only when a
// sprite is given and the icon's object is named "Eyes", so renaming that object changes how it is
// drawn. The colour is copied either way.
void UI_Battle_TargetIcon::SetSpriteRenderer(engine::SpriteRenderer* icon,
                                             const engine::SpriteRenderer* model,
                                             const engine::Sprite* sprite) {
    if (!icon || !model) return;
    if (!sprite) {
        icon->sprite = model->sprite;
    } else {
        icon->sprite = sprite;
        if (icon->GetObject().Name() == "Eyes") icon->material = model->material;
    }
    icon->color = model->color;
}
