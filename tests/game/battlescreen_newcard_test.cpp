// A card an enemy's action adds in the middle of a battle: the battle's start knows it from the
// enemies' cards, keeps a record for it and warms its face, and the card then looks as it always
// has.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/TextLayout.h"
#include "game/battle/BattleActions.h"
#include "game/battle/BattleInit_Manager.h"
#include "game/battle_ui/Card.h"
#include "game/data/ActionData_Manager.h"
#include "tests/game/battlescreen_fixture.h"
#include "tests/support/LayoutRoom.h"

namespace {

constexpr int kBruteGroup = 1222;    // the brute alone
constexpr int kAddBurnToUsed = 5219; // one of the brute's cards puts a burn in the used pile
constexpr int kBurn = 1050001;

class BattleScreenNewCardTest : public kelm::test::BattleScreenTest {};

TEST_F(BattleScreenNewCardTest, ACardAnEnemyAddsIsReadyFromTheBattleStart) {
    StartMain();
    StartBattle(kBruteGroup);
    driver.RunFor(3.0); // the start's warm-ups have run

    std::vector<int> deck;
    for (const auto& card : Cards().DeckDummyList)
        deck.push_back(card->cardDataIndex);
    for (const auto& view : Cards().HandCardList)
        deck.push_back(view->battleCard->cardDataIndex);
    const BattleActions battle(deck, BattleInit_Manager::EnemyCharacterIndex);
    const auto& made = battle.NewCards();
    EXPECT_TRUE(std::any_of(made.begin(), made.end(), [](const auto& m) { return m.first == kBurn; }));

    // The face the burn will take (the first parked one) and the room its text's layout holds.
    engine::Object* parked = Cards().PoolList[UI_Battle_Card_Manager::PoolCard].Get();
    ASSERT_NE(parked, nullptr);
    ASSERT_GT(parked->ChildCount(), 0u);
    Card* next = parked->Child(0)->GetComponent<Card>();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->GetObject().ActiveSelf()) << "a parked face stays out of sight";
    const size_t room = kelm::test::LayoutRoom(next->label_Desc->Layout());

    const size_t spares = Cards().SpareRecordCount();
    ASSERT_GT(spares, 0u);
    const int faces = Cards().MadeCount(UI_Battle_Card_Manager::PoolCard);
    Action add;
    add.actionData = Action::TableRow(DataManager::ActionData_Manager().GetActionData(kAddBurnToUsed));
    add.actionCharacter = Enemy(0);
    add.actorSet = true;
    engine::RoutineHandle h =
        Action_Manager::instance->StartRoutine(Action_Manager::instance->DoActionList({add}));
    auto shown = [] {
        for (UI_Battle_Card* view : Cards().GetObject().GetComponentsInChildren<UI_Battle_Card>())
            if (view->battleCard && view->battleCard->cardDataIndex == kBurn) return view;
        return static_cast<UI_Battle_Card*>(nullptr);
    };
    ASSERT_TRUE(driver.RunUntil([&] { return shown() != nullptr; }, 5));
    // Shown before it flies, its face reads as the row's text built anew.
    Card* face = shown()->card ? shown()->card->GetComponent<Card>() : nullptr;
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->GetObject().ActiveInHierarchy());
    const std::string text = face->label_Desc->Text();
    EXPECT_EQ(text, face->actionDesc.Init(UI_Battle_Card_Manager::NewCardRecord(kBurn), false));
    ASSERT_EQ(face, next);
    EXPECT_EQ(kelm::test::LayoutRoom(face->label_Desc->Layout()), room) << "its layout grew";
    EXPECT_EQ(Cards().MadeCount(UI_Battle_Card_Manager::PoolCard), faces);
    EXPECT_EQ(Cards().SpareRecordCount(), spares - 1); // its record was one kept at the start
    ASSERT_TRUE(driver.RunUntil([&] { return h.IsDone(); }, 10));
    EXPECT_TRUE(driver.RunUntil(
        [] {
            return std::any_of(Cards().UsedDummyList.begin(), Cards().UsedDummyList.end(),
                               [](const auto& c) { return c && c->cardDataIndex == kBurn; });
        },
        5));
}

} // namespace
