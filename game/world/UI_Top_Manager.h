#pragma once
// The top bar, on screen in the world and in battle: money, deck, act and phase, the inventory and
// settings buttons, and the look at the world map during a battle.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/GameReset.h"

namespace engine {
class Label;
class Panel;
class Widget;
} // namespace engine
class FontManager;
class UI_Battle_CardDummy;
class UI_Back;

class UI_Top_Manager : public engine::Component {
public:
    static inline engine::Ref<UI_Top_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    engine::Ref<engine::Panel> panel_Top;
    engine::Ref<engine::Widget> widget_Top;
    engine::Ref<UI_Back> ui_Back;
    engine::Ref<engine::Label> label_Money;
    // The owned-deck pile, as the HUD's.
    engine::Ref<UI_Battle_CardDummy> dummy_HaveCard;
    // The font holder every scene's font pass uses.
    engine::Ref<FontManager> fontManager;
    engine::Ref<engine::Label> label_Act;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void UpdateMoney();
    void UpdateHaveCardDummy();
    void UpdateAct();
    void ClickButtonInventory();
    void ClickButtonWorld();
    void Back_BattleFromWorld();
    void Back_WorldFromShop();
    void ClickSetting();

    // The top bar's font holder, or nullptr while there is no top bar.
    static FontManager* FontHolder();

private:
    long inventoryAskedFrame_ = -1;
};
