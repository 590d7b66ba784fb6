// Card and equipment faces, the big preview and the detail windows with their buttons.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SpriteWidget.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_CardDetail_Manager.h"
#include "game/battle_ui/UI_DummyEquipCard.h"
#include "game/battle_ui/UI_EquipCard.h"
#include "game/battle_ui/UI_EquipCardDetail_Manager.h"
#include "game/battle_ui/UI_SelectBigCard.h"
#include "game/common/GameManager.h"
#include "game/data/EquipData_Manager.h"
#include "game/text/StringData_Manager.h"
#include "game/text/UIData.h"
#include "tests/game/cardtext_fixture.h"

namespace kelm::test {
namespace {

// Adds a lookup for equipment rows to the shared fixture; the faces and windows themselves are
// built from templates inside each test.
class FaceTest : public CardTextTest {
protected:
    static const EquipData& Equip(int i) { return DataManager::EquipData_Manager().GetEquipData(i); }
};

TEST_F(FaceTest, CostShowsByManaType) {
    // One face shows all the cards in turn, so a hidden cost must come back and a shown one must
    // go. Hiding is done by alpha, not by switching the object off, and the cost label is read
    // only while it is visible, because the text of a hidden label does not matter.
    Card* face = MakeView<Card>(CardTemplates::CardFace);
    struct Case {
        int card;
        bool shown;
        const char* cost;
    } cases[] = {
        {4011, false, ""}, // power
        {4012, false, ""}, // stat
        {4013, false, ""}, // needs no mana
        {4014, false, ""}, // unusable
        {1005, true, "1"}, {4002, true, "X"}, {4003, true, "3"},
    };
    for (const Case& c : cases) {
        face->Init(NewCard(c.card));
        EXPECT_EQ(face->sprite_Cost->Alpha(), c.shown ? 1.0f : 0.0f) << c.card;
        if (c.shown) {
            EXPECT_EQ(face->label_Cost->Text(), c.cost) << c.card;
        }
    }
    // Real damage taken in a running battle lowers the cost, never below 0.
    GameManager::gameState = KelmDefine::GameState::Battle;
    BattleUIHooks::isBattleRunning = [] { return true; };
    // Card 4003 is printed at 3. Two hits lower it to 1; four would give -1 and stop at 0. The
    // count is copied into n because a structured binding cannot be captured by name before C++20.
    for (auto [hits, shown] : {std::pair{2, "1"}, std::pair{4, "0"}}) {
        BattleUIHooks::heroRealDamageCount = [n = hits] { return n; };
        face->Init(NewCard(4003));
        EXPECT_EQ(face->label_Cost->Text(), shown) << hits;
    }
    // The battle over (its result showing), the printed cost is back.
    BattleUIHooks::isBattleRunning = [] { return false; };
    // The game state is still Battle and the count hook still answers 4, so the return to 3 rests
    // on isBattleRunning alone.
    face->Init(NewCard(4003));
    EXPECT_EQ(face->label_Cost->Text(), "3");
}

TEST_F(FaceTest, FaceFieldsFromTheRow) {
    Card* face = MakeView<Card>(CardTemplates::CardFace);
    face->Init(NewCard(4006));
    EXPECT_EQ(face->sprite_Board->spriteName, "Card_Blue");
    EXPECT_EQ(face->sprite_Name->spriteName, "Attack_Name_1"); // the grade's plate for a Skill card
    EXPECT_EQ(face->sprite_Image->spriteName, "Shield");
    EXPECT_EQ(face->label_Name->Text(), "Shield Wall");
    EXPECT_EQ(face->label_CardType->Text(), "Skill");
    // The wording is checked in the description tests; here it only matters that the label holds
    // what the builder gives for the same card.
    EXPECT_EQ(face->label_Desc->Text(), desc.Init(NewCard(4006), false));
    SetLanguage(2);
    face->Init(NewCard(4006));
    EXPECT_EQ(face->label_Name->Text(), "盾の壁");
    EXPECT_EQ(face->label_CardType->Text(), "スキル");
}

// Long names and long texts shrink until they fit their areas, in every language.
TEST_F(FaceTest, LongTextsFitTheirAreas) {
    Card* face = MakeView<Card>(CardTemplates::CardFace);
    for (int language = 0; language < 3; ++language) {
        SetLanguage(language);
        // One face serves all nine combinations, so a size found for one text must not carry over
        // to the next. Cards 4004 and 4001 bring texts of several lines. The measured size gets
        // half a unit of slack for fractions, and the name has to fit in width and in height.
        for (int card : {4020, 4004, 4001}) {
            face->Init(NewCard(card));
            engine::Label& name = *face->label_Name;
            engine::Label& text = *face->label_Desc;
            EXPECT_LE(name.MeasuredSize().x, name.MaxWidth() + 0.5f) << card << " " << language;
            EXPECT_LE(name.MeasuredSize().y, name.height + 0.5f) << card << " " << language;
            EXPECT_LE(text.MeasuredSize().y, text.height + 0.5f) << card << " " << language;
            EXPECT_LE(text.MeasuredSize().x, text.MaxWidth() + 0.5f) << card << " " << language;
        }
    }
    // A short name keeps the template's size.
    face->Init(NewCard(4010));
    // The same face has just shown the long texts, so 30 proves that a fit starts again from the
    // template's size and does not go on from the last one.
    EXPECT_EQ(face->label_Name->FontSize(), 30);
}

// A size found for a text is taken again for the same text in a box of the same size, and a
// smaller box fits the text anew.
TEST_F(FaceTest, AFittedSizeIsReusedOnlyForTheSameBox) {
    Card* first = MakeView<Card>(CardTemplates::CardFace);
    Card* second = MakeView<Card>(CardTemplates::CardFace);
    first->Init(NewCard(4001));
    second->Init(NewCard(4001));
    engine::Label& a = *first->label_Desc;
    engine::Label& b = *second->label_Desc;
    EXPECT_EQ(b.FontSize(), a.FontSize());
    // At the minimum size the halved box below could not force a smaller font, so the test needs a
    // text that starts above it.
    ASSERT_GT(a.FontSize(), Card::kMinDescSize);
    b.height = a.MeasuredSize().y / 2;
    second->Init(NewCard(4001));
    EXPECT_LT(b.FontSize(), a.FontSize());
    // Shrinking stops at the minimum even if the text still overflows, so the fit is checked only
    // above it.
    if (b.FontSize() > Card::kMinDescSize) {
        EXPECT_LE(b.MeasuredSize().y, b.height + 0.5f);
    }
}

// Faces keep the texts they built; every show must still read what a fresh build of the shown
// instance gives, keyword entries included, whichever face showed the card before.
TEST_F(FaceTest, AFaceShownAgainShowsWhatAFreshBuildGives) {
    Card* first = MakeView<Card>(CardTemplates::CardFace);
    Card* second = MakeView<Card>(CardTemplates::CardFace, {400, 0, 0});
    int stolen = 4010;
    // The hooks of this test refer to stolen, underZone and lives, so the loop changes their
    // answers by assigning these variables, and the faces get no notice that an answer changed.
    BattleUIHooks::stealCard = [&stolen](int slot) -> std::optional<BattleCard> {
        if (slot != 0) return std::nullopt;
        return NewCard(stolen);
    };
    // A power's entry reads its lives from the fighter whose drop zone the text lies under.
    bool underZone = false;
    int lives = 2;
    int holder = 0;
    // No value means that the face lies in no drop zone; a pointer names the fighter there. Its
    // address is all that the hooks use, so holder needs no real fighter.
    BattleUIHooks::dropZoneCharacter = [&](const engine::Object&) -> std::optional<const BattleCharacter*> {
        if (!underZone) return std::nullopt;
        return reinterpret_cast<const BattleCharacter*>(&holder);
    };
    BattleUIHooks::findPower = [&](const BattleCharacter&,
                                   int index) -> std::optional<BattleUIHooks::PowerLives> {
        if (index != 3) return std::nullopt;
        return BattleUIHooks::PowerLives{1, lives};
    };
    // An enemy's copy names its power, whose entry shows the holder's lives.
    BattleCard power = NewCard(2005);
    power.faction = KelmDefine::Faction::Enemy;
    BattleCard used = NewCard(3009);
    used.UseCount = 3;
    BattleCard sealed = NewCard(4001);
    sealed.isSeal = true;
    // The defaults are English, stolen card 4010, no drop zone and 2 lives, so a row names only
    // what it changes. The order matters, as a row is meant to meet what earlier rows left behind.
    // "Another stolen card" repeats card 3035 and changes only the hook's answer, and "its lives
    // changed" only goes from 2 to 3, so a text kept by card alone would be stale.
    struct Case {
        const char* what;
        Card* face;
        BattleCard card;
        int language = 1;
        int steal = 4010;
        bool zone = false;
        int lives = 2;
    } cases[] = {
        {"first show", first, NewCard(3009)},
        {"used three times", first, used},
        {"the same card on another face", second, NewCard(3009)},
        {"back to unused", first, NewCard(3009)},
        {"keywords", first, NewCard(4001)},
        {"a sealed copy", second, sealed},
        {"keywords again", second, NewCard(4001)},
        {"another language", first, NewCard(4001), 2},
        {"a stolen card", first, NewCard(3035)},
        {"another stolen card", first, NewCard(3035), 1, 4006},
        {"a power", first, power},
        {"the power beside its holder", first, power, 1, 4010, true},
        {"its lives changed", first, power, 1, 4010, true, 3},
        {"on another face", second, power, 1, 4010, true, 3},
        {"away from its holder", second, power},
    };
    for (const Case& c : cases) {
        SetLanguage(c.language);
        stolen = c.steal;
        underZone = c.zone;
        lives = c.lives;
        c.face->Init(c.card);
        // The fresh build fills the fixture's own keyword manager, while the face has another, so
        // the two lists can be compared after both calls.
        const std::string built = desc.Init(c.card, false);
        EXPECT_EQ(c.face->label_Desc->Text(), built) << c.what;
        EXPECT_EQ(c.face->label_Name->Text(),
                  DataManager::StringData_Manager().GetString(KelmDefine::StringType::CardName,
                                                              c.card.cardDataIndex, nullptr))
            << c.what;
        const auto& shown = c.face->actionDesc.UI_KeywordDesc_Manager->keywordInfoList;
        // ASSERT guards the loop, which indexes both lists by the length of the first; the entries
        // must also come in the same order.
        ASSERT_EQ(shown.size(), manager->keywordInfoList.size()) << c.what;
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].keyword, manager->keywordInfoList[i].keyword) << c.what;
            EXPECT_EQ(shown[i].name, manager->keywordInfoList[i].name) << c.what;
            EXPECT_EQ(shown[i].desc, manager->keywordInfoList[i].desc) << c.what;
        }
    }
}

// An action sets a card's cost while it is shown (an enemy's turn, a draw): the text never shows
// the cost, so the face keeps the text it built, and a value the text does show still reads anew.
// Every shipped card, in every language.
TEST_F(FaceTest, ACostChangeKeepsTheBuiltTextOfEveryShippedCard) {
    // The root goes back first, so that the tables loaded after the reset come from the shipped
    // data and not from the fixture's.
    engine::Resources::ResetRoot();
    DataManager::Reset();
    Card* face = MakeView<Card>(CardTemplates::CardFace);
    for (int language = 0; language < 3; ++language) {
        SetLanguage(language);
        for (const CardData& row : DataManager::CardData_Manager().cardDataList) {
            const BattleCard card = NewCard(row.index);
            face->Init(card);
            const std::string text = face->label_Desc->Text();
            EXPECT_EQ(text, desc.Init(card, false)) << row.index << " in " << language;

            // The counter belongs to the class, not to one face. It is read after the first show,
            // so any build counted from here on is caused by the cost change.
            const long built = Card::textsBuilt;
            BattleCard costed = card;
            costed.mana = card.mana + 2;
            costed.turnMana = card.turnMana + 1;
            face->RenewCost(costed);
            face->Init(costed);
            EXPECT_EQ(Card::textsBuilt, built) << row.index << " in " << language << ": built again";
            EXPECT_EQ(face->label_Desc->Text(), text) << row.index << " in " << language;
            // An unchanged text is right only if a fresh build of the changed card agrees; this
            // would fail for a card whose text did show its cost.
            EXPECT_EQ(face->label_Desc->Text(), desc.Init(costed, false)) << row.index << " in " << language;

            BattleCard sealed = costed;
            // Flipping the flag, not just setting it, also changes a card that starts out sealed,
            // so the text has to differ even where the use count is not shown.
            sealed.isSeal = !card.isSeal;
            sealed.UseCount = card.UseCount + 3;
            face->Init(sealed);
            EXPECT_EQ(face->label_Desc->Text(), desc.Init(sealed, false)) << row.index << " in " << language;
            EXPECT_NE(face->label_Desc->Text(), text) << row.index << " in " << language;
        }
    }
}

TEST_F(FaceTest, BigPreviewColoursTheCostAndShowsPopups) {
    MakeKeywordPool();
    UI_SelectBigCard* preview = MakeView<UI_SelectBigCard>(CardTemplates::SelectBigCard);
    Card& face = *preview->card;
    auto* keywords = face.actionDesc.UI_KeywordDesc_Manager.Get();

    preview->ShowBigCard(NewCard(4001), false);
    EXPECT_EQ(face.label_Cost->color, UIData::SetColor(UIData::LabelColor::Red));
    EXPECT_FALSE(preview->OBJ_AbleEffect->ActiveSelf());
    // Card 4001 has three keywords, Unplayable, Fleeting and Seal, and each gets a popup.
    EXPECT_EQ(keywords->uI_KeywordDescsList.size(), 3u);

    BattleCard cheap = NewCard(1005);
    cheap.mana = 2; // costs less this turn than its printed cost
    preview->ShowBigCard(cheap, true);
    EXPECT_EQ(face.label_Cost->color, UIData::SetColor(UIData::LabelColor::Green));
    EXPECT_TRUE(preview->OBJ_AbleEffect->ActiveSelf());
    EXPECT_TRUE(keywords->uI_KeywordDescsList.empty()); // this card names no keyword

    preview->ShowBigCard(NewCard(1005), true);
    EXPECT_EQ(face.label_Cost->color, UIData::SetColor(UIData::LabelColor::Normal));

    preview->DisShowBigCard();
    EXPECT_FALSE(preview->GetObject().ActiveSelf());
    // keywordInfoList holds the entries and uI_KeywordDescsList the popups; closing has to clear
    // the entries too. The pointer can still be read, as the preview is only switched off.
    EXPECT_TRUE(keywords->keywordInfoList.empty());
}

TEST_F(FaceTest, DetailSelectButtonCompletesItsOpener) {
    MakeKeywordPool();
    UI_CardDetail_Manager* window = MakeView<UI_CardDetail_Manager>(CardTemplates::CardDetail);
    ASSERT_EQ(UI_CardDetail_Manager::instance.Get(), window);
    EXPECT_FALSE(window->panel_Main->GetObject().ActiveSelf());

    std::vector<std::string> calls;
    // Each hook leaves its own word, so comparing the whole list catches a wrong hook as well as a
    // second call.
    BattleUIHooks::shopRemoveCard = [&] { calls.push_back("remove"); };
    BattleUIHooks::rewardCardSelectOK = [&] { calls.push_back("reward"); };
    BattleUIHooks::dummyConfirmSelect = [&] { calls.push_back("dummy"); };
    struct Case {
        UI_CardDetail_Manager::SelectType type;
        const char* call;
    } cases[] = {
        {UI_CardDetail_Manager::SelectType::Remove, "remove"},
        {UI_CardDetail_Manager::SelectType::Reward, "reward"},
        {UI_CardDetail_Manager::SelectType::Dummy, "dummy"},
    };
    for (const Case& c : cases) {
        calls.clear();
        window->selectType = c.type;
        window->Init(NewCard(4001), true);
        driver.Step(2);
        ASSERT_TRUE(driver.TapOn("Click_ButtonSelect"));
        // The call need not come in the same step as the tap, so the test waits for it up to a
        // limit.
        ASSERT_TRUE(driver.RunUntil([&] { return !calls.empty(); }, 2));
        EXPECT_EQ(calls, std::vector<std::string>{c.call});
        EXPECT_FALSE(window->panel_Main->GetObject().ActiveSelf());
        EXPECT_TRUE(window->card->actionDesc.UI_KeywordDesc_Manager->uI_KeywordDescsList.empty());
    }

    // Opened for viewing the buttons are invisible, and a tap where the select button lies does
    // nothing: the window stays open.
    window->selectType = UI_CardDetail_Manager::SelectType::Select;
    window->Init(NewCard(4001), false);
    driver.Step(2);
    EXPECT_EQ(window->Widget_Buttons->Alpha(), 0);
    // The last round left "dummy" in the list; it goes before the tap so that an empty list means
    // no call.
    calls.clear();
    // The result is ignored, because an invisible button may not be hit at all; what counts is
    // that nothing follows, and the pause below gives a late call time to show.
    driver.TapOn("Click_ButtonSelect");
    driver.RunFor(0.5);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(window->panel_Main->GetObject().ActiveSelf());
    // A tap outside the frame closes it.
    driver.Tap({60, 60});
    driver.Step(2);
    EXPECT_FALSE(window->panel_Main->GetObject().ActiveSelf());
}

TEST_F(FaceTest, EquipmentFaceAndItsWindow) {
    MakeKeywordPool();
    UI_EquipCard* face = MakeView<UI_EquipCard>(CardTemplates::EquipCard);
    face->Init(Equip(1));
    EXPECT_EQ(face->label_Name->Text(), "Helm of Seals");
    EXPECT_EQ(face->sprite_Icon->spriteName, "Icon_Helm");
    EXPECT_EQ(face->sprite_SlotIcon->spriteName,
              EquipData_Manager::GetSlotIcon(KelmDefine::EquipSlot::Helmet));
    EXPECT_EQ(face->sprite_SlotBack->spriteName, EquipData_Manager::GetSlotGrade(2));
    // Only the action lines of the item's card: no keyword lines.
    EXPECT_EQ(face->label_Desc->Text(), D("Gain " + I("5") + " armour"));
    EXPECT_EQ(face->sprite_Back->color, UIData::SetColor(UIData::LabelColor::Yellow));
    face->Init(Equip(2));
    EXPECT_EQ(face->sprite_Back->color, UIData::SetColor(UIData::LabelColor::Blue));
    face->Init(Equip(3)); // grade 3 keeps the tint it had
    // Blue is left over from item 2, shown just before, so the order of the three items matters
    // here.
    EXPECT_EQ(face->sprite_Back->color, UIData::SetColor(UIData::LabelColor::Blue));

    UI_EquipCardDetail_Manager* window = MakeView<UI_EquipCardDetail_Manager>(CardTemplates::EquipCardDetail);
    // The detail window has to exist before the holder is tapped, since the tap opens that window
    // with the holder's item 2, for viewing only.
    UI_DummyEquipCard* holder = MakeView<UI_DummyEquipCard>(CardTemplates::DummyEquipCard, {-600, 0, 0});
    holder->card->Init(Equip(2));
    driver.Step(2);
    ASSERT_TRUE(driver.TapOn("DummyEquipCard"));
    driver.Step(2);
    EXPECT_TRUE(window->panel_Main->GetObject().ActiveSelf());
    EXPECT_EQ(window->equipCard->equipData.index, 2);
    EXPECT_EQ(window->Widget_Buttons->Alpha(), 0);

    int taken = 0;
    BattleUIHooks::rewardEquipSelectOK = [&] { ++taken; };
    window->Init(Equip(1), true);
    driver.Step(2);
    ASSERT_TRUE(driver.TapOn("Click_ButtonSelect"));
    ASSERT_TRUE(driver.RunUntil([&] { return taken == 1; }, 2));
    EXPECT_FALSE(window->panel_Main->GetObject().ActiveSelf());
}

} // namespace
} // namespace kelm::test
