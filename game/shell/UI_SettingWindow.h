#pragma once
// The settings window: music and effect volumes, the language, and the way to the tutorial. The
// title has one, the world bar another.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class Label;
class Slider;
class Widget;
} // namespace engine
class FontManager;
class UI_PopMessageWindow;
class UI_PopupCommon;

class UI_SettingWindow : public engine::Component {
public:
    engine::Ref<engine::Object> OBJ_MyObject;  // active while shown
    engine::Ref<engine::Widget> sprite_Window; // the frame that pops in
    engine::Ref<UI_PopupCommon> popupCommon;   // from the same object, when created
    engine::Ref<engine::Slider> slider_BGM;
    engine::Ref<engine::Slider> slider_SFX;
    engine::Ref<FontManager> fontManager;
    engine::Ref<engine::Object> transform_UIRoot; // found by name by ChangeFont
    engine::Ref<UI_PopMessageWindow> messageWindow;
    engine::Ref<engine::Label> label_langauge;
    engine::Ref<engine::Widget> widget_SelectLangauge;

    static constexpr const char* UIRootName = "UI Root";
    static constexpr int LanguageNameIndex = 44;
    static constexpr int WarningTitleIndex = 1004;
    static constexpr const char* ChangeLanguageKey = "ChangeLanguage";
    // The question in a battle: the run comes back from its save, from before the battle, so the
    // battle starts again.
    static constexpr const char* ChangeLanguageInBattleKey = "ChangeLanguageInBattle";
    // How this window names itself among the world map's tile-click blockers.
    static constexpr const char* ClickBlocker = "Setting";

    void OnCreate() override;

    void SetView(bool value);
    void ChangeFont();
    void Close();
    void ChangeBGM(float value);
    void ChangeSFX(float value);
    void ClickLangaugeChange();
    void ClickSelectLangaugeClose();
    void ClickLangauge(int i);
    void ChangeLangauge(int i);
    void ClickTutorial();

    bool IsShown() const;
};
