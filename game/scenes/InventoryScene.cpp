/*
 * Builds the inventory scene and the template of one equipment item. The scene has the five slots
 * on the left, the item list on the right, and the figure between them with two card views over
 * it. BuildInventory creates UI_Inventory_Manager first, then stores each part in the manager's
 * fields as it is made. Buttons lead back to the manager's methods through one small lambda that
 * holds an engine::Ref.
 */
#include "game/scenes/InventoryScene.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/UIRoot.h"
#include "engine/world/SpriteRenderer.h"
#include "game/common/UI_PushButton.h"
#include "game/scenes/CardTemplates.h"
#include "game/scenes/CommonTemplates.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/WorldScenes.h"
#include "game/text/FontManager.h"
#include "game/world/UI_EquipItem.h"
#include "game/world/UI_Hand.h"
#include "game/world/UI_InventorySlot.h"
#include "game/world/UI_Inventory_Manager.h"

using namespace SceneKit;
using T = InventoryScene::Texts;
using KelmDefine::EquipSlot;
using KelmDefine::StringType;
using LabelColor = UIData::LabelColor;

namespace {

// Over the main scene's and the shop's widgets (the bag opens over the shop too), which it hides
// while it is open; under the message window's root.
constexpr int kRootDepth = WorldScenes::ShopRootDepth + 2;
// The root sits two above the shop's and must stay below the boss's and the message window's. A
// change of those depths in WorldScenes that breaks this order stops the build here.
static_assert(kRootDepth < WorldScenes::BossRootDepth && kRootDepth < WorldScenes::MessageRootDepth);
constexpr int kPanelDepth = 600; // under the settings window and the message window
// Used for both the item's back and a slot's grid cell, so one item fills a slot exactly; the
// list's cells of 180 leave 30 between items.
constexpr float kItemSize = 150;
constexpr float kModelScale = 260;  // figure units to design pixels
constexpr float kCardScale = 0.87f; // the equipment face, to fit between the two side panels
constexpr engine::Color kBackdrop{0.14f, 0.15f, 0.19f, 1};
constexpr engine::Color kSidePanel{0.3f, 0.31f, 0.36f, 1};

void BuildEquipItem(engine::Object& root) {
    auto* item = root.AddComponent<UI_EquipItem>();
    // The last argument makes the collider that the GetComponent call below fetches, so the sprite
    // has to come first.
    engine::SpriteWidget* back = Sprite(root, "EquiItemBack_Grade_0", kItemSize, kItemSize, 10, true);
    item->sprite_Back = back;
    item->boxCollider = root.GetComponent<engine::Collider>();
    engine::Ref<UI_EquipItem> ref(item);
    // The handler tests its Ref, so a click on an item whose component is gone does nothing.
    root.AddComponent<engine::Button>()->onClick.push_back([ref] {
        if (ref) ref->ClickMe();
    });
    item->sprite_Icon = Sprite(*At(root, "Icon", {0, -6, 0}), "", 110, 110, 11);
    // The badge in the upper right corner stays inside the item: centred at 50 and 48 wide, it
    // reaches 74, and the item's edge is at 75. Depths 10 to 13 stack back, icon, badge back and
    // badge icon.
    item->sprite_SlotBack = Sprite(*At(root, "SlotBack", {50, 50, 0}), "", 48, 48, 12);
    item->sprite_SlotIcon = Sprite(*At(root, "SlotIcon", {50, 50, 0}), "", 38, 38, 13);
}

void BuildInventory(engine::Scene& scene) {
    engine::Object* root = scene.CreateObject("UI Root");
    root->AddComponent<engine::UIRoot>()->depth = kRootDepth;
    auto* inventory = root->AddComponent<UI_Inventory_Manager>();
    inventory->transform_UIRoot = root;
    inventory->fontManager = root->AddComponent<FontManager>();
    // The manager gets the item template by path, so Register must have run before it makes its
    // first item.
    inventory->Template_EquipItem = std::string(InventoryScene::EquipItemTemplate);
    engine::Ref<UI_Inventory_Manager> ref(inventory);
    // Wraps a manager method as a click handler. The inner lambda copies both the Ref and the
    // method pointer, since it is called long after this function has returned.
    auto call = [ref](void (UI_Inventory_Manager::*handler)()) {
        return [ref, handler] {
            if (UI_Inventory_Manager* m = ref.Get()) (m->*handler)();
        };
    };

    // The figure is drawn with the world, before any widget, so the window's backdrop is drawn
    // there too, behind the figure and over the board or the battle; the manager hides the widgets
    // of the scenes below while it is open.
    engine::Object* backdrop = At(*root, "Backdrop", {0, 0, 0});
    auto* backdropSprite = backdrop->AddComponent<engine::SpriteRenderer>();
    backdropSprite->sprite = engine::Sprites::Load("UI", "inventory_backdrop_gray");
    // Twice the design size each way, so the backdrop reaches half a screen past every edge.
    backdropSprite->size = {engine::UIRoot::kDesignSize.x * 2, engine::UIRoot::kDesignSize.y * 2};
    backdropSprite->color = kBackdrop;
    backdropSprite->sortingOrder = -100;

    engine::Object* panel = At(*root, "Panel", {0, 0, 0});
    panel->AddComponent<engine::Panel>()->depth = kPanelDepth;

    // Left: the five positions. The middle stays open, so the figure shows over the backdrop;
    // the right holds the list.
    engine::Object* left = At(*panel, "Slots", {-660, 0, 0});
    // The left panel covers -920 to -400 and the right one 180 to 940, which leaves 580 open for
    // the figure.
    Sprite(*left, "inventory_panel_gray", 520, 1000, 0, true)->color = kSidePanel;
    TextRow(*At(*left, "Title", {0, 430, 0}), 44, 2, StringType::UI, T::Title, LabelColor::UI_Title);
    struct SlotPlace {
        EquipSlot kind;
        engine::Vec3 at;
        const char* icon;
    } places[] = {
        {EquipSlot::Helmet, {0, 270, 0}, "ItemSlot_Helmet"},
        {EquipSlot::Body, {0, 80, 0}, "ItemSlot_Armor"},
        {EquipSlot::Cape, {0, -110, 0}, "ItemSlot_Cape"},
        {EquipSlot::Hand_Right, {-120, -300, 0}, "ItemSlot_OneHand"},
        {EquipSlot::Hand_Left, {120, -300, 0}, "ItemSlot_OneHand"},
    };
    // The table's order is also the order of inventory->slots, because p indexes both. A sixth
    // place would need a new bound here and room in slots.
    for (size_t p = 0; p < 5; ++p) {
        engine::Object* o =
            At(*left, "Slot_" + std::string(KelmDefine::ToString(places[p].kind)), places[p].at);
        auto* slot = o->AddComponent<UI_InventorySlot>();
        slot->equipSlot = places[p].kind;
        // The slot's picture brings the collider that boxCollider takes two lines down, so the
        // order matters.
        engine::SpriteWidget* icon = Sprite(*o, places[p].icon, 170, 170, 2, true);
        slot->sprite_Icon = icon;
        slot->boxCollider = o->GetComponent<engine::Collider>();
        // Worn items hang on a child of their own with a centred grid, so a single item lies in
        // the middle of the slot and the slot's icon is not counted as a cell.
        engine::Object* items = At(*o, "Items", {0, 0, 0});
        auto* grid = items->AddComponent<engine::Grid>();
        grid->cellWidth = kItemSize;
        grid->cellHeight = kItemSize;
        grid->pivot = engine::Pivot::Center;
        slot->grid = grid;
        slot->parent_EquipItem = items;
        inventory->slots[p] = slot;
    }

    // The open middle shows the world and the figure but takes every touch, so nothing of the
    // main scene under the inventory can be pressed.
    engine::Object* guard = At(*panel, "TouchGuard", {0, 0, 0});
    auto* guardWidget = guard->AddComponent<engine::Widget>();
    guardWidget->SetSize({1920, 1080});
    // Depth -1 puts the guard under everything else on this panel, whose side panels start at 0,
    // so the inventory's own buttons still get their touches.
    guardWidget->depth = -1;
    guardWidget->AddCollider();

    engine::Object* model = At(*panel, "Model", {-40, -330, 0});
    // Scaling the holder turns figure units into design pixels, so a figure put under it needs no
    // scaling of its own.
    model->transform.localScale = engine::Vec3::One() * kModelScale;
    inventory->transform_Model = model;

    engine::Object* right = At(*panel, "Items", {560, 0, 0});
    Sprite(*right, "inventory_panel_gray", 760, 1000, 0, true)->color = kSidePanel;
    // Four columns 180 apart run from -270 to 270, so the list is centred in its panel.
    engine::Object* gridObj = At(*right, "GridEquipItem", {-270, 380, 0});
    auto* grid = gridObj->AddComponent<engine::Grid>();
    grid->cellWidth = 180;
    grid->cellHeight = 180;
    grid->maxPerLine = 4;
    grid->pivot = engine::Pivot::TopLeft;
    inventory->grid_EquipItem = grid;
    engine::Object* none = At(*right, "LabelNoItem", {0, 0, 0});
    TextRow(*none, 38, 2, StringType::UI, T::NoItem);
    // The manager holds the label's whole object, so the text can be switched on and off without
    // touching the grid.
    inventory->OBJ_Label_NoItem = none;
    // A bare object with neither picture nor collider, so it takes no touches away from the list.
    engine::Object* drop = At(*right, "DropZone", {0, 0, 0});
    inventory->OBJ_DropZone = drop;
    Button(*right, "Close", T::Close, CommonTemplates::GrayButtonSprite, {220, -430, 0},
           call(&UI_Inventory_Manager::Close));

    // The two card views over the figure, each with its button and close button.
    engine::Object* cards = At(*panel, "Cards", {0, 0, 0});
    // A panel ten above the main one keeps the cards and their buttons over the slots, the list
    // and the touch guard.
    cards->AddComponent<engine::Panel>()->depth = kPanelDepth + 10;
    // Makes one card view with its close and action buttons, and returns the holder of the face.
    // The last two parameters are references to the manager's own fields, which the lambda fills
    // directly.
    auto cardView = [&](const char* name, float x, const char* closeName,
                        void (UI_Inventory_Manager::*close)(), const char* buttonName, int caption,
                        void (UI_Inventory_Manager::*click)(), engine::Ref<engine::Widget>& button,
                        engine::Ref<engine::Object>& closeRef) {
        // A holder with the equipment face in it, so the face keeps its own template scale.
        engine::Object* view = At(*cards, name, {0, 0, 0});
        engine::Object* face = engine::Templates::Instantiate(CardTemplates::EquipCard, view);
        face->transform.localScale = engine::Vec3::One() * kCardScale;
        view->transform.localPosition = {x, 120, 0};
        // The close button is a sibling of the view, not its child, so hiding the view alone would
        // leave the button on the screen. That is why the manager gets its object separately.
        engine::Object* closeObj = At(*cards, closeName, {x + 45, 360, 0});
        Button(*closeObj, closeName, T::Close, CommonTemplates::RedButtonSprite, {0, 0, 0}, call(close), 170,
               64);
        closeRef = closeObj;
        engine::Object* group = At(*cards, buttonName, {x, -135, 0});
        // The widget sits on the group around the push button, and the manager gets this widget,
        // not the button. Group and button share one name, which matters to a search by name.
        button = group->AddComponent<engine::Widget>();
        Button(*group, buttonName, caption, CommonTemplates::BlueButtonSprite, {0, 0, 0}, call(click), 260,
               90);
        return view;
    };
    // The worn item's card stands at -265 and the selected one's at 35, so the two can be compared
    // side by side, 300 apart.
    inventory->Equiped_EquipCard = cardView("EquipedEquipCard", -265, "DisShow_EquipedEquipCard",
                                            &UI_Inventory_Manager::DisShow_EquipedEquipCard, "ClickRelease",
                                            T::TakeOff, &UI_Inventory_Manager::ClickRelease,
                                            inventory->Button_Release, inventory->OBJ_Close_EquipCard);
    inventory->Select_EquipCard =
        cardView("SelectEquipCard", 35, "DisShow_SelectEquipCard",
                 &UI_Inventory_Manager::DisShow_SelectEquipCard, "ClickEquip", T::PutOn,
                 &UI_Inventory_Manager::ClickEquip, inventory->Button_Equip, inventory->OBJ_Close_SelectCard);

    // The hand buttons share the x of the worn item's card and stand above it. Each is 90 wide at
    // 60 from the middle, which leaves 30 between them.
    engine::Object* hands = At(*cards, "Hands", {-265, 460, 0});
    inventory->OBJ_Hands = hands;
    auto hand = [&](const char* name, float x, void (UI_Inventory_Manager::*click)()) {
        engine::Object* o = At(*hands, name, {x, 0, 0});
        auto* h = o->AddComponent<UI_Hand>();
        // The sprite again makes the collider, which both boxCollider and the click handler below
        // depend on.
        h->sprite_Main = Sprite(*o, "ItemSlot_OneHand", 90, 90, 5, true);
        h->boxCollider = o->GetComponent<engine::Collider>();
        o->AddComponent<engine::Button>()->onClick.push_back(call(click));
        return h;
    };
    inventory->ui_Hand_1 = hand("ClickHand1", -60, &UI_Inventory_Manager::ClickHand1);
    inventory->ui_Hand_2 = hand("ClickHand2", 60, &UI_Inventory_Manager::ClickHand2);
}

} // namespace

// The builders run later, when the scene is loaded or an item is made, so the order of these lines
// is free. All four must be done before the inventory opens, because the scene uses the common
// push button and instantiates the equipment face while it is being built.
void InventoryScene::Register() {
    CommonTemplates::Register();
    engine::Templates::Register(std::string(EquipItemTemplate), BuildEquipItem);
    CardTemplates::Register();
    engine::SceneManager::Register(std::string(Name), BuildInventory);
}
