#include "game/shell/UI_SettingWindow.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Widget.h"
#include "game/common/GameManager.h"
#include "game/common/UI_Common_Manager.h"
#include "game/common/UI_PopMessageWindow.h"
#include "game/common/UI_PopupCommon.h"
#include "game/common/VolumeRule.h"
#include "game/common/WorldHooks.h"
#include "game/data/DataManager.h"
#include "game/shell/ShellSceneNames.h"
#include "game/text/FontManager.h"
#include "game/text/UI_Font.h"

void UI_SettingWindow::OnCreate() {
    popupCommon = GetObject().GetComponent<UI_PopupCommon>();
}

bool UI_SettingWindow::IsShown() const {
    engine::Object* o = OBJ_MyObject.Get();
    return o && o->ActiveSelf();
}

void UI_SettingWindow::ChangeFont() {
    // The root of this window's own scene first: with the main scene and an added scene loaded,
    // the first root found by name may belong to another scene.
    engine::Object* root = nullptr;
    for (engine::Object* o = &GetObject(); o; o = o->Parent())
        if (o->Name() == UIRootName) root = o;
    if (!root) root = engine::Object::Find(UIRootName);
    if (!root) {
        engine::Log::Warning("UI_SettingWindow: no \"UI Root\" to re-font");
        return;
    }
    transform_UIRoot = root;
    if (FontManager* fonts = fontManager.Get()) fonts->ChangeFont(*root);
}

void UI_SettingWindow::SetView(bool value) {
    if (engine::Object* o = OBJ_MyObject.Get()) o->SetActive(value);
    WorldHooks::blockTileClick(ClickBlocker, value);
    if (engine::Widget* chooser = widget_SelectLangauge.Get()) chooser->SetAlpha(0);
    if (engine::Label* label = label_langauge.Get())
        label->SetText(UI_Font::LanguageName(DataManager::LanguageIndex()));
    if (!value) return;
    if (engine::Slider* s = slider_BGM.Get()) s->SetValue(DataManager::settingData.value_BGM);
    if (engine::Slider* s = slider_SFX.Get()) s->SetValue(DataManager::settingData.value_SFX);
    UI_PopupCommon* popup = popupCommon ? popupCommon.Get() : GetObject().GetComponent<UI_PopupCommon>();
    if (popup && sprite_Window) popup->SetView(*sprite_Window, false, nullptr);
}

void UI_SettingWindow::Close() {
    if (engine::Slider* s = slider_BGM.Get()) DataManager::settingData.value_BGM = s->Value();
    if (engine::Slider* s = slider_SFX.Get()) DataManager::settingData.value_SFX = s->Value();
    DataManager::SaveSetting();
    SetView(false);
}

void UI_SettingWindow::ChangeBGM(float value) {
    DataManager::settingData.value_BGM = value;
    VolumeRule::SetBGM(value);
}

void UI_SettingWindow::ChangeSFX(float value) {
    DataManager::settingData.value_SFX = value;
    VolumeRule::SetSFX(value);
}

void UI_SettingWindow::ClickLangaugeChange() {
    if (engine::Widget* chooser = widget_SelectLangauge.Get()) chooser->SetAlpha(1);
}

void UI_SettingWindow::ClickSelectLangaugeClose() {
    if (engine::Widget* chooser = widget_SelectLangauge.Get()) chooser->SetAlpha(0);
}

void UI_SettingWindow::ClickLangauge(int i) {
    if (engine::SceneManager::IsLoaded(ShellSceneNames::Main)) {
        // The world bar's window asks in the main scene's shared message window unless given one.
        UI_PopMessageWindow* window = messageWindow.Get();
        if (!window && UI_Common_Manager::instance)
            window = UI_Common_Manager::instance->PopMessageWindow.Get();
        if (window) {
            engine::Ref<UI_SettingWindow> self(this);
            // A battle is never saved: the run goes on from the board before it. After the last
            // boss's win there is no run left to go on with.
            const bool battleLost = GameManager::gameState == KelmDefine::GameState::Battle &&
                                    engine::SaveStore::Exists(DataManager::PlayerFile);
            window->InitYesNo(
                true, WarningTitleIndex, battleLost ? ChangeLanguageInBattleKey : ChangeLanguageKey,
                [self](int language) {
                    if (UI_SettingWindow* setting = self.Get()) setting->ChangeLangauge(language);
                },
                i);
        }
        return;
    }
    ChangeLangauge(i);
}

void UI_SettingWindow::ChangeLangauge(int i) {
    DataManager::settingData.LanguageIndex = i;
    DataManager::SaveSetting();
    // Trees made from view templates from now on (cards, pop-ups, pooled views) follow the new
    // language too, not only the scenes that are about to be built again.
    if (FontManager* fonts = fontManager.Get()) fonts->ChangeFontInTemplates();
    engine::Time::SetScale(1);
    engine::SceneManager::Load(ShellSceneNames::Title);
}

void UI_SettingWindow::ClickTutorial() {
    engine::SceneManager::LoadAsync(ShellSceneNames::Tutorial, true);
}
