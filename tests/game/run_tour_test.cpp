// Every screen and window of the game, reached as a player reaches them, in Korean, English and
// Japanese with the real faces: no text shows a failed lookup, runs past the frame it is drawn on
// or is cut by the edge of the screen. With KELM_SCREENSHOT_DIR set each one is kept as a PNG
// named tour_<screen>_<language>.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/PopupList.h"
#include "engine/ui/SpriteWidget.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle_ui/UI_Battle_Action.h"
#include "game/battle_ui/UI_Battle_Card.h"
#include "game/battle_ui/UI_Battle_CardDummy.h"
#include "game/battle_ui/UI_Battle_CardSelect_Manager.h"
#include "game/battle_ui/UI_Battle_Card_Manager.h"
#include "game/battle_ui/UI_Battle_CharacterInfo.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone.h"
#include "game/battle_ui/UI_Battle_HP.h"
#include "game/battle_ui/UI_Battle_Result_Manager.h"
#include "game/battle_ui/UI_CardDetail_Manager.h"
#include "game/battle_ui/UI_EquipCardDetail_Manager.h"
#include "game/battle_ui/UI_RewardEquipCard.h"
#include "game/battle_ui/UI_Reward_Card.h"
#include "game/battle_ui/UI_Reward_Card_Manager.h"
#include "game/battle_ui/UI_Reward_EquipCard_Manager.h"
#include "game/battle_ui/UI_Reward_Item.h"
#include "game/common/GameManager.h"
#include "game/common/UI_PushButton.h"
#include "game/data/ActionData_Manager.h"
#include "game/data/DataManager.h"
#include "game/shell/UI_Battle_Test_AddPower.h"
#include "game/shell/UI_Dialog_Manager.h"
#include "game/world/DicCard.h"
#include "game/world/GameDic_Manager.h"
#include "game/world/Tile.h"
#include "game/world/UI_Shop_Manager.h"
#include "game/world/UI_Top_Manager.h"
#include "game/world/UI_World_Manager.h"
#include "game/world/UI_World_TileInfo_Manager.h"
#include "game/world/World_Boss_Manager.h"
#include "game/world/World_Manager.h"
#include "tests/support/GameTest.h"
#include "tests/support/ScreenCheck.h"
#include "tests/support/UITest.h"

namespace {

using KelmDefine::TileEventType;

const char* const kLanguageCodes[] = {"ko", "en", "ja"};

class RunTourTest : public kelm::test::GameTest {
protected:
    void Visit(const std::string& screen) {
        SCOPED_TRACE(screen);
        Shot("tour_" + screen + "_" + language_);
    }
    static World_Manager& World() { return *World_Manager::instance; }
    static Tile& Down(int i) { return *World().tileList_Down[static_cast<size_t>(i)]; }

    // A tile of the lower line turned into this event, tapped, and played from its window.
    bool PlayTileAs(int slot, TileEventType type) {
        Tile& tile = Down(slot);
        tile.tileData.tileEventType = type;
        if (!Tap(tile.GetObject(), 0.3) || !UI_World_TileInfo_Manager::instance->IsShown()) return false;
        return Tap("ClickSelect");
    }
    // The act's boss fought from its tile by taps, up to the player's first turn.
    bool StartBossBattle() {
        Tile& boss = *World().tilesList_Up[0];
        if (!Tap(boss.GetObject(), 0.3) || !Tap("ClickSelect")) return false;
        return WaitFor(
            [] {
                Battle_Manager* b = Battle_Manager::instance.Get();
                return b && b->battleState == Battle_Manager::BattleState::MyTurn && Shown("ClickTurnEnd");
            },
            20);
    }
    // The end of the battle under way, as its last blow or the hero's fall would end it: the
    // result screen with its rewards, or the game over. How battles are fought is the run tests'
    // business; this is what follows one.
    bool EndBattle(bool isWin) {
        Battle_Manager& battle = *Battle_Manager::instance;
        battle.battleStatus.rewardGold = 40;
        battle.BattleEnd(isWin);
        if (!isWin) return WaitFor([] { return Shown("ClickButtonGoTitle"); }, 6);
        return WaitFor([] { return Shown("ClickOK"); }, 10);
    }

    std::string language_;
};

TEST_F(RunTourTest, EveryScreenInEveryLanguage) {
    for (int language = 0; language < 3; ++language) {
        language_ = kLanguageCodes[language];
        SCOPED_TRACE(language_);
        Restart();
        DataManager::settingData.LanguageIndex = language;
        DataManager::SaveSetting();
        // A saved run, so the title offers Continue and New Game asks first.
        DataManager::playerData.Init();
        DataManager::SavePlayer();
        DataManager::playerData = PlayerData();

        ASSERT_TRUE(Boot());
        driver.RunFor(0.5);
        Visit("title");
        ASSERT_TRUE(Tap("ClickReset", 1.0));
        Visit("message_reset");
        ASSERT_TRUE(Tap("ButtonNo", 0.5));
        ASSERT_TRUE(Tap("ClickSetting"));
        Visit("settings");
        ASSERT_TRUE(Tap("ClickLangaugeChange"));
        Visit("settings_language");
        ASSERT_TRUE(Tap("ClickSelectLangaugeClose"));
        ASSERT_TRUE(Tap("ClickTutorial"));
        Visit("tutorial");
        ASSERT_TRUE(Tap("ClickNext"));
        Visit("tutorial_next");
        ASSERT_TRUE(Tap("ClickBack"));
        ASSERT_TRUE(Tap("Close"));
        ASSERT_TRUE(Tap("ClickShowDic", 1.0));
        Visit("dictionary");
        ASSERT_FALSE(GameDic_Manager::instance->dicCardList.empty());
        ASSERT_TRUE(Tap(GameDic_Manager::instance->dicCardList.front()->GetObject()));
        Visit("dictionary_card");
        driver.Tap({1700, 300}); // a tap beside the large view closes it
        driver.RunFor(0.5);
        // The items of the last position, and one of them large.
        GameDic_Manager::instance->popupList_Equip->Select(
            static_cast<int>(GameDic_Manager::instance->equipSlotList.size()) - 1);
        ASSERT_TRUE(WaitFor([] { return !GameDic_Manager::instance->IsFilling(); }, 2));
        driver.RunFor(0.3);
        Visit("dictionary_items");
        ASSERT_FALSE(GameDic_Manager::instance->dicCardList.empty());
        ASSERT_TRUE(Tap(GameDic_Manager::instance->dicCardList.front()->GetObject()));
        Visit("dictionary_item");
        driver.Tap({1700, 300});
        driver.RunFor(0.5);
        ASSERT_TRUE(Tap("ClickOK"));

        ASSERT_TRUE(Tap("ClickNewGame", 1.0));
        Visit("message_new_game");
        ASSERT_TRUE(Tap("ButtonYes", 0.2));
        ASSERT_TRUE(WaitFor([] { return engine::SceneManager::IsLoaded("Loading"); }, 3));
        driver.RunFor(0.3);
        Visit("loading");
        // Each act opens with its boss's introduction over the map.
        ASSERT_TRUE(WaitFor(
            [] {
                return engine::SceneManager::IsLoaded(World_Boss_Manager::SceneName) &&
                       World_Boss_Manager::instance;
            },
            15));
        driver.RunFor(1.0);
        Visit("boss_intro");
        // The tutorial was seen from the settings, so the map comes up alone.
        ASSERT_TRUE(WaitForBoard());
        EXPECT_FALSE(engine::SceneManager::IsLoaded("Tutorial"));
        ASSERT_TRUE(WaitForBoard());
        driver.RunFor(0.5);
        Visit("world_map");

        // The run's cards, from the map's deck counter.
        ASSERT_TRUE(Tap(UI_World_Manager::instance->dummy_HaveCard->GetObject(), 1.0));
        Visit("owned_cards");
        ASSERT_TRUE(Tap("ClickSelectOK", 0.5));

        ASSERT_TRUE(Tap(Down(0).GetObject()));
        ASSERT_TRUE(UI_World_TileInfo_Manager::instance->IsShown());
        Visit("tile_info");
        ASSERT_TRUE(Tap("ClickClose"));
        ASSERT_TRUE(Tap("ClickGoToTitle", 1.0));
        Visit("message_to_title");
        ASSERT_TRUE(Tap("ButtonNo", 0.5));

        ASSERT_TRUE(Tap("ClickSetting"));
        Visit("settings_over_map");
        ASSERT_TRUE(Tap("Close"));
        ASSERT_TRUE(Tap("ClickButtonInventory", 1.0));
        Visit("inventory");
        ASSERT_TRUE(Tap("Close", 1.0));

        ASSERT_TRUE(PlayTileAs(1, TileEventType::CardShop));
        ASSERT_TRUE(WaitFor([] { return UI_Shop_Manager::instance && Shown("UI_Back"); }, 5));
        driver.RunFor(0.5);
        Visit("shop_cards");
        // The removal's choice of an owned card, over the shop.
        ASSERT_TRUE(Tap("ClickRemoveCard", 1.0));
        Visit("shop_removal");
        ASSERT_TRUE(Tap("ClickSelectOK", 0.5));
        ASSERT_TRUE(Tap("ClickMe", 1.0));
        ASSERT_TRUE(WaitForBoard());
        ASSERT_TRUE(PlayTileAs(2, TileEventType::EquipShop));
        ASSERT_TRUE(WaitFor([] { return UI_Shop_Manager::instance && Shown("UI_Back"); }, 5));
        driver.RunFor(0.5);
        Visit("shop_equipment");
        ASSERT_TRUE(Tap("ClickMe", 1.0));
        ASSERT_TRUE(WaitForBoard());

        UI_Dialog_Manager::instance->ShowDialog(1, Down(2).GetObject().transform.Position(), true);
        driver.RunFor(0.3);
        Visit("dialog");
        driver.RunFor(5);

        ASSERT_TRUE(Tap("ClickTest"));
        Visit("dev_strip");
        ASSERT_TRUE(Tap("ClickButtonGetCard"));
        Visit("dev_card_window");
        ASSERT_TRUE(Tap("ClickClose"));
        ASSERT_TRUE(Tap("ClickButtonTestBattle"));
        Visit("dev_battle_window");
        ASSERT_TRUE(Tap("ClickClose"));
        // Every item of the table given, each worn when it asks: the bag with the hero dressed.
        ASSERT_TRUE(Tap("ClickButtonGetEquip", 1.0));
        for (int i = 0; i < 100 && Shown("ButtonYes"); ++i)
            ASSERT_TRUE(Tap("ButtonYes", 0.6));
        ASSERT_FALSE(DataManager::playerData.HaveEquipItemList.empty());
        ASSERT_TRUE(Tap("ClickTest"));
        ASSERT_TRUE(Tap("ClickButtonInventory", 1.0));
        Visit("inventory_equipped");
        ASSERT_TRUE(Tap("Close", 1.0));

        ASSERT_TRUE(StartBossBattle());
        driver.RunFor(0.5);
        Visit("battle");
        // The draw pile, viewed.
        ASSERT_TRUE(Tap("Dummy_Deck", 1.0));
        Visit("pile_viewer");
        ASSERT_TRUE(Tap("ClickSelectOK", 0.5));
        // The developer's power window: a power shown and given to the hero.
        ASSERT_TRUE(Tap("ClickTest"));
        engine::Object* strip = engine::Object::Find("ClickAddPower")->Parent();
        ASSERT_TRUE(Tap("ClickAddPower", 0.5));
        UI_Battle_Test_AddPower* powers = strip->GetComponentInChildren<UI_Battle_Test_AddPower>();
        ASSERT_NE(powers, nullptr);
        // Up to the first row of the power table.
        for (int i = 0; i < 200 && powers->label_Name->Text().empty(); ++i)
            ASSERT_TRUE(Tap(*powers->GetObject().FindDescendant("ClickPlus"), 0.05));
        driver.RunFor(0.5);
        Visit("dev_power_window");
        ASSERT_TRUE(Tap(*powers->GetObject().FindDescendant("ClickAddPower")));
        ASSERT_TRUE(Tap(*powers->GetObject().FindDescendant("ClickClose")));
        ASSERT_TRUE(Tap("ClickTest"));
        // The hero's pop-ups (the power just given), from a tap on the HP bar.
        BattleCharacter* hero = BattleCharacter_Manager::instance->FirstPlayer();
        ASSERT_TRUE(hero && hero->UI_Battle_HP && hero->UI_Battle_HP->ui_Battle_CharacterInfo);
        ASSERT_TRUE(Tap(hero->UI_Battle_HP->ui_Battle_CharacterInfo->GetObject()));
        Visit("fighter_popups");
        driver.Tap({1600, 800}); // beside the pop-ups: closes them
        driver.RunFor(0.5);
        // An enemy's pop-ups, from a tap on its intent: its announced card, then the powers it
        // holds with their values.
        engine::Object* intent = nullptr;
        BattleCharacter* tapped = nullptr;
        for (const auto& enemy : BattleCharacter_Manager::instance->EnemyCharacterList) {
            UI_Battle_Character_Card_DropZone* zone =
                enemy ? enemy->UI_Battle_Character_Card_DropZone.Get() : nullptr;
            if (!intent && zone && zone->MyAction && zone->MyAction->shown) {
                intent = zone->MyAction->GetObject().FindChild("CharacterInfo");
                tapped = enemy.Get();
            }
        }
        ASSERT_NE(intent, nullptr);
        tapped->AddPower(11, 2);
        driver.RunFor(0.5);
        ASSERT_TRUE(Tap(*intent));
        Visit("enemy_popups");
        driver.Tap({1600, 800}); // beside the pop-ups: closes them
        driver.RunFor(0.5);
        // The card selection panel, as a card that copies a card of the hand opens it (no shipped
        // card does yet).
        UI_Battle_CardSelect_Manager& select = *UI_Battle_CardSelect_Manager::instance;
        auto copy = std::make_shared<ActionData>(*DataManager::ActionData_Manager().GetActionData(1001));
        copy->actionType = KelmDefine::ActionType::Copy_Select_AttackPowerCard;
        copy->value = {1, 0, 0};
        select.Init(UI_Battle_CardSelect_Manager::SelectType::Copy, copy);
        driver.RunFor(0.5);
        ASSERT_TRUE(select.IsOpen() && select.OBJ_Main && select.OBJ_Main->ActiveInHierarchy());
        // One card chosen, so the shot shows a chosen card over the panel.
        UI_Battle_Card* chosen = UI_Battle_Card_Manager::instance->HandCardList.front().Get();
        select.isSelect = true;
        ASSERT_TRUE(select.DropHandCard(*chosen));
        driver.RunFor(0.5);
        Visit("card_selection");
        select.selectCardList.clear();
        select.ReturnCardToHand(*chosen);
        select.Reset();
        driver.RunFor(0.5);
        ASSERT_TRUE(Tap("ClickButtonWorld", 1.0));
        Visit("world_during_battle");
        ASSERT_TRUE(Tap(*engine::Object::Find("UI_Back")->FindDescendant("ClickMe"), 1.0));
        ASSERT_TRUE(EndBattle(true));
        Visit("result");
        UI_Battle_Result_Manager& result = *UI_Battle_Result_Manager::instance;
        ASSERT_GE(result.rewardList.size(), 4u);
        ASSERT_TRUE(Tap(result.rewardList[1]->itemButton->GetObject(), 1.0));
        Visit("reward_cards");
        // A card and an item taken, each from its large view: the result shows them in their
        // items, the second card reward still open.
        ASSERT_TRUE(Tap(UI_Reward_Card_Manager::instance->rewardCardList.front()->GetObject(), 1.0));
        Visit("reward_card_detail");
        ASSERT_TRUE(
            Tap(*UI_CardDetail_Manager::instance->GetObject().FindDescendant("Click_ButtonSelect"), 1.0));
        ASSERT_TRUE(Tap(result.rewardList[3]->itemButton->GetObject(), 1.0));
        Visit("reward_equipment");
        ASSERT_TRUE(Tap(UI_Reward_EquipCard_Manager::instance->rewardCardList.front()->GetObject(), 1.0));
        Visit("reward_equipment_detail");
        ASSERT_TRUE(Tap(
            *UI_EquipCardDetail_Manager::instance->GetObject().FindDescendant("Click_ButtonSelect"), 1.0));
        if (Shown("ButtonYes")) {
            ASSERT_TRUE(Tap("ButtonYes", 1.0)); // worn at once
        }
        driver.RunFor(0.5);
        Visit("result_taken");
        ASSERT_TRUE(Tap("ClickOK", 1.2));
        // Leaving rewards behind asks first.
        Visit("message_rewards_left");
        ASSERT_TRUE(Tap("ButtonYes", 1.0));

        ASSERT_TRUE(WaitForBoard());
        ASSERT_TRUE(StartBossBattle());
        ASSERT_TRUE(EndBattle(false));
        driver.RunFor(1.0);
        Visit("game_over");

        // Back to the last save, then the last act's boss beaten: the ending.
        ASSERT_TRUE(Tap("ClickButtonGoLastSave", 1.0));
        ASSERT_TRUE(WaitForBoard());
        DataManager::playerData.act = 3;
        UI_Top_Manager::instance->UpdateAct();
        ASSERT_TRUE(StartBossBattle());
        ASSERT_TRUE(EndBattle(true));
        ASSERT_TRUE(Tap("ClickOK", 1.2));
        if (Shown("ButtonYes")) {
            ASSERT_TRUE(Tap("ButtonYes", 1.0));
        }
        ASSERT_TRUE(WaitFor(
            [] {
                UI_World_Manager* hud = UI_World_Manager::instance.Get();
                return hud && hud->OBJ_Ending && hud->OBJ_Ending->ActiveInHierarchy();
            },
            20));
        driver.RunFor(1.0);
        Visit("ending");
    }
}

// The check itself: a caption wider than its button, and a line pushed past the screen's edge,
// are found; text that sits inside its frame, or on no frame, is not.
class TextCheckTest : public kelm::test::UITest {};

TEST_F(TextCheckTest, FindsTextsThatLeaveTheirFrameOrTheScreen) {
    struct Case {
        const char* text;
        engine::Vec2 at;
        float buttonWidth; // 0: no button under the text
        const char* problem;
    };
    const Case cases[] = {
        {"OK", {0, 0}, 200, nullptr},
        {"A caption far too long for it", {0, 0}, 200, "runs past its frame"},
        {"A caption far too long for it", {0, 0}, 0, nullptr},
        {"Cut at the edge", {940, 0}, 0, "cut by the edge of the screen"},
        {"Error - UI:9999", {0, 0}, 400, "a failed text lookup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Object* button = root->CreateChild("Button");
        button->transform.localPosition = engine::Vec3(c.at, 0);
        if (c.buttonWidth > 0) button->AddComponent<engine::SpriteWidget>()->SetSize({c.buttonWidth, 80});
        auto* label = button->CreateChild("Label")->AddComponent<engine::Label>();
        label->SetText(c.text);
        std::vector<kelm::test::TextProblem> found = kelm::test::TextProblems();
        if (!c.problem) {
            EXPECT_TRUE(found.empty()) << kelm::test::Describe(found);
        } else {
            ASSERT_EQ(found.size(), 1u) << kelm::test::Describe(found);
            EXPECT_NE(found[0].what.find(c.problem), std::string::npos) << found[0].what;
            EXPECT_EQ(found[0].path, "UI Root/Button/Label");
        }
        engine::Object::Destroy(button);
        driver.Step();
    }
}

// Letters of 21 design pixels are 14 pixels high on a 1280 x 720 window; a label's own size and
// the scales above it both count.
TEST_F(TextCheckTest, FindsTextsTooSmallToRead) {
    struct Case {
        float fontSize;
        float parentScale;
        bool small;
    };
    for (Case c : {Case{21, 1, false}, Case{20, 1, true}, Case{30, 0.65f, true}, Case{30, 0.75f, false}}) {
        SCOPED_TRACE(std::to_string(c.fontSize) + " at " + std::to_string(c.parentScale));
        engine::Object* holder = root->CreateChild("Holder");
        holder->transform.localScale = {c.parentScale, c.parentScale, 1};
        auto* label = holder->CreateChild("Label")->AddComponent<engine::Label>();
        label->SetFontSize(c.fontSize);
        label->SetText("12");
        std::vector<kelm::test::TextProblem> found = kelm::test::SmallTexts();
        EXPECT_EQ(found.size(), c.small ? 1u : 0u) << kelm::test::Describe(found);
        EXPECT_TRUE(kelm::test::SmallTexts([](const engine::Label&) { return true; }).empty());
        engine::Object::Destroy(holder);
        driver.Step();
    }
}

} // namespace
