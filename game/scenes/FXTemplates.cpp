/*
 * Registers the battle and world map effects as templates, each a root with one sprite on a child
 * and a component that moves it. Motion builds the common form, with the sprite at the figure's
 * middle, and WorldMotion moves that sprite back to the root's own place. The builders then set
 * only the values in which an effect differs. Battle names are joined to Folder, while world names
 * are full paths already.
 */
#include "game/scenes/FXTemplates.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/world/SpriteRenderer.h"
#include "game/battle_ui/BattleFX.h"
#include "game/fx/FX_GetArmor.h"
#include "game/fx/FX_SpriteMotion.h"

namespace {

constexpr float kFigureMiddle = 0.6f; // world units above a fighter's feet
constexpr int kOverFigures = 100;     // drawn in front of the figure's parts

// The picture sits on a child so that the motion can move, scale and turn it while the root, which
// is the pooled object, stays where it was hung. The size is in world units and square.
engine::SpriteRenderer* SpriteChild(engine::Object& root, std::string_view sprite, float size) {
    engine::Object* o = root.CreateChild("Sprite");
    o->transform.localPosition = {0, kFigureMiddle, 0};
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::Sprites::Load(FXTemplates::Atlas, sprite);
    r->size = {size, size};
    r->sortingOrder = kOverFigures;
    engine::Tween::Prepare(*o); // the effect's motion tweens the sprite
    return r;
}

// Adds BattleFX and the motion to the root and links the motion to the sprite. It returns the
// motion by reference, so a field the builder does not set keeps the component's own default.
FX_SpriteMotion& Motion(engine::Object& root, std::string_view sprite, float size) {
    root.AddComponent<BattleFX>();
    engine::SpriteRenderer* r = SpriteChild(root, sprite, size);
    auto* m = root.AddComponent<FX_SpriteMotion>();
    m->spriteRenderer = r;
    m->transform_Sprite = &r->GetObject();
    return *m;
}

// Folder and name are joined into the path: "FXs/FX_BattleAction/" and "FX_Slash" give
// "FXs/FX_BattleAction/FX_Slash". A path already registered is skipped, so repeated calls change
// nothing and the first builder stays.
void AddEffect(std::string_view name, engine::Templates::Builder builder) {
    std::string path = std::string(FXTemplates::Folder) + std::string(name);
    if (!engine::Templates::Exists(path)) engine::Templates::Register(path, std::move(builder));
}

// A world effect: one sprite at the effect's own place.
FX_SpriteMotion& WorldMotion(engine::Object& root, std::string_view sprite, float size) {
    FX_SpriteMotion& m = Motion(root, sprite, size);
    // Undoes the lift of 0.6 that SpriteChild gave, since a world effect is placed by its root and
    // has no figure's feet to count from.
    m.transform_Sprite->transform.localPosition = {0, 0, 0};
    return m;
}

// Takes the path as it is, without Folder in front, with the same skip for known paths.
void AddWorldEffect(std::string_view path, engine::Templates::Builder builder) {
    if (!engine::Templates::Exists(path)) engine::Templates::Register(std::string(path), std::move(builder));
}

} // namespace

void FXTemplates::Register() {
    // A hit: the blade's arc sweeps down across the figure and fades.
    AddEffect(Slash, [](engine::Object& root) {
        FX_SpriteMotion& m = Motion(root, "Slash", 0.9f);
        // Positions count from the root at the feet, so they repeat kFigureMiddle: the arc goes
        // from (0.25, 0.85) to (-0.15, 0.45), down and to the left.
        m.startPosition = {0.25f, kFigureMiddle + 0.25f, 0};
        m.endPosition = {-0.15f, kFigureMiddle - 0.15f, 0};
        m.startScale = 0.7f;
        m.endScale = 1.15f;
        m.startTurn = 20;
        m.endTurn = -25;
        m.duration = 0.22f;
        m.fadeDelay = 0.12f;
        m.fadeDuration = 0.2f;
    });
    // Armour: the shield slides in, grows and fades.
    AddEffect(GetArmor, [](engine::Object& root) {
        // This effect uses FX_GetArmor in place of the common motion, so it repeats by hand the
        // set-up that Motion does for the others.
        root.AddComponent<BattleFX>();
        engine::Object* holder = root.CreateChild("Holder");
        // The holder takes the lift to the figure's middle, so the shield's own position starts
        // from 0 and its motion needs no knowledge of the figure's height.
        holder->transform.localPosition = {0, kFigureMiddle, 0};
        engine::Object* sprite = holder->CreateChild("Sprite");
        auto* r = sprite->AddComponent<engine::SpriteRenderer>();
        r->sprite = engine::Sprites::Load(Atlas, "Shield");
        r->size = {0.7f, 0.7f};
        r->sortingOrder = kOverFigures;
        engine::Tween::Prepare(*sprite); // the effect's motion tweens the shield
        auto* fx = root.AddComponent<FX_GetArmor>();
        fx->spriteRenderer = r;
        fx->transform_Sprite = sprite;
    });
    // Healing: the cross rises out of the figure and fades.
    AddEffect(Heal, [](engine::Object& root) {
        FX_SpriteMotion& m = Motion(root, "Heal", 0.6f);
        // Rises from 0.4 to 1.05 above the feet.
        m.startPosition = {0, kFigureMiddle - 0.2f, 0};
        m.endPosition = {0, kFigureMiddle + 0.45f, 0};
        m.startScale = 0.6f;
        m.endScale = 1;
        m.duration = 0.7f;
        m.ease = engine::Ease::OutSine;
        m.fadeDelay = 0.4f;
        m.fadeDuration = 0.4f;
    });
    // A power gained: the golden chevrons swell upwards around the figure.
    AddEffect(Buff, [](engine::Object& root) {
        FX_SpriteMotion& m = Motion(root, "Buff", 0.9f);
        // Climbs from 0.3 to 0.8 while it more than doubles in scale, from 0.5 to 1.2.
        m.startPosition = {0, kFigureMiddle - 0.3f, 0};
        m.endPosition = {0, kFigureMiddle + 0.2f, 0};
        m.startScale = 0.5f;
        m.endScale = 1.2f;
        m.duration = 0.5f;
        m.fadeDelay = 0.3f;
        m.fadeDuration = 0.35f;
    });
    // The world map's effects.
    AddWorldEffect(CastleShot, [](engine::Object& root) {
        // Only growth is set here, with no positions. The fade's delay of 1.5 is far longer than
        // the growth of 0.3, so the ball stays visible after it has reached full size.
        FX_SpriteMotion& m = WorldMotion(root, "Fireball", 0.5f);
        m.startScale = 0.8f;
        m.endScale = 1.1f;
        m.duration = 0.3f;
        m.fadeDelay = 1.5f;
    });
    AddWorldEffect(CastleHit, [](engine::Object& root) {
        FX_SpriteMotion& m = WorldMotion(root, "Burst", 1.2f);
        m.startScale = 0.4f;
        m.endScale = 1.2f;
        m.startTurn = 0;
        m.endTurn = 30;
        m.duration = 0.3f;
        m.fadeDelay = 0.15f;
        m.fadeDuration = 0.3f;
    });
    AddWorldEffect(CastleRecovery, [](engine::Object& root) {
        // Shares the healing cross with the battle effect, at twice its size. The start position
        // and end scale stay at the component's defaults.
        FX_SpriteMotion& m = WorldMotion(root, "Heal", 1.2f);
        m.endPosition = {0, 0.6f, 0};
        m.startScale = 0.5f;
        m.duration = 0.8f;
        m.ease = engine::Ease::OutSine;
        m.fadeDelay = 0.5f;
        m.fadeDuration = 0.4f;
    });
    AddWorldEffect(HeroRecovery, [](engine::Object& root) {
        FX_SpriteMotion& m = WorldMotion(root, "Heal", 0.8f);
        // Heights count from the effect's own place, so kFigureMiddle is not added here.
        m.startPosition = {0, 0.3f, 0};
        m.endPosition = {0, 0.9f, 0};
        m.startScale = 0.5f;
        m.duration = 0.7f;
        m.ease = engine::Ease::OutSine;
        m.fadeDelay = 0.4f;
        m.fadeDuration = 0.4f;
    });
    AddWorldEffect(TileUsed, [](engine::Object& root) {
        // With a size of 1.4, the ring widens from 0.42 to 1.68 world units.
        FX_SpriteMotion& m = WorldMotion(root, "Ring", 1.4f);
        m.startScale = 0.3f;
        m.endScale = 1.2f;
        m.duration = 0.5f;
        m.fadeDelay = 0.2f;
        m.fadeDuration = 0.35f;
    });
    // A power laid on a foe: the caster gives off the purple chevrons, sinking.
    AddEffect(Debuff, [](engine::Object& root) {
        // The reverse of Buff: it sinks from 0.9 to 0.4 and shrinks from 1.2 to 0.6.
        FX_SpriteMotion& m = Motion(root, "Debuff", 0.9f);
        m.startPosition = {0, kFigureMiddle + 0.3f, 0};
        m.endPosition = {0, kFigureMiddle - 0.2f, 0};
        m.startScale = 1.2f;
        m.endScale = 0.6f;
        m.duration = 0.5f;
        m.fadeDelay = 0.3f;
        m.fadeDuration = 0.35f;
    });
}
