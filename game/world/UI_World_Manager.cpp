/*
 * Writes the run's values into the world HUD, pulses the castle and action badges at each refresh,
 * and carries the castle badge between its HUD place and the castle tile. The first instance binds
 * its refresh methods to RunStateHooks and unbinds them when destroyed. Pulses and placement both
 * write the castle badge's scale, so tweener_CastleHP is killed before either starts. Both ways to
 * the title end in GoToTitle, which deletes the run.
 */
#include "game/world/UI_World_Manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/WidgetBounds.h"
#include "engine/world/Camera.h"
#include "game/battle_ui/UI_Battle_CardDummy.h"
#include "game/common/UI_Common_Manager.h"
#include "game/common/UI_PopMessageWindow.h"
#include "game/data/DataManager.h"
#include "game/data/RunStateHooks.h"
#include "game/world/HeroIcon_Manager.h"
#include "game/world/Tile.h"
#include "game/world/WorldText.h"
#include "game/world/World_Camera_DragPad.h"
#include "game/world/World_Manager.h"

namespace {

// A pulse that grows by `by` over 0.1 s and comes back.
engine::TweenHandle Pulse(engine::Object& o, float from, float by) {
    // The start size is set outright, so a pulse that follows a killed one does not begin half
    // grown. From 3 by 1.2 it runs 3, 4.2, 3 in 0.2 s altogether.
    o.transform.localScale = {from, from, from};
    return engine::Tween::Scale(o.transform, from + by, 0.1f).SetLoops(2, engine::LoopType::Yoyo);
}

} // namespace

void UI_World_Manager::OnCreate() {
    if (!instance) instance = this;
    if (panel_World) panel_World->GetObject().SetActive(true);
    if (OBJ_Warning) OBJ_Warning->SetActive(false);
    WorldText::Refont(transform_UIRoot.Get());
    // A duplicate has set up its own widgets by now but must not take the hooks from the first
    // instance.
    if (instance.Get() != this) return;
    engine::Ref<UI_World_Manager> self(this);
    RunStateHooks::worldUpdateMoney = [self] {
        if (self) self->UpdateMoney();
    };
    RunStateHooks::worldUpdateHaveCardDummy = [self] {
        if (self) self->UpdateHaveCardDummy();
    };
    RunStateHooks::worldUpdateCastleHP = [self](bool isAttack) {
        if (self) self->UpdateCastleHP(isAttack);
    };
}

void UI_World_Manager::OnDestroy() {
    if (instance.Get() != this) return;
    RunStateHooks::worldUpdateMoney = nullptr;
    RunStateHooks::worldUpdateHaveCardDummy = nullptr;
    RunStateHooks::worldUpdateCastleHP = nullptr;
}

void UI_World_Manager::OnStart() {
    // The top bar's font holder exists only once every object of the scene was created: the font
    // pass over the main scene's widgets (HUD, tile info, top bar) runs here.
    engine::Object* root = &GetObject();
    while (root->Parent())
        root = root->Parent();
    WorldText::Refont(root);
    if (HeroIcon_Manager* icons = HeroIcon_Manager::instance.Get()) icons->Init();
    UpdateMoney();
    UpdateHaveCardDummy();
    // Passing false pulses the badge from its normal size; the call also sets the warning through
    // CheckWarning.
    UpdateCastleHP(false);
    UpdateActionCount();
}

void UI_World_Manager::UpdateMoney() {
    if (label_Money) label_Money->SetText(WorldText::Grouped(DataManager::playerData.Money));
}

void UI_World_Manager::UpdateHaveCardDummy() {
    if (UI_Battle_CardDummy* pile = dummy_HaveCard.Get())
        pile->UpdateDummy(static_cast<int>(DataManager::playerData.HaveCardList.size()));
}

void UI_World_Manager::UpdateCastleHP(bool isAttack) {
    // Two pulses at once would both write the badge's scale, so the old one ends first.
    tweener_CastleHP.Kill();
    // During an attack the badge stands at size 3, where SetCastleHPPosition left it, so the pulse
    // must start there: 3 to 4.2 and back. Otherwise it goes from 1 to 2.2 and back.
    if (sprite_CastleHP)
        tweener_CastleHP = Pulse(sprite_CastleHP->GetObject(), isAttack ? CastleHitScale : 1.0f, CastlePulse);
    if (label_CastleHP) label_CastleHP->SetText(std::to_string(DataManager::playerData.castleHP));
    CheckWarning();
}

void UI_World_Manager::UpdateActionCount() {
    tweener_ActionCount.Kill();
    if (sprite_ActionCount) tweener_ActionCount = Pulse(sprite_ActionCount->GetObject(), 1.0f, 0.2f);
    if (label_ActionCount) label_ActionCount->SetText(std::to_string(DataManager::playerData.actionCount));
}

void UI_World_Manager::CheckWarning() {
    World_Manager* world = World_Manager::instance.Get();
    if (!OBJ_Warning || !world) return;
    // A tie counts: 3 live enemies against 3 hit points show the warning, 2 against 3 do not.
    OBJ_Warning->SetActive(world->LiveEnemyCount() >= DataManager::playerData.castleHP);
}

void UI_World_Manager::SetCastleHPPosition() {
    World_Manager* world = World_Manager::instance.Get();
    if (!sprite_CastleHP || !world || !world->tileList_Down[0] || !world->camera) return;
    engine::UIRoot* root = engine::UIRoot::Main();
    engine::Camera* ui = root ? root->GetCamera() : nullptr;
    if (!ui) return;
    // The tile is seen by the world camera and the badge by the UI camera, so the position passes
    // through viewport coordinates, which both share.
    engine::Vec3 viewport =
        world->camera->WorldToViewportPoint(world->tileList_Down[0]->GetObject().transform.Position());
    engine::Vec3 p = ui->ViewportToWorldPoint(viewport);
    engine::Object& badge = sprite_CastleHP->GetObject();
    // A pulse still running would overwrite the sizes set below.
    tweener_CastleHP.Kill();
    if (engine::Object* caption = badge.FindChild("Caption")) caption->SetActive(false);
    // What the badge shows reaches this far below its middle at its own size; at its largest (a
    // hit's pulse) that much more. The money's row must stay in view under it.
    badge.transform.localScale = {1, 1, 1};
    // A first placement, so that the bounds are measured with the badge's middle at p and its size
    // at 1.
    badge.transform.SetPosition({p.x, p.y, 0});
    engine::Rect shown, money;
    engine::Object* moneyRow =
        label_Money && label_Money->GetObject().Parent() ? label_Money->GetObject().Parent() : nullptr;
    // If either bounds cannot be had, the badge simply stays at the tile's point.
    if (engine::ShownBounds(badge, shown) && moneyRow && engine::ShownBounds(*moneyRow, money)) {
        // The reach below the middle grows with the scale: 10 units at size 1 become 42 at 3 +
        // 1.2.
        const float below = (p.y - shown.y) * (CastleHitScale + CastlePulse);
        const engine::Object* hud = badge.Parent();
        // CastleClearance is in design pixels; the HUD's world scale turns it into the units of p.
        const float gap = CastleClearance * (hud ? std::abs(hud->transform.LossyScale().y) : 1.f);
        // This can only raise the badge. With the money's top at 100, a gap of 12 and a reach of
        // 42, the middle stands at 154 or higher.
        p.y = std::max(p.y, money.Max().y + gap + below);
    }
    badge.transform.SetPosition({p.x, p.y, 0});
    badge.transform.localScale = {CastleHitScale, CastleHitScale, CastleHitScale};
}

// The rest position is not stored here: the caller must take the badge's local position before
// SetCastleHPPosition moves it, and pass it in.
void UI_World_Manager::ReturnCastleHPPosition(engine::Vec3 localRest) {
    if (!sprite_CastleHP) return;
    engine::Object& badge = sprite_CastleHP->GetObject();
    engine::Ref<engine::Object> ref(&badge);
    engine::Tween::MoveLocalX(badge.transform, localRest.x, 0.1f);
    // The delay lets the sideways move finish first. The callback holds a Ref because the badge
    // may be gone by the time it runs.
    engine::Tween::MoveLocalY(badge.transform, localRest.y, 0.1f).SetDelay(0.1f).OnComplete([ref] {
        if (engine::Object* b = ref.Get())
            if (engine::Object* caption = b->FindChild("Caption")) caption->SetActive(true);
    });
    engine::Tween::Scale(badge.transform, 1.0f, 0.2f);
}

void UI_World_Manager::ViewWorld(bool value) {
    if (World_Manager* world = World_Manager::instance.Get()) world->SetView(value);
}

void UI_World_Manager::ClickCenterPlayer() {
    World_Manager* world = World_Manager::instance.Get();
    // Without a selected tile there is nothing to centre on: the camera stays where it is.
    if (!world || !world->selectTile || !world->world_Camera_DragPad) return;
    world->world_Camera_DragPad->MoveCamera(*world->selectTile);
}

void UI_World_Manager::ClickGoToTitle() {
    // Leaving for the title ends the run: one tap must not lose it, so ask first; the saved run is
    // deleted only on Yes.
    UI_Common_Manager* common = UI_Common_Manager::instance.Get();
    UI_PopMessageWindow* window = common ? common->PopMessageWindow.Get() : nullptr;
    // With no way to ask, the run is kept and the player stays on the map.
    if (!window) {
        engine::Log::Error("UI_World_Manager: no message window to ask before leaving for the title");
        return;
    }
    // GoToTitle is static and the lambda captures nothing, so the answer does not depend on this
    // HUD still existing.
    window->InitYesNo(true, WarningTitleIndex, WarningGoToTitleKey, [] { GoToTitle(); });
}

void UI_World_Manager::ClickEndingToTitle() {
    GoToTitle();
}

void UI_World_Manager::GoToTitle() {
    DataManager::DeletePlayer();
    // The time scale is global and may be 0, as while the map is viewed from a battle; left so, it
    // would carry over into the title.
    engine::Time::SetScale(1);
    engine::SceneManager::Load("Title");
}

void UI_World_Manager::ClickTest() {
    engine::Log::Info("테스트 클릭 처리");
}
