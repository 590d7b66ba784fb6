#include "game/scenes/CardTemplates.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SpriteWidget.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_CardDetail_Manager.h"
#include "game/battle_ui/UI_DummyEquipCard.h"
#include "game/battle_ui/UI_EquipCard.h"
#include "game/battle_ui/UI_EquipCardDetail_Manager.h"
#include "game/battle_ui/UI_KeywordDesc.h"
#include "game/battle_ui/UI_KeywordDesc_Manager.h"
#include "game/battle_ui/UI_KeywordTouch.h"
#include "game/battle_ui/UI_SelectBigCard.h"
#include "game/common/ToneClips.h"
#include "game/scenes/CommonTemplates.h"
#include "game/scenes/SceneKit.h"
#include "game/text/UIData.h"

using SceneKit::At;
using SceneKit::Sprite;

namespace {

constexpr std::string_view kCardAtlas = "Card";
constexpr std::string_view kEquipAtlas = "Equip";

// Card face, design pixels from the face's centre.
constexpr float kPlateY = 200;
constexpr float kPlateWidth = 320, kPlateHeight = 62;
constexpr float kNameSize = 30, kNameWidth = 226;
constexpr float kCostX = -132, kCostSize = 74, kCostTextSize = 42;
constexpr float kImageY = 62, kImageWidth = 300, kImageHeight = 180;
// The type reads at 14 pixels on a 1280 x 720 window on a face drawn at 0.85 (a result's reward, a
// dictionary entry); its strip fills the gap between the picture and the text.
constexpr float kTypeY = -47, kTypeSize = 25, kTypeStripWidth = 150;
constexpr float kDescY = -150, kDescBackWidth = 312, kDescBackHeight = 168;
constexpr float kDescSize = 27, kDescWidth = 292, kDescHeight = 156;
// Pop-ups stand to the right of the face's top edge.
constexpr engine::Vec3 kKeywordParent{CardTemplates::CardWidth / 2 + 10, CardTemplates::CardHeight / 2 - 5,
                                      0};

// Equipment face.
constexpr float kIconY = 78, kIconSize = 170;
constexpr float kSlotX = -112, kSlotY = 168, kSlotSize = 62;
constexpr float kEquipNameY = -34, kEquipNameSize = 28;
constexpr float kEquipDescY = -132, kEquipDescBackHeight = 150, kEquipDescHeight = 138;
// The size equipment texts start from; a longer one shrinks to fit its plate.
constexpr float kEquipDescSize = 25;
constexpr float kEquipInnerWidth = 276;

// Keyword pop-up panel.
constexpr float kPopupNameWidth =
    UI_KeywordDesc::kWidth - 2 * UI_KeywordDesc::kPadding - UI_KeywordDesc::kIconSize;

// Detail windows: the dim back, the card in the middle of the screen with its pop-ups to its right,
// and the buttons under the card.
constexpr int kDetailPanelDepth = 800;
constexpr engine::Vec3 kDetailCardAt{0, 50, 0};
constexpr float kDetailButtonsY = -448;
constexpr float kDetailButtonX = 170;

const engine::Color kPlateTint{0.55f, 0.55f, 0.6f, 1};
const engine::Color kDarkBack{1, 1, 1, 0.88f};

engine::Label* Text(engine::Object& o, float size, int depth, float maxWidth, engine::Pivot pivot,
                    engine::Label::Alignment alignment) {
    engine::Label* l = SceneKit::Text(o, size, depth);
    l->SetMaxWidth(maxWidth);
    l->pivot = pivot;
    l->alignment = alignment;
    return l;
}

void BuildCard(engine::Object& root) {
    auto* main = root.AddComponent<engine::Widget>();
    main->SetSize({CardTemplates::CardWidth, CardTemplates::CardHeight});
    auto* card = root.AddComponent<Card>();
    auto* keywords = root.AddComponent<UI_KeywordDesc_Manager>();
    auto* audio = root.AddComponent<engine::AudioSource>();
    audio->SetGroup(engine::MixerGroup::Effects);
    card->widget_Main = main;
    card->actionDesc.UI_KeywordDesc_Manager = keywords;
    card->audioSource = audio;
    card->audioClipList = {ToneClips::Get(ToneClips::PopUp), ToneClips::Get(ToneClips::ButtonPress),
                           ToneClips::Get(ToneClips::ButtonClick)};
    card->imageAtlasList = {"CardImage_0", "CardImage_1", "CardImage_2"};

    engine::SpriteWidget* board = Sprite(*At(root, "Board"), "Card_Red", CardTemplates::CardWidth,
                                         CardTemplates::CardHeight, 0, false, kCardAtlas);
    card->sprite_Board = board;
    card->sprite_Image =
        Sprite(*At(root, "Image", {0, kImageY, 0}), "", kImageWidth, kImageHeight, 1, false, "CardImage_0");
    card->sprite_Image->spriteName.reserve(32); // card image names run to 19 bytes

    engine::Object* plate = At(root, "NamePlate", {0, kPlateY, 0});
    engine::SpriteWidget* plateSprite =
        Sprite(*plate, "Attack_Name_0", kPlateWidth, kPlateHeight, 2, false, kCardAtlas);
    plateSprite->color = kPlateTint;
    card->sprite_Name = plateSprite;
    engine::Object* name = At(*plate, "Name", {(kCostSize / 2) - 6, 0, 0});
    engine::Label* nameLabel =
        Text(*name, kNameSize, 3, kNameWidth, engine::Pivot::Center, engine::Label::Alignment::Center);
    // One line of the template's size; a longer name shrinks (and at the smallest size may take two).
    nameLabel->height = kPlateHeight - 10;
    nameLabel->ReserveText(64);
    card->label_Name = nameLabel;

    engine::Object* cost = At(root, "Cost", {kCostX, kPlateY, 0});
    card->sprite_Cost = Sprite(*cost, "card_cost_blue", kCostSize, kCostSize, 4, false, kCardAtlas);
    card->label_Cost = Text(*At(*cost, "CostLabel"), kCostTextSize, 5, 0, engine::Pivot::Center,
                            engine::Label::Alignment::Center);

    // The type sits on a dark strip so it reads on every board colour.
    engine::Object* typeStrip = At(root, "CardTypeBack", {0, kTypeY, 0});
    Sprite(*typeStrip, "card_type_black", kTypeStripWidth, kTypeSize + 13, 2, false, kCardAtlas)->color =
        kDarkBack;
    engine::Label* type = Text(*At(*typeStrip, "CardType"), kTypeSize, 3, 0, engine::Pivot::Center,
                               engine::Label::Alignment::Center);
    type->color = UIData::SetColor(UIData::LabelColor::UI_Title);
    type->ReserveText(32);
    card->label_CardType = type;

    engine::Object* descBack = At(root, "DescBack", {0, kDescY, 0});
    Sprite(*descBack, "card_desc_black", kDescBackWidth, kDescBackHeight, 2, false, kCardAtlas)->color =
        kDarkBack;
    engine::Label* desc = Text(*At(*descBack, "Desc"), kDescSize, 3, kDescWidth, engine::Pivot::Center,
                               engine::Label::Alignment::Center);
    // The label's height is the area its text must fit in (the face shrinks the text to fit).
    desc->height = kDescHeight;
    // A face shows card after card: room for the longest texts, so a first show allocates nothing.
    desc->ReserveText(384);
    card->label_Desc = desc;

    keywords->transform_KeywordDescParent = At(root, "KeywordDescParent", kKeywordParent);
}

void BuildEquipCard(engine::Object& root) {
    auto* main = root.AddComponent<engine::Widget>();
    main->SetSize({CardTemplates::EquipWidth, CardTemplates::EquipHeight});
    auto* card = root.AddComponent<UI_EquipCard>();
    auto* keywords = root.AddComponent<UI_KeywordDesc_Manager>();
    card->widget_main = main;
    card->actionDesc.UI_KeywordDesc_Manager = keywords;

    engine::SpriteWidget* back = Sprite(*At(root, "Back"), "equip_back_white", CardTemplates::EquipWidth,
                                        CardTemplates::EquipHeight, 0, false, kEquipAtlas);
    card->sprite_Back = back;
    card->sprite_Icon =
        Sprite(*At(root, "Icon", {0, kIconY, 0}), "", kIconSize, kIconSize, 1, false, kEquipAtlas);
    engine::Object* slot = At(root, "Slot", {kSlotX, kSlotY, 0});
    card->sprite_SlotBack = Sprite(*slot, "", kSlotSize, kSlotSize, 2, false, kEquipAtlas);
    card->sprite_SlotIcon =
        Sprite(*At(*slot, "SlotIcon"), "", kSlotSize - 14, kSlotSize - 14, 3, false, kEquipAtlas);

    engine::Object* plate = At(root, "NamePlate", {0, kEquipNameY, 0});
    Sprite(*plate, "equip_name_black", kEquipInnerWidth + 8, 50, 1, false, kEquipAtlas)->color = kDarkBack;
    card->label_Name = Text(*At(*plate, "Name"), kEquipNameSize, 2, kEquipInnerWidth, engine::Pivot::Center,
                            engine::Label::Alignment::Center);
    engine::Object* descBack = At(root, "DescBack", {0, kEquipDescY, 0});
    Sprite(*descBack, "equip_desc_black", kEquipInnerWidth + 8, kEquipDescBackHeight, 1, false, kEquipAtlas)
        ->color = kDarkBack;
    engine::Label* desc = Text(*At(*descBack, "Desc"), kEquipDescSize, 2, kEquipInnerWidth - 8,
                               engine::Pivot::Center, engine::Label::Alignment::Center);
    desc->height = kEquipDescHeight;
    card->label_Desc = desc;

    keywords->transform_KeywordDescParent = At(
        root, "KeywordDescParent", {CardTemplates::EquipWidth / 2 + 10, CardTemplates::EquipHeight / 2, 0});
}

void BuildDummyEquipCard(engine::Object& root) {
    auto* holder = root.AddComponent<UI_DummyEquipCard>();
    engine::Ref<UI_DummyEquipCard> ref(holder);
    auto* area = root.AddComponent<engine::Widget>();
    area->SetSize({CardTemplates::EquipWidth, CardTemplates::EquipHeight});
    area->AddCollider();
    auto* button = root.AddComponent<engine::Button>();
    button->onClick.push_back([ref] {
        if (ref) ref->ClickMe();
    });
    engine::Object* face = engine::Templates::Instantiate(CardTemplates::EquipCard, &root);
    holder->card = face->GetComponent<UI_EquipCard>();
}

void BuildKeywordDesc(engine::Object& root) {
    auto* desc = root.AddComponent<UI_KeywordDesc>();
    auto* widget = root.AddComponent<engine::Widget>();
    widget->SetSize({UI_KeywordDesc::kWidth, 0});
    desc->myWidget = widget;

    engine::SpriteWidget* back =
        Sprite(*At(root, "Back"), "popup_frame_black", UI_KeywordDesc::kWidth, 100, 50);
    back->pivot = engine::Pivot::TopLeft;
    // Opaque: names and icons under a pop-up must not show through its text.
    back->color = engine::Color{0.8f, 0.8f, 0.85f, 1};
    desc->sprite_Back = back;
    engine::SpriteWidget* icon =
        Sprite(*At(root, "Icon",
                   {UI_KeywordDesc::kWidth - UI_KeywordDesc::kPadding / 2 - UI_KeywordDesc::kIconSize / 2,
                    -UI_KeywordDesc::kPadding / 2 - UI_KeywordDesc::kIconSize / 2, 0}),
               "", UI_KeywordDesc::kIconSize, UI_KeywordDesc::kIconSize, 51, false,
               "UI"); // the power icons the bars show
    desc->sprite_Icon = icon;
    desc->label_Name = Text(*At(root, "Name"), UI_KeywordDesc::kNameSize, 52, kPopupNameWidth,
                            engine::Pivot::TopLeft, engine::Label::Alignment::Left);
    engine::Object* descText = At(root, "Desc");
    desc->label_Desc =
        Text(*descText, UI_KeywordDesc::kDescSize, 52, UI_KeywordDesc::kWidth - 2 * UI_KeywordDesc::kPadding,
             engine::Pivot::TopLeft, engine::Label::Alignment::Left);
    // A pooled panel shows one term, then another: its labels keep room for any of the terms
    // it has shown, in whatever order they come.
    desc->label_Name->KeepEvenRoom();
    desc->label_Desc->KeepEvenRoom();
    // Names in a pop-up's text open their own pop-ups; a tap elsewhere on it closes it.
    desc->label_Desc->AddCollider();
    descText->AddComponent<UI_KeywordTouch>();
    engine::Object* touch = At(root, "Touch");
    auto* area = touch->AddComponent<engine::Widget>();
    area->pivot = engine::Pivot::TopLeft;
    area->SetSize({UI_KeywordDesc::kWidth, 100});
    area->depth = 53;
    area->AddCollider();
    desc->OBJ_boxCollider = touch;
}

void BuildSelectBigCard(engine::Object& root) {
    auto* preview = root.AddComponent<UI_SelectBigCard>();
    engine::Object* glow = At(root, "AbleEffect");
    Sprite(*glow, "card_glow_yellow", CardTemplates::CardWidth * CardTemplates::BigScale + 36,
           CardTemplates::CardHeight * CardTemplates::BigScale + 36, -1, false, kCardAtlas)
        ->color = engine::Color{1, 1, 1, 0.8f};
    preview->OBJ_AbleEffect = glow;
    engine::Object* face = engine::Templates::Instantiate(CardTemplates::CardFace, &root);
    face->transform.localScale = {CardTemplates::BigScale, CardTemplates::BigScale, 1};
    preview->card = face->GetComponent<Card>();
}

// The shared frame of both detail windows: the dim back (a tap closes), the face and the buttons.
template <class Window, class Face>
void BuildDetail(engine::Object& root, std::string_view faceTemplate, float faceHeight) {
    auto* window = root.AddComponent<Window>();
    engine::Ref<Window> ref(window);
    engine::Object* main = At(root, "Main");
    auto* panel = main->AddComponent<engine::Panel>();
    panel->depth = kDetailPanelDepth;
    window->panel_Main = panel;

    engine::Object* back = At(*main, "ClickSelectCardBack");
    Sprite(*back, "popup_dim_black", 1920 * 2, 1080 * 2, -2)->color = engine::Color{1, 1, 1, 0.7f};
    back->GetComponent<engine::SpriteWidget>()->AddCollider();
    back->AddComponent<engine::Button>()->onClick.push_back([ref] {
        if (ref) ref->ClickSelectCardBack();
    });

    // The window's frame around the face and the buttons takes the taps that miss them (a button
    // hidden for viewing among them), so only a tap outside the frame closes the window.
    float frameHeight = faceHeight * CardTemplates::BigScale + 200;
    engine::Object* frame = At(*main, "Frame", {kDetailCardAt.x, kDetailCardAt.y - 70, 0});
    engine::SpriteWidget* frameSprite =
        Sprite(*frame, "popup_frame_black", CardTemplates::CardWidth * CardTemplates::BigScale + 120,
               frameHeight, -1);
    frameSprite->color = engine::Color{0.75f, 0.75f, 0.8f, 0.9f};
    frameSprite->AddCollider();

    engine::Object* face = engine::Templates::Instantiate(faceTemplate, main);
    face->SetActive(true);
    face->transform.localPosition = kDetailCardAt;
    face->transform.localScale = {CardTemplates::BigScale, CardTemplates::BigScale, 1};
    Face* faceView = face->GetComponent<Face>();
    if constexpr (std::is_same_v<Face, Card>)
        window->card = faceView;
    else
        window->equipCard = faceView;
    // The names in the shown text open their pop-ups by touch.
    faceView->label_Desc->AddCollider();
    faceView->label_Desc->GetObject().template AddComponent<UI_KeywordTouch>();

    float buttonsY = kDetailCardAt.y - faceHeight * CardTemplates::BigScale / 2 - 58;
    engine::Object* buttons = At(*main, "Buttons", {kDetailCardAt.x, std::max(buttonsY, kDetailButtonsY), 0});
    window->Widget_Buttons = buttons->AddComponent<engine::Widget>();
    CommonTemplates::MakePushButton(*buttons, "Click_ButtonSelect", CardTemplates::SelectTextIndex,
                                    CommonTemplates::BlueButtonSprite, {-kDetailButtonX, 0, 0}, [ref] {
                                        if (ref) ref->Click_ButtonSelect();
                                    });
    CommonTemplates::MakePushButton(*buttons, "Click_ButtonCancel", CardTemplates::CancelTextIndex,
                                    CommonTemplates::GrayButtonSprite, {kDetailButtonX, 0, 0}, [ref] {
                                        if (ref) ref->Click_ButtonCancel();
                                    });
}

} // namespace

void CardTemplates::Register() {
    CommonTemplates::Register();
    engine::Templates::Register(std::string(CardFace), BuildCard);
    engine::Templates::Register(std::string(EquipCard), BuildEquipCard);
    engine::Templates::Register(std::string(DummyEquipCard), BuildDummyEquipCard);
    engine::Templates::Register(std::string(KeywordDesc), BuildKeywordDesc);
    engine::Templates::Register(std::string(SelectBigCard), BuildSelectBigCard);
    engine::Templates::Register(std::string(CardDetail), [](engine::Object& root) {
        BuildDetail<UI_CardDetail_Manager, Card>(root, CardFace, CardHeight);
    });
    engine::Templates::Register(std::string(EquipCardDetail), [](engine::Object& root) {
        BuildDetail<UI_EquipCardDetail_Manager, UI_EquipCard>(root, EquipCard, EquipHeight);
    });
}
