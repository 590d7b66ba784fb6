// The card dictionary: its choosers fill the grid with every valid card of a type or usable item
// of a kind, by grade, twenty a frame; a tap shows an entry large. Counts are checked against the
// shipped tables and against a fixture with 45 cards of one type.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PopupList.h"
#include "engine/ui/SpriteWidget.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_EquipCard.h"
#include "game/data/CardData_Manager.h"
#include "game/data/EquipData_Manager.h"
#include "game/world/DicCard.h"
#include "game/world/GameDic_Manager.h"
#include "tests/game/shell_fixture.h"

namespace {

using KelmDefine::CardType;
using KelmDefine::EquipSlot;

class DictionaryTest : public kelm::test::ShellTest {
protected:
    GameDic_Manager& Dic() { return *GameDic_Manager::instance; }
    void OpenDictionary() {
        Open(ShellScenes::Title);
        Press("ClickShowDic");
        ASSERT_TRUE(driver.RunUntil([&] { return !Dic().IsFilling(); }, 2));
    }
    // Every card's INDEX in the grid, in order.
    std::vector<int> Shown() {
        std::vector<int> out;
        for (auto& entry : Dic().dicCardList)
            out.push_back(entry->card ? entry->battleCard.cardDataIndex : entry->equipCard ? -1 : 0);
        return out;
    }
    static size_t ValidCards(CardType type) {
        const auto& rows = DataManager::CardData_Manager().cardDataList;
        return static_cast<size_t>(std::count_if(
            rows.begin(), rows.end(), [&](const CardData& c) { return c.VALIDCARD && c.cardType == type; }));
    }
    static size_t UsableItems(EquipSlot slot) {
        const auto& rows = DataManager::EquipData_Manager().equipDataList;
        return static_cast<size_t>(std::count_if(
            rows.begin(), rows.end(), [&](const EquipData& e) { return e.isUse && e.equipSlot == slot; }));
    }
};

TEST_F(DictionaryTest, EveryChoiceShowsItsValidCardsOrUsableItemsFromTheShippedTables) {
    engine::Resources::ResetRoot();
    DataManager::Reset();
    OpenDictionary();
    EXPECT_TRUE(Dic().panel_Dic->GetObject().ActiveSelf());
    ASSERT_EQ(Dic().cardTypeList, (std::vector<CardType>{CardType::Attack, CardType::Skill, CardType::Power,
                                                         CardType::Stat, CardType::Abnormal}));
    ASSERT_EQ(Dic().equipSlotList, (std::vector<EquipSlot>{EquipSlot::Helmet, EquipSlot::Body,
                                                           EquipSlot::Cape, EquipSlot::OneHand}));
    EXPECT_EQ(Dic().dicCardList.size(), ValidCards(CardType::Attack)); // opens on the first type

    for (size_t i = 0; i < Dic().cardTypeList.size(); ++i) {
        SCOPED_TRACE(KelmDefine::ToString(Dic().cardTypeList[i]));
        Dic().popupList_CardJob->Select(static_cast<int>(i));
        ASSERT_TRUE(driver.RunUntil([&] { return !Dic().IsFilling(); }, 2));
        EXPECT_EQ(Dic().dicCardList.size(), ValidCards(Dic().cardTypeList[i]));
        EXPECT_EQ(Dic().sprite_Loading->Alpha(), 0.0f);
        // By grade, then INDEX.
        std::vector<int> shown = Shown();
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(), [](int a, int b) {
            const auto& cards = DataManager::CardData_Manager();
            int ga = cards.GetCardData(a).cardGrade, gb = cards.GetCardData(b).cardGrade;
            return ga != gb ? ga < gb : a < b;
        }));
    }
    for (size_t i = 0; i < Dic().equipSlotList.size(); ++i) {
        SCOPED_TRACE(KelmDefine::ToString(Dic().equipSlotList[i]));
        Dic().popupList_Equip->Select(static_cast<int>(i));
        ASSERT_TRUE(driver.RunUntil([&] { return !Dic().IsFilling(); }, 2));
        EXPECT_EQ(Dic().dicCardList.size(), UsableItems(Dic().equipSlotList[i]));
        for (auto& entry : Dic().dicCardList) {
            ASSERT_TRUE(entry->equipCard);
            EXPECT_EQ(entry->equipCard->equipData.equipSlot, Dic().equipSlotList[i]);
        }
    }
}

TEST_F(DictionaryTest, FortyFiveCardsComeTwentyAFrameInGradeThenIndexOrder) {
    OpenDictionary();
    Dic().popupList_CardJob->Select(4); // Abnormal: 45 valid cards and one that is not
    std::vector<size_t> perFrame;
    for (int frame = 0; frame < 5; ++frame) {
        driver.Step(1);
        perFrame.push_back(Dic().dicCardList.size());
    }
    EXPECT_EQ(perFrame, (std::vector<size_t>{20, 40, 45, 45, 45}));
    EXPECT_FALSE(Dic().IsFilling());
    std::vector<int> shown = Shown();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 5100), 0);
    EXPECT_EQ(shown.front(), 5002); // grade 0, lowest INDEX
    EXPECT_EQ(shown.back(), 5042);  // grade 2, highest INDEX
}

TEST_F(DictionaryTest, ALaterChoiceWinsOverAFillStillRunningAndAHiddenPanelIgnoresChoices) {
    OpenDictionary();
    Dic().popupList_CardJob->Select(4);
    driver.Step(1); // 20 of the 45 in
    Dic().popupList_CardJob->Select(0);
    ASSERT_TRUE(driver.RunUntil([&] { return !Dic().IsFilling(); }, 2));
    driver.Step(3);
    EXPECT_EQ(Dic().dicCardList.size(), ValidCards(CardType::Attack));

    Press("ClickOK");
    EXPECT_FALSE(Dic().panel_Dic->GetObject().ActiveSelf());
    EXPECT_TRUE(Dic().dicCardList.empty());
    Dic().popupList_CardJob->Select(4);
    driver.Step(3);
    EXPECT_TRUE(Dic().dicCardList.empty());
}

TEST_F(DictionaryTest, ADragThatStartsBetweenTwoEntriesScrollsTheGrid) {
    OpenDictionary();
    Dic().popupList_CardJob->Select(4); // 45 entries: six rows, taller than the window
    ASSERT_TRUE(driver.RunUntil([&] { return !Dic().IsFilling(); }, 2));
    driver.Step(2);
    auto entryAt = [&](size_t i) {
        engine::Vec2 p;
        EXPECT_TRUE(engine::EventSystem::ScreenPointOf(Dic().dicCardList.at(i)->GetObject(), p));
        return p;
    };
    const engine::Vec2 a = entryAt(0), b = entryAt(1);
    const engine::Vec2 gap{(a.x + b.x) / 2, (a.y + b.y) / 2};
    engine::HitResult hit = engine::EventSystem::HitTest(gap);
    ASSERT_TRUE(!hit || !hit.object->GetComponent<DicCard>()); // the press lands between them
    driver.Press(gap, 0);
    driver.Step();
    for (int i = 1; i <= 6; ++i) {
        driver.Move({gap.x, gap.y + 25.f * i}, 0);
        driver.Step();
    }
    driver.Release({gap.x, gap.y + 150}, 0);
    driver.Step(2);
    const float moved = entryAt(0).y - a.y;
    EXPECT_GE(moved, 100.f);
    EXPECT_LE(moved, 150.f);
    EXPECT_FALSE(Dic().panel_DetailCard->GetObject().ActiveSelf());
}

TEST_F(DictionaryTest, ATapShowsTheEntryLargeAndATapOnTheBackCloses) {
    OpenDictionary();
    ASSERT_FALSE(Dic().dicCardList.empty());
    DicCard& first = *Dic().dicCardList.front();
    driver.Step(2); // laid out
    ASSERT_TRUE(driver.TapOn(first.GetObject().Name()));
    driver.Step(2);
    EXPECT_TRUE(Dic().panel_DetailCard->GetObject().ActiveSelf());
    EXPECT_TRUE(Dic().card_Detail->GetObject().ActiveSelf());
    EXPECT_EQ(Dic().card_Detail->ShownCard().cardDataIndex, first.battleCard.cardDataIndex);
    Dic().ClickCloseCardDetail();
    EXPECT_FALSE(Dic().panel_DetailCard->GetObject().ActiveSelf());
    EXPECT_FALSE(Dic().card_Detail->GetObject().ActiveSelf());
}

} // namespace
