// The pile viewer: sorted, filtered cells from the pools, the pick through the detail window, and
// a clean state at every opening.
#include <functional>

#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/PopupList.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "game/battle_ui/UI_Battle_DummyCard.h"
#include "game/battle_ui/UI_CardDetail_Manager.h"
#include "game/world/UI_ButtonRemoveCard.h"
#include "tests/game/cardpick_fixture.h"

namespace kelm::test {
namespace {

using DummyType = UI_Battle_Dummy_Manager::DummyType;
using DetailType = UI_CardDetail_Manager::SelectType;

// Opening the viewer starts a fill that spreads over several frames, so the helpers wait for it
// before cells are read or tapped. Cells are addressed by their place in DummyCardList, which is
// the sorted order and not the order of the pile.
class ViewerTest : public PickTest {
protected:
    static std::vector<std::shared_ptr<BattleCard>> Records(std::initializer_list<int> rows) {
        std::vector<std::shared_ptr<BattleCard>> list;
        for (int row : rows)
            list.push_back(Record(row));
        return list;
    }
    bool Filled() const {
        return viewer->isActive && !viewer->sprite_Loading->GetObject().ActiveInHierarchy();
    }
    void Open(DummyType type, bool selectMode = false, DetailType detail = DetailType::Select) {
        viewer->Active(type, selectMode, detail);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(driver.RunUntil([&] { return Filled(); }, 2));
    }
    // The table rows of the cells, 0 for the filler.
    std::vector<int> Shown() const {
        std::vector<int> rows;
        for (const auto& ref : viewer->DummyCardList)
            rows.push_back(ref && ref->battleCard ? ref->battleCard->cardDataIndex : 0);
        return rows;
    }
    // The place is looked up at the time of the tap, so it holds after scrolling, and at() throws
    // for a cell that does not exist.
    void TapCell(size_t i) { driver.Tap(ScreenOf(viewer->DummyCardList.at(i)->GetObject())); }
};

// Each case fills the piles, opens one type and compares the cells. An odd number of cells gets
// one filler, shown as 0: three used cards give four cells, two sealed cards give two, and an
// empty pile gives none.
TEST_F(ViewerTest, ShowsPilesSortedWithAFillerForAnOddCount) {
    struct Case {
        DummyType type;
        std::vector<std::shared_ptr<BattleCard>> used, deckTop, deck, seal;
        // Positions follow cardTypeStrList as checked at the end, so 2 is Skill: of 2000, 1001 and
        // 1000 only 2000 stays, and its odd count of one brings a filler.
        int filter; // position in the filter's list; 0 is all types
        std::vector<int> shown;
    } cases[] = {
        // The deck view lists the deck top and the deck together, by type, grade and index.
        {DummyType::Deck, {}, Records({2001}), Records({1003, 3000, 1000}), {}, 0, {1000, 1003, 2001, 3000}},
        {DummyType::Used, Records({2000, 1001, 1000}), {}, {}, {}, 0, {1000, 1001, 2000, 0}},
        {DummyType::Seal, {}, {}, {}, Records({1002, 2002}), 0, {1002, 2002}},
        // The filler follows the cells actually added.
        {DummyType::Used, Records({2000, 1001, 1000}), {}, {}, {}, 2, {2000, 0}},
        {DummyType::Used, {}, {}, {}, {}, 0, {}},
        // A pile the viewer has no entry for opens empty.
        {DummyType::Hand, Records({1000}), {}, {}, {}, 0, {}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        cards->UsedDummyList = c.used;
        cards->DeckTopList = c.deckTop;
        cards->DeckDummyList = c.deck;
        cards->SealDummyList = c.seal;
        viewer->Active(c.type, false, DetailType::Select);
        // The filter changes while the first fill is still waiting for its frames, so the result
        // also shows that the unfiltered cells do not mix in.
        if (c.filter != 0) viewer->popupList->Select(c.filter);
        ASSERT_TRUE(driver.RunUntil([&] { return Filled(); }, 2));
        driver.Step(2);
        EXPECT_EQ(Shown(), c.shown);
        viewer->ClickClose();
        EXPECT_TRUE(viewer->DummyCardList.empty());
    }
    EXPECT_EQ(viewer->cardTypeStrList,
              (std::vector<std::string>{"All", "Attack", "Skill", "Power", "Stat", "Status"}));
}

TEST_F(ViewerTest, EveryPickSaysWhatToPickAndOnlyTheRemovalAndViewingKeepOK) {
    DataManager::playerData.Money = 1000;
    auto* removal = Make("Removal")->AddComponent<UI_ButtonRemoveCard>();
    struct Case {
        const char* name;
        // Held as a function so that each opening happens on its own turn, after the previous case
        // has closed the viewer.
        std::function<void()> open;
        bool instruction, ok;
    } cases[] = {
        {"viewing", [this] { Open(DummyType::Used); }, false, true},
        {"a pick for a card action", [this] { Open(DummyType::Used, true, DetailType::Dummy); }, true, false},
        {"the shop's removal", [removal] { removal->Click(); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        driver.Step(2);
        EXPECT_EQ(viewer->label_SelectCondition->GetObject().ActiveInHierarchy(), c.instruction);
        // OK is shown or hidden through its alpha, which is why Alpha() is read here and not the
        // active state.
        EXPECT_EQ(viewer->Button_OK->Alpha(), c.ok ? 1.f : 0.f);
        viewer->ClickClose();
    }
    EXPECT_EQ(viewer->label_SelectCondition->Text(), "Choose a card to remove from your deck.");
}

TEST_F(ViewerTest, TitlesAndPickLinesAreKeptPerLanguage) {
    // Built once per language and kept: a switch of language shows that language's, and back.
    struct Case {
        int language;
        const char* title;
        const char* pick;
    } cases[] = {
        {1, "Deck", "Choose a card to move to your Deck."},
        {2, "山札", "山札に移すカードを選んでください。"},
        {0, "덱", "덱으로 옮길 카드를 고르세요."},
        {1, "Deck", "Choose a card to move to your Deck."},
    };
    // English comes first and last, so the final round would show if the Japanese or Korean text
    // had replaced the kept one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        DataManager::SetLanguageIndex(c.language);
        Open(DummyType::Deck);
        EXPECT_EQ(viewer->label_Name->Text(), c.title);
        viewer->ShowSelectCondition(KelmDefine::TargetType::DeckDummy);
        EXPECT_EQ(viewer->label_SelectCondition->Text(), c.pick);
        viewer->ClickClose();
    }
}

// Follows one pick from start to end: a tap on the filler, a tap that is cancelled, then a tap
// that is confirmed. The cells come out as 1000, 1001, 2000 and the filler, so cell 1 is the
// wanted record and cell 3 the filler.
TEST_F(ViewerTest, PickFromTheUsedPileThroughTheDetailWindow) {
    cards->UsedDummyList = Records({2000, 1001, 1000});
    std::shared_ptr<BattleCard> wanted = cards->UsedDummyList[1];
    viewer->label_SelectCondition->SetText("Pick one");
    Open(DummyType::Used, true, DetailType::Dummy);
    EXPECT_TRUE(viewer->label_SelectCondition->GetObject().ActiveInHierarchy());
    EXPECT_EQ(viewer->Button_OK->Alpha(), 0.f); // a pick is made only through the detail window
    EXPECT_EQ(viewer->label_Name->Text(), "Discard pile");

    TapCell(3); // the filler does nothing
    driver.Step(3);
    EXPECT_FALSE(UI_CardDetail_Manager::instance->panel_Main->GetObject().ActiveInHierarchy());
    // Cancel in the detail window: no pick, the viewer stays open for another tap.
    TapCell(0);
    driver.Step(3);
    ASSERT_TRUE(driver.TapOn("Click_ButtonCancel"));
    driver.RunFor(0.5);
    EXPECT_FALSE(UI_CardDetail_Manager::instance->panel_Main->GetObject().ActiveInHierarchy());
    EXPECT_FALSE(viewer->isSelect);
    EXPECT_TRUE(viewer->isActive);

    TapCell(1);
    driver.Step(3);
    ASSERT_TRUE(UI_CardDetail_Manager::instance->panel_Main->GetObject().ActiveInHierarchy());
    // The tap alone already sets selectBattleCard; isSelect turns true only after the Select
    // button. Code waiting for a pick has to go by isSelect.
    EXPECT_EQ(viewer->selectBattleCard, wanted);
    EXPECT_FALSE(viewer->isSelect);

    ASSERT_TRUE(driver.TapOn("Click_ButtonSelect"));
    ASSERT_TRUE(driver.RunUntil([&] { return viewer->isSelect; }, 2));
    EXPECT_EQ(viewer->selectBattleCard, wanted);
    EXPECT_FALSE(viewer->isActive);
    EXPECT_FALSE(viewer->panel_DummyMain->GetObject().ActiveInHierarchy());
    EXPECT_TRUE(viewer->DummyCardList.empty());
}

TEST_F(ViewerTest, EveryOpeningStartsClean) {
    cards->UsedDummyList = Records({2000, 1001});
    // View mode: OK after a tap closes without arming a pick.
    Open(DummyType::Used);
    viewer->popupList->Select(2);
    // Choosing a filter starts a new fill, so it needs its own wait.
    ASSERT_TRUE(driver.RunUntil([&] { return Filled(); }, 2));
    EXPECT_EQ(Shown(), (std::vector<int>{2000, 0}));
    TapCell(0);
    driver.Step(3);
    // Viewing sets selectBattleCard too, so a record found there does not mean a pick.
    EXPECT_NE(viewer->selectBattleCard, nullptr);
    UI_CardDetail_Manager::instance->Click_ButtonCancel();
    ASSERT_TRUE(driver.TapOn("ClickSelectOK"));
    ASSERT_TRUE(driver.RunUntil([&] { return !viewer->isActive; }, 2));
    EXPECT_FALSE(viewer->isSelect);

    // A pick left from the shop's removal does not carry into the next opening.
    viewer->isSelect = true;
    viewer->selectBattleCard = cards->UsedDummyList[0];
    Open(DummyType::Used, true, DetailType::Dummy);
    EXPECT_FALSE(viewer->isSelect);
    EXPECT_EQ(viewer->selectBattleCard, nullptr);
    EXPECT_EQ(viewer->label_Filter->Text(), "All");
    EXPECT_EQ(Shown(), (std::vector<int>{1001, 2000}));
}

TEST_F(ViewerTest, LongPileFillsOverFramesAndAStoppedFillLeavesNoCell) {
    std::vector<std::shared_ptr<BattleCard>> pile;
    for (int i = 0; i < 41; ++i)
        pile.push_back(Record(1000));
    cards->UsedDummyList = pile;
    viewer->Active(DummyType::Used, false, DetailType::Select);
    // With 41 cards the first step adds position 0 and yields, the second adds 1 to 20 for 21
    // cells, the third 21 to 40 for 41, the fourth the filler for 42; the fifth changes nothing.
    std::vector<size_t> counts;
    for (int i = 0; i < 5; ++i) {
        driver.Step();
        counts.push_back(viewer->DummyCardList.size());
    }
    // One frame after the title, then one after the cards at positions 0, 20 and 40; the filler.
    EXPECT_EQ(counts, (std::vector<size_t>{1, 21, 41, 42, 42}));
    viewer->ClickClose();

    viewer->Active(DummyType::Used, false, DetailType::Select);
    driver.Step(2);
    viewer->ClickClose();
    // The fill was stopped at 21 cells with two steps to go, so five frames would be enough for
    // one still running to show itself.
    driver.Step(5);
    EXPECT_TRUE(viewer->DummyCardList.empty());
    EXPECT_EQ(viewer->grid_Cards->GetObject().ChildCount(), 0u);
}

TEST_F(ViewerTest, ADragFromAnywhereInTheWindowScrollsAndATapOnACardStillOpensIt) {
    std::vector<std::shared_ptr<BattleCard>> pile;
    for (int i = 0; i < 41; ++i)
        pile.push_back(Record(1000));
    cards->UsedDummyList = pile; // seven rows: far taller than the window
    Open(DummyType::Used);
    driver.Step(2);
    // The 42 cells stand in seven rows of six, so cell 7 is in the same column as cell 1, one row
    // on, and the midpoint of the two falls between rows.
    auto cellAt = [&](size_t i) { return ScreenOf(viewer->DummyCardList.at(i)->GetObject()); };
    auto half = [](engine::Vec2 a, engine::Vec2 b) { return engine::Vec2{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
    struct Case {
        const char* name;
        std::function<engine::Vec2()> start;
        bool onCell;
    } cases[] = {
        {"on a card", [&] { return cellAt(7); }, true},
        {"between two cards of a row", [&] { return half(cellAt(0), cellAt(1)); }, false},
        {"between two rows", [&] { return half(cellAt(1), cellAt(7)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same scroll offset; start() is called only afterwards because
        // it reads current cell positions.
        viewer->transform_Scroll->GetComponent<engine::ScrollView>()->ResetPosition();
        driver.Step();
        const engine::Vec2 from = c.start();
        engine::HitResult hit = engine::EventSystem::HitTest(from);
        // Proves that the finger lands where the case says, on a card or off one, before the drag
        // is judged.
        ASSERT_EQ(hit && hit.object->GetComponent<UI_Battle_DummyCard>(), c.onCell);
        const float before = cellAt(0).y;
        // A slow finger upwards: once past the drag threshold, the cards follow it.
        driver.Press(from, 0);
        driver.Step();
        for (int i = 1; i <= 6; ++i) {
            // Six moves of 25 make 150 in all, and the release repeats the last point so it adds
            // no distance.
            driver.Move({from.x, from.y + 25.f * i}, 0);
            driver.Step();
        }
        driver.Release({from.x, from.y + 150}, 0);
        driver.Step(3);
        const float moved = cellAt(0).y - before;
        // The cards may lag by what the drag threshold takes, up to 50 of the 150, but may not run
        // ahead of the finger.
        EXPECT_GE(moved, 100.f);
        EXPECT_LE(moved, 150.f);
        // A drag is not a tap: no detail window.
        EXPECT_FALSE(UI_CardDetail_Manager::instance->panel_Main->GetObject().ActiveInHierarchy());
    }

    // A quick tap on a card still shows it big; a tap in a gap does nothing.
    driver.Tap(half(cellAt(0), cellAt(1)), 0);
    driver.Step(3);
    EXPECT_FALSE(UI_CardDetail_Manager::instance->panel_Main->GetObject().ActiveInHierarchy());
    TapCell(8);
    driver.Step(3);
    EXPECT_TRUE(UI_CardDetail_Manager::instance->panel_Main->GetObject().ActiveInHierarchy());
    // All 41 cards come from row 1000, so only the pointer to the record tells cell 8 from its
    // neighbours.
    EXPECT_EQ(viewer->selectBattleCard, viewer->DummyCardList[8]->battleCard);
}

TEST_F(ViewerTest, ClosesWhenTheBattleEndsAndGuardsTheWorldMapForOwnedCards) {
    cards->SealDummyList = Records({1000, 2000});
    Open(DummyType::Seal, true, DetailType::Dummy);
    // The viewer reacts to the battle state by itself: no button is touched, and the close leaves
    // no pick behind.
    battle->battleState = Battle_Manager::BattleState::Result;
    driver.Step(2);
    EXPECT_FALSE(viewer->isActive);
    EXPECT_FALSE(viewer->isSelect);

    std::vector<bool> guard;
    // Records each call, so the final check covers order and number: true once on opening, false
    // once on closing.
    BattleUIHooks::worldClickGuard = [&guard](bool value) { guard.push_back(value); };
    GameManager::gameState = KelmDefine::GameState::World;
    // The list is emptied first so that index 0 is surely the 2000 added below.
    DataManager::playerData.HaveCardList.clear();
    DataManager::playerData.AddHaveCard(DataManager::CardData_Manager().GetBattleCard(2000));
    DataManager::playerData.AddHaveCard(DataManager::CardData_Manager().GetBattleCard(1000));
    ASSERT_TRUE(WorldSeams::openCardRemoval);
    WorldSeams::openCardRemoval();
    ASSERT_TRUE(driver.RunUntil([&] { return Filled(); }, 2));
    EXPECT_EQ(Shown(), (std::vector<int>{1000, 2000}));
    EXPECT_EQ(viewer->Button_OK->Alpha(), 1.f);
    // Cards were added as 2000, 1000 and are shown as 1000, 2000, so cell 1 is entry 0 of
    // HaveCardList. The pointer comparison below shows that no copy is handed out.
    TapCell(1);
    driver.Step(3);
    // The shop is handed the run's own record.
    EXPECT_EQ(WorldSeams::viewerSelectedCard(), &DataManager::playerData.HaveCardList[0].battleCard);
    WorldSeams::closeCardViewer();
    EXPECT_EQ(guard, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace kelm::test
