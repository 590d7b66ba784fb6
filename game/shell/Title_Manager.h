#pragma once
// The title screen: new game, continue, reset and settings.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/GameReset.h"

namespace engine {
class Widget;
}
class UI_PopMessageWindow;
class UI_SettingWindow;

class Title_Manager : public engine::Component {
public:
    // Set by the first one created while empty.
    static inline engine::Ref<Title_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    // Fully opaque while a run can be continued, alpha 0 (and so untouchable) otherwise.
    engine::Ref<engine::Widget> widget_Continue;
    engine::Ref<UI_PopMessageWindow> popMessageWindow;
    engine::Ref<UI_SettingWindow> settingWindow;

    // UI text row of the warning's title; the message keys of the new-game (over a run save that
    // could not be read, the second) and reset warnings.
    static constexpr int WarningTitleIndex = 1004;
    static constexpr const char* WarningNewGameKey = "WarningNewGame";
    static constexpr const char* WarningNewGameUnreadableKey = "WarningNewGameUnreadable";
    static constexpr const char* WarningResetKey = "WarningReset";

    void OnCreate() override;
    void OnStart() override;

    void ClickNewGame();
    void ClickContinue();
    void ClickReset();
    void ClickSetting();

    void DoNewGame();
    // Deletes the saved run and opens a fresh title; a run save that could not be read stays, and
    // the title says so again.
    static void DoReset();
    void LoadMainScene();

    // Whether a run save exists that can be continued. A damaged save, or one that names rows the
    // tables lack, is put aside by the loader and counts as none.
    static bool HasUsableRun();

private:
    void SetContinueShown(bool shown);
};
