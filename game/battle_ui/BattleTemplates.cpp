/*
 * Builds in code the objects that the fighters' pools copy: HP bars, power icons, added-power
 * pop-ups, damage numbers and the two card-flight effects. Register ties each path to a builder,
 * which receives an empty root, adds the view component and its child widgets, and stores pointers
 * to them in the view's fields. It has to run before a pool or BattleFX_Manager asks for one of
 * these paths. Texts and amounts are not set here; the builders fix only structure, sizes and
 * depths.
 */
#include "game/battle_ui/BattleTemplates.h"

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TweenProgress.h"
#include "engine/world/TrailRenderer.h"
#include "game/battle_ui/BattleFX.h"
#include "game/battle_ui/UI_Battle_AddPower.h"
#include "game/battle_ui/UI_Battle_Buff.h"
#include "game/battle_ui/UI_Battle_CardMoveTrail.h"
#include "game/battle_ui/UI_Battle_CharacterInfo.h"
#include "game/battle_ui/UI_Battle_HP.h"
#include "game/battle_ui/UI_DamageHUD.h"

namespace {

constexpr const char* kAtlas = "UI";

// Adds a child with a sprite from the shared atlas. Depths across the builders run in bands: 1 to
// 7 for the HP bar, 8 and 9 for power icons, 20 and up for pop-ups and damage numbers, so a new
// part should keep to its band.
engine::SpriteWidget* Sprite(engine::Object& parent, const char* name, const char* sprite, float w, float h,
                             int depth) {
    engine::Object* o = parent.CreateChild(name);
    auto* s = o->AddComponent<engine::SpriteWidget>();
    s->atlas = kAtlas;
    s->spriteName = sprite;
    s->width = w;
    s->height = h;
    s->depth = depth;
    return s;
}

engine::Label* Text(engine::Object& parent, const char* name, float size, int depth) {
    engine::Object* o = parent.CreateChild(name);
    auto* l = o->AddComponent<engine::Label>();
    l->SetFontSize(size);
    l->depth = depth;
    return l;
}

// The bar hangs below its fighter's feet (the bar's origin).
constexpr float kBarY = -36;

// The bar is two sliders of the same size and place, one over the other, with the HP number,
// shield badge, power icons and touch area added around them.
void BuildHPBar(engine::Object& root) {
    auto* bar = root.AddComponent<UI_Battle_HP>();
    auto makeSlider = [&](const char* name, const char* sprite, int depth,
                          engine::Ref<engine::SpriteWidget>& fg, engine::Ref<engine::TweenProgress>& tween) {
        // Each slider is an object of its own, holding the progress and its tween, with the
        // coloured sprite as a child. The sprite and tween are handed back through the references,
        // the progress as the result.
        engine::Object* o = root.CreateChild(name);
        o->transform.localPosition = {0, kBarY, 0};
        auto* progress = o->AddComponent<engine::ProgressBar>();
        engine::SpriteWidget* s =
            Sprite(*o, "Foreground", sprite, UI_Battle_HP::kBarWidth, UI_Battle_HP::kBarHeight, depth);
        progress->foreground = s;
        fg = s;
        auto* tw = o->AddComponent<engine::TweenProgress>();
        tw->target = progress;
        tw->duration = 0.3f;
        tw->delay = 0.2f;
        tween = tw;
        return progress;
    };
    // The yellow slider lies at depth 1 behind the red one at depth 2, so it shows only where it
    // is longer than the red.
    bar->hpSlider_Next = makeSlider("Next", "skill_bar_yellow", 1, bar->sprite_Next, bar->TweenSlider_Next);
    bar->hpSlider_Current =
        makeSlider("Current", "skill_bar_red", 2, bar->sprite_Current, bar->TweenSlider_Current);
    // Clears the 0.2 second delay that makeSlider gave both tweens. Started together, red moves at
    // once while yellow waits, which leaves the lost part visible for a moment.
    bar->TweenSlider_Current->delay = 0;
    // The numbers a player reads at a glance: their digits 14 pixels high on a 1280 x 720 window.
    bar->label_HP = Text(root, "HP", UI_Battle_HP::kNumberSize, 5);
    bar->label_HP->GetTransform().localPosition = {0, kBarY, 0};
    // The shield grows with its number (UI_Battle_HP::SetArmorLabel).
    engine::SpriteWidget* armor =
        Sprite(root, "Armor", "icon_shield_D", UI_Battle_HP::kArmorSize, UI_Battle_HP::kArmorSize, 6);
    // The position is that of the badge's middle, so half its size is taken off kArmorRight to put
    // its right edge there.
    armor->GetTransform().localPosition = {UI_Battle_HP::kArmorRight - UI_Battle_HP::kArmorSize / 2, kBarY,
                                           0};
    bar->sprite_Armor = armor;
    bar->label_Armor = Text(armor->GetObject(), "Value", UI_Battle_HP::kNumberSize, 7);
    engine::Object* row = root.CreateChild("Buffs");
    // Under the bar: its height is the side's (UI_Battle_HP::Init).
    row->transform.localPosition = {-UI_Battle_HP::kBarWidth / 2, UI_Battle_HP::kEnemyBuffRowY, 0};
    auto* grid = row->AddComponent<engine::Grid>();
    // A cell of 48 matches the touch area of a power icon, so neighbours meet without overlapping,
    // and leaves the 44 wide icon a gap of 4 to the next.
    grid->cellWidth = 48;
    grid->cellHeight = 48;
    bar->grid_Buff = grid;
    // The touch area over the bar and its armour badge; the power icons under it have their own.
    engine::Object* info = root.CreateChild("CharacterInfo");
    info->transform.localPosition = {-15, kBarY, 0};
    bar->ui_Battle_CharacterInfo = UI_Battle_CharacterInfo::AddTouchArea(*info, {280, 56});
}

void BuildBuff(engine::Object& root) {
    auto* buff = root.AddComponent<UI_Battle_Buff>();
    buff->sprite_Icon = Sprite(root, "Icon", "", 44, 44, 8);
    buff->label_Count = Text(root, "Count", 22, 9);
    // A tap on the icon shows its fighter's power descriptions, as one on the bar does.
    UI_Battle_CharacterInfo::AddTouchArea(root, {48, 48}, 10);
    // Called last, once the icon and the count label are in place.
    buff->ReserveRoom();
}

void BuildAddPower(engine::Object& root) {
    auto* popup = root.AddComponent<UI_Battle_AddPower>();
    popup->sprite_Icon = Sprite(root, "Icon", "", 48, 48, 20);
    popup->label_Name = Text(root, "Name", 24, 21);
    popup->ReserveRoom();
}

void BuildDamageHUD(engine::Object& root) {
    auto* hud = root.AddComponent<UI_DamageHUD>();
    hud->label_Value = Text(root, "Value", 40, 20);
}

} // namespace

// Only the paths are tied to builders here; the two effects are small enough to be built by
// lambdas on the spot.
void BattleTemplates::Register() {
    engine::Templates::Register(HPBar, BuildHPBar);
    engine::Templates::Register(Buff, BuildBuff);
    engine::Templates::Register(AddPower, BuildAddPower);
    engine::Templates::Register(DamageHUD, BuildDamageHUD);
    engine::Templates::Register(FXCardMove, [](engine::Object& root) {
        auto* trail = root.AddComponent<UI_Battle_CardMoveTrail>();
        engine::Object* ribbon = root.CreateChild("Trail");
        trail->trailRenderer = ribbon->AddComponent<engine::TrailRenderer>();
        trail->trailRenderer->startWidth = 0.12f;
        // Each key is an alpha and its place along the ribbon: 0.8 at one end, fading to 0 at the
        // other.
        trail->trailRenderer->colorGradient.alphaKeys = {{0.8f, 0.f}, {0.f, 1.f}};
        // The two colour keys each flight writes over with its card's colour.
        trail->trailRenderer->colorGradient.colorKeys = {{engine::Color::White(), 0.f},
                                                         {engine::Color::White(), 0.f}};
    });
    // The root needs a BattleFX even with nothing to draw, because BattleFX_Manager::Take returns
    // that component and gives nullptr for an object without one.
    engine::Templates::Register(FXCardSeal, [](engine::Object& root) { root.AddComponent<BattleFX>(); });
}
