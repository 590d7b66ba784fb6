// The number an enemy's intent shows when the player's turn begins is the damage that enemy then
// deals, turn after turn of real fights on the shipped tables, also where a power changes between
// the choice of the intent and the hit: a Weak the enemies' own turn end takes after their next
// intents were chosen, a Vulnerable the hero's turn end takes before the enemies act.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Random.h"
#include "engine/ui/Label.h"
#include "game/battle/BattlePower.h"
#include "tests/game/battlescreen_fixture.h"

namespace {

constexpr int kWeak = 36;
constexpr int kVulnerable = 37;
constexpr int kIntimidate = 1021001; // Weak 1 on every enemy
constexpr int kStrike = 1004000;

struct Case {
    const char* name;
    int enemyGroup;
    int cardEachTurn; // played on the first enemy at every other turn's start; 0: none
    uint32_t seed;
    int powerIndex; // the power whose going the turns must meet
    bool onHero;    // held by the hero (true) or by the enemy
};

class IntentTruthTest : public kelm::test::BattleScreenTest, public ::testing::WithParamInterface<Case> {
protected:
    static BattleCharacter* Hero() { return BattleCharacter_Manager::instance->FirstPlayer(); }
    // The damage the enemy's intent promises the hero, as its number reads ("6x2" is 12); 0 when
    // it shows none.
    static int Promised(const BattleCharacter& enemy) {
        const UI_Battle_Action& intent = *enemy.UI_Battle_Character_Card_DropZone->MyAction;
        const engine::Label& label = *intent.label_Action;
        if (!intent.shown || label.Alpha() < 0.5f || label.Text().empty()) return 0;
        const std::string& text = label.Text();
        size_t x = text.find('x');
        int damage = std::stoi(text.substr(0, x));
        return x == std::string::npos ? damage : damage * std::stoi(text.substr(x + 1));
    }
    static int LifeOf(const BattleCharacter& c, int powerIndex) {
        auto p = c.FindPower(powerIndex);
        return p ? p->lifeCount : 0;
    }
};

TEST_P(IntentTruthTest, EveryTurnsIntentIsTheDamageDealt) {
    const Case& c = GetParam();
    engine::Random::Seed(c.seed);
    StartMain();
    OwnOnly({{c.cardEachTurn ? c.cardEachTurn : kStrike, 10}});
    StartBattle(c.enemyGroup);
    int compared = 0, metThePower = 0;
    int heldAtEnd = 0; // the power's life on its holder when the last turn ended
    for (int turn = 1; turn <= 8 && Battle().battleState == State::MyTurn; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        BattleCharacter* enemy = Enemy(0);
        ASSERT_NE(enemy, nullptr);
        BattleCharacter& holder = c.onHero ? *Hero() : *enemy;
        int held = LifeOf(holder, c.powerIndex);
        // The turns that matter: the power goes before the hit (the hero's last Vulnerable), or it
        // went after the intent was chosen (the Weak the enemy's turn end took).
        bool goesBetween = c.onHero ? held == 1 : heldAtEnd > 0 && held == 0;
        // Every other turn the card: the intent shows what it gives, the next turn what its going takes.
        if (int i = c.cardEachTurn && turn % 2 == 1 ? HandIndexOf(c.cardEachTurn) : -1; i >= 0) {
            PlayCard(i, *Zones().Zone(KelmDefine::Faction::Enemy, 0));
            ASSERT_TRUE(driver.RunUntil([] { return !Action_Manager::instance->isAction; }, 5));
            driver.RunFor(0.5);
        }
        int promised = Promised(*enemy);
        int hp = Hero()->CurrentHP();
        ASSERT_EQ(Hero()->battleStatus.armor, 0) << "armour would hide what the hit deals";
        heldAtEnd = LifeOf(holder, c.powerIndex);
        int turnNow = Battle().turnCount;
        ASSERT_TRUE(driver.TapOn("ClickTurnEnd"));
        ASSERT_TRUE(driver.RunUntil(
            [&] {
                return Battle().battleState == State::Result ||
                       (Battle().turnCount > turnNow && Battle().battleState == State::MyTurn &&
                        Cards().UseCardList.empty());
            },
            30));
        if (promised == 0) continue;
        ++compared;
        if (goesBetween) ++metThePower;
        EXPECT_EQ(hp - Hero()->CurrentHP(), promised) << "the intent read " << promised;
    }
    EXPECT_GE(compared, 3);
    EXPECT_GE(metThePower, 1) << "no turn met the power going between the intent and the hit";
}

INSTANTIATE_TEST_SUITE_P(
    Powers, IntentTruthTest,
    ::testing::Values(
        // A hound given Weak every other turn: its turn end takes the Weak after its next intent is chosen.
        Case{"WeakOnTheHound", 1204, kIntimidate, 1, kWeak, false},
        // A priest's Vulnerable on the hero: its last life goes at the hero's turn end.
        Case{"VulnerableOnTheHero", 1202, 0, 2, kVulnerable, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
