// The per-fighter views the rules drive: HP bar, power icon counts, damage numbers, portraits.
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/SpriteWidget.h"
#include "game/battle_ui/BattleFX_Manager.h"
#include "game/battle_ui/UI_Battle_Buff_Manager.h"
#include "game/battle_ui/UI_Battle_HP.h"
#include "game/battle_ui/UI_Battle_HP_Manager.h"
#include "game/battle_ui/UI_DamageHUD.h"
#include "game/battle_ui/UI_DamageHUD_Manager.h"
#include "game/text/UIData.h"
#include "tests/game/battle_fixture.h"

namespace battle_test {
namespace {

// Each test starts with one hero and one enemy already in battle, 0.7 seconds after they were
// added. The tests act on the fighters through rule calls such as Damaged, Heal and AddPower, then
// read the widgets those calls should have changed.
class ViewsTest : public BattleTest {
protected:
    void SetUp() override {
        // The base set-up runs first because the fighters are added to the battle it prepares.
        BattleTest::SetUp();
        hero = AddHero();
        enemy = AddEnemy(0, 10);
        driver.RunFor(0.7);
    }
    BattleCharacter* hero = nullptr;
    BattleCharacter* enemy = nullptr;
};

TEST_F(ViewsTest, TheHPBarFollowsHitsAndHeals) {
    // The raw pointer is kept so the bar can still be inspected at the end, when the fighter has
    // let go of it.
    UI_Battle_HP* bar = enemy->UI_Battle_HP.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->GetObject().ActiveSelf());
    // A hit of 50 out of 200 leaves 150, so the text changes at once while the sliders need time
    // to reach 150 / 200 = 0.75.
    enemy->Damaged(50, "0", false);
    EXPECT_EQ(bar->label_HP->Text(), "150/200");
    EXPECT_EQ(bar->sprite_Current->spriteName, "skill_bar_red");
    EXPECT_EQ(bar->sprite_Next->spriteName, "skill_bar_yellow");
    // Both bars start from the HP before the hit and move to the new one.
    EXPECT_FLOAT_EQ(bar->hpSlider_Current->Value(), 1.f);
    driver.RunFor(1);
    EXPECT_FLOAT_EQ(bar->hpSlider_Current->Value(), 0.75f);
    EXPECT_FLOAT_EQ(bar->hpSlider_Next->Value(), 0.75f);
    // A heal swaps the roles: 150 + 20 = 170, with the red sprite now on the next bar and gray on
    // the current one.
    enemy->Heal(20, "0");
    EXPECT_EQ(bar->label_HP->Text(), "170/200");
    EXPECT_EQ(bar->sprite_Current->spriteName, "skill_bar_gray");
    EXPECT_EQ(bar->sprite_Next->spriteName, "skill_bar_red");
    driver.RunFor(1);
    EXPECT_EQ(bar->sprite_Current->spriteName, "skill_bar_red"); // back to the normal look
    enemy->GetArmor(4, "0");
    driver.Step();
    EXPECT_EQ(bar->label_Armor->Text(), "4");
    EXPECT_FLOAT_EQ(bar->sprite_Armor->Alpha(), 1);
    // The hit equals the 4 armour, so it uses all of it up and the badge disappears.
    enemy->Damaged(4, "0", false);
    EXPECT_FLOAT_EQ(bar->sprite_Armor->Alpha(), 0);
    // A dying fighter's bar goes back to its pool.
    enemy->Damaged(999, "0", false);
    EXPECT_FALSE(bar->GetObject().ActiveSelf());
    EXPECT_FALSE(enemy->UI_Battle_HP);
}

TEST_F(ViewsTest, AHealSoonAfterAHitKeepsItsColoursUntilItsOwnSlideIsOver) {
    UI_Battle_HP* bar = enemy->UI_Battle_HP.Get();
    ASSERT_NE(bar, nullptr);
    enemy->Damaged(50, "0", false);
    // The heal lands 0.3 seconds into the hit's slide. The first check is then 0.6 seconds after
    // the hit but only 0.3 after the heal, and the second is 0.7 after the heal. A reset left over
    // from the hit would show up as early normal colours in the first check.
    driver.RunFor(0.3);
    enemy->Heal(20, "0");
    // Past the hit's own reset time, the heal still slides.
    driver.RunFor(0.3);
    EXPECT_EQ(bar->sprite_Current->spriteName, "skill_bar_gray");
    EXPECT_EQ(bar->sprite_Next->spriteName, "skill_bar_red");
    driver.RunFor(0.4);
    EXPECT_EQ(bar->sprite_Current->spriteName, "skill_bar_red");
    EXPECT_EQ(bar->sprite_Next->spriteName, "skill_bar_yellow");
}

TEST_F(ViewsTest, PowerIconCounts) {
    struct Case {
        const char* name;
        KelmDefine::UIBuffLifeType type;
        // A 0 marks an unused slot, so {500, 501, 0} counts as two actions.
        std::array<int, 3> actions;
        int life;
        std::string text;
    };
    auto y = [](const std::string& s) { return UIData::SetStrColor(s, UIData::LabelColor::Yellow); };
    auto g = [](const std::string& s) { return UIData::SetStrColor(s, UIData::LabelColor::Green); };
    // The number of actions and the life together choose the text. Two actions give question marks
    // at life 1 but 50 and 2 at life 0, while a third action leaves just the life, 4, in yellow.
    const Case cases[] = {
        {"white", KelmDefine::UIBuffLifeType::White, {500, 0, 0}, 3, "3"},
        {"one action", KelmDefine::UIBuffLifeType::YellowGreen, {500, 0, 0}, 3, y("3") + g("2")},
        {"two actions with life", KelmDefine::UIBuffLifeType::YellowGreen, {500, 501, 0}, 1, y("?") + g("?")},
        {"two actions at 0", KelmDefine::UIBuffLifeType::YellowGreen, {500, 501, 0}, 0, y("50") + g("2")},
        {"three actions show the life alone",
         KelmDefine::UIBuffLifeType::YellowGreen,
         {500, 501, 502},
         4,
         y("4")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row is taken by value, so changing its type and actions leaves the shared power
        // table as it was for the other cases and tests.
        PowerData row = DataManager::PowerData_Manager().GetPowerData(30);
        row.uiBuffLifeType = c.type;
        row.action = c.actions;
        auto power = std::make_shared<BattlePower>(row, hero);
        power->powerData = &row;
        power->lifeCount = c.life;
        engine::Object* o = Make("Icon");
        auto* icon = o->AddComponent<UI_Battle_Buff>();
        icon->battlePower = power;
        // The label is refreshed directly, so no frame has to run before the text is compared.
        icon->UpdateLabel();
        EXPECT_EQ(icon->countText, c.text);
    }
}

// The rules see the views only while a view manager holds its instance: the last one to go
// empties the port, and a fighter then goes on with no screen.
TEST_F(ViewsTest, ThePortLivesWithTheViewManagers) {
    EXPECT_TRUE(BattleHooks::showHit);
    EXPECT_TRUE(BattleHooks::takeHPBar);
    engine::Object::Destroy(&UI_Battle_HP_Manager::instance->GetObject());
    driver.Step();
    EXPECT_TRUE(BattleHooks::showHit) << "the other managers still hold the port";
    // With the HP manager already gone, these three are the last holders, so the hooks must be
    // empty after the next step.
    engine::Object::Destroy(&UI_Battle_Buff_Manager::instance->GetObject());
    engine::Object::Destroy(&UI_DamageHUD_Manager::instance->GetObject());
    engine::Object::Destroy(&BattleFX_Manager::instance->GetObject());
    driver.Step();
    EXPECT_FALSE(BattleHooks::showHit);
    EXPECT_FALSE(BattleHooks::takeHPBar);
    EXPECT_FALSE(BattleHooks::addPowerIcon);
    EXPECT_FALSE(BattleHooks::playEffect);
    // With no views attached the rules must give the same result: the hit returns 5 and takes
    // exactly 5 HP.
    const int before = enemy->CurrentHP();
    EXPECT_EQ(enemy->Damaged(5, "0", false), 5);
    EXPECT_EQ(enemy->CurrentHP(), before - 5);
    enemy->AddPower(30, 2);
    EXPECT_TRUE(enemy->HasPower(30));
    // Further frames run with the hooks empty, so that anything the hit or the power left running
    // also has to cope without a screen.
    driver.RunFor(0.5);
}

TEST_F(ViewsTest, ThePortEmptiesWithTheBattle) {
    ASSERT_TRUE(BattleHooks::showHit);
    // Every manager goes in one destruction, told before any of them is freed.
    engine::Object::Destroy(&battle->GetObject());
    driver.Step();
    EXPECT_FALSE(BattleHooks::showHit);
    EXPECT_FALSE(BattleHooks::releaseHPBar);
}

TEST_F(ViewsTest, DamageNumbers) {
    EXPECT_EQ(UI_DamageHUD::FormatNumber(1234), "1,234");
    // The sign is dropped and the digits are grouped in threes, so a negative amount reads like a
    // positive one.
    EXPECT_EQ(UI_DamageHUD::FormatNumber(-1234567), "1,234,567");
    EXPECT_EQ(UI_DamageHUD::FormatNumber(0), "0");
    // The search includes inactive objects, so the active flag is what separates numbers on screen
    // from those that have returned.
    auto shown = [] {
        int n = 0;
        for (auto* h :
             UI_DamageHUD_Manager::instance->GetObject().GetComponentsInChildren<UI_DamageHUD>(true))
            n += h->GetObject().ActiveSelf() ? 1 : 0;
        return n;
    };
    enemy->Damaged(7, "0", false);
    enemy->Damaged(8, "0", false);
    EXPECT_EQ(shown(), 2); // two hits, two numbers
    driver.RunFor(2);
    EXPECT_EQ(shown(), 0); // each returns by itself
}

} // namespace
} // namespace battle_test
