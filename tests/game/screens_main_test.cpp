// The main scene as a player meets it: the owned-cards counters open the run's cards, every part
// of a fighter that a player may tap opens its pop-ups, each window is drawn over what it covers,
// and the developer strip is there only when the game was started for a developer.
#include <gtest/gtest.h>

#include <cmath>

#include <cstdlib>

#include "engine/ui/Grid.h"
#include "engine/ui/InputSimulator.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle_ui/UI_Battle_Action.h"
#include "game/battle_ui/UI_Battle_Buff.h"
#include "game/battle_ui/UI_Battle_BuffDesc_Manager.h"
#include "game/battle_ui/UI_Battle_CardDummy.h"
#include "game/battle_ui/UI_Battle_CharacterInfo.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone.h"
#include "game/battle_ui/UI_Battle_DummyCard.h"
#include "game/battle_ui/UI_Battle_Dummy_Manager.h"
#include "game/battle_ui/UI_Battle_HP.h"
#include "game/battle_ui/UI_Battle_Result_Manager.h"
#include "game/battle_ui/UI_Battle_TargetIcon.h"
#include "game/battle_ui/UI_Battle_TargetIcon_Manager.h"
#include "game/battle_ui/UI_RewardEquipCard.h"
#include "game/battle_ui/UI_Reward_Card_Manager.h"
#include "game/battle_ui/UI_Reward_EquipCard_Manager.h"
#include "game/battle_ui/UI_Reward_Item.h"
#include "game/common/UI_Common_Manager.h"
#include "game/common/UI_PopMessageWindow.h"
#include "game/common/UI_PushButton.h"
#include "game/scenes/ShellScenes.h"
#include "game/world/Tile.h"
#include "game/world/UI_Shop_Card.h"
#include "game/world/UI_Shop_Manager.h"
#include "game/world/UI_Top_Manager.h"
#include "game/world/UI_World_Manager.h"
#include "tests/game/battlescreen_fixture.h"
#include "tests/support/ScreenCheck.h"

namespace {

using DummyType = UI_Battle_Dummy_Manager::DummyType;

// Adds the shell scenes to the battle screen fixture, plus small readers of the card viewer. The
// tests drive the game by simulated taps and then read the live managers or the draw list, so a
// passing test shows that the tap really reached its target.
class MainScreensTest : public kelm::test::BattleScreenTest {
protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        ShellScenes::Register();
    }
    // Dereferences the singleton without a check, so call it, and the two helpers below that use
    // it, only once a scene holding the manager has been started.
    static UI_Battle_Dummy_Manager& Viewer() { return *UI_Battle_Dummy_Manager::instance; }
    // A plain static function, so it can be handed to RunUntil as the condition. Both halves are
    // needed: the loading sprite is also inactive while the whole viewer is closed.
    static bool Filled() {
        return Viewer().isActive && !Viewer().sprite_Loading->GetObject().ActiveInHierarchy();
    }
    // Counts the cells that hold a card. The list's size would not do, since an entry may be null
    // or a cell may have no battleCard.
    static size_t CardCells() {
        size_t n = 0;
        for (const auto& cell : Viewer().DummyCardList)
            n += cell && cell->battleCard ? 1 : 0;
        return n;
    }
};

TEST_F(MainScreensTest, EachOwnedCardsCounterOpensTheRunsCards) {
    StartMain();
    // The expected number comes from the run's own data and is compared with both the counter's
    // label and the filled cells. It must be above zero, or an empty viewer would pass.
    const size_t owned = DataManager::playerData.HaveCardList.size();
    ASSERT_GT(owned, 0u);
    engine::Object& guard = *World_Manager::instance->OBJ_ClickGuard;
    struct Case {
        const char* where;
        UI_Battle_CardDummy* counter;
    };
    const Case cases[] = {{"world HUD", UI_World_Manager::instance->dummy_HaveCard.Get()},
                          {"top bar", UI_Top_Manager::instance->dummy_HaveCard.Get()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_NE(c.counter, nullptr);
        EXPECT_EQ(c.counter->label_Count->Text(), std::to_string(owned));
        ASSERT_TRUE(engine::InputSimulator::TapOn(c.counter->GetObject()));
        // The cells are counted only after the loading sprite has gone; counting right after the
        // tap could meet a list that is still being filled.
        ASSERT_TRUE(driver.RunUntil(Filled, 2));
        EXPECT_EQ(Viewer().selectDummyType, DummyType::HaveCard);
        EXPECT_FALSE(Viewer().isSelectMode);
        EXPECT_EQ(CardCells(), owned);
        // The map under the viewer takes no touch.
        EXPECT_TRUE(guard.ActiveSelf());
        // Closing is part of the loop's order as well as a check: were the viewer left open,
        // Filled would hold at once in the next round without that counter's tap having done
        // anything.
        ASSERT_TRUE(driver.TapOn("ClickSelectOK"));
        driver.RunFor(0.5);
        EXPECT_FALSE(Viewer().isActive);
        EXPECT_FALSE(guard.ActiveSelf());
    }
}

TEST_F(MainScreensTest, EachBattlePileOpensUnderItsNameAsATitle) {
    // The pile names are written to sit inside a card's text ("from the used pile"); as the
    // viewer's title they start with a capital.
    StartMain();
    StartBattle(1102);
    ASSERT_TRUE(WaitMyTurn());
    struct Case {
        UI_Battle_CardDummy* counter;
        DummyType type;
        const char* title;
    };
    const Case cases[] = {{Cards().Dummy_Deck.Get(), DummyType::Deck, "Deck"},
                          {Cards().Dummy_Used.Get(), DummyType::Used, "Used pile"},
                          {Cards().Dummy_Seal.Get(), DummyType::Seal, "Sealed pile"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_NE(c.counter, nullptr);
        ASSERT_TRUE(engine::InputSimulator::TapOn(c.counter->GetObject()));
        ASSERT_TRUE(driver.RunUntil(Filled, 2));
        // The type and the title are checked separately, so a counter that opens the wrong pile is
        // told apart from one that opens the right pile under a wrong name.
        EXPECT_EQ(Viewer().selectDummyType, c.type);
        EXPECT_EQ(Viewer().label_Name->Text(), c.title);
        ASSERT_TRUE(driver.TapOn("ClickSelectOK"));
        driver.RunFor(0.5);
        EXPECT_FALSE(Viewer().isActive);
    }
}

// Opens the pop-ups from each part of one enemy and compares where they stand. The HP bar's place
// is the reference, and the other enemy's place proves that the reference means something.
TEST_F(MainScreensTest, EveryPartOfAnEnemyATapMayMeetOpensItsPopUps) {
    StartMain();
    StartBattle(1102); // two zombies
    BattleCharacter& enemy = *Enemy(1);
    // The power gives the enemy an icon to tap; without one the buff list could be empty, and
    // front() on it below would be undefined.
    enemy.AddPower(11, 2);
    driver.RunFor(1);
    UI_Battle_Character_Card_DropZone& zone = *enemy.UI_Battle_Character_Card_DropZone;
    ASSERT_TRUE(zone.MyAction && zone.MyAction->shown);
    ASSERT_FALSE(enemy.ui_Battle_BuffList.empty());
    UI_Enemy_TargetIcons* portraits = UI_Battle_TargetIcon_Manager::Icons(enemy.SpawnIndex);
    ASSERT_TRUE(portraits && portraits->ShownCount() > 0);
    struct Case {
        const char* part;
        engine::Object* object;
    };
    // The first entry must stay the HP bar, because the reference position below is taken from
    // cases[0]. The intent is looked up by name and may come back null, so the loop checks each
    // object before using it.
    const Case cases[] = {
        {"HP bar", &enemy.UI_Battle_HP->ui_Battle_CharacterInfo->GetObject()},
        {"power icon", &enemy.ui_Battle_BuffList.front()->GetObject()},
        {"intent", zone.MyAction->GetObject().FindChild("CharacterInfo")},
        {"target portrait", portraits->grid->GetObject().Child(0)},
    };
    engine::Object& popups = *Hud().OBJ_CharacterUIDescMain;
    engine::Object& layer = *UI_Battle_BuffDesc_Manager::instance->ObjectParent;
    // Taps a part, notes where the pop-up layer stands and closes it again. It uses EXPECT because
    // gtest's ASSERT macros return with no value, which a lambda returning a position does not
    // allow.
    auto open = [&](engine::Object& part) {
        EXPECT_TRUE(engine::InputSimulator::TapOn(part));
        driver.Step(3);
        EXPECT_TRUE(popups.ActiveSelf());
        const engine::Vec3 at = layer.transform.Position();
        // A tap at a fixed point of the screen has to close the pop-ups, so that the next call
        // starts with them hidden and its own tap must be what shows them.
        driver.Tap({1600, 800});
        driver.Step(2);
        EXPECT_FALSE(popups.ActiveSelf());
        return at;
    };
    // Where the other enemy's pop-ups stand, and this one's from its bar.
    const engine::Vec3 other = open(Enemy(0)->UI_Battle_HP->ui_Battle_CharacterInfo->GetObject());
    const engine::Vec3 own = open(*cases[0].object);
    // The distance is the sum of the x and y differences. If both enemies' pop-ups stood at one
    // place, the comparisons in the loop would pass even for the wrong enemy.
    EXPECT_GT(std::abs(own.x - other.x) + std::abs(own.y - other.y), 1e-3f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        ASSERT_NE(c.object, nullptr);
        // Placed for this enemy, not the other one.
        const engine::Vec3 at = open(*c.object);
        EXPECT_NEAR(at.x, own.x, 1e-3);
        EXPECT_NEAR(at.y, own.y, 1e-3);
    }
}

// Each case: what a window covers is drawn under it at a point of the covered thing.
TEST_F(MainScreensTest, EachWindowIsDrawnOverWhatItCovers) {
    using kelm::test::DrawnAt;
    using kelm::test::LastDrawn;
    constexpr const char* kDim = "popup_dim_black";
    constexpr const char* kBadge = "badge_equipable_green";
    // Being found is not enough: the object must also be active and more than half opaque, parents
    // included, so a window that is still fading in does not count yet.
    auto shown = [](std::string_view name) {
        engine::Object* o = engine::Object::Find(name);
        return o && o->ActiveInHierarchy() && engine::Widget::EffectiveAlphaOf(*o) > 0.5f;
    };

    StartMain();
    DataManager::playerData.UpdateMoney(5000);
    Tile& tile = *World_Manager::instance->tilesList_Up[0];
    // Turns a known tile into an equipment shop, so the test does not depend on what the map
    // happened to put there.
    tile.InitTile(KelmDefine::TileEventType::EquipShop, nullptr);
    ASSERT_TRUE(engine::InputSimulator::TapOn(tile.GetObject()));
    driver.Step(2);
    ASSERT_TRUE(driver.TapOn("ClickSelect"));
    // The manager may not exist yet when the wait begins, hence the null test before its list is
    // read.
    ASSERT_TRUE(driver.RunUntil(
        [] { return UI_Shop_Manager::instance && !UI_Shop_Manager::instance->shopCardList.empty(); }, 5));
    driver.RunFor(0.5);
    // Two wearable offers are needed: the first is bought, and the second keeps its badge, which
    // marks the point where the drawing order is read.
    std::vector<UI_Shop_Card*> wearable;
    for (const auto& offer : UI_Shop_Manager::instance->shopCardList)
        if (offer && offer->widget_EquipAble->Alpha() > 0) wearable.push_back(offer.Get());
    ASSERT_GE(wearable.size(), 2u);
    engine::Object& badge = wearable[1]->widget_EquipAble->GetObject();
    {
        SCOPED_TRACE("the question to wear a bought item, over the shop's offers and badges");
        ASSERT_TRUE(engine::InputSimulator::TapOn(*wearable[0]->GetObject().FindChild("Click")));
        driver.RunFor(1.0);
        engine::Object* no =
            UI_Common_Manager::instance->PopMessageWindow->GetObject().FindDescendant("ButtonNo");
        ASSERT_TRUE(no && engine::Widget::EffectiveAlphaOf(*no) > 0.5f);
        std::vector<engine::DrawCommand> drawn = DrawnAt(badge);
        // LastDrawn gives an index into the draw list, a higher one being drawn later, or -1 when
        // the sprite is absent. Without this check a missing badge would pass the next line: a dim
        // at 5 is greater than -1.
        ASSERT_GE(LastDrawn(drawn, kBadge), 0);
        EXPECT_GT(LastDrawn(drawn, kDim), LastDrawn(drawn, kBadge));
        // Answering "no" takes the question away, so that the bag button can be tapped in the next
        // block.
        ASSERT_TRUE(engine::InputSimulator::TapOn(*no));
        driver.RunFor(0.5);
    }
    {
        SCOPED_TRACE("the bag over the shop: the shop is not drawn over the hero");
        ASSERT_TRUE(driver.TapOn("ClickButtonInventory"));
        driver.RunFor(1.0);
        // Stricter than the blocks around it: the badge must not be drawn at this point at all,
        // not merely be covered.
        EXPECT_EQ(LastDrawn(DrawnAt(badge), kBadge), -1);
    }
    {
        SCOPED_TRACE("the game over, over the battle's power icons");
        // Starts the main scene afresh; the shop's tile, offers and badge belong to the scene
        // before and must not be used from here on.
        StartMain();
        StartBattle(1102);
        BattleCharacter& hero = *BattleCharacter_Manager::instance->FirstPlayer();
        hero.AddPower(5, 2);
        driver.RunFor(1);
        ASSERT_FALSE(hero.ui_Battle_BuffList.empty());
        engine::SpriteWidget& icon = *hero.ui_Battle_BuffList.front()->sprite_Icon;
        Battle().BattleEnd(false);
        ASSERT_TRUE(driver.RunUntil([&] { return shown("ClickButtonGoTitle"); }, 6));
        std::vector<engine::DrawCommand> drawn = DrawnAt(icon.GetObject());
        // The sprite name is read from the icon itself, so the check does not depend on which
        // picture the power has.
        ASSERT_GE(LastDrawn(drawn, icon.spriteName), 0);
        EXPECT_GT(LastDrawn(drawn, kDim), LastDrawn(drawn, icon.spriteName));
    }
    {
        SCOPED_TRACE("the card choice, over the result panel");
        StartMain();
        StartBattle(1102);
        Battle().battleStatus.rewardGold = 40;
        Battle().BattleEnd(true);
        ASSERT_TRUE(driver.RunUntil([&] { return shown("ClickOK"); }, 10));
        UI_Battle_Result_Manager& result = *UI_Battle_Result_Manager::instance;
        ASSERT_FALSE(result.rewardList.empty());
        // The group's one reward is gold: its item offers cards instead.
        UI_Reward_Item& reward = *result.rewardList[0];
        // The type and the list are changed before the tap, so that the tap opens the card choice
        // with these three cards.
        reward.rewardType = UI_Reward_Item::RewardType::Card;
        reward.rewardIndexList = {1002000, 1004000, 1010001};
        engine::Object& cards = reward.itemButton->GetObject();
        ASSERT_TRUE(engine::InputSimulator::TapOn(cards));
        driver.RunFor(1.0);
        ASSERT_TRUE(UI_Reward_Card_Manager::instance->panel_RewardCard_Main->GetObject().ActiveInHierarchy());
        std::vector<engine::DrawCommand> drawn = DrawnAt(cards);
        int item = LastDrawn(drawn, "shop_img_bg");
        int dim = LastDrawn(drawn, kDim);
        ASSERT_GE(item, 0);
        // Fatal on purpose: with item at least 0, dim is at least 1 here, which makes it a valid
        // index for the colour check below.
        ASSERT_GT(dim, item);
        // Nothing of the panel under it shows through.
        EXPECT_GE(drawn[static_cast<size_t>(dim)].color.a, 0.99f);
    }
}

// An item choice marks "wearable" only the items with a free place on the hero; the others show no
// badge at all.
TEST_F(MainScreensTest, AnItemChoiceBadgesOnlyWhatCanBeWornNow) {
    StartMain();
    DataManager::playerData.HaveCharacterList[0].equipHaveIndex[0] = 99; // a helmet is worn
    StartBattle(1102);
    Battle().battleStatus.rewardGold = 40;
    Battle().BattleEnd(true);
    // This waits only until the button exists; the extra time after it lets the result panel
    // settle before its item is tapped.
    ASSERT_TRUE(driver.RunUntil([] { return engine::Object::Find("ClickOK"); }, 10));
    driver.RunFor(1.5);
    UI_Battle_Result_Manager& result = *UI_Battle_Result_Manager::instance;
    ASSERT_FALSE(result.rewardList.empty());
    UI_Reward_Item& reward = *result.rewardList[0];
    reward.rewardType = UI_Reward_Item::RewardType::Equip;
    reward.rewardIndexList = {5001, 5003, 5002}; // a cap, a mail, a helm
    ASSERT_TRUE(engine::InputSimulator::TapOn(reward.itemButton->GetObject()));
    driver.RunFor(1.0);
    UI_Reward_EquipCard_Manager& panel = *UI_Reward_EquipCard_Manager::instance;
    ASSERT_EQ(panel.rewardCardList.size(), 3u);
    // In the order of the reward list: the cap and the helm need the place the worn helmet holds,
    // so both are false, while the mail's place is free.
    const bool wearable[] = {false, true, false};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        engine::Object& mark = panel.rewardCardList[i]->widget_EquipAble->GetObject();
        // Compares "drawn or not" with the expected flag, so one line covers both a missing badge
        // and one too many. It reads the draw list, which is what the player sees, and not the
        // widget's own state.
        EXPECT_EQ(kelm::test::LastDrawn(kelm::test::DrawnAt(mark), "common_btn_color_green") >= 0,
                  wearable[i]);
    }
}

TEST_F(MainScreensTest, TheDeveloperStripNeedsItsSwitch) {
    struct Case {
        const char* value; // of KELM_DEV, null: not set
        bool strip;
    };
    // Only the exact value "1" brings the strip. "yes" is there to show that being set to some
    // text is not enough.
    for (Case c : {Case{nullptr, false}, Case{"0", false}, Case{"yes", false}, Case{"1", true}}) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        if (c.value)
            setenv("KELM_DEV", c.value, 1);
        else
            unsetenv("KELM_DEV");
        // The variable is set or cleared before the scene starts, so each case gets a main scene
        // built under its own value.
        StartMain();
        driver.Step(3); // the scene of the case before is gone
        EXPECT_EQ(engine::Object::Find("ClickTest") != nullptr, c.strip);
    }
}

} // namespace
