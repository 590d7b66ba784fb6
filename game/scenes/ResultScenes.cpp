#include "game/scenes/ResultScenes.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/Widget.h"
#include "game/battle_ui/UI_Battle_Result_Manager.h"
#include "game/battle_ui/UI_CardDetail_Manager.h"
#include "game/battle_ui/UI_GameOver.h"
#include "game/battle_ui/UI_RewardEquipCard.h"
#include "game/battle_ui/UI_Reward_Card.h"
#include "game/battle_ui/UI_Reward_Card_Manager.h"
#include "game/battle_ui/UI_Reward_EquipCard_Manager.h"
#include "game/battle_ui/UI_Reward_Item.h"
#include "game/common/UI_PushButton.h"
#include "game/scenes/CardTemplates.h"
#include "game/scenes/CommonTemplates.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/WorldScenes.h"
#include "game/text/FontManager.h"
#include "game/world/WorldSeams.h"

namespace {

using KelmDefine::StringType;
using SceneKit::At;
using SceneKit::Sprite;
using LabelColor = UIData::LabelColor;

// Panel depths: above the battle screen and the world bar (500), under the detail windows (800)
// and the message window (900).
constexpr int kResultBackDepth = 690;
constexpr int kResultDepth = 700;
constexpr int kGameOverDepth = 720;
constexpr int kRewardPanelDepth = 750;

// A reward item is laid out at a card face's size and shown at kItemScale, so a taken card fits it;
// at 0.85 the taken card's texts read at 14 pixels on a 1280 x 720 window, even a text shrunk to fit.
constexpr float kItemScale = 0.85f;
constexpr float kItemCell = 320;
// The offers of a choice panel stand far enough apart that the detail window a tap opens over the
// middle one leaves those beside it in view.
constexpr float kOfferCell = 520;

// A banner: a ribbon with its word on it.
engine::Widget* Banner(engine::Object& parent, std::string name, int textIndex, LabelColor color,
                       std::string_view ribbon) {
    engine::Object* o = At(parent, std::move(name), {0, 0, 0});
    auto* widget = o->AddComponent<engine::Widget>();
    widget->SetSize({1100, 260});
    Sprite(*o, ribbon, 1100, 260, 1);
    engine::Object* word = At(*o, "Label", {0, 6, 0});
    SceneKit::TextRow(*word, 132, 3, StringType::UI, textIndex, color);
    return widget;
}

// The defeat banner: a dark ribbon with a red trim and a skull at each side of the word.
engine::Widget* DefeatBanner(engine::Object& parent, std::string name) {
    engine::Widget* widget =
        Banner(parent, std::move(name), ResultScenes::TextDefeat, LabelColor::Red, "result_ribbon_black");
    engine::Object& o = widget->GetObject();
    for (float y : {-108.f, 108.f})
        Sprite(*At(o, y < 0 ? "TrimBottom" : "TrimTop", {0, y, 0}), "result_trim_red", 1060, 12, 2);
    for (float x : {-430.f, 430.f}) {
        engine::SpriteWidget* skull =
            Sprite(*At(o, x < 0 ? "SkullLeft" : "SkullRight", {x, 0, 0}), "icon_skull", 140, 140, 2);
        skull->color = engine::Color{0.78f, 0.3f, 0.28f, 1};
    }
    return widget;
}

void BuildRewardItem(engine::Object& root) {
    auto* item = root.AddComponent<UI_Reward_Item>();
    engine::Ref<UI_Reward_Item> ref(item);
    item->scale = kItemScale;
    auto* widget = root.AddComponent<engine::Widget>();
    widget->SetSize({CardTemplates::CardWidth, CardTemplates::CardHeight});
    item->myWidget = widget;

    engine::Object* click = At(root, "ClickMe", {0, 0, 0});
    engine::SpriteWidget* back =
        Sprite(*click, "shop_img_bg", CardTemplates::CardWidth, CardTemplates::CardHeight, 1, true);
    item->sprite_Back = back;
    auto* button = click->AddComponent<UI_PushButton>();
    engine::Tween::Prepare(*click); // the press punch's tween link, before the first tap
    button->onClick.push_back([ref] {
        if (ref) ref->ClickMe();
    });
    item->itemButton = button;
    item->sprite_Icon = Sprite(*At(*click, "Icon", {0, 50, 0}), "icon_gold", 220, 220, 2);
    // Room for two lines under the icon ("Choose a Card" wraps in English).
    engine::Label* desc = SceneKit::Text(*At(*click, "Desc", {0, -140, 0}), 48, 3);
    desc->SetMaxWidth(CardTemplates::CardWidth - 30);
    item->label_Desc = desc;
}

void BuildRewardCard(engine::Object& root) {
    auto* view = root.AddComponent<UI_Reward_Card>();
    engine::Ref<UI_Reward_Card> ref(view);
    auto* widget = root.AddComponent<engine::Widget>();
    widget->SetSize({CardTemplates::CardWidth, CardTemplates::CardHeight});
    widget->AddCollider();
    view->widget_myWidget = widget;
    root.AddComponent<engine::Button>()->onClick.push_back([ref] {
        if (ref) ref->ClickMe();
    });
}

void BuildRewardEquipCard(engine::Object& root) {
    auto* view = root.AddComponent<UI_RewardEquipCard>();
    engine::Ref<UI_RewardEquipCard> ref(view);
    auto* widget = root.AddComponent<engine::Widget>();
    widget->SetSize({CardTemplates::EquipWidth, CardTemplates::EquipHeight});
    widget->AddCollider();
    view->widget_myWidget = widget;
    root.AddComponent<engine::Button>()->onClick.push_back([ref] {
        if (ref) ref->ClickMe();
    });
    engine::Object* mark = At(root, "EquipAble", {0, -CardTemplates::EquipHeight / 2 - 40, 0});
    // The badge itself is the mark's widget: hidden, it hides its caption with it (a second
    // widget beside it kept the badge drawn, empty, over an item that cannot be worn now).
    engine::SpriteWidget* markWidget = Sprite(*mark, "common_btn_color_green", 260, 56, 6);
    SceneKit::TextRow(*At(*mark, "Label", {0, 0, 0}), 30, 7, StringType::UI, ResultScenes::TextEquipAble,
                      LabelColor::Button_Green);
    view->widget_EquipAble = markWidget;
}

// The shared frame of both choice panels: the dim, the title, the grid, the gold and back buttons.
template <class Panel>
void BuildChoicePanel(engine::Object& root, Panel& manager, int titleIndex, std::string_view viewTemplate,
                      std::string_view faceTemplate, float cellWidth) {
    manager.ObjectList = PoolObjectManager::SlotList(
        Panel::PoolSlotCount, {{Panel::PoolOffer, viewTemplate}, {Panel::PoolFace, faceTemplate}});
    manager.DefaultCount = 3;
    engine::Object* pool = At(root, "Pool", {0, 0, 0});
    manager.PoolParent = pool;

    engine::Object* main = At(root, "Main", {0, 0, 0});
    auto* panel = main->AddComponent<engine::Panel>();
    panel->depth = kRewardPanelDepth;
    manager.panel_RewardCard_Main = panel;
    // Opaque: the result panel under it must not show through between the offers.
    SceneKit::Dim(*main, 0, 1.0f);
    SceneKit::TextRow(*At(*main, "Title", {0, 420, 0}), 64, 3, StringType::UI, titleIndex,
                      LabelColor::UI_Title);

    engine::Object* gridObj = At(*main, "Grid", {0, 40, 0});
    auto* grid = gridObj->AddComponent<engine::Grid>();
    grid->cellWidth = cellWidth;
    grid->cellHeight = 560;
    grid->pivot = engine::Pivot::Center;
    grid->SetEnabled(false);
    manager.grid_RewardCards = grid;
    manager.ObjectParent = gridObj;

    engine::Ref<Panel> ref(&manager);
    // The gold button shows the amount beside its coin, inside the button.
    UI_PushButton* gold = SceneKit::Button(
        *main, "ClickButtonGetGold", ResultScenes::TextGetGold, CommonTemplates::BlueButtonSprite,
        {-250, -420, 0},
        [ref] {
            if (ref) ref->ClickButtonGetGold();
        },
        440, 110);
    gold->GetObject().FindChild("Label")->transform.localPosition = {60, 0, 0};
    engine::Object* coin = At(gold->GetObject(), "Gold", {-175, 0, 0});
    Sprite(*coin, "icon_gold", 50, 50, 11);
    engine::Object* amount = At(gold->GetObject(), "Amount", {-140, 0, 0});
    engine::Label* amountLabel = SceneKit::Text(*amount, 36, 12, LabelColor::Yellow);
    amountLabel->pivot = engine::Pivot::Left;
    manager.label_Gold = amountLabel;
    SceneKit::Button(
        *main, "ClickButtonBack", ResultScenes::TextBack, CommonTemplates::GrayButtonSprite, {250, -420, 0},
        [ref] {
            if (ref) ref->ClickButtonBack();
        },
        380, 110);
}

void BuildResult(engine::Object& uiRoot, FontManager* fonts) {
    engine::Object* root = At(uiRoot, "UI_Battle_Result_Manager", {0, 0, 0});
    auto* result = root->AddComponent<UI_Battle_Result_Manager>();
    engine::Ref<UI_Battle_Result_Manager> ref(result);
    result->template_Reward_Item = std::string(ResultScenes::RewardItem);
    result->fontManager = fonts;

    engine::Object* back = At(*root, "Back", {0, 0, 0});
    back->AddComponent<engine::Panel>()->depth = kResultBackDepth;
    SceneKit::Dim(*back, 0, 0.85f);
    result->OBJ_Back = back;

    engine::Object* main = At(*root, "Main", {0, 0, 0});
    auto* panel = main->AddComponent<engine::Panel>();
    panel->depth = kResultDepth;
    result->panel_Main = panel;

    // Small bursts at the sides, clear of the banner, the items and the world bar.
    const engine::Vec3 confetti[] = {{-800, 250, 0}, {800, 250, 0}, {-690, 370, 0}, {690, 370, 0}};
    for (size_t i = 0; i < std::size(confetti); ++i) {
        engine::Object* fx = At(*main, "Fx_ConfettiBlast" + std::to_string(i), confetti[i]);
        Sprite(*fx, "fx_confetti", 110, 110, 0);
        result->Fx_ConfettiBlastList.push_back(fx);
    }
    result->widget_Victory =
        Banner(*main, "Victory", ResultScenes::TextVictory, LabelColor::Yellow, "result_ribbon_gold");
    result->widget_Defeat = DefeatBanner(*main, "Defeat");

    engine::Object* gridObj = At(*main, "Reward", {0, -90, 0});
    auto* grid = gridObj->AddComponent<engine::Grid>();
    grid->cellWidth = kItemCell;
    grid->cellHeight = 400;
    grid->pivot = engine::Pivot::Center;
    grid->SetEnabled(false);
    result->grid_Reward = grid;

    UI_PushButton* ok = SceneKit::Button(*main, "ClickOK", UI_Battle_Result_Manager::OKTextIndex,
                                         CommonTemplates::BlueButtonSprite, {0, -400, 0}, [ref] {
                                             if (ref) ref->ClickOK();
                                         });
    result->widget_ButtonOK = ok->GetObject().GetComponent<engine::SpriteWidget>();
    result->label_ButtonOK = ok->GetObject().FindChild("Label")->GetComponent<engine::Label>();
}

void BuildGameOver(engine::Object& uiRoot) {
    engine::Object* root = At(uiRoot, "UI_GameOver", {0, 0, 0});
    auto* gameOver = root->AddComponent<UI_GameOver>();
    engine::Ref<UI_GameOver> ref(gameOver);
    engine::Object* main = At(*root, "Main", {0, 0, 0});
    main->AddComponent<engine::Panel>()->depth = kGameOverDepth;
    SceneKit::Dim(*main, 0, 0.7f);
    gameOver->OBJ_Main = main;
    gameOver->widget_Defeat = DefeatBanner(*main, "Defeat");

    engine::Object* buttons = At(*main, "Buttons", {0, -240, 0});
    auto* group = buttons->AddComponent<engine::Widget>();
    group->SetSize({0, 0});
    gameOver->widget_ButtonGoTitle = group;
    SceneKit::Button(
        *buttons, "ClickButtonGoTitle", ResultScenes::TextGoTitle, CommonTemplates::GrayButtonSprite,
        {-280, 0, 0},
        [ref] {
            if (ref) ref->ClickButtonGoTitle();
        },
        460, 120);
    SceneKit::Button(
        *buttons, "ClickButtonGoLastSave", ResultScenes::TextGoLastSave, CommonTemplates::BlueButtonSprite,
        {280, 0, 0},
        [ref] {
            if (ref) ref->ClickButtonGoLastSave();
        },
        460, 120);
}

// Whether any root of the scene holds an object of this name (the battle screen mounts the card
// detail window under a widget root of its own).
bool InScene(engine::Scene& scene, const std::string& name) {
    for (size_t r = 0; r < scene.RootCount(); ++r) {
        engine::Object* root = scene.Root(r);
        if (root && (root->Name() == name || root->FindDescendant(name))) return true;
    }
    return false;
}

} // namespace

void ResultScenes::Register() {
    CardTemplates::Register();
    engine::Templates::Register(std::string(RewardItem), BuildRewardItem);
    engine::Templates::Register(std::string(RewardCard), BuildRewardCard);
    engine::Templates::Register(std::string(RewardEquipCard), BuildRewardEquipCard);
    WorldScenes::AddMainPart("Result",
                             [](engine::Scene& scene, engine::Object& uiRoot) { Build(scene, uiRoot); });
}

void ResultScenes::Build(engine::Scene& scene, engine::Object& uiRoot) {
    FontManager* fonts = SceneKit::FindFonts(scene);
    if (!fonts) fonts = uiRoot.AddComponent<FontManager>();

    BuildResult(uiRoot, fonts);

    engine::Object* cardsObj = At(uiRoot, "UI_Reward_Card_Manager", {0, 0, 0});
    auto* cards = cardsObj->AddComponent<UI_Reward_Card_Manager>();
    cards->fontManager = fonts;
    BuildChoicePanel(*cardsObj, *cards, UI_Reward_Item::CardCaptionIndex, RewardCard, CardTemplates::CardFace,
                     kOfferCell);
    engine::Object* equipsObj = At(uiRoot, "UI_Reward_EquipCard_Manager", {0, 0, 0});
    auto* equips = equipsObj->AddComponent<UI_Reward_EquipCard_Manager>();
    equips->fontManager = fonts;
    BuildChoicePanel(*equipsObj, *equips, UI_Reward_Item::EquipCaptionIndex, RewardEquipCard,
                     CardTemplates::EquipCard, kOfferCell);

    // The detail windows the offers open, unless the battle screen brought them already.
    if (!InScene(scene, PoolObjectManager::TemplateName(CardTemplates::CardDetail)))
        engine::Templates::Instantiate(CardTemplates::CardDetail, &uiRoot);
    if (!uiRoot.FindDescendant(PoolObjectManager::TemplateName(CardTemplates::EquipCardDetail)))
        engine::Templates::Instantiate(CardTemplates::EquipCardDetail, &uiRoot);

    BuildGameOver(uiRoot);

    // The world map's ways in.
    engine::Ref<UI_Reward_Card_Manager> cardRef(cards);
    engine::Ref<UI_Reward_EquipCard_Manager> equipRef(equips);
    WorldSeams::openCardReward = [cardRef](const std::vector<int>& list, int gold,
                                           std::function<void()> onEnd) {
        if (!cardRef) {
            if (onEnd) onEnd();
            return;
        }
        if (UI_CardDetail_Manager* detail = UI_CardDetail_Manager::instance.Get())
            detail->selectType = UI_CardDetail_Manager::SelectType::Reward;
        cardRef->Init(list, gold, std::move(onEnd));
    };
    // The world bar hides the open choice panel while it shows the map and brings it back after.
    WorldSeams::rewardPanelSetView = [cardRef, equipRef](bool value) {
        if (!value) {
            if (cardRef) cardRef->SetView(false);
            if (equipRef) equipRef->SetView(false);
        } else if (cardRef && !cardRef->rewardCardList.empty()) {
            cardRef->SetView(true);
        } else if (equipRef && equipRef->isReadyRewardCards) {
            equipRef->SetView(true);
        }
    };
    WorldSeams::showGameOver = [] {
        if (UI_GameOver* g = UI_GameOver::instance.Get()) g->ShowGameOver();
    };
}
