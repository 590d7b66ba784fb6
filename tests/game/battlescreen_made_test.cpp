// What a play makes in the middle of a battle: copies of a played card, and the damage numbers
// over the fighters it hits. The battle's start counts both from its cards and keeps them ready,
// so a play takes a kept record and a parked number rather than making one.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "game/battle/BattleActions.h"
#include "game/battle/BattleInit_Manager.h"
#include "game/battle_ui/UI_DamageHUD.h"
#include "game/battle_ui/UI_DamageHUD_Manager.h"
#include "game/data/ActionData_Manager.h"
#include "tests/game/battlescreen_fixture.h"

namespace {

constexpr int kBruteGroup = 1222;     // the brute alone
constexpr int kThreeZombies = 1113;   // three of one zombie
constexpr int kStrike = 1004000;      // one hit on one enemy
constexpr int kTwinStrike = 1010001;  // two hits on one enemy
constexpr int kWhirlwind = 1011003;   // a hit on every enemy per mana spent
constexpr int kRegrowth = 1031000;    // a power that heals whoever holds it
constexpr int kRisingBlade = 1012003; // a hit, then a copy of itself into the used pile
constexpr int kCopySelfToUsed = 1227; // the blade's copy

class BattleScreenMadeTest : public kelm::test::BattleScreenTest {
protected:
    // The card rows of the battle's deck: the piles and the hand.
    static std::vector<int> DeckRows() {
        std::vector<int> deck;
        for (const auto& card : Cards().DeckDummyList)
            deck.push_back(card->cardDataIndex);
        for (const auto& view : Cards().HandCardList)
            deck.push_back(view->battleCard->cardDataIndex);
        return deck;
    }
    static engine::RoutineHandle Run(Action action) {
        return Action_Manager::instance->StartRoutine(Action_Manager::instance->DoActionList({action}));
    }
};

TEST_F(BattleScreenMadeTest, ACopyTakesARecordKeptAtTheStartAndCopiesTheCardAsItStands) {
    StartMain();
    OwnOnly({{kRisingBlade, 2}, {kStrike, 4}});
    StartBattle(kBruteGroup);
    driver.RunFor(3.0); // the start's warm-ups have run

    // Four plays' worth of copies for each blade, beside the records kept for the brute's cards.
    const std::vector<int> deck = DeckRows();
    EXPECT_EQ(UI_Battle_Card_Manager::CopyRecords(deck, {}), 8u);
    const size_t spares = Cards().SpareRecordCount();
    ASSERT_GE(spares, 8u);

    // A blade as the battle has changed it: its cost, marks and counters differ from its row's.
    std::shared_ptr<BattleCard> blade;
    for (const auto& card : Cards().DeckDummyList)
        if (card->cardDataIndex == kRisingBlade) blade = card;
    for (const auto& view : Cards().HandCardList)
        if (view->battleCard->cardDataIndex == kRisingBlade) blade = view->battleCard;
    ASSERT_NE(blade, nullptr);
    blade->mana = 0;
    blade->turnMana = 3;
    blade->isVolatileze = true;
    blade->UseCount = 2;
    blade->turnDamage = 7;
    blade->battleDamage = 9;
    BattleCard expected;
    expected.cardDataIndex = kRisingBlade;
    expected.turnMana = 3;
    expected.isVolatileze = true;

    Action copy;
    copy.actionData = Action::TableRow(DataManager::ActionData_Manager().GetActionData(kCopySelfToUsed));
    copy.battleCard = blade;
    copy.actionCharacter = BattleCharacter_Manager::instance->FirstPlayer();
    copy.actorSet = true;
    const size_t frames = engine::Routine::FrameAllocations();
    engine::RoutineHandle h = Run(copy);
    ASSERT_TRUE(driver.RunUntil([&] { return h.IsDone(); }, 10));
    ASSERT_TRUE(driver.RunUntil([] { return !Cards().UsedDummyList.empty(); }, 5));
    ASSERT_EQ(Cards().UsedDummyList.size(), 1u);
    const std::shared_ptr<BattleCard> made = Cards().UsedDummyList.front();
    EXPECT_NE(made, blade);
    EXPECT_EQ(*made, expected) << "the copy keeps the card's row, cost and marks, and nothing of its use";
    EXPECT_EQ(*made, *UI_Battle_Card_Manager::CopyBattleCard(*blade));
    EXPECT_EQ(Cards().SpareRecordCount(), spares - 1) << "its record was one kept at the start";
    EXPECT_EQ(engine::Routine::FrameAllocations(), frames) << "its routines ran on kept frames";
}

// Numbers up at once: per fighter reached and per hit within a number's life, for every fighter
// that may run the list at once, and one list more still showing. Icons: each power the battle's
// actions give may come to be held by every fighter.
TEST_F(BattleScreenMadeTest, TheBattleCountsTheDamageNumbersAndPowerIconsItsActionsShowAtOnce) {
    DataManager::Build();
    const std::array<int, 3> nobody{};
    const std::array<int, 3> threeServants{1201, 1201, 1201};
    struct Case {
        const char* what;
        std::vector<int> deck;
        std::array<int, 3> enemies;
        int numbers, icons;
    } cases[] = {
        {"a strike, no power", {kStrike}, nobody, 2, 0},
        {"a strike that hits twice", {kTwinStrike}, nobody, 4, 0},
        {"a healing power, on the hero or its one enemy", {kRegrowth}, nobody, 3, 2},
        {"three mana's hits on each of three enemies; the servants' two powers on any of the four fighters",
         {kWhirlwind},
         threeServants,
         18,
         8},
        {"a healing power on the hero and three enemies; three powers on any of four",
         {kRegrowth},
         threeServants,
         5,
         12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BattleActions battle(c.deck, c.enemies);
        EXPECT_EQ(battle.Numbers(UI_DamageHUD::LifeSeconds), c.numbers);
        EXPECT_EQ(battle.PowerIcons(), c.icons);
    }
}

TEST_F(BattleScreenMadeTest, TheBattlesStartParksAsManyDamageNumbersAsItCanShowAtOnce) {
    StartMain();
    OwnOnly({{kWhirlwind, 6}});
    StartBattle(kThreeZombies);
    driver.RunFor(3.0);

    const int numbers =
        BattleActions(DeckRows(), BattleInit_Manager::EnemyCharacterIndex).Numbers(UI_DamageHUD::LifeSeconds);
    ASSERT_GT(numbers, 8) << "a whirlwind on three enemies shows more than a small fixed stock";
    UI_DamageHUD_Manager& huds = *UI_DamageHUD_Manager::instance;
    const int made = huds.MadeCount(UI_DamageHUD_Manager::PoolDamageHUD);
    EXPECT_GE(made, numbers);
    engine::Object* parked = huds.PoolList[UI_DamageHUD_Manager::PoolDamageHUD].Get();
    ASSERT_NE(parked, nullptr);
    ASSERT_EQ(parked->ChildCount(), static_cast<size_t>(made));
    for (size_t i = 0; i < parked->ChildCount(); ++i)
        EXPECT_FALSE(parked->Child(i)->ActiveSelf()) << "a parked number stays out of sight";

    // That many at once, spread over the three, come from the parked ones.
    for (int i = 0; i < numbers; ++i)
        BattleHooks::showHit(*Enemy(i % 3), 3);
    EXPECT_EQ(huds.MadeCount(UI_DamageHUD_Manager::PoolDamageHUD), made);
    EXPECT_EQ(parked->ChildCount(), static_cast<size_t>(made - numbers));
}

} // namespace
