/*
 * Builds the battle panels as templates and puts them into a scene: the card selection window, the
 * card viewer with its cells, and the keyword description layer. Each builder makes the object
 * tree in code and hands the parts to the manager component on its root, which drives them later.
 * Build registers the templates, instantiates them, and then sets the WorldSeams and BattleUIHooks
 * functions through which other code opens, closes and questions the viewer. Those functions find
 * their manager at the time of the call, so they hold no pointer into the scene.
 */
#include "game/scenes/BattlePanelScenes.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PopupList.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/Widget.h"
#include "engine/world/Collider.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_Battle_BuffDesc_Manager.h"
#include "game/battle_ui/UI_Battle_CardSelect_Manager.h"
#include "game/battle_ui/UI_Battle_DummyCard.h"
#include "game/battle_ui/UI_Battle_Dummy_Manager.h"
#include "game/battle_ui/UI_Battle_Result_Manager.h"
#include "game/battle_ui/UI_Battle_SelectCard_DragPad.h"
#include "game/battle_ui/UI_CardDetail_Manager.h"
#include "game/common/PoolObjectManager.h"
#include "game/common/UI_Button.h"
#include "game/common/UI_PushButton.h"
#include "game/data/DataManager.h"
#include "game/scenes/CardTemplates.h"
#include "game/scenes/CommonTemplates.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/WorldScenes.h"
#include "game/text/FontManager.h"
#include "game/text/StringData_Manager.h"
#include "game/world/WorldSeams.h"
#include "game/world/World_Manager.h"

namespace {

using SceneKit::At;
using SceneKit::Sprite;
using LabelColor = UIData::LabelColor;

// The cell's touch area and the viewer's grid step both come from these two sizes, so a change of
// DummyCardScale moves them together.
constexpr float kCellWidth = CardTemplates::CardWidth * BattlePanelScenes::DummyCardScale;
constexpr float kCellHeight = CardTemplates::CardHeight * BattlePanelScenes::DummyCardScale;
// The viewer's touch order: backdrop (0), the scroll window's drag area, the cells.
constexpr int kCellTouchDepth = 2;

// One cell of the viewer's grid. Only its size, touch area and click are set here; the cell
// component gets no card yet.
void BuildDummyCard(engine::Object& root) {
    auto* cell = root.AddComponent<UI_Battle_DummyCard>();
    engine::Ref<UI_Battle_DummyCard> ref(cell);
    auto* widget = root.AddComponent<engine::Widget>();
    widget->SetSize({kCellWidth, kCellHeight});
    widget->depth = kCellTouchDepth; // above the viewer's drag area, so a tap reaches the cell
    widget->AddCollider();
    // The click holds a Ref and tests it, so a tap that arrives after the cell is gone does
    // nothing. The other builders' callbacks follow the same pattern.
    root.AddComponent<engine::Button>()->onClick.push_back([ref] {
        if (ref) ref->ClickMe();
    });
}

// The window in which cards from the hand are chosen. What the player sees hangs under "Main",
// which the manager gets as OBJ_Main, while the manager itself sits on the root, outside that
// branch.
void BuildCardSelect(engine::Object& root_) {
    engine::Object* root = &root_;
    auto* select = root->AddComponent<UI_Battle_CardSelect_Manager>();
    engine::Ref<UI_Battle_CardSelect_Manager> ref(select);

    engine::Object* main = At(*root, "Main", {0, 0, 0});
    main->AddComponent<engine::Panel>()->depth = BattlePanelScenes::SelectPanelDepth;
    select->OBJ_Main = main;
    Sprite(*At(*main, "Back", {0, 190, 0}), "popup_bg", 1500, 560, 0);

    // The drop area: its collider's parent carries the tag the hand pad looks for.
    engine::Object* zone = At(*main, UI_Battle_CardSelect_Manager::DropZoneTag, {0, 170, 0});
    zone->SetTag(UI_Battle_CardSelect_Manager::DropZoneTag);
    engine::SpriteWidget* area =
        Sprite(*At(*zone, "DropArea", {0, 0, 0}), "select_dropzone", 1400, 420, 1, true);
    select->sprite_dropZone = area;

    engine::Object* gridObj = At(*main, "Grid", {0, 170, 0});
    auto* grid = gridObj->AddComponent<engine::Grid>();
    // Cards stand 250 apart around the grid's centre, so five of them span 1250 of the drop area's
    // 1400.
    grid->cellWidth = 250;
    grid->cellHeight = 360;
    grid->pivot = engine::Pivot::Center;
    select->grid_selectCards = grid;

    select->label_comment = SceneKit::Text(*At(*main, "Comment", {0, 425, 0}), 36, 3);
    select->label_Count = SceneKit::Text(*At(*main, "Count", {620, 425, 0}), 36, 3);

    UI_PushButton* ok = SceneKit::Button(*main, "ClickOK", UI_Battle_Result_Manager::OKTextIndex,
                                         CommonTemplates::BlueButtonSprite, {0, -130, 0}, [ref] {
                                             if (ref) ref->ClickOK();
                                         });
    // SceneKit::Button must have put a UI_Button on the button's own object, as the result is used
    // without a test. The manager keeps this component, which holds both looks: blue when active,
    // gray when inactive.
    auto* look = ok->GetObject().GetComponent<UI_Button>();
    look->activeSpriteName = std::string(CommonTemplates::BlueButtonSprite);
    look->InactiveSpriteName = std::string(CommonTemplates::GrayButtonSprite);
    look->activeLabelColor = LabelColor::Button_Blue;
    look->inactiveLabelColor = LabelColor::Normal;
    select->button_OK = look;

    // The pad over the grid: on its own panel, above the chosen cards, so it takes their touches.
    engine::Object* padObj = At(*main, "UI_Battle_SelectCard_DragPad", {0, 170, 0});
    padObj->AddComponent<engine::Panel>()->depth = BattlePanelScenes::SelectPadDepth;
    auto* padWidget = padObj->AddComponent<engine::Widget>();
    // The same size and centre as the drop area (1400 by 420 at y 170); change them together, or
    // touches and the visible zone no longer match.
    padWidget->SetSize({1400, 420});
    padWidget->depth = 1;
    auto* pad = padObj->AddComponent<UI_Battle_SelectCard_DragPad>();
    pad->myWidget = padWidget;
    pad->boxCollider = padWidget->AddCollider();
}

// The full-screen card viewer: backdrop, title, type filter, scrolling grid and OK button under
// "Main", with a second panel for a single card beside it. The grid starts without cells.
void BuildDummy(engine::Object& root_) {
    engine::Object* root = &root_;
    auto* viewer = root->AddComponent<UI_Battle_Dummy_Manager>();
    engine::Ref<UI_Battle_Dummy_Manager> ref(viewer);
    viewer->dummyCardScale = BattlePanelScenes::DummyCardScale;

    engine::Object* main = At(*root, "Main", {0, 0, 0});
    auto* panel = main->AddComponent<engine::Panel>();
    panel->depth = BattlePanelScenes::DummyPanelDepth;
    viewer->panel_DummyMain = panel;
    SceneKit::Dim(*main, 0, 0.85f);

    engine::Object* frame = At(*main, "TitleFrame", {0, 450, 0});
    viewer->sprite_Name = Sprite(*frame, "stage_frame_default", 560, 96, 2);
    viewer->label_Name = SceneKit::Text(*At(*frame, "Title", {0, 0, 0}), 44, 3, LabelColor::UI_Title);
    viewer->label_SelectCondition = SceneKit::Text(*At(*main, "SelectCondition", {0, 370, 0}), 34, 3);

    // The type filter: a tap opens the list; a choice refills the grid.
    engine::Object* filter = At(*main, "Filter", {700, 450, 0});
    Sprite(*filter, "common_btn_color_gray", 300, 72, 2, true);
    auto* popup = filter->AddComponent<engine::PopupList>();
    popup->itemWidth = 300;
    popup->itemHeight = 60;
    popup->fontSize = 30;
    popup->label = SceneKit::Text(*At(*filter, "Label", {0, 0, 0}), 30, 3);
    viewer->label_Filter = popup->label;
    viewer->popupList = popup;
    // A choice refills the grid only while the viewer is active, so a change of the list's value
    // in a closed viewer has no effect on the cards.
    popup->onChange.push_back([ref](const std::string&) {
        if (ref && ref->isActive) ref->InitShowCard();
    });

    engine::Object* scrollObj = At(*main, "Scroll", {0, 0, 0});
    auto* scroll = scrollObj->AddComponent<engine::ScrollView>();
    // Centre -30 and height 740 make the window reach from y -400 to 340; the grid's start
    // position below relies on that 340, so move them together.
    scroll->viewCenter = {0, -30};
    scroll->viewSize = {1700, 740};
    viewer->transform_Scroll = scrollObj;
    // The whole window takes drags, the gaps between the cells too (over the backdrop, under the
    // cells).
    engine::Object* dragObj = At(*main, "ScrollDragArea", {scroll->viewCenter.x, scroll->viewCenter.y, 0});
    auto* dragWidget = dragObj->AddComponent<engine::Widget>();
    dragWidget->SetSize(scroll->viewSize);
    // Depth 1 lies between the backdrop at 0 and the cells at 2: a drag in a gap scrolls, while a
    // tap on a card still reaches its cell.
    dragWidget->depth = kCellTouchDepth - 1;
    dragWidget->AddCollider();
    dragObj->AddComponent<engine::ScrollDragArea>()->view = scroll;
    // The first row's centre, so the row's top stands just inside the window's top (340).
    engine::Object* gridObj = At(*scrollObj, "Grid", {0, 340 - 12 - (kCellHeight + 24) / 2, 0});
    auto* grid = gridObj->AddComponent<engine::Grid>();
    grid->cellWidth = kCellWidth + 24;
    grid->cellHeight = kCellHeight + 24;
    // Six columns stay inside the 1700 wide window as long as kCellWidth is at most 259, since 6 *
    // (259 + 24) = 1698.
    grid->maxPerLine = 6;
    grid->pivot = engine::Pivot::Top;
    viewer->grid_Cards = grid;

    viewer->sprite_Loading = Sprite(*At(*main, "Loading", {0, 0, 0}), "icon_loading", 120, 120, 4);

    UI_PushButton* ok = SceneKit::Button(*main, "ClickSelectOK", UI_Battle_Result_Manager::OKTextIndex,
                                         CommonTemplates::BlueButtonSprite, {0, -460, 0}, [ref] {
                                             if (ref) ref->ClickSelectOK();
                                         });
    // The viewer keeps the button's sprite here, not its UI_Button as the selection window does.
    viewer->Button_OK = ok->GetObject().GetComponent<engine::SpriteWidget>();

    // The card sub-panel (kept for the scene; the code never opens it).
    engine::Object* sub = At(*root, "SelectCard", {0, 0, 0});
    auto* subPanel = sub->AddComponent<engine::Panel>();
    subPanel->depth = BattlePanelScenes::DummySelectCardDepth;
    viewer->panel_SelectCard = subPanel;
    SceneKit::Dim(*sub, 0, 0.85f);
    // If no face can be made, selectCard stays unset and the rest of the panel is still built.
    if (engine::Object* face = engine::Templates::Instantiate(CardTemplates::CardFace, sub)) {
        face->SetActive(true);
        face->transform.localPosition = {0, 40, 0};
        viewer->selectCard = face->GetComponent<Card>();
    }
    SceneKit::Button(*sub, "ClickSelectCardBack", UI_Battle_Result_Manager::OKTextIndex,
                     CommonTemplates::GrayButtonSprite, {0, -440, 0}, [ref] {
                         if (ref) ref->ClickSelectCardBack();
                     });
}

// The layer starts hidden, and the manager sits on the root rather than on the layer, so hiding
// the layer does not switch the manager off with it.
void BuildBuffDesc(engine::Object& root) {
    engine::Object* layer = At(root, "KeywordDescParent", {0, 0, 0});
    layer->AddComponent<engine::Panel>()->depth = BattlePanelScenes::FighterDescDepth;
    layer->SetActive(false);
    // Its pool stays empty: the panels come from the battle card manager's keyword slot.
    root.AddComponent<UI_Battle_BuffDesc_Manager>()->ObjectParent = layer;
}

} // namespace

// May be called repeatedly, as Build does for each scene: a name that already has a template keeps
// it and is not registered twice.
void BattlePanelScenes::Register() {
    CardTemplates::Register();
    if (!engine::Templates::Exists(DummyCard))
        engine::Templates::Register(std::string(DummyCard), BuildDummyCard);
    if (!engine::Templates::Exists(CardSelect))
        engine::Templates::Register(std::string(CardSelect), BuildCardSelect);
    if (!engine::Templates::Exists(Dummy)) engine::Templates::Register(std::string(Dummy), BuildDummy);
    if (!engine::Templates::Exists(BuffDesc))
        engine::Templates::Register(std::string(BuffDesc), BuildBuffDesc);
}

static_assert(BattlePanelScenes::ViewerRootDepth > WorldScenes::ShopRootDepth &&
                  BattlePanelScenes::ViewerRootDepth < WorldScenes::MessageRootDepth,
              "the viewer shows over the shop and under the message window");

// Call it once per scene, after uiRoot has received its own card detail window if it is to have
// one, because the search below decides whether the viewer root gets another. Registration comes
// first since Instantiate works from the registered names.
void BattlePanelScenes::Build(engine::Scene& scene, engine::Object& uiRoot) {
    Register();
    engine::Templates::Instantiate(CardSelect, &uiRoot);
    engine::Templates::Instantiate(BuffDesc, &uiRoot);
    // The viewer and the card detail window its cells open have a widget root of their own above
    // the shop's: the shop's card removal opens the owned cards over the shop, where they are
    // picked (under the main root the shop covered them and took every touch).
    engine::Object* viewerRoot = scene.CreateObject("UI Root Viewer");
    viewerRoot->AddComponent<engine::UIRoot>()->depth = ViewerRootDepth;
    engine::Object* viewer = engine::Templates::Instantiate(Dummy, viewerRoot);
    // The filter's list follows the language of the scene's font holder.
    if (auto* dummy = viewer ? viewer->GetComponent<UI_Battle_Dummy_Manager>() : nullptr) {
        dummy->fontManager = SceneKit::FindFonts(scene);
        // The list's font is set once, here; without a font holder in the scene the list keeps the
        // font it has.
        if (auto* popup = dummy->popupList.Get(); popup && dummy->fontManager)
            popup->font = dummy->fontManager->CurrentFont();
    }
    // Only one card detail window is wanted. One already under uiRoot is recognised by its
    // template name and no second is made.
    if (!uiRoot.FindDescendant(PoolObjectManager::TemplateName(CardTemplates::CardDetail)))
        engine::Templates::Instantiate(CardTemplates::CardDetail, viewerRoot);

    // The shop's removal and the world's owned-card view.
    WorldSeams::openCardRemoval = [] {
        UI_Battle_Dummy_Manager* viewer = UI_Battle_Dummy_Manager::instance.Get();
        if (!viewer) return;
        if (engine::Label* l = viewer->label_SelectCondition.Get())
            l->SetText(DataManager::StringData_Manager().GetString(KelmDefine::StringType::Message,
                                                                   "SelectCardRemove", nullptr));
        viewer->Active(UI_Battle_Dummy_Manager::DummyType::HaveCard, true,
                       UI_CardDetail_Manager::SelectType::Remove);
    };
    WorldSeams::closeCardViewer = [] {
        if (UI_Battle_Dummy_Manager* viewer = UI_Battle_Dummy_Manager::instance.Get()) viewer->ClickClose();
    };
    // Gives null when there is no viewer, nothing is picked, or the picked card is not an owned
    // one.
    WorldSeams::viewerSelectedCard = []() -> const BattleCard* {
        UI_Battle_Dummy_Manager* viewer = UI_Battle_Dummy_Manager::instance.Get();
        if (!viewer || !viewer->selectBattleCard) return nullptr;
        // An owned card is handed out only while it is still one of the run's records.
        for (const auto& have : DataManager::playerData.HaveCardList) {
            // Compares addresses, not contents, so of two equal cards only the picked record
            // matches. The result points into HaveCardList and must not be kept across changes to
            // that list.
            if (&have.battleCard == viewer->selectBattleCard.get()) return &have.battleCard;
        }
        return nullptr;
    };
    // Lets battle UI code switch the world's click guard without knowing World_Manager; with no
    // world or no guard object the call does nothing.
    BattleUIHooks::worldClickGuard = [](bool value) {
        World_Manager* world = World_Manager::instance.Get();
        if (engine::Object* guard = world ? world->OBJ_ClickGuard.Get() : nullptr) guard->SetActive(value);
    };
}
