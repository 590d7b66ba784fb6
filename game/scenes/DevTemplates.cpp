/*
 * Builds the developers' test strip, three test windows and the test set-up scene from SceneKit
 * pieces, and registers each builder under its path or scene name. A builder puts the window's
 * component on the root, lays out labels and buttons beneath it, and stores in the component the
 * labels it will write to. Clicks run from a button through Call to a method of that component.
 * The strip holds only the template paths of the windows, so Register must run before one of those
 * paths is instantiated.
 */
#include "game/scenes/DevTemplates.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PopupList.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/UIRoot.h"
#include "game/battle_ui/Card.h"
#include "game/common/UISound.h"
#include "game/common/UI_PushButton.h"
#include "game/data/DataManager.h"
#include "game/data/EnemyData_Manager.h"
#include "game/data/EnemyGroupData_Manager.h"
#include "game/scenes/CardTemplates.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/ShellScenes.h"
#include "game/shell/BattleTestWindow.h"
#include "game/shell/Battle_Test.h"
#include "game/shell/CardTestWindow.h"
#include "game/shell/DevNumber.h"
#include "game/shell/PopupList_Character.h"
#include "game/shell/TestSetting_Manager.h"
#include "game/shell/UI_Battle_Test_AddPower.h"
#include "game/shell/World_Test.h"
#include "game/text/FontInit.h"
#include "game/text/FontManager.h"

using namespace SceneKit;

namespace {

// The strip lies ten below the windows whose paths it is given, so an opened window covers the
// strip's buttons.
constexpr int kStripDepth = 640;
constexpr int kWindowDepth = 650;

// A push button with a fixed caption.
void DevButton(engine::Object& parent, const std::string& name, const char* caption, engine::Vec3 at,
               std::function<void()> onClick, float width = 220, float height = 64) {
    engine::Object* o = At(parent, name, at);
    // The last argument gives the sprite a collider, without which the button would take no
    // clicks.
    Sprite(*o, "dev_btn_gray", width, height, 10, true);
    auto* button = o->AddComponent<UI_PushButton>();
    button->onClick.push_back(std::move(onClick));
    // The caption sits on a child one depth above the sprite (11 over 10), so the button's face
    // does not hide it.
    engine::Label* label = Text(*At(*o, "Label", {0, 0, 0}), 26, 11);
    label->SetText(caption);
}

// Puts the panel on the root and returns the frame, which callers use as the parent for their
// contents. The frame's sprite lies at depth 0, under the texts at 5 and the buttons at 10 and 11,
// and its collider covers the whole window, gaps included.
engine::Object* Window(engine::Object& root, float width, float height) {
    root.AddComponent<engine::Panel>()->depth = kWindowDepth;
    engine::Object* frame = At(root, "Frame", {0, 0, 0});
    Sprite(*frame, "dev_window_black", width, height, 0, true)->color =
        engine::Color{0.16f, 0.17f, 0.2f, 0.97f};
    return frame;
}

// A number with its minus and plus buttons.
engine::Label* Stepper(engine::Object& parent, const char* name, float y, std::function<void()> minus,
                       std::function<void()> plus, const std::string& minusName,
                       const std::string& plusName) {
    // All three parts share one y. The buttons are 90 wide and centred 200 from the middle, so
    // they begin at 155 and leave 310 for the number. The button names come from the caller
    // because one window can hold two steppers.
    engine::Label* label = Text(*At(parent, name, {0, y, 0}), 40, 5);
    DevButton(parent, minusName, "-", {-200, y, 0}, std::move(minus), 90, 64);
    DevButton(parent, plusName, "+", {200, y, 0}, std::move(plus), 90, 64);
    return label;
}

// Turns a method into a click handler. The handler keeps an engine::Ref, not the bare pointer, and
// asks it on each click, so a button that outlives its component does nothing. C is deduced from
// both arguments and must agree, so a method inherited from a base class does not compile here
// without a cast.
template <class C> std::function<void()> Call(C* c, void (C::*handler)()) {
    engine::Ref<C> ref(c);
    return [ref, handler] {
        if (C* self = ref.Get()) (self->*handler)();
    };
}

// Puts both test components on one root. They share the child "Test", which holds the row of test
// buttons, while the DEV switch hangs on the root itself, so hiding "Test" leaves the switch
// within reach.
void BuildTestPanel(engine::Object& root) {
    auto* world = root.AddComponent<World_Test>();
    auto* battle = root.AddComponent<Battle_Test>();
    world->Template_BattleTestWindow = std::string(DevTemplates::BattleTestWindow);
    world->Template_TestGetCard = std::string(DevTemplates::CardTestWindow);
    battle->Template_AddPowerTest = std::string(DevTemplates::AddPowerTest);
    root.AddComponent<engine::Panel>()->depth = kStripDepth;
    // The strip's own switch, in the corner; the panels start hidden.
    DevButton(root, "ClickTest", "DEV", {-900, -510, 0}, Call(world, &World_Test::ClickTest), 100, 50);
    engine::Object* test = At(root, "Test", {0, 0, 0});
    world->transform_Test = test;
    battle->transform_Test = test;
    // The row's buttons are 220 wide and stand 230 apart, which leaves gaps of 10. The first
    // begins at -720 - 110 = -830, clear of the DEV switch, which ends at -900 + 50 = -850.
    DevButton(*test, "ClickButtonTestBattle", "Test battle", {-720, -510, 0},
              Call(world, &World_Test::ClickButtonTestBattle));
    DevButton(*test, "ClickButtonGetCard", "Get card", {-490, -510, 0},
              Call(world, &World_Test::ClickButtonGetCard));
    DevButton(*test, "ClickButtonGetEquip", "Get equipment", {-260, -510, 0},
              Call(world, &World_Test::ClickButtonGetEquip));
    DevButton(*test, "ClickAddPower", "Add power", {-30, -510, 0}, Call(battle, &Battle_Test::ClickAddPower));
    DevButton(*test, "ClickTestSetting", "Test set-up", {200, -510, 0},
              Call(world, &World_Test::ClickTestSetting));
}

// Lays out two steppers, one for the enemy group and one for the single enemy, each above the
// other and with its own start button below.
void BuildBattleTestWindow(engine::Object& root) {
    auto* window = root.AddComponent<BattleTestWindow>();
    engine::Object* frame = Window(root, 640, 560);
    Text(*At(*frame, "Title", {0, 230, 0}), 36, 5)->SetText("Test battle: group / single enemy");
    window->label_Group =
        Stepper(*frame, "LabelGroup", 120, Call(window, &BattleTestWindow::ClickMinus_Group),
                Call(window, &BattleTestWindow::ClickPlus_Group), "ClickMinus_Group", "ClickPlus_Group");
    window->label_Enemy =
        Stepper(*frame, "LabelEnemy", 20, Call(window, &BattleTestWindow::ClickMinus_Enemy),
                Call(window, &BattleTestWindow::ClickPlus_Enemy), "ClickMinus_Enemy", "ClickPlus_Enemy");
    const auto& groups = DataManager::EnemyGroupData_Manager().enemyGroupDataList;
    const auto& enemies = DataManager::EnemyData_Manager().enemyDataList;
    // The steppers start at the index stored in the first row, not at the row's place in the list;
    // an empty table shows 0 instead of reading a front() that does not exist. The labels must be
    // stored in the window before this, as they are read back from it.
    DevNumber::Write(window->label_Group.Get(), groups.empty() ? 0 : groups.front().index);
    DevNumber::Write(window->label_Enemy.Get(), enemies.empty() ? 0 : enemies.front().index);
    DevButton(*frame, "ClickBattleStart", "Group battle", {-150, -110, 0},
              Call(window, &BattleTestWindow::ClickBattleStart));
    DevButton(*frame, "ClickBattleSingle", "Single enemy", {150, -110, 0},
              Call(window, &BattleTestWindow::ClickBattleSingle));
    DevButton(*frame, "ClickClose", "Close", {0, -220, 0}, Call(window, &BattleTestWindow::ClickClose));
}

void BuildCardTestWindow(engine::Object& root) {
    auto* window = root.AddComponent<CardTestWindow>();
    engine::Object* frame = Window(root, 700, 980);
    window->label_CardIndex =
        Stepper(*frame, "LabelCardIndex", 420, Call(window, &CardTestWindow::ClickMinus),
                Call(window, &CardTestWindow::ClickPlus), "ClickMinus", "ClickPlus");
    // The face is a copy of the shared card template, so that template has to be registered by the
    // time this window is built; DevTemplates::Register sees to it. The window keeps the Card
    // component, through which it can change what the face shows.
    engine::Object* card = engine::Templates::Instantiate(CardTemplates::CardFace, frame);
    card->transform.localPosition = {0, 40, 0};
    window->card = card->GetComponent<Card>();
    DevButton(*frame, "ClickGetCard", "Get card", {-150, -400, 0},
              Call(window, &CardTestWindow::ClickGetCard));
    DevButton(*frame, "ClickClose", "Close", {150, -400, 0}, Call(window, &CardTestWindow::ClickClose));
}

void BuildAddPowerTest(engine::Object& root) {
    auto* window = root.AddComponent<UI_Battle_Test_AddPower>();
    engine::Object* frame = Window(root, 700, 620);
    window->label_Index =
        Stepper(*frame, "LabelIndex", 240, Call(window, &UI_Battle_Test_AddPower::ClickMinus),
                Call(window, &UI_Battle_Test_AddPower::ClickPlus), "ClickMinus", "ClickPlus");
    // The number starts at 0 whatever the power table holds, unlike the battle window, which
    // starts from its data.
    DevNumber::Write(window->label_Index.Get(), 0);
    engine::SpriteWidget* icon = Sprite(*At(*frame, "Icon", {0, 110, 0}), "", 120, 120, 5);
    // The icon starts fully transparent, so code that gives it a picture must raise its alpha too,
    // or nothing will show.
    icon->SetAlpha(0);
    window->sprite_Icon = icon;
    window->label_Name = Text(*At(*frame, "LabelName", {0, 10, 0}), 34, 5);
    engine::Label* desc = Text(*At(*frame, "LabelDesc", {0, -80, 0}), 28, 5);
    // A width of 620 in the 700 wide frame keeps 40 free on either side when a long description
    // wraps.
    desc->SetMaxWidth(620);
    window->label_Desc = desc;
    DevButton(*frame, "ClickAddPower", "Add to hero", {-150, -240, 0},
              Call(window, &UI_Battle_Test_AddPower::ClickAddPower));
    DevButton(*frame, "ClickClose", "Close", {150, -240, 0},
              Call(window, &UI_Battle_Test_AddPower::ClickClose));
}

// One column of model choosers: three pop-up lists under one parent (each picks its first entry by
// its place among its siblings).
std::vector<engine::Ref<engine::Label>> ModelColumn(engine::Object& parent, const char* name,
                                                    const char* title, float x, bool isEnemy) {
    engine::Object* column = At(parent, name, {x, 0, 0});
    // Children are created in a fixed order, the title and then the lists from top to bottom. The
    // choosers depend on their place among the siblings, so a child added between them would
    // change which entries they start with.
    Text(*At(*column, "Title", {0, 300, 0}), 40, 5)->SetText(title);
    std::vector<engine::Ref<engine::Label>> labels;
    for (int i = 0; i < 3; ++i) {
        // The rows stand at 180, 30 and -120. Each is 80 high, so 70 stays free between them.
        engine::Object* o = At(*column, "PopupList_Character" + std::to_string(i), {0, 180.f - 150.f * i, 0});
        Sprite(*o, "popup_list_blue", 520, 80, 5, true);
        auto* list = o->AddComponent<engine::PopupList>();
        engine::Label* label = Text(*At(*o, "Value", {0, 0, 0}), 30, 6);
        // The start text is the manager's own constant, so the text shown before a choice and the
        // one the manager knows cannot drift apart.
        label->SetText(TestSetting_Manager::EmptyLabel);
        list->label = label;
        list->fontSize = 28;
        list->itemWidth = 520;
        list->itemHeight = 56;
        auto* chooser = o->AddComponent<PopupList_Character>();
        // The chooser gets the list on its own object and the side it serves; heroes and enemies
        // differ only in this flag.
        chooser->popupList = list;
        chooser->isEnemy = isEnemy;
        // Labels are collected from top to bottom, so an entry's position in the returned vector
        // is its row in the column.
        labels.emplace_back(label);
    }
    return labels;
}

// The test set-up screen: the battle's heroes and enemies chosen by model, then the main scene.
void BuildTestSetting(engine::Scene& scene) {
    engine::Object* root = scene.CreateObject("UI Root");
    root->AddComponent<engine::UIRoot>();
    Sprite(*At(*root, "Back", {0, 0, 0}), "dev_window_black", 1920, 1080, 0)->color =
        engine::Color{0.12f, 0.13f, 0.16f, 1};
    auto* setting = root->AddComponent<TestSetting_Manager>();
    Text(*At(*root, "Title", {0, 440, 0}), 48, 5)->SetText("Test set-up: battle figures by model");
    // Each column is 520 wide, so the heroes cover -680 to -160 and the enemies 160 to 680. The
    // order of the labels in each list is the order of the rows.
    setting->Label_PlayerList = ModelColumn(*root, "PlayerList", "Heroes", -420, false);
    setting->Label_EnemyList = ModelColumn(*root, "EnemyList", "Enemies", 420, true);
    DevButton(*root, "ClickStart", "Start", {0, -400, 0}, Call(setting, &TestSetting_Manager::ClickStart));
    // Nothing else re-fonts this scene: its labels take the language's font as they are made.
    root->AddComponent<FontManager>()->ChangeFont(*root);
}

} // namespace

// The card templates are registered as well, because the card window instantiates a card face
// while it is being built.
void DevTemplates::Register() {
    CardTemplates::Register();
    engine::Templates::Register(std::string(TestPanel), BuildTestPanel);
    // Inside this method the bare name BattleTestWindow means the path constant of DevTemplates,
    // not the class of the same name that the builders above use. The same holds for
    // CardTestWindow on the next line.
    engine::Templates::Register(std::string(BattleTestWindow), BuildBattleTestWindow);
    engine::Templates::Register(std::string(CardTestWindow), BuildCardTestWindow);
    engine::Templates::Register(std::string(AddPowerTest), BuildAddPowerTest);
    engine::SceneManager::Register(std::string(ShellScenes::TestSetting), BuildTestSetting);
}

bool DevTemplates::Enabled() {
    const char* value = std::getenv("KELM_DEV");
    // The null test comes first, since an unset variable gives null and a string_view must not be
    // made from that. Only the exact text "1" turns the strip on: "true", "01" and an empty value
    // all count as off.
    return value && std::string_view(value) == "1";
}
