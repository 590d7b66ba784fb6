/*
 * Builds two shared UI pieces as named templates: a captioned push button and a modal message
 * window with an OK row and a Yes/No row. Register hands the builder functions to the template
 * registry, and MakePushButton then instantiates the button by name and fits it with its own name,
 * place, sprite, caption and click callback. The window's builder makes its own buttons through
 * MakePushButton, so the push button template has to be registered before a message window is
 * built.
 */
#include "game/scenes/CommonTemplates.h"

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SpriteWidget.h"
#include "game/common/ToneClips.h"
#include "game/common/UISound.h"
#include "game/common/UI_Button.h"
#include "game/common/UI_PopMessageWindow.h"
#include "game/common/UI_PopupCommon.h"
#include "game/common/UI_PushButton.h"
#include "game/scenes/SceneKit.h"
#include "game/text/LabelLoad.h"

namespace {

using SceneKit::At;
using SceneKit::Sprite;
using SceneKit::Text;

// Message window layout, design pixels.
constexpr int kWindowPanelDepth = 900; // above every screen's own panels
// The frame spans 480 to each side of its centre and 270 up and down; the positions below are
// offsets from that centre.
constexpr float kFrameWidth = 960;
constexpr float kFrameHeight = 540;
constexpr engine::Color kFrameTint{0.5f, 0.5f, 0.56f, 1}; // dark enough for white and red text
constexpr float kTitleY = 200;
constexpr float kTitleSize = 46;
constexpr float kCommentY = 40;
constexpr float kCommentSize = 34;
constexpr float kButtonRowY = -170;
// With buttons 300 wide, Yes covers x -340 to -40 and No 40 to 340, which leaves a gap of 80
// between them and 140 to the frame's sides.
constexpr float kYesNoX = 190;

// Push button layout.
constexpr float kButtonWidth = 300;
constexpr float kButtonHeight = 96;
constexpr float kCaptionSize = 36;

// Sets the defaults that a button has until MakePushButton changes them: the blue sprite, no
// caption index and no click callback.
void BuildPushButton(engine::Object& root) {
    engine::SpriteWidget* sprite =
        Sprite(root, CommonTemplates::BlueButtonSprite, kButtonWidth, kButtonHeight, 10);
    sprite->AddCollider();
    auto* button = root.AddComponent<UI_PushButton>();
    engine::Tween::Prepare(root); // the press punch's tween link, before the first tap
    button->pressedColor = engine::Color{0.85f, 0.85f, 0.85f, 1};
    button->disabledColor = engine::Color{0.5f, 0.5f, 0.5f, 1};
    auto* sound = root.AddComponent<UISound>();
    sound->audioClip = ToneClips::Get(ToneClips::ButtonPress);
    sound->workType = UISound::WorkType::Press;

    // MakePushButton finds the caption by this child name; under another name its lookup would
    // fail quietly and the caption index would stay unset.
    engine::Object* caption = root.CreateChild("Label");
    engine::Label* label = Text(*caption, kCaptionSize, 11);
    label->color = UIData::SetColor(UIData::LabelColor::Button_Blue);
    auto* load = caption->AddComponent<LabelLoad>();
    load->stringType = KelmDefine::StringType::UI;
    load->labelColor = UIData::LabelColor::Button_Blue;

    auto* look = root.AddComponent<UI_Button>();
    look->label_Comment = label;
    look->sprite_Button = sprite;
}

// The window's components sit on the root, while what the player sees hangs under the child
// "Window" with its own panel. Depths inside that panel run from the dim at 0 and the frame at 1
// through the texts at 5 to the buttons at 10 and their captions at 11.
void BuildPopMessageWindow(engine::Object& root) {
    auto* window = root.AddComponent<UI_PopMessageWindow>();
    root.AddComponent<UI_PopupCommon>();
    // The click callbacks capture this handle by value and test it before each call, so an empty
    // one makes the click do nothing.
    engine::Ref<UI_PopMessageWindow> ref(window);

    engine::Object* shown = root.CreateChild("Window");
    shown->AddComponent<engine::Panel>()->depth = kWindowPanelDepth;
    window->OBJ_MyObject = shown;

    // Covers the whole screen so nothing behind the window takes a touch.
    engine::Object* dim = shown->CreateChild("Dim");
    engine::SpriteWidget* dimSprite = Sprite(*dim, "popup_dim_black", 1920 * 2, 1080 * 2, 0);
    dimSprite->color = engine::Color{1, 1, 1, 0.6f};
    dimSprite->AddCollider();

    engine::Object* frame = shown->CreateChild("Frame");
    engine::SpriteWidget* frameSprite = Sprite(*frame, "popup_frame_gray", kFrameWidth, kFrameHeight, 1);
    frameSprite->color = kFrameTint;
    frameSprite->AddCollider();
    window->sprite_Window = frameSprite;

    engine::Object* title = At(*frame, "Title", {0, kTitleY, 0});
    window->label_Title = Text(*title, kTitleSize, 5);

    engine::Object* comment = At(*frame, "Comment", {0, kCommentY, 0});
    // Its wrap width follows the frame (UI_PopMessageWindow::CommentMargin on each side).
    window->label_Comment = Text(*comment, kCommentSize, 5);

    engine::Object* okGroup = At(*frame, "OK", {0, kButtonRowY, 0});
    auto* okWidget = okGroup->AddComponent<engine::Widget>();
    // Both button rows start transparent because they share one place: OK covers x -150 to 150 and
    // would overlap Yes and No if both rows showed.
    okWidget->SetAlpha(0);
    window->widget_OK = okWidget;
    CommonTemplates::MakePushButton(*okGroup, "ButtonOK", UI_PopMessageWindow::OKTextIndex,
                                    CommonTemplates::BlueButtonSprite, {0, 0, 0}, [ref] {
                                        if (ref) ref->ClickOK();
                                    });

    engine::Object* yesNoGroup = At(*frame, "YesNo", {0, kButtonRowY, 0});
    auto* yesNoWidget = yesNoGroup->AddComponent<engine::Widget>();
    yesNoWidget->SetAlpha(0);
    window->widget_YesNo = yesNoWidget;
    UI_PushButton* yes =
        CommonTemplates::MakePushButton(*yesNoGroup, "ButtonYes", UI_PopMessageWindow::YesTextIndex,
                                        CommonTemplates::BlueButtonSprite, {-kYesNoX, 0, 0}, [ref] {
                                            if (ref) ref->ClickYes();
                                        });
    // A warning's Yes shows red, an ordinary question's blue.
    auto* yesLook = yes->GetObject().GetComponent<UI_Button>();
    // The active look is the warning's; the inactive one matches the blue sprite that
    // MakePushButton has just given the button.
    yesLook->activeSpriteName = std::string(CommonTemplates::RedButtonSprite);
    yesLook->InactiveSpriteName = std::string(CommonTemplates::BlueButtonSprite);
    yesLook->activeLabelColor = UIData::LabelColor::Button_Red;
    yesLook->inactiveLabelColor = UIData::LabelColor::Button_Blue;
    window->ButtonYes = yesLook;
    CommonTemplates::MakePushButton(*yesNoGroup, "ButtonNo", UI_PopMessageWindow::NoTextIndex,
                                    CommonTemplates::GrayButtonSprite, {kYesNoX, 0, 0}, [ref] {
                                        if (ref) ref->ClickNo();
                                    });
}

} // namespace

void CommonTemplates::Register() {
    engine::Templates::Register(std::string(PushButton), BuildPushButton);
    engine::Templates::Register(std::string(PopMessageWindow), BuildPopMessageWindow);
}

// The position is relative to the parent: Yes at x -190 in a row at y -170 lands at (-190, -170)
// in the frame. Only the sprite's name changes, so the button keeps the template's size.
UI_PushButton* CommonTemplates::MakePushButton(engine::Object& parent, std::string name, int captionIndex,
                                               std::string_view sprite, engine::Vec3 position,
                                               std::function<void()> onClick) {
    engine::Object* o = engine::Templates::Instantiate(PushButton, &parent);
    o->SetName(std::move(name));
    o->transform.localPosition = position;
    o->GetComponent<engine::SpriteWidget>()->spriteName = std::string(sprite);
    if (engine::Object* caption = o->FindChild("Label"))
        caption->GetComponent<LabelLoad>()->stringIndex = captionIndex;
    auto* button = o->GetComponent<UI_PushButton>();
    // An empty callback is left out, since calling an empty std::function throws.
    if (onClick) button->onClick.push_back(std::move(onClick));
    return button;
}
