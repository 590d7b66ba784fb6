#include "game/scenes/WorldScenes.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/UIRoot.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider.h"
#include "engine/world/FigureRig.h"
#include "engine/world/SpriteRenderer.h"
#include "game/battle/BattleInit_Manager.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle_ui/UI_Battle_CardDummy.h"
#include "game/common/BGM_Manager.h"
#include "game/common/ToneClips.h"
#include "game/common/UI_Back.h"
#include "game/common/UI_Common_Manager.h"
#include "game/common/UI_PopMessageWindow.h"
#include "game/common/UI_PopupCommon.h"
#include "game/common/UI_PushButton.h"
#include "game/data/CharacterData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/EnemyData_Manager.h"
#include "game/data/EquipData_Manager.h"
#include "game/data/GameReset.h"
#include "game/scenes/CardTemplates.h"
#include "game/scenes/CommonTemplates.h"
#include "game/scenes/FXTemplates.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/ShellScenes.h"
#include "game/shell/UI_SettingWindow.h"
#include "game/text/FontInit.h"
#include "game/text/FontManager.h"
#include "game/text/LabelLoad.h"
#include "game/text/UIData.h"
#include "game/world/FigureWarmup.h"
#include "game/world/HeroIcon.h"
#include "game/world/HeroIcon_Manager.h"
#include "game/world/Tile.h"
#include "game/world/TileEvent_Manager.h"
#include "game/world/UI_ButtonRemoveCard.h"
#include "game/world/UI_Shop_Card.h"
#include "game/world/UI_Shop_Manager.h"
#include "game/world/UI_Top_Manager.h"
#include "game/world/UI_World_EnemyStar.h"
#include "game/world/UI_World_Manager.h"
#include "game/world/UI_World_TileInfo_Manager.h"
#include "game/world/WorldCharacter.h"
#include "game/world/WorldCharacter_Manager.h"
#include "game/world/WorldSeams.h"
#include "game/world/World_Boss_Manager.h"
#include "game/world/World_Camera.h"
#include "game/world/World_Camera_DragPad.h"
#include "game/world/World_Manager.h"

namespace {

using SceneKit::At;
using SceneKit::Sprite;
using SceneKit::Text;

constexpr float kTile = 2.4f; // drawn size of a tile, world units (slots are 2.56 apart)

template <class T> engine::Ref<T> RefTo(T* p) {
    return engine::Ref<T>(p);
}

// Every model the tables name gets a figure template, a plain figure of its name, unless one
// was registered with a look of its own.
void RegisterMissingFigures() {
    auto ensure = [](const std::string& model) {
        if (model.empty() || model == "/") return;
        if (!engine::Templates::Exists("Characters/" + model)) engine::FigureRig::RegisterTemplate(model, {});
    };
    for (const CharacterData& row : DataManager::CharacterData_Manager().characterDataList)
        ensure(row.model);
    for (const EnemyData& row : DataManager::EnemyData_Manager().enemyDataList)
        ensure(row.model);
    for (int i = 0; i < 4; ++i)
        ensure("Players/Citizen_" + std::to_string(i));
    // Every equipment item too: wearing one copies its parts from its template, and an item
    // without one would stop the dressing half way (the hero half dressed, the prompt still up).
    // An item's template shows its sprite in every position, so wearing copies it from any slot;
    // a body armour set draws its shoulders and leg guards apart ("<model>_Arms", "<model>_Legs").
    for (const EquipData& row : DataManager::EquipData_Manager().equipDataList) {
        if (row.folder.empty() || row.model.empty()) continue;
        std::string name = row.folder + "/" + row.model;
        if (engine::Templates::Exists("Characters/" + name)) continue;
        engine::FigureLook look = engine::FigureRig::ItemLook(
            name, row.equipSlot == KelmDefine::EquipSlot::TwoHand ? engine::WeaponKind::TwoHanded
                                                                  : engine::WeaponKind::OneHanded);
        if (row.equipSlot == KelmDefine::EquipSlot::Body) {
            std::string atlas = "Characters/" + row.folder;
            look.armour.arms = engine::Sprites::Load(atlas, row.model + "_Arms");
            look.armour.legs = engine::Sprites::Load(atlas, row.model + "_Legs");
        }
        engine::FigureRig::RegisterTemplate(name, look);
    }
}

void BuildTile(engine::Object& root) {
    auto* renderer = root.AddComponent<engine::SpriteRenderer>();
    renderer->size = {kTile * 0.8f, kTile * 0.8f};
    auto* collider = root.AddComponent<engine::Collider>();
    collider->size = {kTile, kTile};
    auto* tile = root.AddComponent<Tile>();
    tile->spriteRenderer = renderer;

    engine::Object* use = root.CreateChild("Use");
    use->transform.localPosition = {0.8f, 0.8f, -0.1f};
    auto* mark = use->AddComponent<engine::SpriteRenderer>();
    mark->sprite = engine::Sprites::Load(World_Manager::SpriteFolder, "tile_used_mark_red");
    mark->size = {0.5f, 0.5f};
    mark->sortingOrder = 20;
    use->SetActive(false);
    tile->OBJ_Use = use;

    engine::Object* figures = root.CreateChild("Characters");
    figures->transform.localPosition = {0, -0.55f, -0.2f};
    auto* grid = figures->AddComponent<engine::Grid>();
    grid->cellWidth = 0.7f;
    grid->cellHeight = 1;
    grid->pivot = engine::Pivot::Center;
    tile->grid_Character = grid;

    auto* sound = root.AddComponent<engine::AudioSource>();
    sound->SetClip(ToneClips::Get(ToneClips::ButtonPress));
    tile->audioSource = sound;
}

void BuildWorldCharacter(engine::Object& root) {
    auto* figure = root.AddComponent<WorldCharacter>();
    figure->transform_ModelParent = root.CreateChild("Model");
    figure->scale = 0.7f;
}

void BuildShopCard(engine::Object& root) {
    auto* offer = root.AddComponent<UI_Shop_Card>();
    // The two badges stand side by side over their own card, clear of the neighbours' badges.
    engine::Object* sale = At(root, "Sale", {60, 280, 0});
    Sprite(*sale, "badge_sale_red", 116, 56, 4);
    Text(*At(*sale, "Label"), 26, 5)->GetObject().AddComponent<LabelLoad>()->stringIndex =
        WorldScenes::TextSale;
    sale->SetActive(false);
    offer->OBJ_Sale = sale;

    engine::Object* able = At(root, "EquipAble", {-60, 280, 0});
    auto* ableWidget = Sprite(*able, "badge_equipable_green", 116, 56, 4);
    Text(*At(*able, "Label"), 22, 5)->GetObject().AddComponent<LabelLoad>()->stringIndex =
        WorldScenes::TextEquipAble;
    ableWidget->SetAlpha(0);
    offer->widget_EquipAble = ableWidget;

    engine::Ref<UI_Shop_Card> ref(offer);
    UI_PushButton* buy = CommonTemplates::MakePushButton(
        root, "Click", WorldScenes::TextBuy, CommonTemplates::BlueButtonSprite, {0, -190, 0}, [ref] {
            if (ref) ref->Click();
        });
    buy->GetObject().transform.localScale = {0.8f, 0.8f, 1};
    offer->widget_ButtonBuy = buy->GetObject().GetComponent<engine::Widget>();
    offer->label_Price = Text(*At(root, "Price", {0, -260, 0}), 34, 3);
    offer->label_Buyed = Text(*At(root, "Buyed", {0, 60, 0}), 30, 6);
}

// The board, its camera and figures.
void BuildBoard(engine::Scene& scene, World_Manager& world) {
    engine::Object* camObj = scene.CreateObject("World Camera");
    camObj->transform.localPosition = {0, 0.2f, -100};
    auto* camera = camObj->AddComponent<engine::Camera>();
    camera->orthographicSize = 4.4f;
    camera->backgroundColor = engine::Color{0.16f, 0.22f, 0.18f, 1};
    auto* zoom = camObj->AddComponent<World_Camera>();
    zoom->zoomMin = 2.5f;
    zoom->zoomMax = 5.5f;
    auto* pad = camObj->AddComponent<World_Camera_DragPad>();
    pad->camera = camera;
    world.camera = camera;
    world.world_Camera_DragPad = pad;

    engine::Object* down = scene.CreateObject("TileDown");
    down->transform.localPosition = {-3.84f, -1.1f, 0};
    engine::Object* up = scene.CreateObject("TileUp");
    up->transform.localPosition = {3.84f, 1.9f, 0};
    world.transform_tileDown = down;
    world.transform_tileUp = up;

    engine::Object* figuresObj = scene.CreateObject("WorldCharacter_Manager");
    auto* figures = figuresObj->AddComponent<WorldCharacter_Manager>();
    figures->transform_Parent = figuresObj;
    engine::Object* hero = engine::Templates::Instantiate(WorldCharacter_Manager::FigureTemplate, figuresObj);
    hero->SetName("Hero");
    hero->transform.localPosition = {-5.6f, -1.2f, -0.3f};
    figures->playerCharacter = hero->GetComponent<WorldCharacter>();
}

// The owned-cards counter of the HUD and of the top bar: the battle's pile counter, opening the
// pile viewer on the run's cards when tapped.
UI_Battle_CardDummy* OwnedCards(engine::Object& parent, engine::Vec2 at, engine::Vec2 size,
                                engine::Vec2 labelAt, float fontSize, int depth) {
    engine::Object* o = At(parent, "HaveCard", {at.x, at.y, 0});
    auto* pile = o->AddComponent<UI_Battle_CardDummy>();
    pile->dummyType = UI_Battle_Dummy_Manager::DummyType::HaveCard;
    Sprite(*o, "icon_deck_blue", size.x, size.y, depth)->AddCollider();
    pile->label_Count = Text(*At(*o, "Label", {labelAt.x, labelAt.y, 0}), fontSize, depth + 1);
    engine::Ref<UI_Battle_CardDummy> ref(pile);
    o->AddComponent<engine::Button>()->onClick.push_back([ref] {
        if (ref) ref->ClickMe();
    });
    return pile;
}

void BuildTopBar(engine::Object& ui, UI_Top_Manager& top) {
    engine::Object* bar = At(ui, "Top", {0, 492, 0});
    auto* panel = bar->AddComponent<engine::Panel>();
    panel->depth = 500;
    top.panel_Top = panel;
    // The strip on a child: a collider beside the panel would take the panel's depth as its own.
    engine::Object* stripObj = At(*bar, "Strip");
    auto* strip = Sprite(*stripObj, "bar_top_dark", 1920, 96, 0, engine::Color{0.12f, 0.12f, 0.16f, 0.92f});
    strip->AddCollider();
    top.widget_Top = panel;

    engine::Object* money = At(*bar, "Money", {-850, 0, 0});
    Sprite(*money, "icon_gold_yellow", 54, 54, 2);
    top.label_Money =
        Text(*At(*money, "Label", {90, 0, 0}), 36, 3, UIData::SetColor(UIData::LabelColor::Yellow));
    top.dummy_HaveCard = OwnedCards(*bar, {-620, 0}, {46, 60}, {70, 0}, 36, 2);
    // Between the back button (right edge -292) and the World button (left edge 336); a longer
    // act name wraps to a second line instead of running under the buttons.
    top.label_Act = Text(*At(*bar, "Act", {20, 0, 0}), 28, 3);
    top.label_Act->SetMaxWidth(600);

    engine::Ref<UI_Top_Manager> ref(&top);
    auto add = [&](const char* name, int caption, float x, void (UI_Top_Manager::*fn)()) {
        UI_PushButton* b = CommonTemplates::MakePushButton(
            *bar, name, caption, CommonTemplates::BlueButtonSprite, {x, 0, 0}, [ref, fn] {
                if (ref) (ref.Get()->*fn)();
            });
        b->GetObject().transform.localScale = {0.64f, 0.64f, 1};
    };
    // Buttons are 192 wide at this scale: 204 apart leaves a gap between them.
    add("ClickButtonWorld", WorldScenes::TextWorld, 432, &UI_Top_Manager::ClickButtonWorld);
    add("ClickButtonInventory", WorldScenes::TextInventory, 636, &UI_Top_Manager::ClickButtonInventory);
    add("ClickSetting", WorldScenes::TextSetting, 840, &UI_Top_Manager::ClickSetting);

    // The back button of the look at the world and of the shop, in the bar: the scenes laid over
    // the main scene leave the bar uncovered.
    engine::Object* back = At(*bar, "UI_Back", {-400, 0, 0});
    back->transform.localScale = {0.72f, 0.72f, 1};
    auto* backComp = back->AddComponent<UI_Back>();
    auto* backWidget = back->AddComponent<engine::Widget>();
    backWidget->SetAlpha(0);
    backComp->widget_myWidget = backWidget;
    engine::Ref<UI_Back> backRef(backComp);
    CommonTemplates::MakePushButton(*back, "ClickMe", WorldScenes::TextBack,
                                    CommonTemplates::GrayButtonSprite, {0, 0, 0}, [backRef] {
                                        if (backRef) backRef->ClickMe();
                                    });
    top.ui_Back = backComp;
}

void BuildStar(engine::Object& parent, std::string name, std::vector<engine::Ref<UI_World_EnemyStar>>& list) {
    engine::Object* o = At(parent, std::move(name));
    auto* star = o->AddComponent<UI_World_EnemyStar>();
    auto* widget = o->AddComponent<engine::Widget>();
    widget->width = 0;
    widget->height = 0;
    widget->SetAlpha(0);
    star->widget_Main = widget;
    engine::Object* gridObj = At(*o, "Grid", {0, 150, 0});
    auto* grid = gridObj->AddComponent<engine::Grid>();
    grid->cellWidth = 40;
    grid->pivot = engine::Pivot::Center;
    star->grid_Star = grid;
    engine::Object* noUse = At(*o, "NoUse");
    noUse->SetActive(false);
    star->transform_NoUse = noUse;
    for (int i = 0; i < 3; ++i) {
        engine::Object* s = At(*noUse, "Star" + std::to_string(i));
        Sprite(*s, "icon_star_yellow", 38, 38, 5);
        star->OBJ_StarList.push_back(s);
    }
    list.push_back(star);
}

void BuildHud(engine::Object& ui, UI_World_Manager& hud, HeroIcon_Manager& icons) {
    engine::Object* world = At(ui, "World");
    auto* panel = world->AddComponent<engine::Panel>();
    panel->depth = 100;
    hud.panel_World = panel;
    hud.transform_UIRoot = world;

    // Each badge says what it counts: a picture on its top edge and a caption under it, both
    // moving and pulsing with the badge.
    auto badge = [&](const char* name, float x, const char* sprite, const char* iconAtlas, const char* icon,
                     int caption, engine::Ref<engine::SpriteWidget>& badgeSprite,
                     engine::Ref<engine::Label>& number) {
        engine::Object* o = At(*world, name, {x, -400, 0});
        badgeSprite = Sprite(*o, sprite, 110, 110, 10);
        number = Text(*At(*o, "Label", {0, -6, 0}), 48, 11);
        engine::Object* iconObj = At(*o, "Icon", {0, 58, 0});
        engine::SpriteWidget* iconSprite = Sprite(*iconObj, icon, 58, 58, 12);
        iconSprite->atlas = iconAtlas;
        Text(*At(*o, "Caption", {0, -82, 0}), 26, 11)->GetObject().AddComponent<LabelLoad>()->stringIndex =
            caption;
    };
    badge("CastleHP", -760, "badge_castle_red", "Tiles", "Tile_Castle", WorldScenes::TextCastleHP,
          hud.sprite_CastleHP, hud.label_CastleHP);
    badge("ActionCount", 760, "badge_action_blue", "Intents", "Run", WorldScenes::TextActionCount,
          hud.sprite_ActionCount, hud.label_ActionCount);

    engine::Object* money = At(*world, "Money", {-560, -400, 0});
    Sprite(*money, "icon_gold_yellow", 54, 54, 10);
    hud.label_Money =
        Text(*At(*money, "Label", {90, 0, 0}), 36, 11, UIData::SetColor(UIData::LabelColor::Yellow));
    hud.dummy_HaveCard = OwnedCards(*world, {560, -400}, {60, 80}, {0, -64}, 32, 10);

    engine::Object* warning = At(*world, "Warning", {0, 330, 0});
    Sprite(*warning, "banner_warning_red", 520, 70, 10, engine::Color{0.75f, 0.12f, 0.1f, 0.9f});
    Text(*At(*warning, "Label"), 36, 11)->GetObject().AddComponent<LabelLoad>()->stringIndex =
        WorldScenes::TextWarning;
    hud.OBJ_Warning = warning;

    engine::Object* stars = At(*world, "Stars");
    for (int i = 0; i < World_Manager::LineCount; ++i)
        BuildStar(*stars, "StarDown" + std::to_string(i), hud.uI_World_EnemyStarDownList);
    for (int i = 0; i < World_Manager::LineCount; ++i)
        BuildStar(*stars, "StarUp" + std::to_string(i), hud.uI_World_EnemyStarUpList);

    engine::Ref<UI_World_Manager> ref(&hud);
    CommonTemplates::MakePushButton(*world, "ClickCenterPlayer", WorldScenes::TextCentre,
                                    CommonTemplates::BlueButtonSprite, {-200, -400, 0},
                                    [ref] {
                                        if (ref) ref->ClickCenterPlayer();
                                    })
        ->GetObject()
        .transform.localScale = {0.7f, 0.7f, 1};
    CommonTemplates::MakePushButton(*world, "ClickGoToTitle", WorldScenes::TextTitle,
                                    CommonTemplates::GrayButtonSprite, {200, -400, 0},
                                    [ref] {
                                        if (ref) ref->ClickGoToTitle();
                                    })
        ->GetObject()
        .transform.localScale = {0.7f, 0.7f, 1};

    engine::Object* iconBar = At(ui, "HeroIcons", {-790, 380, 0});
    iconBar->AddComponent<engine::Panel>()->depth = 110;
    icons.OBJ_HeroIconParent = iconBar;
    for (int k = 0; k < 3; ++k) {
        engine::Object* o =
            At(*iconBar, "HeroIcon" + std::to_string(k), {0, -90.0f * static_cast<float>(k), 0});
        auto* icon = o->AddComponent<HeroIcon>();
        Sprite(*o, "icon_hero_frame", 300, 76, 1, engine::Color{0.1f, 0.1f, 0.12f, 0.8f});
        engine::Object* back = At(*o, "HPBack", {30, -14, 0});
        auto* backSprite = Sprite(*back, "bar_hp_back", 220, 22, 2, engine::Color{0.25f, 0.05f, 0.05f, 1});
        engine::Object* fill = At(*o, "HPFill", {30, -14, 0});
        auto* fillSprite = Sprite(*fill, "bar_hp_red", 220, 22, 3, engine::Color{0.85f, 0.15f, 0.12f, 1});
        auto* slider = o->AddComponent<engine::Slider>();
        slider->background = backSprite;
        slider->foreground = fillSprite;
        icon->slider_HP = slider;
        icon->label_HP = Text(*At(*o, "HP", {30, 16, 0}), 28, 4);
        icons.heroIconList.push_back(icon);
    }

    engine::Object* fireworks = At(ui, "FX_Fireworks", {0, 200, 0});
    Sprite(*fireworks, "fx_fireworks_yellow", 900, 300, 120);
    fireworks->SetActive(false);
    hud.OBJ_FX_Fireworks = fireworks;
    engine::Object* ending = At(ui, "Ending", {0, 0, 0});
    ending->AddComponent<engine::Panel>()->depth = 600;
    Sprite(*ending, "popup_frame_gray", 900, 300, 1, engine::Color{0.12f, 0.12f, 0.2f, 0.92f});
    Text(*At(*ending, "Label", {0, 50, 0}), 64, 3, UIData::SetColor(UIData::LabelColor::Yellow))
        ->GetObject()
        .AddComponent<LabelLoad>()
        ->stringIndex = WorldScenes::TextEnding;
    // The run is over: the ending's own way back to the title, since tile clicks stay off.
    CommonTemplates::MakePushButton(*ending, "ClickEndingToTitle", WorldScenes::TextTitle,
                                    CommonTemplates::BlueButtonSprite, {0, -80, 0}, [ref] {
                                        if (ref) ref->ClickEndingToTitle();
                                    });
    ending->SetActive(false);
    hud.OBJ_Ending = ending;
}

void BuildTileInfo(engine::Object& ui, UI_World_TileInfo_Manager& info) {
    engine::Object* main = At(ui, "TileInfo", {0, 0, 0});
    main->AddComponent<engine::Panel>()->depth = 400;
    info.OBJ_Main = main;
    // Below the window, over the whole screen: a touch beside the window reaches no tile.
    engine::Object* dim = At(*main, "Dim");
    Sprite(*dim, "popup_dim_black", 1920 * 2, 1080 * 2, 0, engine::Color{0, 0, 0, 0.5f})->AddCollider();
    engine::Object* body = At(*main, "Window", {0, 0, 0});
    // Opaque: the figures and tile pictures of the board must not show through the text.
    auto* frame = Sprite(*body, "popup_frame_gray", 820, 560, 1, engine::Color{0.2f, 0.22f, 0.28f, 1});
    frame->AddCollider();
    info.sprite_Window = frame;
    info.widget_Main = frame;
    info.popupCommon = body->AddComponent<UI_PopupCommon>();
    info.label_Title =
        Text(*At(*body, "Title", {0, 210, 0}), 52, 5, UIData::SetColor(UIData::LabelColor::Yellow));
    // Centred, clear of the Close button on the right (its left edge near x 218).
    info.titleMaxWidth = 400;
    info.titleMinFontSize = 30;
    info.label_Desc = Text(*At(*body, "Desc", {0, 40, 0}), 34, 5);
    info.label_Desc->SetMaxWidth(720);
    info.label_Selected =
        Text(*At(*body, "Selected", {0, -170, 0}), 34, 5, UIData::SetColor(UIData::LabelColor::Red));
    info.label_Selected->SetMaxWidth(720);
    engine::Ref<UI_World_TileInfo_Manager> ref(&info);
    engine::Object* select = At(*body, "Select", {0, -170, 0});
    info.widget_Select = select->AddComponent<engine::Widget>();
    info.widget_Select->width = 0;
    info.widget_Select->height = 0;
    CommonTemplates::MakePushButton(*select, "ClickSelect", WorldScenes::TextPlay,
                                    CommonTemplates::BlueButtonSprite, {0, 0, 0}, [ref] {
                                        if (ref) ref->ClickSelect();
                                    });
    UI_PushButton* close = CommonTemplates::MakePushButton(
        *body, "ClickClose", WorldScenes::TextClose, CommonTemplates::GrayButtonSprite, {300, 220, 0}, [ref] {
            if (ref) ref->ClickClose();
        });
    close->GetObject().transform.localScale = {0.6f, 0.6f, 1};
    info.OBJ_Close = &close->GetObject();
}

// A battle tile's fight: the sides from the tile's group, then the battle's start. Only while the
// main scene holds a battle.
bool StartBattle(int enemyGroupIndex) {
    Battle_Manager* battle = Battle_Manager::instance.Get();
    if (!battle) {
        engine::Log::Error("no battle in the main scene to fight enemy group " +
                           std::to_string(enemyGroupIndex));
        return false;
    }
    BattleInit_Manager::InitBattleCharacter(enemyGroupIndex);
    battle->BattleStart();
    return true;
}

void BuildMain(engine::Scene& scene) {
    RegisterMissingFigures();
    // In a window, the figures' drawings not yet rasterised are done now, behind the loading
    // screen, rather than on their first draw over the board.
    if (FigureWarmup::Drawn()) {
        FigureWarmup::Start();
        FigureWarmup::Finish();
    }

    engine::Object* managers = scene.CreateObject("World_Manager");
    auto* world = managers->AddComponent<World_Manager>();
    BuildBoard(scene, *world);
    scene.CreateObject("TileEvent_Manager")->AddComponent<TileEvent_Manager>();
    engine::Object* bgm = scene.CreateObject("BGM_Manager");
    auto* music = bgm->AddComponent<engine::AudioSource>();
    // The music loops through the music group (its slider), and sits under the effects.
    music->SetGroup(engine::MixerGroup::Music);
    music->loop = true;
    music->SetVolume(WorldScenes::MusicVolume);
    auto* bgmManager = bgm->AddComponent<BGM_Manager>();
    bgmManager->audioSource = music;
    bgmManager->worldList = {ToneClips::Get(ToneClips::World)};
    bgmManager->BattleNormalList = {ToneClips::Get(ToneClips::BattleNormal)};
    bgmManager->BattleEliteList = {ToneClips::Get(ToneClips::BattleElite)};
    bgmManager->BattleBossList = {ToneClips::Get(ToneClips::BattleBoss)};
    bgmManager->EndingList = {ToneClips::Get(ToneClips::Ending)};

    engine::Object* uiObj = scene.CreateObject("UI Root");
    uiObj->AddComponent<engine::UIRoot>();
    // A window laid over the whole screen (the inventory) hides the main scene's widgets by it.
    uiObj->AddComponent<engine::Panel>();

    // Covers the world while a battle or the owned-deck viewer is over it.
    engine::Object* guard = At(*uiObj, "ClickGuard");
    guard->AddComponent<engine::Panel>()->depth = 50;
    Sprite(*guard, "popup_dim_black", 1920 * 2, 1080 * 2, 0, engine::Color{0, 0, 0, 0.01f})->AddCollider();
    guard->SetActive(false);
    world->OBJ_ClickGuard = guard;

    engine::Object* hudObj = At(*uiObj, "UI_World_Manager");
    auto* icons = hudObj->AddComponent<HeroIcon_Manager>();
    auto* hud = hudObj->AddComponent<UI_World_Manager>();
    BuildHud(*hudObj, *hud, *icons);

    engine::Object* infoObj = At(*uiObj, "UI_World_TileInfo_Manager");
    auto* info = infoObj->AddComponent<UI_World_TileInfo_Manager>();
    BuildTileInfo(*infoObj, *info);

    engine::Object* topObj = At(*uiObj, "UI_Top_Manager");
    auto* top = topObj->AddComponent<UI_Top_Manager>();
    BuildTopBar(*topObj, *top);
    // The top bar's settings window; its font holder serves every scene's font pass.
    engine::Object* settingObj = engine::Templates::Instantiate(ShellScenes::SettingWindow, topObj);
    auto* setting = settingObj->GetComponent<UI_SettingWindow>();
    top->fontManager = setting->fontManager;
    setting->SetView(false);
    engine::Ref<UI_SettingWindow> settingRef(setting);
    WorldSeams::openSettings = [settingRef] {
        if (settingRef) settingRef->SetView(true);
    };

    // The shared message window asks over everything the main scene shows, the shop and the
    // inventory added over it included (an equipment bought in the shop asks to be worn), so it
    // has a widget root of its own above theirs. Its view comes from a template, whose labels
    // already carry the language's face.
    engine::Object* messageRoot = scene.CreateObject("UI Root Message");
    messageRoot->AddComponent<engine::UIRoot>()->depth = WorldScenes::MessageRootDepth;
    engine::Object* common = At(*messageRoot, "UI_Common_Manager");
    auto* commonManager = common->AddComponent<UI_Common_Manager>();
    engine::Object* window = engine::Templates::Instantiate(CommonTemplates::PopMessageWindow, common);
    commonManager->PopMessageWindow = window->GetComponent<UI_PopMessageWindow>();

    for (const WorldScenes::MainPart& part : WorldScenes::MainParts())
        part(scene, *uiObj);
    // The battle the main scene holds, unless a stand-in was given.
    if (!WorldSeams::startBattle) WorldSeams::startBattle = StartBattle;
    if (!WorldSeams::battleSetView)
        WorldSeams::battleSetView = [](bool value) {
            if (Battle_Manager* battle = Battle_Manager::instance.Get()) battle->SetView(value);
        };
}

void BuildBossScene(engine::Scene& scene) {
    engine::Object* uiObj = scene.CreateObject("UI Root");
    auto* root = uiObj->AddComponent<engine::UIRoot>();
    root->depth = WorldScenes::BossRootDepth;
    engine::Object* body = At(*uiObj, "World_Boss_Manager");
    body->AddComponent<engine::Panel>()->depth = 300;
    engine::Object* dim = At(*body, "Dim");
    Sprite(*dim, "popup_dim_black", 1920 * 2, 1080 * 2, 0, engine::Color{0, 0, 0, 0.6f})->AddCollider();
    auto* boss = body->AddComponent<World_Boss_Manager>();
    boss->transform_UIRoot = body;
    boss->label_Act = Text(*At(*body, "Act", {0, 300, 0}), 72, 5, UIData::SetColor(UIData::LabelColor::Red));
    boss->label_BossName = Text(*At(*body, "BossName", {0, 220, 0}), 44, 5);
    engine::Object* grid = At(*body, "Characters", {0, -60, 0});
    grid->transform.localScale = {220, 220, 1};
    auto* g = grid->AddComponent<engine::Grid>();
    g->cellWidth = 1.4f;
    g->pivot = engine::Pivot::Center;
    boss->grid_Character = g;
    boss->transform_BossParent = grid;
}

void BuildShopScene(engine::Scene& scene) {
    engine::Object* uiObj = scene.CreateObject("UI Root");
    auto* root = uiObj->AddComponent<engine::UIRoot>();
    root->depth = WorldScenes::ShopRootDepth;
    // The root's own panel: the bag opened over the shop hides the shop by it.
    uiObj->AddComponent<engine::Panel>();
    engine::Object* body = At(*uiObj, "UI_Shop_Manager");
    body->AddComponent<engine::Panel>()->depth = 200;
    // Everything below the top bar, whose back button closes the shop.
    engine::Object* back = At(*body, "Back", {0, -48 - 540, 0});
    Sprite(*back, "popup_dim_black", 1920 * 2, 984 + 1080, 0, engine::Color{0.08f, 0.07f, 0.1f, 0.94f})
        ->AddCollider();
    auto* shop = body->AddComponent<UI_Shop_Manager>();
    shop->transform_UIRoot = body;
    engine::Object* grid = At(*body, "Grid", {0, 40, 0});
    auto* g = grid->AddComponent<engine::Grid>();
    g->cellWidth = 300;
    g->cellHeight = 600;
    g->pivot = engine::Pivot::Center;
    g->SetEnabled(false);
    shop->grid_Card = g;

    engine::Object* removal = At(*body, "ButtonRemoveCard", {700, -360, 0});
    auto* remove = removal->AddComponent<UI_ButtonRemoveCard>();
    auto* removeWidget = removal->AddComponent<engine::Widget>();
    removeWidget->width = 0;
    removeWidget->height = 0;
    remove->widget_Main = removeWidget;
    engine::Ref<UI_ButtonRemoveCard> ref(remove);
    CommonTemplates::MakePushButton(*removal, "Click", WorldScenes::TextRemoveCard,
                                    CommonTemplates::RedButtonSprite, {0, 0, 0}, [ref] {
                                        if (ref) ref->Click();
                                    });
    removal->FindChild("Click")->SetName("ClickRemoveCard");
    remove->label_Price = Text(*At(*removal, "Price", {0, -80, 0}), 34, 3);
    shop->buttonRemoveCard = remove;
}

} // namespace

void WorldScenes::RegisterFigures() {
    RegisterMissingFigures();
}

void WorldScenes::Register() {
    FigureWarmup::Install();
    ShellScenes::Register();
    CardTemplates::Register();
    FXTemplates::Register();
    engine::Templates::Register(World_Manager::TileTemplate, BuildTile);
    engine::Templates::Register(WorldCharacter_Manager::FigureTemplate, BuildWorldCharacter);
    engine::Templates::Register(UI_Shop_Manager::OfferTemplate, BuildShopCard);
    // The music's tones take milliseconds each to synthesise: made one a frame behind the loading
    // screen rather than all in the frame that builds the main scene.
    std::vector<engine::SceneManager::Preparation> preparations;
    // The figure templates the tables name and the tiles' pictures, which the scene's build and
    // the board's creation would otherwise look up on the disk in the frame that builds it.
    preparations.emplace_back([] { RegisterMissingFigures(); });
    preparations.emplace_back([] { World_Manager::PrepareSprites(); });
    for (std::string_view clip : {ToneClips::World, ToneClips::BattleNormal, ToneClips::BattleElite,
                                  ToneClips::BattleBoss, ToneClips::Ending})
        preparations.emplace_back([clip] { ToneClips::Get(clip); });
    // A saved run continued in a later act has that act's figures to warm: a few milliseconds a
    // loading frame too, so that less is left for the frame that builds the scene.
    for (int i = 0; i < 16; ++i)
        preparations.emplace_back([] {
            if (!FigureWarmup::Drawn()) return;
            FigureWarmup::Start();
            FigureWarmup::Step(FigureWarmup::FrameBudget);
        });
    engine::SceneManager::Register(Main, BuildMain, std::move(preparations));
    engine::SceneManager::Register(Boss, BuildBossScene);
    engine::SceneManager::Register(Shop, BuildShopScene);
}

namespace {

// The screens whose parts the list holds. A part is a registration of the main scene's contents:
// it goes with the runtime's reset, or a main scene built after one would still hold the screens
// of whatever was registered before it.
std::vector<std::string>& PartScreens() {
    static std::vector<std::string> screens;
    return screens;
}
[[maybe_unused]] const bool partsReset = GameReset::Add([] {
    WorldScenes::MainParts().clear();
    PartScreens().clear();
});

} // namespace

void WorldScenes::AddMainPart(MainPart part) {
    MainParts().push_back(std::move(part));
}

void WorldScenes::AddMainPart(std::string_view screen, MainPart part) {
    std::vector<std::string>& screens = PartScreens();
    if (std::find(screens.begin(), screens.end(), screen) != screens.end()) return;
    screens.emplace_back(screen);
    AddMainPart(std::move(part));
}

std::vector<WorldScenes::MainPart>& WorldScenes::MainParts() {
    static std::vector<MainPart> parts;
    return parts;
}
