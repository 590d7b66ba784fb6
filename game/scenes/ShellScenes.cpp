/*
 * Builds the start-up, title, loading and tutorial scenes in code, along with the templates of the
 * settings window and the speech bubble. Register files the builders under their names, and the
 * scene manager and the template store run them later. A builder lays out sprites, labels and
 * buttons, then hands the parts its manager component works with to that component's fields.
 * Button handlers hold an engine::Ref and test it before the call, so a tap does nothing once its
 * target is gone. The title scene instantiates registered templates, so Register has to run before
 * that scene is built.
 */
#include "game/scenes/ShellScenes.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/UIRoot.h"
#include "game/common/UI_PopMessageWindow.h"
#include "game/common/UI_PopupCommon.h"
#include "game/common/UI_PushButton.h"
#include "game/scenes/CommonTemplates.h"
#include "game/scenes/DevTemplates.h"
#include "game/scenes/DictionaryPanel.h"
#include "game/scenes/InventoryScene.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/WorldScenes.h"
#include "game/shell/InitManager.h"
#include "game/shell/Loading.h"
#include "game/shell/Title_Manager.h"
#include "game/shell/TutorialManager.h"
#include "game/shell/UI_Dialog_Manager.h"
#include "game/shell/UI_SettingWindow.h"
#include "game/text/FontManager.h"
#include "game/text/LabelLoad.h"
#include "game/text/UI_Font.h"
#include "game/world/GameDic_Manager.h"

using namespace SceneKit;
using T = ShellScenes::Texts;
using KelmDefine::StringType;
using LabelColor = UIData::LabelColor;

namespace {

constexpr int kSettingPanelDepth = 800; // over every screen's own panels, under the message window
constexpr int kTutorialRootDepth = 10;  // the tutorial's scene draws over the scene it was added to
constexpr int kTutorialPanelDepth = 850;
constexpr int kDialogPanelDepth = 400; // over the world and the battle, under every window

// The root's name is taken from the settings window's constant, so the scenes here and that window
// cannot drift apart on it. Only the tutorial passes a depth; the others stay at 0.
engine::Object* MakeUIRoot(engine::Scene& scene, int depth = 0) {
    engine::Object* root = scene.CreateObject(UI_SettingWindow::UIRootName);
    root->AddComponent<engine::UIRoot>()->depth = depth;
    return root;
}

// The settings window: a frame with the two volume sliders, the language row with its chooser,
// and the tutorial and close buttons.
void BuildSettingWindow(engine::Object& root) {
    auto* window = root.AddComponent<UI_SettingWindow>();
    root.AddComponent<UI_PopupCommon>();
    window->fontManager = root.AddComponent<FontManager>();
    engine::Ref<UI_SettingWindow> ref(window);

    // The component sits on root while everything visible hangs under this child, so the child can
    // be switched off without switching off the component.
    engine::Object* shown = root.CreateChild("Window");
    shown->AddComponent<engine::Panel>()->depth = kSettingPanelDepth;
    window->OBJ_MyObject = shown;
    Dim(*shown, 0);

    engine::Object* frame = At(*shown, "Frame", {0, 0, 0});
    engine::SpriteWidget* frameSprite = Sprite(*frame, "popup_frame_gray", 1100, 760, 1, true);
    frameSprite->color = engine::Color{0.45f, 0.46f, 0.52f, 1};
    window->sprite_Window = frameSprite;

    TextRow(*At(*frame, "Title", {0, 310, 0}), 52, 5, StringType::UI, T::Setting, LabelColor::UI_Title);

    // Builds one volume row and returns its slider. The left pivot makes a caption start at x -380
    // and grow to the right, whatever its length in the current language. A centred 560 wide track
    // at x 130 begins at -150, so a caption has 230 pixels before it reaches the track.
    auto row = [&](const char* name, int caption, float y, auto onChange) {
        engine::Label* l =
            TextRow(*At(*frame, std::string(name) + "Label", {-380, y, 0}), 38, 5, StringType::UI, caption);
        l->alignment = engine::Label::Alignment::Left;
        l->pivot = engine::Pivot::Left;
        return Slider(*frame, name, {130, y, 0}, 560, 40, 5, onChange);
    };
    window->slider_BGM = row("SliderBGM", T::Music, 170, [ref](float v) {
        if (ref) ref->ChangeBGM(v);
    });
    window->slider_SFX = row("SliderSFX", T::Effects, 60, [ref](float v) {
        if (ref) ref->ChangeSFX(v);
    });

    engine::Label* languageCaption =
        TextRow(*At(*frame, "LanguageCaption", {-380, -60, 0}), 38, 5, StringType::UI, T::Language);
    languageCaption->alignment = engine::Label::Alignment::Left;
    languageCaption->pivot = engine::Pivot::Left;
    // This label shows a value and not a fixed caption, so it is made with Text and left empty for
    // the window to fill through label_langauge.
    engine::Label* language = Text(*At(*frame, "LabelLangauge", {0, -60, 0}), 38, 5, LabelColor::Yellow);
    window->label_langauge = language;
    Button(
        *frame, "ClickLangaugeChange", T::ChangeLanguage, CommonTemplates::BlueButtonSprite, {330, -60, 0},
        [ref] {
            if (ref) ref->ClickLangaugeChange();
        },
        260, 80);

    Button(*frame, "ClickTutorial", T::Tutorial, CommonTemplates::BlueButtonSprite, {-200, -270, 0}, [ref] {
        if (ref) ref->ClickTutorial();
    });
    Button(*frame, "Close", T::Close, CommonTemplates::GrayButtonSprite, {200, -270, 0}, [ref] {
        if (ref) ref->Close();
    });

    // The language chooser over the frame; alpha 0 hides it and makes its buttons untouchable.
    engine::Object* chooser = At(*frame, "SelectLangauge", {0, 0, 0});
    // A panel of its own at 810 lifts the whole chooser over the window's panel at 800. Without it
    // the chooser's back, at widget depth 0, would sort under the frame at 1 and the captions at
    // 5.
    chooser->AddComponent<engine::Panel>()->depth = kSettingPanelDepth + 10;
    auto* chooserWidget = chooser->AddComponent<engine::Widget>();
    chooserWidget->SetAlpha(0);
    window->widget_SelectLangauge = chooserWidget;
    // A slate panel a shade darker than the window; the black frame under this tint drew as a
    // hole in the window.
    Sprite(*At(*chooser, "Back", {0, 0, 0}), "popup_frame_gray", 700, 560, 0, true)->color =
        engine::Color{0.4f, 0.42f, 0.5f, 1};
    // The order is a contract: the same index picks the face here, goes to ClickLangauge and is
    // stored in UI_Font, so 0 is Korean, 1 English and 2 Japanese. The loop's count of 3 must
    // match this list.
    constexpr engine::TextLanguage kFaces[] = {engine::TextLanguage::Korean, engine::TextLanguage::English,
                                               engine::TextLanguage::Japanese};
    // The buttons stand at y 180, 50 and -80. A fourth would land at -210, on top of the close
    // button at -220, so adding a language means spacing them anew. The handler copies i, so each
    // button keeps its own number.
    for (int i = 0; i < 3; ++i) {
        UI_PushButton* b = Button(*chooser, "ClickLangauge_" + std::to_string(i), UI_Font::LanguageNameIndex,
                                  CommonTemplates::BlueButtonSprite,
                                  {0, 180.0f - 130.0f * static_cast<float>(i), 0}, [ref, i] {
                                      if (ref) ref->ClickLangauge(i);
                                  });
        // Each language's name in its own language and face, whatever the current language: the
        // template's caption (which follows the current language) gives way to a fixed one.
        engine::Object::Destroy(b->GetObject().FindChild("Label"));
        // The new child has a different name from the removed one, so a lookup of "Label" cannot
        // return it.
        engine::Object* caption = b->GetObject().CreateChild("Caption");
        // Made by hand and not with Text, because Text would add FontInit and tie the name to the
        // current language's font.
        auto* label = caption->AddComponent<engine::Label>();
        label->SetFontSize(36);
        label->depth = 11;
        label->color = UIData::SetColor(LabelColor::Button_Blue);
        label->SetFont(&engine::FontLibrary::ForLanguage(kFaces[i]));
        // No text is set on the label here; UI_Font gets the index of the language whose name it
        // stands for.
        caption->AddComponent<UI_Font>()->langaugeIndex = i;
    }
    Button(*chooser, "ClickSelectLangaugeClose", T::Close, CommonTemplates::GrayButtonSprite, {0, -220, 0},
           [ref] {
               if (ref) ref->ClickSelectLangaugeClose();
           });
}

// The speech bubble: a panel over the world and the battle, the bubble hidden until a line shows.
void BuildDialogPanel(engine::Object& root) {
    auto* dialog = root.AddComponent<UI_Dialog_Manager>();
    engine::Object* panel = At(root, "Panel", {0, 0, 0});
    auto* panelWidget = panel->AddComponent<engine::Panel>();
    panelWidget->depth = kDialogPanelDepth;
    dialog->panel_MyPanel = panelWidget;
    engine::Object* bubble = At(*panel, "Bubble", {0, 0, 0});
    // The back and the line both hang under this one widget, so hiding it hides them together.
    dialog->widget_Dialog = bubble->AddComponent<engine::Widget>();
    Sprite(*At(*bubble, "Back", {0, 0, 0}), "dialog_bubble_black", 300, 110, 0)->color =
        engine::Color{1, 1, 1, 0.85f};
    engine::Label* line = Text(*At(*bubble, "LabelDialog", {0, 0, 0}), 34, 2);
    // A line wider than this wraps instead of running on across the screen.
    line->SetMaxWidth(560);
    dialog->label_Dialog = line;
}

// The scene shows nothing but a black back. InitManager goes on an object outside the UI root,
// with its FontManager beside it.
void BuildInit(engine::Scene& scene) {
    engine::Object* root = MakeUIRoot(scene);
    Sprite(*At(*root, "Back", {0, 0, 0}), "title_back_black", 1920, 1080, 0);
    engine::Object* o = scene.CreateObject("InitManager");
    auto* init = o->AddComponent<InitManager>();
    init->fontManager = o->AddComponent<FontManager>();
}

// The main buttons form a column at y 40, -90, -220 and -350: steps of 130 with 100 high buttons
// leave gaps of 30. Positions alone set that order, so the dictionary button can be made late,
// once the panel it opens exists.
void BuildTitle(engine::Scene& scene) {
    engine::Object* root = MakeUIRoot(scene);
    auto* title = root->AddComponent<Title_Manager>();
    engine::Ref<Title_Manager> ref(title);

    Sprite(*At(*root, "Back", {0, 0, 0}), "title_back_black", 1920, 1080, 0);
    engine::Label* name = Text(*At(*root, "GameName", {0, 270, 0}), 150, 2, LabelColor::Yellow);
    // The name is fixed text and not a table row, so it reads the same in every language.
    name->SetText("Kelm");

    Button(
        *root, "ClickNewGame", T::NewGame, CommonTemplates::BlueButtonSprite, {0, 40, 0},
        [ref] {
            if (ref) ref->ClickNewGame();
        },
        420, 100);
    // The group holds the position and the button sits at its origin. Title_Manager gets the
    // group's widget, so it can act on the whole button, caption included, through one field.
    engine::Object* continueGroup = At(*root, "Continue", {0, -90, 0});
    title->widget_Continue = continueGroup->AddComponent<engine::Widget>();
    Button(
        *continueGroup, "ClickContinue", T::Continue, CommonTemplates::BlueButtonSprite, {0, 0, 0},
        [ref] {
            if (ref) ref->ClickContinue();
        },
        420, 100);
    Button(
        *root, "ClickSetting", T::Setting, CommonTemplates::GrayButtonSprite, {0, -350, 0},
        [ref] {
            if (ref) ref->ClickSetting();
        },
        420, 100);
    // Kept out of the column, in the lower right corner. At 260 x 80 its right edge is at 910 of
    // 960 and its bottom edge at -510 of -540, so it stays inside the design screen.
    Button(
        *root, "ClickReset", T::Reset, CommonTemplates::RedButtonSprite, {780, -470, 0},
        [ref] {
            if (ref) ref->ClickReset();
        },
        260, 80);

    // The window has to come before the dictionary, which borrows its FontManager on the lines
    // below. The component is used there unchecked, so the template must have UI_SettingWindow on
    // its root object.
    engine::Object* setting = engine::Templates::Instantiate(ShellScenes::SettingWindow, root);
    title->settingWindow = setting->GetComponent<UI_SettingWindow>();
    GameDic_Manager* dic = DictionaryPanel::Build(*root, title->settingWindow->fontManager.Get());
    engine::Ref<GameDic_Manager> dicRef(dic);
    // The handler captures the reference by value, so dicRef has to be set before this button is
    // made.
    Button(
        *root, "ClickShowDic", T::Dictionary, CommonTemplates::BlueButtonSprite, {0, -220, 0},
        [dicRef] {
            if (dicRef) dicRef->ClickShowDic();
        },
        420, 100);
    // One message window serves both the title and the settings window. It is linked last because
    // both of its users must exist by then.
    engine::Object* message = engine::Templates::Instantiate(CommonTemplates::PopMessageWindow, root);
    title->popMessageWindow = message->GetComponent<UI_PopMessageWindow>();
    title->settingWindow->messageWindow = title->popMessageWindow;
}

// The font pass at the end works on the labels that exist under root at that moment, so a new
// label has to be added before it.
void BuildLoading(engine::Scene& scene) {
    engine::Object* root = MakeUIRoot(scene);
    Sprite(*At(*root, "Back", {0, 0, 0}), "title_back_black", 1920, 1080, 0);
    TextRow(*At(*root, "LoadingLabel", {0, -220, 0}), 48, 2, StringType::UI, T::Loading);

    engine::Object* bar = At(*root, "Progress", {0, -310, 0});
    engine::SpriteWidget* track = Sprite(*bar, "skill_bar_gray", 1000, 36, 1);
    engine::SpriteWidget* fill = Sprite(*At(*bar, "Foreground", {0, 0, 0}), "skill_bar_yellow", 1000, 36, 2);
    auto* progress = bar->AddComponent<engine::ProgressBar>();
    progress->background = track;
    progress->foreground = fill;
    // The fill is made at the full 1000 width, so without this the bar could start out looking
    // complete. It comes after both sprites are assigned, so that the bar has them to work on.
    progress->SetValue(0);

    auto* loading = root->AddComponent<Loading>();
    // The field is called slider but holds a progress bar, which has no handle and takes no
    // touches here.
    loading->slider = progress;
    // Nothing else re-fonts this scene: its labels take the language's font as they are made.
    root->AddComponent<FontManager>()->ChangeFont(*root);
}

// This scene is laid over another one, so it brings its own root, depth and FontManager and does
// not rely on those of the scene below. The manager also gets the root itself.
void BuildTutorial(engine::Scene& scene) {
    engine::Object* root = MakeUIRoot(scene, kTutorialRootDepth);
    auto* tutorial = root->AddComponent<TutorialManager>();
    tutorial->fontManager = root->AddComponent<FontManager>();
    tutorial->transform_UIRoot = root;
    engine::Ref<TutorialManager> ref(tutorial);

    engine::Object* panel = At(*root, "Panel", {0, 0, 0});
    panel->AddComponent<engine::Panel>()->depth = kTutorialPanelDepth;
    // Darker than the default 0.6, and its collider keeps taps from reaching the scene underneath.
    Dim(*panel, 0, 0.75f);
    engine::Object* frame = At(*panel, "Frame", {0, 0, 0});
    Sprite(*frame, "popup_frame_gray", 1500, 860, 1, true)->color = engine::Color{0.4f, 0.41f, 0.47f, 1};

    // Both labels start empty. The manager fills them, since their text changes with the page.
    tutorial->label_Index = Text(*At(*frame, "LabelIndex", {0, 360, 0}), 40, 5, LabelColor::Yellow);
    engine::Label* page = Text(*At(*frame, "LabelTutorial", {0, 40, 0}), 40, 5);
    // In a frame 1500 wide this leaves a margin of 100 on each side of a centred page.
    page->SetMaxWidth(1300);
    tutorial->label_Tutorial = page;

    Button(*frame, "ClickPrev", T::Prev, CommonTemplates::BlueButtonSprite, {-480, -340, 0}, [ref] {
        if (ref) ref->ClickPrev();
    });
    Button(*frame, "ClickBack", T::Back, CommonTemplates::GrayButtonSprite, {0, -340, 0}, [ref] {
        if (ref) ref->ClickBack();
    });
    Button(*frame, "ClickNext", T::Next, CommonTemplates::BlueButtonSprite, {480, -340, 0}, [ref] {
        if (ref) ref->ClickNext();
    });
}

} // namespace

// Templates are filed before the scenes that use them. The main scene is not registered here; this
// code only adds a part to it under the name "Shell".
void ShellScenes::Register() {
    CommonTemplates::Register();
    engine::Templates::Register(std::string(SettingWindow), BuildSettingWindow);
    engine::Templates::Register(std::string(DialogPanel), BuildDialogPanel);
    InventoryScene::Register();
    DevTemplates::Register();
    // The lambda runs when the main scene is built, so DevTemplates::Enabled is asked then and not
    // at registration. The dialog panel is added either way.
    WorldScenes::AddMainPart("Shell", [](engine::Scene&, engine::Object& uiRoot) {
        engine::Templates::Instantiate(DialogPanel, &uiRoot);
        if (DevTemplates::Enabled()) engine::Templates::Instantiate(DevTemplates::TestPanel, &uiRoot);
    });
    // Inside this member function Loading means the scene name held by ShellScenes, which hides
    // the component class of the same name.
    engine::SceneManager::Register(std::string(Init), BuildInit);
    engine::SceneManager::Register(std::string(Title), BuildTitle);
    engine::SceneManager::Register(std::string(Loading), BuildLoading);
    engine::SceneManager::Register(std::string(Tutorial), BuildTutorial);
}
