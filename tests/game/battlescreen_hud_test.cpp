// The HUD pieces over the fighters and beside the mana: each enemy's row of portraits of whom its
// next card hits, the intent over its head, and the hero's skill icon.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/world/Camera.h"
#include "engine/world/FigureRig.h"
#include "engine/world/SpriteRenderer.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_Battle_AddPower.h"
#include "game/battle_ui/UI_Battle_Buff.h"
#include "game/battle_ui/UI_Battle_CharacterSkill.h"
#include "game/battle_ui/UI_Battle_HP.h"
#include "game/battle_ui/UI_Battle_Mana.h"
#include "game/battle_ui/UI_Battle_TargetIcon.h"
#include "game/battle_ui/UI_Battle_TargetIcon_Manager.h"
#include "game/battle_ui/UI_DamageHUD_Manager.h"
#include "game/battle_ui/UI_KeywordDesc.h"
#include "game/battle_ui/UI_KeywordDesc_Manager.h"
#include "game/battle_ui/UI_SelectBigCard.h"
#include "game/data/CardData_Manager.h"
#include "game/data/PowerData_Manager.h"
#include "tests/game/battlescreen_fixture.h"
#include "tests/support/AllocationCount.h"

namespace {

constexpr int kThreeZombies = 1113;
constexpr int kStrike = 1004000;
constexpr int kHeroSkillCard = 1003000; // the skill card of the starting hero's row

class BattleScreenHudTest : public kelm::test::BattleScreenTest {
protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        StartMain();
        StartBattle(kThreeZombies);
    }
    static UI_Enemy_TargetIcons* Row(int slot) { return UI_Battle_TargetIcon_Manager::Icons(slot); }
    static BattleCharacter* Hero() { return BattleCharacter_Manager::instance->FirstPlayer(); }
    static const engine::Sprite* HeadOf(const BattleCharacter& c) {
        return c.character->Part(engine::FigurePart::Head)->sprite;
    }
    // The head sprites of the portraits now shown in a row, in their order.
    static std::vector<const engine::Sprite*> ShownHeads(const UI_Enemy_TargetIcons& row) {
        std::vector<const engine::Sprite*> heads;
        engine::Object& grid = row.grid->GetObject();
        for (size_t i = 0; i < grid.ChildCount(); ++i) {
            if (auto* icon = grid.Child(i)->GetComponent<UI_Battle_TargetIcon>())
                heads.push_back(icon->sprite_Head->sprite);
        }
        return heads;
    }
    static int TargetCount(const BattleCharacter& enemy) {
        return static_cast<int>(ShownHeads(*Row(enemy.SpawnIndex)).size());
    }
};

TEST_F(BattleScreenHudTest, EachEnemysRowShowsTheHeroItsIntentHitsUnderItsBar) {
    const engine::Sprite* heroHead = HeadOf(*Hero());
    ASSERT_NE(heroHead, nullptr);
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        UI_Enemy_TargetIcons* row = Row(slot);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->GetObject().ActiveInHierarchy());
        EXPECT_EQ(ShownHeads(*row), std::vector<const engine::Sprite*>{heroHead});
        EXPECT_EQ(row->ShownCount(), 1);
        // Under its own enemy's bar, a little to the right of the bar's middle.
        engine::Vec2 bar = ScreenPoint(Enemy(slot)->UI_Battle_HP->hpSlider_Current->GetObject());
        engine::Vec2 at = ScreenPoint(row->grid->GetObject());
        EXPECT_NEAR(at.x - bar.x, 20, 2);
        EXPECT_NEAR(bar.y - at.y, 55, 2) << "the touch point's y grows upwards";
    }
    // No enemy in the back slots: their rows stay hidden.
    EXPECT_FALSE(Row(3)->GetObject().ActiveInHierarchy());
    EXPECT_FALSE(Row(4)->GetObject().ActiveInHierarchy());
}

TEST_F(BattleScreenHudTest, ADeadEnemysRowEmptiesAndTheOthersComeBackAfterTheEnemyTurn) {
    Enemy(1)->Damaged(999, "", true);
    driver.RunFor(0.5);
    EXPECT_EQ(TargetCount(*Enemy(0)), 1);
    EXPECT_EQ(Row(1)->ShownCount(), 0);
    EXPECT_EQ(TargetCount(*Enemy(2)), 1);

    // The enemies act (their rows empty as each acts), then announce their next cards.
    ASSERT_TRUE(driver.TapOn("ClickTurnEnd"));
    ASSERT_TRUE(driver.RunUntil([] { return Battle().battleState != State::MyTurn; }, 5));
    ASSERT_TRUE(WaitMyTurn());
    EXPECT_EQ(TargetCount(*Enemy(0)), 1);
    EXPECT_EQ(Row(1)->ShownCount(), 0);
    EXPECT_EQ(TargetCount(*Enemy(2)), 1);
}

TEST_F(BattleScreenHudTest, AnIntentWithTwoTargetsShowsBothPortraitsInTargetOrder) {
    // An enemy card that reaches the hero and another enemy (no shipped row does yet): the second
    // portrait is that enemy's own head.
    UI_Enemy_TargetIcons* row = Row(0);
    row->DisShowAllIcon();
    row->ShowTargetIcon({Hero(), Enemy(2)});
    EXPECT_EQ(ShownHeads(*row), (std::vector<const engine::Sprite*>{HeadOf(*Hero()), HeadOf(*Enemy(2))}));
    row->DisShowAllIcon();
    EXPECT_EQ(row->ShownCount(), 0);
}

TEST_F(BattleScreenHudTest, TheHerosSkillIconShowsItsCardAndGreysWhileItCoolsDown) {
    UI_Battle_CharacterSkill* skill = Hud().ui_CharacterSkill.Get();
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->battleCharacter.Get(), Hero());
    EXPECT_GT(skill->widget_Main->Alpha(), 0.99f);
    EXPECT_EQ(skill->sprite_Icon->spriteName,
              DataManager::CardData_Manager().GetCardData(kHeroSkillCard).image);
    EXPECT_FLOAT_EQ(skill->sprite_Icon->fillAmount, 1);
    EXPECT_LT(skill->label_Cool->Alpha(), 0.01f);

    // Two of the row's three turns still to wait.
    Hero()->haveCharacter->skillTurn = 2;
    Hud().CheckState();
    EXPECT_GT(skill->label_Cool->Alpha(), 0.99f);
    EXPECT_EQ(skill->label_Cool->Text(), "2");
    EXPECT_NEAR(skill->sprite_Icon->fillAmount, 2.f / 3.f, 1e-5);
    EXPECT_LT(skill->sprite_Icon->color.r, 0.6f);

    Hero()->haveCharacter->skillTurn = 0;
    Hud().CheckState();
    EXPECT_LT(skill->label_Cool->Alpha(), 0.01f);
    EXPECT_FLOAT_EQ(skill->sprite_Icon->fillAmount, 1);
}

TEST_F(BattleScreenHudTest, TheHerosPowerIconsStayClearOfTheSkillIconAndTheMana) {
    // A hero with powers: before, the row hung where an enemy's does, under the skill icon.
    for (int power : {5, 11, 125})
        Hero()->AddPower(power, 1);
    driver.RunFor(1);
    ASSERT_EQ(Hero()->ui_Battle_BuffList.size(), 3u);
    struct Box {
        engine::Vec3 low, high;
    };
    auto box = [](const engine::Widget& w) {
        auto c = w.WorldCorners();
        return Box{c[0], c[2]};
    };
    auto overlap = [](const Box& a, const Box& b) {
        return a.low.x < b.high.x && b.low.x < a.high.x && a.low.y < b.high.y && b.low.y < a.high.y;
    };
    const Box skill = box(*Hud().ui_CharacterSkill->widget_Main);
    const Box mana = box(*Hud().UI_Mana->GetObject().GetComponent<engine::SpriteWidget>());
    const Box bar = box(*Hero()->UI_Battle_HP->sprite_Current);
    for (const auto& icon : Hero()->ui_Battle_BuffList) {
        ASSERT_TRUE(icon);
        SCOPED_TRACE(icon->GetObject().Name());
        const Box b = box(*icon->sprite_Icon);
        EXPECT_FALSE(overlap(b, skill));
        EXPECT_FALSE(overlap(b, mana));
        EXPECT_FALSE(overlap(b, bar));
        EXPECT_LT(b.high.y, bar.low.y) << "under the bar";
    }
    // An enemy's row still hangs under its row of target portraits (55 below the bar).
    engine::Vec2 enemyBar = ScreenPoint(Enemy(0)->UI_Battle_HP->hpSlider_Current->GetObject());
    EXPECT_NEAR(enemyBar.y - ScreenPoint(Enemy(0)->UI_Battle_HP->grid_Buff->GetObject()).y, 100, 2);
}

TEST_F(BattleScreenHudTest, TheArmourBadgeShowsOnlyArmourThatIsLeft) {
    // Bone Plating keeps half the armour at a turn start: what is left shows, none shows no badge.
    struct Case {
        int armor, left;
    } cases[] = {{5, 2}, {1, 0}};
    BattleCharacter& enemy = *Enemy(0);
    enemy.AddPower(125, 1);
    driver.RunFor(0.5);
    UI_Battle_HP& bar = *enemy.UI_Battle_HP;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.armor);
        enemy.battleStatus.armor = 0;
        enemy.GetArmor(c.armor, "");
        driver.Step(2);
        EXPECT_GT(bar.sprite_Armor->Alpha(), 0.99f);
        enemy.StartRoutine(enemy.RemoveArmor());
        driver.Step(3);
        EXPECT_EQ(enemy.battleStatus.armor, c.left);
        if (c.left > 0) {
            EXPECT_GT(bar.sprite_Armor->Alpha(), 0.99f);
            EXPECT_EQ(bar.label_Armor->Text(), std::to_string(c.left));
        } else {
            EXPECT_LT(bar.sprite_Armor->Alpha(), 0.01f);
        }
    }
}

TEST_F(BattleScreenHudTest, AnIntentStandsOverItsEnemysHeadWithItsNumberBesideTheMarks) {
    UI_Battle_Action* intent = Enemy(0)->UI_Battle_Character_Card_DropZone->MyAction.Get();
    ASSERT_NE(intent, nullptr);
    ASSERT_TRUE(intent->shown);
    engine::Object* attack = intent->OBJ_Attack.Get();
    ASSERT_TRUE(attack->ActiveSelf()) << "zombies open with an attack";
    engine::Label* value = intent->label_Action.Get();
    EXPECT_FALSE(value->Text().empty());
    // Above the top of the figure's head, and the number to the right of every shown mark.
    const engine::SpriteRenderer* head = Enemy(0)->character->Part(engine::FigurePart::Head);
    engine::Vec3 top = head->GetTransform().TransformPoint({0, head->size.y / 2, 0});
    EXPECT_GT(ScreenPoint(*attack).y, Battle().camera->WorldToScreenPoint(top).y);
    engine::Vec2 number = ScreenPoint(value->GetObject());
    for (engine::Object* m : {intent->OBJ_Attack.Get(), intent->OBJ_Armor.Get(), intent->OBJ_Buff.Get(),
                              intent->OBJ_Debuff.Get()}) {
        if (m->ActiveSelf()) {
            EXPECT_LT(ScreenPoint(*m).x + 25, number.x) << m->Name();
        }
    }
    // The number reads on a dark badge wider than it, drawn under it, shown while it is.
    engine::SpriteWidget* back = intent->sprite_ActionBack.Get();
    ASSERT_NE(back, nullptr);
    auto box = [](const engine::Widget& w) {
        auto c = w.WorldCorners();
        return std::pair{c[0], c[2]};
    };
    auto [numberLow, numberHigh] = box(*value);
    auto [backLow, backHigh] = box(*back);
    EXPECT_LT(backLow.x, numberLow.x);
    EXPECT_GT(backHigh.x, numberHigh.x);
    EXPECT_LE(backLow.y, numberLow.y + 1e-4f);
    EXPECT_GE(backHigh.y, numberHigh.y - 1e-4f);
    EXPECT_LT(back->depth, value->depth);
    EXPECT_GT(back->EffectiveAlpha(), 0.99f);
    value->SetAlpha(0);
    EXPECT_LT(back->EffectiveAlpha(), 0.01f);
    value->SetAlpha(1);
}

// A burst of added powers and hits in a turn: the pop-ups gather on their fighter's anchor and
// the damage numbers play on the top layer. Four pop-ups on a fighter are warm from the battle's
// start; a burst of hits, once played, plays again without allocating.
TEST_F(BattleScreenHudTest, PowerPopUpsAndDamageNumbersAllocateNothingOnceWarm) {
    BattleCharacter& hero = *Hero(); // no pop-up shown on it yet
    engine::Object& anchor = *hero.UI_Battle_Character_Card_DropZone->transform_AddPower;
    const PowerData& fester = DataManager::PowerData_Manager().GetPowerData(23);
    EXPECT_EQ(kelm::test::AllocationsOf([&] {
                  for (int i = 1; i <= 4; ++i)
                      BattleHooks::showAddedPower(hero, fester, i);
              }),
              0);
    EXPECT_EQ(anchor.ChildCount(), 4u);
    auto hits = [this] {
        for (int i = 0; i < 8; ++i)
            BattleHooks::showHit(*Enemy(i % 3), 3);
    };
    hits();
    driver.RunFor(1.5); // the numbers are back in their pool
    EXPECT_EQ(kelm::test::AllocationsOf(hits), 0);
}

// The pop-up's power name is kept for the language set, and shown again without allocating.
TEST_F(BattleScreenHudTest, APowerPopUpReadsItsKeptNameInTheLanguageSet) {
    BattleCharacter& enemy = *Enemy(0);
    const PowerData& fester = DataManager::PowerData_Manager().GetPowerData(23);
    BattleHooks::showAddedPower(enemy, fester, 1);
    UI_Battle_AddPower& popUp = *enemy.addPowers.back();
    engine::Object* anchor = popUp.GetObject().Parent();
    const engine::Label& label = *popUp.label_Name;
    EXPECT_EQ(label.Text(), "Festering Hide 1");
    const std::string& name = UI_Battle_AddPower::PowerName(fester.index);
    EXPECT_EQ(kelm::test::AllocationsOf([&] { popUp.Init(fester, 2, anchor); }), 0);
    EXPECT_EQ(label.Text(), "Festering Hide 2");
    EXPECT_EQ(UI_Battle_AddPower::PowerName(fester.index).data(), name.data()); // not built again

    const int language = DataManager::LanguageIndex();
    DataManager::SetLanguageIndex(static_cast<int>(KelmDefine::Language::KOREAN));
    popUp.Init(fester, 3, anchor);
    EXPECT_EQ(label.Text(), "썩은 가죽 3");
    DataManager::SetLanguageIndex(static_cast<int>(KelmDefine::Language::JAPANESE));
    popUp.Init(fester, 0, anchor);
    EXPECT_EQ(label.Text(), "腐った皮");
    DataManager::SetLanguageIndex(language);
    popUp.Init(fester, 1, anchor);
    EXPECT_EQ(label.Text(), "Festering Hide 1");
}

TEST_F(BattleScreenHudTest, TheHeldCardsPreviewOnAnEnemyDrawsOverTheCard) {
    PickCard(HandIndexOf(kStrike));
    Lift();
    engine::Vec2 aim = ZonePoint(*Zones().Zone(KelmDefine::Faction::Enemy, 1));
    aim.y -= 120;
    DragTo(aim);
    UI_Battle_Action* preview = Zones().Zone(KelmDefine::Faction::Enemy, 1)->Battle_Action.Get();
    ASSERT_TRUE(preview && preview->shown);
    UI_Battle_Card* held = Pad().SelectCard.Get();
    ASSERT_NE(held, nullptr);
    const engine::Panel* over = preview->GetObject().GetComponentInParent<engine::Panel>();
    ASSERT_NE(over, nullptr);
    EXPECT_GT(over->depth, held->panel_CardParent->depth);
    Release();
}

// A deck of cards whose texts name keywords (two entries each) and two without.
class BattleScreenPreviewTest : public kelm::test::BattleScreenTest {
protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        StartMain();
        auto& run = DataManager::playerData;
        run.HaveCardList.clear();
        for (int card : {1020002, 1020002, 1020002, 1021001, 1021001, 1021001, kStrike, kStrike})
            run.AddHaveCard(DataManager::CardData_Manager().GetBattleCard(card));
        StartBattle(kThreeZombies);
    }
};

// The battle's start builds each deck card's preview and keyword pop-ups out of sight: none of it
// may show before a press, and a press shows its own card with exactly its own pop-ups.
TEST_F(BattleScreenPreviewTest, ThePreviewsBuiltAtTheStartShowNothingAndAPressShowsOnlyItsOwn) {
    UI_SelectBigCard& big = *Hud().ui_SelectBigCard;
    UI_KeywordDesc_Manager& keywords = *big.card->actionDesc.UI_KeywordDesc_Manager;
    engine::Object& parent =
        keywords.transform_KeywordDescParent ? *keywords.transform_KeywordDescParent : keywords.GetObject();
    auto shownPanels = [&parent] {
        std::vector<std::string> names;
        for (size_t i = 0; i < parent.ChildCount(); ++i) {
            engine::Object* child = parent.Child(i);
            auto* panel = child->GetComponent<UI_KeywordDesc>();
            if (panel && child->ActiveSelf()) names.push_back(engine::StripMarkup(panel->label_Name->Text()));
        }
        return names;
    };
    EXPECT_FALSE(big.GetObject().ActiveSelf());
    EXPECT_TRUE(shownPanels().empty());
    EXPECT_TRUE(keywords.keywordInfoList.empty());
    size_t withEntries = 0;
    for (int i = 0; i < static_cast<int>(Cards().HandCardList.size()); ++i) {
        SCOPED_TRACE(i);
        PickCard(i);
        ASSERT_TRUE(big.GetObject().ActiveSelf());
        EXPECT_EQ(big.card->ShownCard().cardDataIndex, Pad().SelectCard->battleCard->cardDataIndex);
        std::vector<std::string> entries;
        for (const auto& info : keywords.keywordInfoList)
            entries.push_back(engine::StripMarkup(info.name));
        withEntries += entries.empty() ? 0 : 1;
        EXPECT_EQ(shownPanels(), entries);
        Release();
        EXPECT_TRUE(shownPanels().empty());
    }
    EXPECT_GT(withEntries, 0u);
}

} // namespace
