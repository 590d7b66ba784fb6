// The card dictionary: its choosers fill the grid with every card of a type a run can give or
// usable item of a position, by grade, twenty a frame; a tap shows an entry large. Checked against
// the shipped tables and against a fixture with 45 cards of one type.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PopupList.h"
#include "engine/ui/SpriteWidget.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_EquipCard.h"
#include "game/data/CardData_Manager.h"
#include "game/data/EquipData_Manager.h"
#include "game/data/StartCardData_Manager.h"
#include "game/text/StringData_Manager.h"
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
};

// Every card a run can put in the player's hands and every item it can give is under one choice,
// and every choice shows something: the start deck's and the stat tiles' cards, the wounds enemies
// hand out and the two-handed and left-hand items were nowhere, and two choices were empty.
TEST_F(DictionaryTest, EveryCardAndItemARunCanGiveIsUnderAChoiceAndNoChoiceIsEmpty) {
    engine::Resources::ResetRoot();
    DataManager::Reset();
    OpenDictionary();
    EXPECT_TRUE(Dic().panel_Dic->GetObject().ActiveSelf());
    ASSERT_EQ(Dic().cardTypeList, (std::vector<CardType>{CardType::Attack, CardType::Skill, CardType::Power,
                                                         CardType::Stat, CardType::Abnormal}));
    ASSERT_EQ(Dic().equipSlotList,
              (std::vector<EquipSlot>{EquipSlot::Helmet, EquipSlot::Body, EquipSlot::Cape,
                                      EquipSlot::Hand_Left, EquipSlot::OneHand, EquipSlot::TwoHand}));
    EXPECT_FALSE(Dic().dicCardList.empty()); // opens on the first type

    std::set<int> cards, items;
    for (size_t i = 0; i < Dic().cardTypeList.size(); ++i) {
        SCOPED_TRACE(KelmDefine::ToString(Dic().cardTypeList[i]));
        Dic().popupList_CardJob->Select(static_cast<int>(i));
        ASSERT_TRUE(driver.RunUntil([&] { return !Dic().IsFilling(); }, 2));
        EXPECT_FALSE(Dic().dicCardList.empty());
        EXPECT_EQ(Dic().sprite_Loading->Alpha(), 0.0f);
        std::vector<int> shown = Shown();
        for (int card : shown)
            EXPECT_EQ(DataManager::CardData_Manager().GetCardData(card).cardType, Dic().cardTypeList[i]);
        // By grade, then INDEX.
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(), [](int a, int b) {
            const auto& rows = DataManager::CardData_Manager();
            int ga = rows.GetCardData(a).cardGrade, gb = rows.GetCardData(b).cardGrade;
            return ga != gb ? ga < gb : a < b;
        }));
        cards.insert(shown.begin(), shown.end());
    }
    for (size_t i = 0; i < Dic().equipSlotList.size(); ++i) {
        SCOPED_TRACE(KelmDefine::ToString(Dic().equipSlotList[i]));
        Dic().popupList_Equip->Select(static_cast<int>(i));
        ASSERT_TRUE(driver.RunUntil([&] { return !Dic().IsFilling(); }, 2));
        EXPECT_FALSE(Dic().dicCardList.empty());
        for (auto& entry : Dic().dicCardList) {
            ASSERT_TRUE(entry->equipCard);
            EXPECT_EQ(entry->equipCard->equipData.equipSlot, Dic().equipSlotList[i]);
            items.insert(entry->equipCard->equipData.index);
        }
    }

    for (const CardData& c : DataManager::CardData_Manager().cardDataList) {
        if (c.VALIDCARD) {
            EXPECT_TRUE(cards.count(c.index)) << "offered card " << c.index;
        }
    }
    for (const StartCardData& deck : DataManager::StartCardData_Manager().startCardDataList)
        for (int card : deck.cardIndexList)
            EXPECT_TRUE(cards.count(card)) << "start deck card " << card;
    // A stat tile's card, and a wound an enemy adds to the used pile.
    EXPECT_TRUE(cards.count(1001000));
    EXPECT_TRUE(cards.count(1050000));
    // Never given as cards: the hero's skill and the items' own cards.
    EXPECT_FALSE(cards.count(1003000));
    EXPECT_FALSE(cards.count(1060009));
    for (const EquipData& e : DataManager::EquipData_Manager().equipDataList) {
        if (e.isUse) {
            EXPECT_TRUE(items.count(e.index)) << "item " << e.index;
        }
    }
    EXPECT_TRUE(items.count(5009)); // the Great Axe, two-handed
    EXPECT_TRUE(items.count(5010)); // the Kite Shield, left hand
}

// Neither chooser is ever blank, and the one whose choice the grid does not show says what it
// picks instead of a choice that is not shown.
TEST_F(DictionaryTest, EachChooserShowsTheChoiceOnTheGridOrWhatItPicks) {
    OpenDictionary();
    auto shown = [&](const engine::PopupList& list) { return list.label->Text(); };
    const auto& strings = DataManager::StringData_Manager();
    const std::string cardsCaption =
        strings.GetString(KelmDefine::StringType::UI, GameDic_Manager::CardCaptionIndex, nullptr);
    const std::string itemsCaption =
        strings.GetString(KelmDefine::StringType::UI, GameDic_Manager::EquipCaptionIndex, nullptr);
    ASSERT_EQ(cardsCaption, "Cards");
    ASSERT_EQ(itemsCaption, "Equipment");
    EXPECT_EQ(shown(*Dic().popupList_CardJob), Dic().cardTypeStrList.front());
    EXPECT_EQ(shown(*Dic().popupList_Equip), itemsCaption);

    Dic().popupList_Equip->Select(1);
    ASSERT_TRUE(driver.RunUntil([&] { return !Dic().IsFilling(); }, 2));
    EXPECT_EQ(shown(*Dic().popupList_Equip), Dic().equipSlotStrList[1]);
    EXPECT_EQ(shown(*Dic().popupList_CardJob), cardsCaption);
    ASSERT_TRUE(Dic().dicCardList.front()->equipCard);

    // The type that was shown before can be chosen again.
    Dic().popupList_CardJob->Select(0);
    ASSERT_TRUE(driver.RunUntil([&] { return !Dic().IsFilling(); }, 2));
    EXPECT_EQ(shown(*Dic().popupList_CardJob), Dic().cardTypeStrList.front());
    EXPECT_EQ(shown(*Dic().popupList_Equip), itemsCaption);
    EXPECT_EQ(Dic().dicCardList.size(), 8u);
}

// A kind no card or item of the tables falls under is not offered.
TEST_F(DictionaryTest, AKindWithNothingInItIsNotOffered) {
    for (CardData& c : DataManager::CardData_Manager().cardDataList)
        if (c.cardType == CardType::Stat) c.VALIDCARD = false;
    for (EquipData& e : DataManager::EquipData_Manager().equipDataList)
        if (e.equipSlot == EquipSlot::Hand_Right) e.isUse = false;
    OpenDictionary();
    EXPECT_EQ(Dic().cardTypeList, (std::vector<CardType>{CardType::Attack, CardType::Skill, CardType::Power,
                                                         CardType::Abnormal}));
    EXPECT_EQ(Dic().popupList_CardJob->items.size(), 4u);
    EXPECT_EQ(Dic().equipSlotList,
              (std::vector<EquipSlot>{EquipSlot::Helmet, EquipSlot::Body, EquipSlot::Cape, EquipSlot::OneHand,
                                      EquipSlot::TwoHand}));
    EXPECT_EQ(Dic().popupList_Equip->items.size(), 5u);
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
    EXPECT_EQ(Dic().dicCardList.size(), 8u); // the valid attacks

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
