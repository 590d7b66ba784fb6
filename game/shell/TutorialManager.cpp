/*
 * Shows the tutorial texts one page at a time and blocks the world map's tile clicks while it is
 * open. OnCreate sets the block, applies a font and draws the current page; ClickBack lifts the
 * block, records the tutorial as seen and unloads the scene. Paging changes index and redraws
 * through UpdateLabel, which expects index to be in range already.
 */
#include "game/shell/TutorialManager.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/ui/Label.h"
#include "game/common/WorldHooks.h"
#include "game/data/DataManager.h"
#include "game/shell/ShellSceneNames.h"
#include "game/shell/Title_Manager.h"
#include "game/shell/UI_SettingWindow.h"
#include "game/text/FontManager.h"
#include "game/text/StringData_Manager.h"
#include "game/world/UI_Top_Manager.h"

int TutorialManager::PageCount() {
    return static_cast<int>(DataManager::StringData_Manager().TutorialList.size());
}

void TutorialManager::OnCreate() {
    // ClickBack passes the same key with false, so the two calls have to keep matching.
    WorldHooks::blockTileClick(ClickBlocker, true);
    // The world bar's font holder over the main scene, the title's over the title, else our own.
    FontManager* fonts = UI_Top_Manager::FontHolder();
    if (!fonts && Title_Manager::instance && Title_Manager::instance->settingWindow)
        fonts = Title_Manager::instance->settingWindow->fontManager.Get();
    if (!fonts) fonts = fontManager.Get();
    if (fonts)
        if (engine::Object* root = transform_UIRoot.Get()) fonts->ChangeFont(*root);
    UpdateLabel();
}

void TutorialManager::UpdateLabel() {
    // After a quick click the last page's tween may still be running. It is stopped before the
    // scale goes back to half, or it would go on driving the same transform.
    tweener.Kill();
    engine::Label* text = label_Tutorial.Get();
    if (text) {
        text->SetText(
            DataManager::StringData_Manager().GetString(KelmDefine::StringType::Tutorial, index, nullptr));
        text->GetTransform().localScale = engine::Vec3::One() * 0.5f;
    }
    if (engine::Label* page = label_Index.Get())
        page->SetText(std::to_string(index) + "/" + std::to_string(PageCount()));
    if (text) tweener = engine::Tween::Scale(text->GetTransform(), engine::Vec3::One(), PopSeconds);
}

void TutorialManager::ClickNext() {
    index += 1;
    // With 5 pages, Next on page 5 gives 1, and Prev on page 1 gives 5.
    if (index > PageCount()) index = 1;
    UpdateLabel();
}

void TutorialManager::ClickPrev() {
    index -= 1;
    // An empty table has a count of 0, which is no page number, so index stays at 1.
    if (index < 1) index = PageCount() < 1 ? 1 : PageCount();
    UpdateLabel();
}

void TutorialManager::ClickBack() {
    WorldHooks::blockTileClick(ClickBlocker, false);
    // Set before SaveCommon so that the save carries it.
    DataManager::commonData.isViewTutorial = true;
    DataManager::SaveCommon();
    engine::SceneManager::Unload(ShellSceneNames::Tutorial);
}
