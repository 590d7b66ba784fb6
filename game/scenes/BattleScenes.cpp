#include "game/scenes/BattleScenes.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/Widget.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider.h"
#include "engine/world/SpriteRenderer.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/BattleInit_Manager.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle_ui/BattleFX_Manager.h"
#include "game/battle_ui/BattleTemplates.h"
#include "game/battle_ui/UI_Battle_Action.h"
#include "game/battle_ui/UI_Battle_Buff_Manager.h"
#include "game/battle_ui/UI_Battle_Card.h"
#include "game/battle_ui/UI_Battle_CardDummy.h"
#include "game/battle_ui/UI_Battle_Card_Manager.h"
#include "game/battle_ui/UI_Battle_CharacterInfo.h"
#include "game/battle_ui/UI_Battle_CharacterSkill.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone_Manager.h"
#include "game/battle_ui/UI_Battle_DescTouch.h"
#include "game/battle_ui/UI_Battle_DragPad.h"
#include "game/battle_ui/UI_Battle_HP_Manager.h"
#include "game/battle_ui/UI_Battle_Mana.h"
#include "game/battle_ui/UI_Battle_Manager.h"
#include "game/battle_ui/UI_Battle_Notice.h"
#include "game/battle_ui/UI_Battle_NoticeTurn.h"
#include "game/battle_ui/UI_Battle_TargetIcon.h"
#include "game/battle_ui/UI_Battle_TargetIcon_Manager.h"
#include "game/battle_ui/UI_Battle_TransformHandCard.h"
#include "game/battle_ui/UI_DamageHUD_Manager.h"
#include "game/battle_ui/UI_SelectBigCard.h"
#include "game/common/PoolableObject.h"
#include "game/common/UI_Button.h"
#include "game/common/UI_PushButton.h"
#include "game/data/DataManager.h"
#include "game/scenes/BattlePanelScenes.h"
#include "game/scenes/CardTemplates.h"
#include "game/scenes/CommonTemplates.h"
#include "game/scenes/FXTemplates.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/WorldScenes.h"
#include "game/text/FontManager.h"
#include "game/world/WorldSeams.h"

namespace {

using SceneKit::At;
using SceneKit::Sprite;
using LabelColor = UIData::LabelColor;

// Panel depths: the field (zones, HP bars) and the HUD over the world's click guard (50) and
// under the world bar (500); the top layer (previews, the big card, pop-ups) over both.
constexpr int kFieldDepth = 55;
constexpr int kHudDepth = 60;
constexpr int kOnTopDepth = 450;

// The battle camera: 5 world units of height over the 1080 design pixels (216 pixels a unit).
constexpr float kCameraSize = 2.5f;
constexpr float kPixelsPerUnit = 1080.f / (2 * kCameraSize);
// Where the fighters stand, design pixels from the screen's centre (their feet).
constexpr float kFeetY = 0;
constexpr float kPlayerX[] = {-560, -800, -320};
constexpr float kEnemyX[] = {220, 500, 780, 360, 640};
// Slots 3 and 4 (enemies that join the fight) stand a little behind the front three.
constexpr float kEnemyBackY = 40;

// A hand card at 0.62 of a face; the hand fans around a pivot far below the screen.
constexpr float kHandScale = 0.62f;
constexpr float kDragScale = 0.7f;
constexpr float kMoveScale = 0.3f;
constexpr float kHandRadius = 1800;
constexpr float kHandCardY = -330;
// The hand and the zones stand nearer the camera than the rest of the layer, so the rays of the
// touch and of a held card's corners meet them before the panels behind.
constexpr float kHandZ = -60;
constexpr float kZoneZ = -30;

void BuildBattleCardView(engine::Object& root) {
    auto* view = root.AddComponent<UI_Battle_Card>();
    view->handCardScale = kHandScale;
    view->dragCardScale = kDragScale;
    view->moveCardScale = kMoveScale;
    auto* widget = root.AddComponent<engine::Widget>();
    widget->SetSize({CardTemplates::CardWidth, CardTemplates::CardHeight});
    view->myWidget = widget;
    view->boxCollider = widget->AddCollider();
    engine::Object* holder = At(root, "CardParent", {0, 0, 0});
    view->panel_CardParent = holder->AddComponent<engine::Panel>();
    engine::Object* glow = At(*holder, "AbleEffect", {0, 0, 0});
    Sprite(*glow, "card_glow_green", CardTemplates::CardWidth + 28, CardTemplates::CardHeight + 28, -1);
    glow->SetActive(false);
    view->OBJ_AbleEffect = glow;
    const float x = CardTemplates::CardWidth / 2 - 10, y = CardTemplates::CardHeight / 2 - 10;
    const engine::Vec3 corners[] = {{-x, y, 0}, {x, y, 0}, {x, -y, 0}, {-x, -y, 0}};
    for (size_t i = 0; i < std::size(corners); ++i)
        view->transform_BorderList.push_back(At(root, "Border" + std::to_string(i), corners[i]));
    view->ReserveDropSearch();
}

void BuildHandSlot(engine::Object& root) {
    auto* slot = root.AddComponent<UI_Battle_TransformHandCard>();
    slot->transform_CardParent = At(root, "CardParent", {0, kHandRadius, 0});
}

// An enemy's intent: its marks in a row and the damage beside them, standing over the enemy's
// head (the widget itself sits where the zone puts it).
constexpr float kIntentRaise = 80;
constexpr float kIntentMark = 60;

void BuildIntent(engine::Object& root) {
    auto* intent = root.AddComponent<UI_Battle_Action>();
    intent->myWidget = root.AddComponent<engine::Widget>();
    engine::Object* marks = At(root, "Marks", {-6 - kIntentMark / 2, kIntentRaise, 0});
    auto* row = marks->AddComponent<engine::Grid>();
    row->cellWidth = kIntentMark + 2;
    row->cellHeight = kIntentMark;
    row->pivot = engine::Pivot::Right;
    for (auto [field, name] : {std::pair{&intent->OBJ_Attack, "Attack"},
                               {&intent->OBJ_Armor, "Armor"},
                               {&intent->OBJ_Run, "Run"},
                               {&intent->OBJ_Debuff, "Debuff"},
                               {&intent->OBJ_Buff, "Buff"},
                               {&intent->OBJ_Spawn, "Spawn"},
                               {&intent->OBJ_Wait, "Wait"}}) {
        engine::Object* mark = At(*marks, name, {0, 0, 0});
        engine::SpriteWidget* s = Sprite(*mark, name, kIntentMark, kIntentMark, 30);
        s->atlas = "Intents";
        *field = mark;
    }
    engine::Object* icon = At(root, "Icon", {0, kIntentRaise, 0});
    intent->sprite_Icon = Sprite(*icon, "", kIntentMark, kIntentMark, 31);
    intent->sprite_Icon->SetAlpha(0);
    engine::Label* value = SceneKit::Text(*At(root, "Value", {0, kIntentRaise, 0}), 44, 32);
    value->pivot = engine::Pivot::Left;
    value->alignment = engine::Label::Alignment::Left;
    intent->label_Action = value;
    // The number on a dark badge, as the piles' counts and the held card's preview have it.
    intent->sprite_ActionBack =
        Sprite(*At(value->GetObject(), "Back", {0, 0, 0}), "badge_count_black", 60, 58, 31);
    // A tap on the intent shows the enemy's power descriptions, as one on its HP bar does; above
    // the zone's drop area in depth, behind it for the held card's rays.
    UI_Battle_CharacterInfo::AddTouchArea(*At(root, "CharacterInfo", {-20, kIntentRaise, 0}),
                                          {280, kIntentMark + 20}, 33);
}

// The held card's preview on a fighter: its kind and, for an attack, the damage, on a dark badge
// so it reads over the card that covers the fighter.
void BuildPreview(engine::Object& root) {
    auto* preview = root.AddComponent<UI_Battle_Action>();
    preview->myWidget = root.AddComponent<engine::Widget>();
    Sprite(*At(root, "Back", {0, 0, 0}), "preview_badge_black", 170, 84, 29)->SetAlpha(0.9f);
    preview->sprite_Icon = Sprite(*At(root, "Icon", {-42, 0, 0}), "", 64, 64, 31);
    engine::Label* value = SceneKit::Text(*At(root, "Value", {-2, 0, 0}), 48, 32);
    value->pivot = engine::Pivot::Left;
    value->alignment = engine::Label::Alignment::Left;
    preview->label_Action = value;
}

engine::Vec3 FieldPoint(float uiX, float raise = 0) {
    return {uiX / kPixelsPerUnit, (kFeetY + raise) / kPixelsPerUnit, raise > 0 ? 0.5f : 0.f};
}

// The world part: the battle's managers, the camera, the backdrop and the fighters' places.
Battle_Manager& BuildField(engine::Scene& scene) {
    engine::Object* root = scene.CreateObject("Battle");
    root->transform.localPosition = {BattleScenes::FieldX, 0, 0};
    auto* battle = root->AddComponent<Battle_Manager>();

    engine::Object* camObj = At(*root, "Battle Camera", {0, 0, -10});
    auto* camera = camObj->AddComponent<engine::Camera>();
    camera->orthographicSize = kCameraSize;
    camera->backgroundColor = engine::Color{0.12f, 0.11f, 0.16f, 1};
    camera->depth = 1;
    battle->camera = camera;

    engine::Object* back = At(*root, "Background", {0, 0, 5});
    auto* backdrop = back->AddComponent<engine::SpriteRenderer>();
    backdrop->sprite = engine::Sprites::Load("UI", "battle_ground_black");
    backdrop->size = {2 * kCameraSize * 16.f / 9.f * 1.2f, 2.2f};
    back->transform.localPosition = {0, (kFeetY - 330) / kPixelsPerUnit + 1.1f - 0.9f, 5};
    backdrop->sortingOrder = -100;
    battle->OBJ_Backgroud = back;

    engine::Object* sidesObj = At(*root, "BattleCharacter_Manager", {0, 0, 0});
    auto* sides = sidesObj->AddComponent<BattleCharacter_Manager>();
    for (int i = 0; i < BattleCharacter_Manager::PlayerSlotCount; ++i)
        sides->transform_PlayerPositionList.push_back(
            At(*sidesObj, "Player_" + std::to_string(i), FieldPoint(kPlayerX[i])));
    for (int i = 0; i < BattleCharacter_Manager::EnemySlotCount; ++i)
        sides->transform_EnemyPositionList.push_back(
            At(*sidesObj, "Enemy_" + std::to_string(i), FieldPoint(kEnemyX[i], i >= 3 ? kEnemyBackY : 0)));

    At(*root, "Action_Manager", {0, 0, 0})->AddComponent<Action_Manager>();
    engine::Object* fx = At(*root, "BattleFX_Manager", {0, 0, 0});
    // The two card-flight effects, then the world map's effects; the action table's effects are
    // added by name when the manager starts.
    FXTemplates::Register();
    auto* fxManager = fx->AddComponent<BattleFX_Manager>();
    fxManager->ObjectList =
        PoolObjectManager::SlotList(BattleFX_Manager::PoolSceneSlotCount,
                                    {{BattleFX_Manager::PoolCardMove, BattleTemplates::FXCardMove},
                                     {BattleFX_Manager::PoolCardSeal, BattleTemplates::FXCardSeal},
                                     {BattleFX_Manager::PoolCastleShot, FXTemplates::CastleShot},
                                     {BattleFX_Manager::PoolCastleHit, FXTemplates::CastleHit},
                                     {BattleFX_Manager::PoolCastleRecovery, FXTemplates::CastleRecovery},
                                     {BattleFX_Manager::PoolHeroRecovery, FXTemplates::HeroRecovery},
                                     {BattleFX_Manager::PoolTileUsed, FXTemplates::TileUsed}});
    return *battle;
}

// One fighter's drop zone: a highlight under its feet, the touch area over its figure, and the
// anchor of its added-power pop-ups.
UI_Battle_Character_Card_DropZone* BuildZone(engine::Object& parent, std::string name) {
    engine::Object* o = At(parent, std::move(name), {0, 0, 0});
    auto* zone = o->AddComponent<UI_Battle_Character_Card_DropZone>();
    zone->template_BattleAction = std::string(BattleScenes::Preview);
    zone->template_MyAction = std::string(BattleScenes::Intent);
    engine::Object* select = At(*o, "Select", {0, 0, 0});
    // A bright strip at the feet: the field's widgets are drawn over the fighters.
    engine::SpriteWidget* glow = Sprite(*select, "zone_glow_yellow", 220, 14, 1);
    select->transform.localPosition = {0, -10, 0};
    glow->SetAlpha(0);
    zone->sprite_Select = glow;
    // One beat, out and back, each time the highlight comes on: it draws the eye and then rests,
    // so a finger held still on a card leaves nothing moving to draw.
    auto* pulse = select->AddComponent<engine::TweenScale>();
    pulse->from = {1, 1, 1};
    pulse->to = {1.12f, 1.12f, 1};
    pulse->duration = 1.2f;
    pulse->curve = [](float f) { return f <= 0.5f ? 2 * f : 2 - 2 * f; };
    zone->tweenScale = pulse;
    engine::Object* area = At(*o, "DropArea", {0, 150, kZoneZ});
    auto* areaWidget = area->AddComponent<engine::Widget>();
    areaWidget->SetSize({240, 320});
    areaWidget->AddCollider();
    zone->transform_AddPower = At(*o, "AddPower", {0, 250, 0});
    o->SetActive(false);
    return zone;
}

void BuildZones(engine::Object& field) {
    engine::Object* o = At(field, "UI_Battle_Character_Card_DropZone_Manager", {0, 0, 0});
    auto* zones = o->AddComponent<UI_Battle_Character_Card_DropZone_Manager>();
    for (int i = 0; i < BattleCharacter_Manager::PlayerSlotCount; ++i)
        zones->PlayerCardDropZoneList.push_back(BuildZone(*o, "Player DropZone " + std::to_string(i)));
    for (int i = 0; i < BattleCharacter_Manager::EnemySlotCount; ++i)
        zones->EnemyCardDropZoneList.push_back(BuildZone(*o, "Enemy DropZone " + std::to_string(i)));
}

// The portrait rows: one per enemy slot, each with a portrait for every fighter its next card
// can reach. A portrait is a frame with the head parts of a figure over it, drawn as world
// sprites by the widget root's camera (so they sit over the field and under the widgets).
constexpr float kPortraitSize = 52;
constexpr float kPortraitPixelsPerUnit = 120; // a figure's head (0.38 units) about 46 pixels wide

void BuildTargetIcons(engine::Object& field) {
    using engine::SpriteRenderer;
    engine::Object* o = At(field, "UI_Battle_TargetIcon_Manager", {0, 0, 0});
    auto* manager = o->AddComponent<UI_Battle_TargetIcon_Manager>();
    manager->OBJ_targetIconParent = o;
    constexpr int portraits =
        std::max(BattleCharacter_Manager::PlayerSlotCount, BattleCharacter_Manager::EnemySlotCount);
    for (int slot = 0; slot < BattleCharacter_Manager::EnemySlotCount; ++slot) {
        engine::Object* rowObj = At(*o, "Enemy TargetIcons " + std::to_string(slot), {0, 0, 0});
        auto* row = rowObj->AddComponent<UI_Enemy_TargetIcons>();
        auto* grid = At(*rowObj, "Grid", {0, 0, 0})->AddComponent<engine::Grid>();
        grid->cellWidth = kPortraitSize + 4;
        grid->cellHeight = kPortraitSize;
        grid->pivot = engine::Pivot::Left;
        row->grid = grid;
        engine::Object* park = At(*rowObj, "NoUse", {0, 0, 0});
        park->SetActive(false);
        row->noUseIconParent = park;
        for (int i = 0; i < portraits; ++i) {
            engine::Object* p = At(*park, "UI_Battle_TargetIcon " + std::to_string(i), {0, 0, 0});
            auto* icon = p->AddComponent<UI_Battle_TargetIcon>();
            // A tap on a portrait shows the enemy's power descriptions (the row points it at the
            // enemy's zone).
            UI_Battle_CharacterInfo::AddTouchArea(*p, {kPortraitSize, kPortraitSize});
            auto* frame = At(*p, "Frame", {0, 0, 0})->AddComponent<SpriteRenderer>();
            frame->sprite = engine::Sprites::Load("UI", "target_frame_red");
            frame->size = {kPortraitSize, kPortraitSize};
            engine::Object* face = At(*p, "Face", {0, 0, 0});
            face->transform.localScale = {kPortraitPixelsPerUnit, kPortraitPixelsPerUnit, 1};
            // Back to front, as the figure draws them.
            int order = 1;
            for (auto [field, name] : {std::pair{&icon->sprite_Ears, "Ears"},
                                       {&icon->sprite_Head, "Head"},
                                       {&icon->sprite_Hair, "Hair"},
                                       {&icon->sprite_Eyebrows, "Eyebrows"},
                                       {&icon->sprite_Eyes, "Eyes"},
                                       {&icon->sprite_Mouth, "Mouth"},
                                       {&icon->sprite_Beard, "Beard"},
                                       {&icon->sprite_Earrings, "Earrings"},
                                       {&icon->sprite_Mask, "Mask"},
                                       {&icon->sprite_Glasses, "Glasses"},
                                       {&icon->sprite_Helmet, "Helmet"}}) {
                auto* part = At(*face, name, {0, 0, 0})->AddComponent<SpriteRenderer>();
                part->sortingOrder = order++;
                *field = part;
            }
            row->targetIconList.push_back(icon);
        }
        // A row shows once its enemy is made.
        rowObj->SetActive(false);
        manager->enemy_TargetIconList.push_back(row);
    }
}

UI_Battle_CardDummy* BuildPile(engine::Object& parent, std::string name, engine::Vec3 at,
                               std::string_view sprite, UI_Battle_Dummy_Manager::DummyType type) {
    engine::Object* o = At(parent, std::move(name), at);
    auto* pile = o->AddComponent<UI_Battle_CardDummy>();
    pile->dummyType = type;
    Sprite(*o, sprite, 110, 150, 2, true);
    engine::Object* count = At(*o, "Count", {0, -58, 0});
    Sprite(*count, "badge_count_black", 64, 44, 3);
    pile->label_Count = SceneKit::Text(*count, 32, 4);
    engine::Ref<UI_Battle_CardDummy> ref(pile);
    o->AddComponent<engine::Button>()->onClick.push_back([ref] {
        if (ref) ref->ClickMe();
    });
    return pile;
}

// The field layer under the HUD: drop zones, HP bars (the layer returned), target portraits.
engine::Object* BuildFieldLayer(engine::Object& battle) {
    engine::Object* field = At(battle, "Field", {0, 0, 0});
    field->AddComponent<engine::Panel>()->depth = kFieldDepth;
    BuildZones(*field);
    engine::Object* bars = At(*field, "HPBars", {0, 0, 0});
    BuildTargetIcons(*field);
    return bars;
}

// The card pools and piles (the manager stays active with the main scene: other screens take
// faces from its pools), the hand and the row of played cards.
void BuildCardPools(engine::Object& uiRoot, engine::Object& battle, FontManager* fonts) {
    // faces from its pools).
    engine::Object* cardsObj = At(uiRoot, "UI_Battle_Card_Manager", {0, 0, 0});
    cardsObj->SetActive(false);
    auto* cards = cardsObj->AddComponent<UI_Battle_Card_Manager>();
    cards->ObjectList = BattleScenes::CardPools();
    cards->DefaultCount = 1;
    cards->PoolParent = At(*cardsObj, "Pool", {0, 0, 0});
    cards->fontManager = fonts;
    engine::Object* hand = At(battle, "Hand", {0, kHandCardY - kHandRadius, kHandZ});
    cards->transform_Hand = hand;
    engine::Object* row = At(battle, "UseCard", {0, 170, kHandZ});
    auto* rowGrid = row->AddComponent<engine::Grid>();
    rowGrid->cellWidth = CardTemplates::CardWidth * kHandScale + 10;
    rowGrid->cellHeight = CardTemplates::CardHeight;
    rowGrid->pivot = engine::Pivot::Center;
    cards->grid_UseCard = rowGrid;
    cards->Dummy_Deck = BuildPile(battle, "Dummy_Deck", {-830, -370, 0}, "pile_deck_blue",
                                  UI_Battle_Dummy_Manager::DummyType::Deck);
    cards->Dummy_Used = BuildPile(battle, "Dummy_Used", {850, -400, 0}, "pile_used_gray",
                                  UI_Battle_Dummy_Manager::DummyType::Used);
    cards->Dummy_Seal = BuildPile(battle, "Dummy_Seal", {700, -400, 0}, "pile_seal_purple",
                                  UI_Battle_Dummy_Manager::DummyType::Seal);
    cardsObj->SetActive(true);
}

// The touch pad over the hand.
void BuildHandPad(engine::Object& battle) {
    engine::Object* padObj = At(battle, "UI_Battle_DragPad", {0, -390, 0});
    auto* padWidget = padObj->AddComponent<engine::Widget>();
    padWidget->SetSize({1100, 300});
    padWidget->depth = 1;
    auto* pad = padObj->AddComponent<UI_Battle_DragPad>();
    pad->myWidget = padWidget;
    pad->boxCollider = padWidget->AddCollider();
}

// The mana orb and, beside it, the hero's skill icon.
void BuildManaAndSkill(engine::Object& battle, UI_Battle_Manager& hud) {
    engine::Object* manaObj = At(battle, "UI_Battle_Mana", {-820, -170, 0});
    Sprite(*manaObj, "mana_orb_blue", 150, 150, 5);
    auto* mana = manaObj->AddComponent<UI_Battle_Mana>();
    mana->label_Mana = SceneKit::Text(*At(*manaObj, "Label", {0, 0, 0}), 56, 6);
    hud.UI_Mana = mana;

    // The hero's skill icon, beside the mana.
    engine::Object* skillObj = At(battle, "UI_Battle_CharacterSkill", {-665, -185, 0});
    auto* skill = skillObj->AddComponent<UI_Battle_CharacterSkill>();
    skill->widget_Main = Sprite(*skillObj, "skill_frame_black", 112, 112, 5);
    skill->widget_Main->SetAlpha(0);
    skill->sprite_Icon = Sprite(*At(*skillObj, "Icon", {0, 0, 0}), "", 92, 92, 6);
    skill->label_Cool = SceneKit::Text(*At(*skillObj, "Cool", {0, 0, 0}), 56, 7);
    skill->label_Cool->SetAlpha(0);
    hud.ui_CharacterSkill = skill;
}

// The turn-end button.
void BuildTurnEnd(engine::Object& battle, UI_Battle_Manager& hud) {
    engine::Ref<UI_Battle_Manager> hudRef(&hud);
    UI_PushButton* endTurn = SceneKit::Button(
        battle, "ClickTurnEnd", BattleScenes::TextTurnEnd, CommonTemplates::GrayButtonSprite, {790, -220, 0},
        [hudRef] {
            if (hudRef) hudRef->ClickTurnEnd();
        },
        260, 100);
    auto* look = endTurn->GetObject().AddComponent<UI_Button>();
    look->sprite_Button = endTurn->GetObject().GetComponent<engine::SpriteWidget>();
    look->label_Comment = endTurn->GetObject().FindChild("Label")->GetComponent<engine::Label>();
    look->activeSpriteName = "common_btn_color_yellow";
    look->InactiveSpriteName = std::string(CommonTemplates::GrayButtonSprite);
    look->activeLabelColor = LabelColor::Button_Brown;
    look->inactiveLabelColor = LabelColor::Normal;
    hud.button_TurnEnd = look;
}

// The notice line.
void BuildNotice(engine::Object& battle, UI_Battle_Manager& hud) {
    engine::Object* noticeObj = At(battle, "UI_Battle_Notice", {0, 360, 0});
    auto* notice = noticeObj->AddComponent<UI_Battle_Notice>();
    engine::Label* noticeLabel = SceneKit::Text(*noticeObj, 44, 40, LabelColor::Yellow);
    noticeLabel->SetMaxWidth(1400);
    notice->label_Notice = noticeLabel;
    auto* noticeFade = noticeObj->AddComponent<engine::TweenAlpha>();
    noticeFade->from = 1;
    noticeFade->to = 0;
    noticeFade->delay = 1.2f;
    noticeFade->duration = 0.6f;
    notice->tweenAlpha = noticeFade;
    auto* noticePop = noticeObj->AddComponent<engine::TweenScale>();
    noticePop->from = {1.3f, 1.3f, 1};
    noticePop->to = {1, 1, 1};
    noticePop->duration = 0.2f;
    notice->tweenScale = noticePop;
    hud.battle_Notice = notice;
}

// The top layer (returned): the turn banner, the big card over a touched hand card and the
// fighters' power pop-ups.
engine::Object* BuildTopLayer(engine::Object& root, UI_Battle_Manager& hud) {
    engine::Object* top = At(root, "OnTop", {0, 0, 0});
    hud.panel_OnTop = top->AddComponent<engine::Panel>();
    hud.panel_OnTop->depth = kOnTopDepth;

    // The turn banner.
    engine::Object* turnObj = At(*top, "UI_Battle_NoticeTurn", {0, 120, 0});
    auto* turn = turnObj->AddComponent<UI_Battle_NoticeTurn>();
    // The band is the banner widget: its alpha fades the caption too.
    engine::SpriteWidget* band = Sprite(*turnObj, "turn_banner_black", 1920, 170, 1);
    band->SetAlpha(0);
    turn->widget_Turn = band;
    turn->label_turn = SceneKit::Text(*At(*turnObj, "Label", {0, 0, 0}), 96, 2, LabelColor::Yellow);
    auto* turnFade = turnObj->AddComponent<engine::TweenAlpha>();
    turnFade->target = band;
    turnFade->from = 1;
    turnFade->to = 0;
    turnFade->delay = 0.6f;
    turnFade->duration = 0.4f;
    turn->tweenAlpha_Turn = turnFade;
    hud.ui_Battle_NoticeTurn = turn;

    // The big card over a touched hand card.
    engine::Object* big = engine::Templates::Instantiate(CardTemplates::SelectBigCard, top);
    big->transform.localPosition = {0, -10, 0};
    big->SetActive(false); // shown only while a hand card is touched
    hud.ui_SelectBigCard = big->GetComponent<UI_SelectBigCard>();

    // The fighters' power pop-ups, over a backdrop that closes them when a touch on it ends (a tap
    // or a slide), and at once for a press on the hand, which then goes on as a press on the hand.
    engine::Object* descs = At(*top, "OBJ_CharacterUIDescMain", {0, 0, 0});
    engine::Object* backdrop = At(*descs, "ClickCharacterUIBuffDesc", {0, 0, 0});
    Sprite(*backdrop, "popup_dim_black", 1920 * 2, 1080 * 2, 0, true)->SetAlpha(0.01f);
    backdrop->AddComponent<UI_Battle_DescTouch>();
    for (int i = 0; i < 3; ++i)
        At(*descs, "Descs" + std::to_string(i), {0, 0, 0});
    descs->SetActive(false);
    hud.OBJ_CharacterUIDescMain = descs;
    return top;
}

// The view pools whose views the fighters take: HP bars on the field's bar layer, power icons,
// added-power pop-ups and damage numbers on the top layer.
void BuildViewPools(engine::Object& uiRoot, engine::Object& bars, engine::Object& top, FontManager* fonts) {
    engine::Object* hpObj = At(uiRoot, "UI_Battle_HP_Manager", {0, 0, 0});
    hpObj->SetActive(false);
    auto* hp = hpObj->AddComponent<UI_Battle_HP_Manager>();
    hp->ObjectList = PoolObjectManager::SlotList(UI_Battle_HP_Manager::PoolSlotCount,
                                                 {{UI_Battle_HP_Manager::PoolHPBar, BattleTemplates::HPBar}});
    hp->ObjectParent = &bars;
    hp->fontManager = fonts;
    hpObj->SetActive(true);
    engine::Object* buffObj = At(uiRoot, "UI_Battle_Buff_Manager", {0, 0, 0});
    buffObj->SetActive(false);
    auto* buffs = buffObj->AddComponent<UI_Battle_Buff_Manager>();
    buffs->ObjectList =
        PoolObjectManager::SlotList(UI_Battle_Buff_Manager::PoolSlotCount,
                                    {{UI_Battle_Buff_Manager::PoolBuff, BattleTemplates::Buff},
                                     {UI_Battle_Buff_Manager::PoolAddPower, BattleTemplates::AddPower}});
    buffs->ObjectParent = &top;
    buffs->fontManager = fonts;
    buffObj->SetActive(true);
    engine::Object* hudsObj = At(uiRoot, "UI_DamageHUD_Manager", {0, 0, 0});
    hudsObj->SetActive(false);
    auto* damage = hudsObj->AddComponent<UI_DamageHUD_Manager>();
    damage->ObjectList =
        PoolObjectManager::SlotList(UI_DamageHUD_Manager::PoolSlotCount,
                                    {{UI_DamageHUD_Manager::PoolDamageHUD, BattleTemplates::DamageHUD}});
    damage->ObjectParent = &top;
    damage->fontManager = fonts;
    hudsObj->SetActive(true);
}

// The battle HUD under the widget root: the field layer, the card pools and piles, the hand's
// pad, mana and skill, the turn-end button, the notice line, the top layer and the view pools.
void BuildHud(engine::Object& uiRoot, FontManager* fonts) {
    engine::Object* root = At(uiRoot, "UI_Battle_Manager", {0, 0, 0});
    auto* hud = root->AddComponent<UI_Battle_Manager>();

    engine::Object* battle = At(*root, "Battle", {0, 0, 0});
    hud->panel_Battle = battle->AddComponent<engine::Panel>();
    hud->panel_Battle->depth = kHudDepth;
    hud->transform_BaseUI = battle;

    engine::Object* bars = BuildFieldLayer(*battle);
    BuildCardPools(uiRoot, *battle, fonts);
    BuildHandPad(*battle);
    BuildManaAndSkill(*battle, *hud);
    BuildTurnEnd(*battle, *hud);
    BuildNotice(*battle, *hud);
    engine::Object* top = BuildTopLayer(*root, *hud);
    BuildViewPools(uiRoot, *bars, *top, fonts);
}

} // namespace

void BattleScenes::Register() {
    CardTemplates::Register();
    engine::Templates::Register(std::string(BattleCardView), BuildBattleCardView);
    engine::Templates::Register(std::string(HandSlot), BuildHandSlot);
    engine::Templates::Register(std::string(Intent), BuildIntent);
    engine::Templates::Register(std::string(Preview), BuildPreview);
    BattlePanelScenes::Register();
    if (!engine::Templates::Exists(ShopCard))
        engine::Templates::Register(std::string(ShopCard),
                                    [](engine::Object& root) { root.AddComponent<PoolableObject>(); });
    BattleTemplates::Register();
    WorldScenes::AddMainPart("Battle",
                             [](engine::Scene& scene, engine::Object& uiRoot) { Build(scene, uiRoot); });
}

std::vector<std::string> BattleScenes::CardPools() {
    using Cards = UI_Battle_Card_Manager;
    return PoolObjectManager::SlotList(Cards::PoolSlotCount,
                                       {{Cards::PoolCard, CardTemplates::CardFace},
                                        {Cards::PoolBattleCard, BattleCardView},
                                        {Cards::PoolHandSlot, HandSlot},
                                        {Cards::PoolDummyCard, BattlePanelScenes::DummyCard},
                                        {Cards::PoolKeywordDesc, CardTemplates::KeywordDesc},
                                        {Cards::PoolShopCard, ShopCard},
                                        {Cards::PoolEquipCard, CardTemplates::EquipCard},
                                        {Cards::PoolDummyEquipCard, CardTemplates::DummyEquipCard}});
}

void BattleScenes::Build(engine::Scene& scene, engine::Object& uiRoot) {
    FontManager* fonts = SceneKit::FindFonts(scene);
    if (!fonts) fonts = uiRoot.AddComponent<FontManager>();
    BuildField(scene);
    BuildHud(uiRoot, fonts);
    // The selection panel, the pile viewer and the fighters' pop-up layer.
    BattlePanelScenes::Build(scene, uiRoot);
    // A battle tile's fight (the tile keeps its window when none can start).
    WorldSeams::startBattle = Battle_Manager::StartTileBattle;
    // Cards gained on the world map fly into the owned cards as battle card views.
    WorldSeams::flyCardToWorld = UI_Battle_Card_Manager::FlyCardToWorld;
}
