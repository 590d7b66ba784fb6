/*
 * Builds the card dictionary: a panel with two choosers, an OK button and a scrolling grid, and
 * above it a second panel with the large view of one entry. Build hangs it all under the object
 * that carries GameDic_Manager and fills the manager's fields as the parts are made. Choices and
 * taps reach the manager through an engine::Ref. The manager's pools know their templates by path,
 * so these are registered before anything is built.
 */
#include "game/scenes/DictionaryPanel.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PopupList.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/Widget.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_EquipCard.h"
#include "game/scenes/CardTemplates.h"
#include "game/scenes/CommonTemplates.h"
#include "game/scenes/SceneKit.h"
#include "game/text/FontManager.h"
#include "game/world/DicCard.h"
#include "game/world/GameDic_Manager.h"

using namespace SceneKit;
using T = DictionaryPanel::Texts;
using KelmDefine::StringType;
using LabelColor = UIData::LabelColor;

namespace {

constexpr int kPanelDepth = 700; // over the title's buttons, under the settings window
// The large view has to lie over the scrolling entries too, whose panel takes kPanelDepth + 1 =
// 701.
constexpr int kDetailDepth = 750;
// A cell is the scaled-down face plus a gap, 10 across and 14 down, so a change to FaceScale
// resizes the grid by itself.
constexpr float kCellWidth = CardTemplates::CardWidth * DicCard::FaceScale + 10;
constexpr float kCellHeight = CardTemplates::CardHeight * DicCard::FaceScale + 14;
constexpr int kPerLine = 6;
// The 1800 here is the width of viewSize in Build; change the two together, or the check no longer
// guards the real window.
static_assert(kCellWidth * kPerLine <= 1800, "a line of entries fits the scrolling window");
// The top row: the two choosers on the left, OK on the right, and the title in the gap between.
constexpr float kTopY = 455;
constexpr float kChooserWidth = 340;
constexpr float kCardJobX = -700, kEquipX = -330;
constexpr float kOkX = 740, kOkWidth = 260;
// The middle between the second chooser's right edge and the OK button's left edge: (-330 + 170 =
// -160) and (740 - 130 = 610) give 225.
constexpr float kTitleX = ((kEquipX + kChooserWidth / 2) + (kOkX - kOkWidth / 2)) / 2;

// The template is only a tap area with a DicCard on it and has no picture of its own.
void BuildDicCard(engine::Object& root) {
    auto* entry = root.AddComponent<DicCard>();
    // The whole face takes the tap (the faces themselves take none).
    auto* area = root.AddComponent<engine::Widget>();
    // The root is not scaled, so the tap area takes the scaled size itself to match the face.
    area->width = CardTemplates::CardWidth * DicCard::FaceScale;
    area->height = CardTemplates::CardHeight * DicCard::FaceScale;
    area->depth = 60;
    area->AddCollider();
    engine::Ref<DicCard> ref(entry);
    // The handler holds a Ref and tests it, so a tap that arrives after the entry is gone is
    // dropped.
    root.AddComponent<engine::Button>()->onClick.push_back([ref] {
        if (ref) ref->ClickMe();
    });
}

// Makes a pop-up list whose handler receives the text of the chosen item, not its number. Opened
// rows are as wide as the closed box, so the list lines up under it.
engine::PopupList* Chooser(engine::Object& parent, const char* name, engine::Vec3 at,
                           std::function<void(const std::string&)> onChange) {
    engine::Object* o = At(parent, name, at);
    Sprite(*o, "popup_list_blue", kChooserWidth, 70, 5, true);
    auto* list = o->AddComponent<engine::PopupList>();
    list->label = Text(*At(*o, "Value", {0, 0, 0}), 34, 6);
    list->fontSize = 32;
    list->itemWidth = kChooserWidth;
    list->itemHeight = 60;
    list->onChange.push_back(std::move(onChange));
    return list;
}

} // namespace

void DictionaryPanel::Register() {
    CardTemplates::Register();
    engine::Templates::Register(std::string(DicCardTemplate), BuildDicCard);
}

GameDic_Manager* DictionaryPanel::Build(engine::Object& parent, FontManager* fonts) {
    // The large view below instantiates the card and equipment faces at once, so their templates
    // must be known by now.
    Register();
    engine::Object* root = At(parent, "GameDic_Manager", {0, 0, 0});
    auto* dic = root->AddComponent<GameDic_Manager>();
    // Each pair ties a slot constant to the template its pool makes copies of. The constants, not
    // the order of the pairs, name the slots.
    dic->ObjectList = PoolObjectManager::SlotList(
        GameDic_Manager::SlotCount, {{GameDic_Manager::CardSlot, CardTemplates::CardFace},
                                     {GameDic_Manager::DicCardSlot, DicCardTemplate},
                                     {GameDic_Manager::KeywordDescSlot, CardTemplates::KeywordDesc},
                                     {GameDic_Manager::EquipCardSlot, CardTemplates::EquipCard}});
    dic->DefaultCount = 0;
    dic->fontManager = fonts;
    // Every handler below copies this Ref, so a click or choice after the manager is gone does
    // nothing.
    engine::Ref<GameDic_Manager> ref(dic);

    engine::Object* panel = At(*root, "PanelDic", {0, 0, 0});
    auto* panelWidget = panel->AddComponent<engine::Panel>();
    panelWidget->depth = kPanelDepth;
    dic->panel_Dic = panelWidget;
    Dim(*panel, 0, 0.8f);
    // On a 1920 by 1080 screen the frame leaves 30 free at the sides and 20 above and below.
    Sprite(*At(*panel, "Frame", {0, 0, 0}), "popup_frame_gray", 1860, 1040, 1, true)->color =
        engine::Color{0.3f, 0.31f, 0.36f, 1};
    TextRow(*At(*panel, "Title", {kTitleX, kTopY, 0}), 50, 5, StringType::UI, T::Title, LabelColor::UI_Title);
    dic->popupList_CardJob =
        Chooser(*panel, "PopupListCardJob", {kCardJobX, kTopY, 0}, [ref](const std::string& s) {
            if (ref) ref->ShowDicCard(s);
        });
    dic->popupList_Equip =
        Chooser(*panel, "PopupListEquip", {kEquipX, kTopY, 0}, [ref](const std::string& s) {
            if (ref) ref->ShowDicEquipCard(s);
        });
    Button(
        *panel, "ClickOK", T::OK, CommonTemplates::BlueButtonSprite, {kOkX, kTopY, 0},
        [ref] {
            if (ref) ref->ClickOK();
        },
        kOkWidth, 80);

    // The entries scroll up and down inside the frame.
    engine::Object* scroll = At(*panel, "Scroll", {0, 0, 0});
    auto* scrollPanel = scroll->AddComponent<engine::Panel>();
    // The entries get a panel of their own, one above the main one, so they are drawn over the
    // frame and the drag area whatever their own depths are.
    scrollPanel->depth = kPanelDepth + 1;
    dic->panel_Scroll = scrollPanel;
    auto* view = scroll->AddComponent<engine::ScrollView>();
    // Centred at y -50, the window reaches from -490 to 390. The top row stays clear of it: the OK
    // button, the tallest part there, ends at 455 - 40 = 415.
    view->viewSize = {1800, 880};
    view->viewCenter = {0, -50};
    // The first cell's centre sits at the grid's origin: half a cell below the window's top.
    engine::Object* gridObj = At(*scroll, "GridDicCard",
                                 {-kCellWidth * (kPerLine - 1) / 2, -50 + 880 / 2 - kCellHeight / 2 - 6, 0});
    auto* grid = gridObj->AddComponent<engine::Grid>();
    grid->cellWidth = kCellWidth;
    grid->cellHeight = kCellHeight;
    grid->maxPerLine = kPerLine;
    // Cells run right and down from the first one, which the origin above counts on: it lies two
    // and a half cells left of the middle, so six columns come out centred.
    grid->pivot = engine::Pivot::TopLeft;
    dic->grid_DicCard = grid;
    // The whole window takes drags, the gaps between the entries too (over the frame, under the
    // entries, which lie on the scroll's own panel).
    engine::Object* dragObj = At(*panel, "ScrollDragArea", {view->viewCenter.x, view->viewCenter.y, 0});
    auto* dragWidget = dragObj->AddComponent<engine::Widget>();
    dragWidget->SetSize(view->viewSize);
    // Depth 2 lies over the frame at 1 but under the choosers, title and loading ring of the same
    // panel.
    dragWidget->depth = 2;
    dragWidget->AddCollider();
    dragObj->AddComponent<engine::ScrollDragArea>()->view = view;
    engine::SpriteWidget* loading =
        Sprite(*At(*panel, "Loading", {0, -50, 0}), "loading_ring_white", 120, 120, 50);
    // The ring is built transparent and stays unseen until its alpha is raised.
    loading->SetAlpha(0);
    dic->sprite_Loading = loading;

    // The large view of one entry in the middle of the screen, with its keyword explanations to its
    // right; a tap anywhere closes it.
    engine::Object* detail = At(*root, "PanelDetailCard", {0, 0, 0});
    auto* detailPanel = detail->AddComponent<engine::Panel>();
    detailPanel->depth = kDetailDepth;
    dic->panel_DetailCard = detailPanel;
    engine::SpriteWidget* back = Dim(*detail, 0, 0.7f);
    // The dimmed backdrop is itself the close button, so it needs no widget of its own for the
    // tap.
    back->GetObject().AddComponent<engine::Button>()->onClick.push_back([ref] {
        if (ref) ref->ClickCloseCardDetail();
    });
    // Both large faces are made once, here, and stand at the same spot and scale. If both were
    // visible, one would cover the other, so the manager gets a reference to each.
    engine::Object* card = engine::Templates::Instantiate(CardTemplates::CardFace, detail);
    card->transform.localPosition = {0, 0, 0};
    card->transform.localScale = engine::Vec3::One() * CardTemplates::BigScale;
    dic->card_Detail = card->GetComponent<Card>();
    engine::Object* equip = engine::Templates::Instantiate(CardTemplates::EquipCard, detail);
    equip->transform.localPosition = {0, 0, 0};
    equip->transform.localScale = engine::Vec3::One() * CardTemplates::BigScale;
    dic->equipCard_Detail = equip->GetComponent<UI_EquipCard>();
    return dic;
}
