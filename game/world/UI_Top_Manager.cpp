/*
 * Keeps the top bar's labels in step with DataManager::playerData and turns its buttons into scene
 * loads or calls on other managers. The first instance created publishes itself and binds its
 * refresh methods to RunStateHooks, so a caller needs only the hooks to ask for a redraw; OnStart
 * then fills the labels once. The look at the map during a battle is a pair: ClickButtonWorld
 * hides the battle and stops time, and Back_BattleFromWorld, handed to the back button as its
 * callback, undoes both.
 */
#include "game/world/UI_Top_Manager.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "game/battle_ui/UI_Battle_CardDummy.h"
#include "game/common/GameManager.h"
#include "game/common/UI_Back.h"
#include "game/data/DataManager.h"
#include "game/data/RunStateHooks.h"
#include "game/text/FontManager.h"
#include "game/text/StringData_Manager.h"
#include "game/text/TextFormat.h"
#include "game/world/UI_Shop_Manager.h"
#include "game/world/UI_World_Manager.h"
#include "game/world/UI_World_TileInfo_Manager.h"
#include "game/world/WorldSeams.h"
#include "game/world/WorldText.h"

void UI_Top_Manager::OnCreate() {
    if (!instance) instance = this;
    if (widget_Top) widget_Top->SetAlpha(1);
    if (ui_Back && ui_Back->widget_myWidget) ui_Back->widget_myWidget->SetAlpha(0);
    // A second instance stops here, so the hooks stay bound to the first.
    if (instance.Get() != this) return;
    // The hooks are static and may be called after this component is gone, so each lambda holds a
    // Ref and tests it instead of capturing a bare this.
    engine::Ref<UI_Top_Manager> self(this);
    RunStateHooks::topUpdateMoney = [self] {
        if (self) self->UpdateMoney();
    };
    RunStateHooks::topUpdateHaveCardDummy = [self] {
        if (self) self->UpdateHaveCardDummy();
    };
}

void UI_Top_Manager::OnDestroy() {
    // Only the owner of the hooks clears them: a duplicate going away must not cut the live bar
    // off.
    if (instance.Get() != this) return;
    RunStateHooks::topUpdateMoney = nullptr;
    RunStateHooks::topUpdateHaveCardDummy = nullptr;
}

void UI_Top_Manager::OnStart() {
    UpdateHaveCardDummy();
    UpdateMoney();
    UpdateAct();
}

FontManager* UI_Top_Manager::FontHolder() {
    UI_Top_Manager* top = instance.Get();
    return top ? top->fontManager.Get() : nullptr;
}

void UI_Top_Manager::UpdateMoney() {
    if (label_Money) label_Money->SetText(WorldText::Grouped(DataManager::playerData.Money));
}

void UI_Top_Manager::UpdateHaveCardDummy() {
    if (UI_Battle_CardDummy* pile = dummy_HaveCard.Get())
        pile->UpdateDummy(static_cast<int>(DataManager::playerData.HaveCardList.size()));
}

void UI_Top_Manager::UpdateAct() {
    if (!label_Act) return;
    const PlayerData& run = DataManager::playerData;
    // An act outside 1 to 3 gives an empty name instead of a lookup.
    std::string act = run.act >= 1 && run.act <= 3 ? WorldText::ActName(run.act) : std::string();
    std::string format = DataManager::StringData_Manager().GetString(KelmDefine::StringType::UI, 34, nullptr);
    // The act name goes first and the turn second, as the format expects; turnCount starts from
    // zero for display, so 0 is shown as 1.
    FormatArg args[] = {act, static_cast<int64_t>(run.turnCount + 1)};
    label_Act->SetText(TextFormat::Format(format, args));
}

void UI_Top_Manager::ClickButtonInventory() {
    constexpr const char* scene = "Inventory";
    // Once asked for, the inventory is not asked for again until it has come and gone.
    if (engine::SceneManager::IsLoaded(scene)) return;
    // Covers the frames before IsLoaded may answer true: asked for in frame 100, a tap in frame
    // 100 or 101 is dropped and one in 102 passes. A value of -1 means not asked for yet.
    if (inventoryAskedFrame_ >= 0 && engine::Time::FrameCount() - inventoryAskedFrame_ < 2) return;
    if (!engine::SceneManager::IsRegistered(scene)) return;
    inventoryAskedFrame_ = engine::Time::FrameCount();
    // The tile-info window does not stay open under a screen that is on its way.
    UI_World_TileInfo_Manager* info = UI_World_TileInfo_Manager::instance.Get();
    // ClickClose also drops the selected tile and lifts the block on map clicks, which hiding the
    // window alone would not do.
    if (info && info->IsShown()) info->ClickClose();
    engine::SceneManager::LoadAdditive(scene);
}

void UI_Top_Manager::ClickButtonWorld() {
    if (GameManager::gameState != KelmDefine::GameState::Battle) return;
    if (GameManager::isRewardSelectMode && WorldSeams::rewardPanelSetView)
        WorldSeams::rewardPanelSetView(false);
    if (WorldSeams::battleSetView) WorldSeams::battleSetView(false);
    // The battle stands still while the map covers it; Back_BattleFromWorld sets the scale back to
    // 1.
    engine::Time::SetScale(0);
    engine::Ref<UI_Top_Manager> self(this);
    if (ui_Back)
        ui_Back->Init([self] {
            if (self) self->Back_BattleFromWorld();
        });
    if (UI_World_Manager* hud = UI_World_Manager::instance.Get()) hud->ViewWorld(true);
}

void UI_Top_Manager::Back_BattleFromWorld() {
    if (UI_World_Manager* hud = UI_World_Manager::instance.Get()) hud->ViewWorld(false);
    if (WorldSeams::battleSetView) WorldSeams::battleSetView(true);
    engine::Time::SetScale(1);
    if (GameManager::isRewardSelectMode && WorldSeams::rewardPanelSetView)
        WorldSeams::rewardPanelSetView(true);
}

void UI_Top_Manager::Back_WorldFromShop() {
    if (UI_Shop_Manager* shop = UI_Shop_Manager::instance.Get()) shop->CloseShop();
}

void UI_Top_Manager::ClickSetting() {
    if (WorldSeams::openSettings) WorldSeams::openSettings();
}
