// Card descriptions: every action type, every value method, the card's keyword, condition, mana
// and trigger lines, in three languages, with the Korean particles after coloured values.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/data/EnemyCardData_Manager.h"
#include "game/data/PowerData_Manager.h"
#include "tests/game/cardtext_fixture.h"

namespace kelm::test {
namespace {

// The comparison is exact, so colour tags, line breaks and odd spaces, such as the one after
// "damage" in card 1000, belong to the expectation and must not be trimmed.
struct Case {
    int card;
    std::string text;
};

// Builds the line expected for an action that has no text: the row's index and type between two
// opened and two closed colour tags. The index is the card's minus 900, so card 1001 expects
// action 101 with Buff, and card 1099 expects action 199 with the bare number 75.
std::string Debug(int action, const char* type) {
    return "[ECECE5][FD1515]actionIndex : " + std::to_string(action) + ", actionType : " + type + "[-][-]";
}

// Gives these tests a suite name of their own. GoogleTest makes a new fixture object for each
// test, but the hooks in BattleUIHooks and the tables in DataManager live outside that object.
class DescTest : public CardTextTest {};

// One card per action type without a method: the row, its arguments in order and their colours.
TEST_F(DescTest, EveryActionTypeWithoutMethod) {
    const std::vector<Case> cases = {
        {1000, D("Deal " + I("5") + " damage ")}, // an attack on the chosen target names none
        {1001, Debug(101, "Buff")},
        {1002, D("Copy this card " + I("2") + " times into " + I("your hand"))},
        {1003, D("Copy " + I("1") + " " + I("Attack") + " card")},
        {1004, D("Move " + I("1") + " card from " + I("the used pile") + " to " + I("your hand"))},
        {1005, D("Gain " + I("5") + " armour")},
        {1006, D("Gain " + I("5") + " armour by powers")},
        {1007, D("Draw " + I("2") + " cards from the deck")},
        {1008, D("Add " + I("2") + " " + Y("Spark") + " to " + I("your hand"))},
        {1009, D("Gain " + I("2") + " mana")},
        {1010, D("Seal " + I("a chosen card"))},
        {1011, D("Lose all mana")},
        {1012, D("Raise max " + I("HP") + " by " + I("6"))},
        {1013, D("Heal " + I("4"))},
        {1014, D("Enchant a card " + I("1") + " times{1}")}, // a placeholder beyond the values stays
        {1015, D("Play " + I("a chosen card"))},
        {1016, D("Move " + I("1") + " cards to " + I("your hand"))},
        {1017, D("Copy " + I("1") + " chosen cards into " + I("your hand"))},
        {1018, D("Put " + I("2") + " random cards into " + I("your hand"))},
        {1019, D("Cards cost 3 less")},
        {1020, D("Return " + I("1") + " card from " + I("the sealed pile"))},
        {1021, D("Give " + I("all enemies") + " " + I("2") + " " + Y("Poison"))},
        {1022, D("Set a seal on " + I("a chosen card"))},
        {1023, D("Keep armour next turn")},
        {1024, D("Deal damage equal to armour")},
        {1025, D("Set the cost of " + I("a chosen card") + " to " + I("0"))},
        {1026, D("Multiply armour by " + I("2"))},
        {1027, Debug(127, "MoveToUsed")},
        {1028, D("Deal " + I("8") + " fixed damage to " + I("all enemies"))},
        {1029, D("Play the next card " + I("2") + " times")}, // always 2, whatever the row says
        {1030, D("Deal " + I("6") + " pure damage to " + I("a random enemy"))},
        {1031, D("Explode for " + I("10"))},
        {1032, D("Run away")},
        {1033, D("Steal " + I("15") + " gold")},
        {1034, D("Charge " + I("1"))},
        {1035, D("Remove " + I("1") + " debuffs")},
        {1036, D("Lower mana by " + I("1"))},
        {1037, D("Damage dealt rises by " + I("25%"))},
        {1038, D("Vanish")},
        {1039, D("Reset intent")},
        {1040, D("Damage taken is at most " + I("9"))},
        {1041, Debug(141, "DamageMin")},
        {1042, Debug(142, "RemovePower")},
        {1043, Debug(143, "PhaseChange")},
        {1044, D("End the turn")},
        {1045, Debug(145, "AllBuffClear")},
        {1046, D("Clear every debuff of " + I("all enemies"))},
        {1047, D("Stun")},
        {1048, D("Attacks hit harder")},
        {1049, D("No more draws this turn")},
        {1050, D("Armour gained rises by " + I("50%"))},
        {1051, Debug(151, "AttackBan")},
        {1052, D("Draw {0} more cards")}, // shown as the row stands
        {1053, Debug(153, "AddArmor")},
        {1054, Debug(154, "Resurrection")},
        {1055, D("Multiply the lives of " + Y("Poison") + " by " + I("2"))},
        {1056, D("Ban " + I("a chosen card"))},
        {1057, Debug(157, "SetHP")},
        {1058, D("Set HP to " + I("30%"))},
        {1059, D("Armour is weakened")},
        {1060, D("Call for help {0}")},
        {1061, D("Steal a card from " + I("your hand"))},
        {1062, Debug(162, "GetBackStealCard")},
        {1063, Debug(163, "GetMoney")},
        {1064, D("Take off your armour")},
        {1065, Debug(165, "TakeOnArmor")},
        {1066, D("Immune to " + Y("Poison"))},
        {1067, D("Keep unspent mana")},
        {1068, D("Keep your hand")},
        {1069, Debug(169, "DrawCardCount")},
        {1070, D("Invincible")},
        {1071, D("Max mana +" + I("1"))},
        {1072, D("Keep " + I("50%") + " of armour")},
        {1073, D("Max mana -" + I("1"))},
        {1074, D("Ignore pawns")},
        {1099, Debug(199, "75")}, // a type past the last member
        // Attack forms, Power forms, the "_Plus"/"_Minus" rows, a condition prefix.
        {2000, D("Deal " + I("4") + " damage to " + I("a random enemy") + " " + I("3") + " times")},
        {2001, D("With " + I("Skill") + " in hand: Deal " + I("7") + " damage ")},
        {2002, D("Give " + I("the target") + " " + I("2") + " " + Y("Shield"))},
        {2003, D("Take " + I("2") + " " + Y("Poison") + " from " + I("your own"))},
        {2004, D("This turn: " + D("Draw 3 more cards") + " (" + I("3") + " uses)")},
        {2005, D("For " + I("X") + " turns: " + D("Heal " + I("4")))},
        {2006, D("Damage dealt falls by " + I("25%"))}, // negative: "_Minus" and the absolute value
        {2007, D("Attacks hit softer")},                // zero counts as minus
        {2008, D("Give " + I("yourself") + " " + I("") + " " + Y("Poison"))},
        {2009, D("At turn end: Gain " + I("4") + " armour")},
        // A key the tables lack shows the red error line where its text would be.
        {2011, D("Seal " + I(R("Error - Target:DeckDummy")))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(c.card), c.text) << "card " << c.card;
}

// One card per value-method key, and a key without a text.
TEST_F(DescTest, EveryMethodKey) {
    const std::string poison = Y("Poison");
    // Card 3100 gives Poison with life 2, so its damage line reads 2. Card 3101 gives Poison
    // twice, first with 2 and then with no life; the later row counts and the damage reads 0. Card
    // 3037 has a method without a text and yields a plain line with index, type and method,
    // written differently from what Debug builds.
    const std::vector<Case> cases = {
        {3000, D("Draw a card per life")},
        {3001, D("Heal {0} per life")},
        {3002, D("Heal by the damage dealt")},
        {3003, D("Gain mana per life")},
        {3004, D("Cost becomes " + I("3") + " plus up to " + I("2"))},
        {3005, D("Deal " + I("4") + " damage ; +" + I("2") + " per " + poison)},
        {3006,
         D("Deal " + I("3") + " to " + I("all enemies") + "; +" + I("1") + " per " + I("Attack") + " card")},
        {3007, D("Deal " + I("3") + " to " + I("all enemies") + "; +" + I("1") + " per " + I("Skill") +
                 " in hand")},
        {3008,
         D("Deal " + I("3") + " to " + I("all enemies") + "; +" + I("1") + " per " + I("") + " in hand")},
        {3009, D("Deal " + I("5") + " to " + I("all enemies") + "; +" + I("2") + " each use")},
        {3010, D("Deal " + I("2") + " to " + I("all enemies") + " per mana spent")},
        {3011, D("Deal " + I("2") + " to " + I("all enemies") + " per sealed card")},
        {3012, D("Deal " + I("2") + " to " + I("all enemies") + " and a random bonus")},
        {3013, D("Deal your armour to " + I("all enemies"))},
        {3014, D("Gain " + I("3") + " armour per sealed card")},
        {3015, D("Gain " + I("2") + " armour by powers per sealed card")},
        {3016, D("Damage rises " + I("10") + "% per life")},
        {3017, D("Per " + I("Attack") + " card played deal " + I("2") + " to " + I("all enemies"))},
        {3018, D("Deal " + I("0") + " fixed damage to " + I("all enemies"))},
        {3019, D("Deal " + I("0") + " pure damage ")},
        {3020, D("Deal " + I("3") + " fixed damage to " + I("all enemies") + " per attack played this turn")},
        {3021, D("Deal " + I("3") + " pure damage to " + I("all enemies"))},
        {3022, D("Attacks deal " + I("0") + " more")},
        {3023, D("Armour +" + I("0"))},
        {3024, D("Draw " + I("0") + " cards")},
        {3025, D("Steal " + I("0") + " gold")},
        {3026, D("Gain " + I("0") + " gold")},
        {3027, D("Gain as much as your " + poison + " armour")}, // life unknown: names the power
        {3028, D("Gain as much as your " + poison + " armour by powers")},
        {3029, D("Max mana +as much as your " + poison)},
        {3030, D("Call a random helper")},
        {3031, D("Deal " + I("3") + " to " + I("all enemies") + " " + I("3") + " times")},
        {3032, D("Add " + I(Y("Spark")) + " to " + I("your hand") + " " + I("2") + " times")},
        {3033, D("Lower " + Y("Shield") + " of " + I("all enemies") + " by " + I("0"))}, // 0 takes "_Minus"
        {3034, D("When hurt gain " + Y("Might"))},
        {3035, D("Take back  into " + I("your hand"))}, // no battle: no stolen card to name
        {3036, D("Take back {0} into {1}")},
        {3037, D("actionIndex:337, actionType:Attack, MethodType:Strength")},
        // The life of a BuffLife row comes from the card's own Power row for that power; the later
        // of two such rows counts.
        {3100, D("Deal " + I("2") + " fixed damage to " + I("all enemies")) + "\n" +
                   D("Give " + I("all enemies") + " " + I("2") + " " + poison)},
        {3101, D("Deal " + I("0") + " fixed damage to " + I("all enemies")) + "\n" +
                   D("Give " + I("all enemies") + " " + I("2") + " " + poison) + "\n" +
                   D("Give " + I("yourself") + " " + I("") + " " + poison)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(c.card), c.text) << "card " << c.card;

    // Text takes only a card index, so an instance with a state of its own goes to desc.Init
    // directly. Three uses at 2 each on top of the row's 5 give the 11 expected below, where the
    // fresh card in the table reads 5; the bonus per use stays at 2.
    BattleCard used = NewCard(3009);
    used.UseCount = 3;
    EXPECT_EQ(desc.Init(used, false),
              D("Deal " + I("11") + " to " + I("all enemies") + "; +" + I("2") + " each use"));
}

// Keyword, condition, mana and trigger lines, and the particles that follow coloured values, in
// each language.
TEST_F(DescTest, CardLinesInThreeLanguages) {
    // The texts stand in the order of the language numbers, 0 Korean, 1 English and 2 Japanese, on
    // which the loop below relies.
    struct Lang {
        int card;
        std::string ko, en, ja;
    };
    // A Korean particle depends on the sound that ends the word before it, and that word sits
    // inside colour tags, so the choice has to look past the closing tag. Card 4002 takes 를 after
    // 마나, which ends in a vowel; card 4003 takes 을 after 체력, which ends in a consonant. In card
    // 4005 the condition's red error line does not stop the action line after it, and the attack
    // names no target, which leaves a leading space in Korean and a bare に in Japanese.
    const std::vector<Lang> cases = {
        {4001, Y("사용 불가") + "\n" + Y("휘발") + "\n" + Y("봉인") + "\n" + D("방어도 " + I("5") + " 획득"),
         Y("Unplayable") + "\n" + Y("Fleeting") + "\n" + Y("Seal") + "\n" + D("Gain " + I("5") + " armour"),
         Y("使用不可") + "\n" + Y("揮発") + "\n" + Y("封印") + "\n" + D("アーマー" + I("5") + "を得る")},
        {4002, D("행동 후 ") + "\n" + D(I("마나") + "를 모두 사용") + "\n" + D("체력 " + I("4") + " 회복"),
         D("After any card: ") + "\n" + D("Spends all your " + I("mana")) + "\n" + D("Heal " + I("4")),
         D("行動の後、") + "\n" + D(I("マナ") + "をすべて使う") + "\n" + D("HPを" + I("4") + "回復")},
        {4003,
         D(I("공격") + "으로 맞으면 ") + "\n" + D(I("체력") + "을 잃을 때마다 비용 감소") + "\n" +
             D(Y("독") + "을 무효화"),
         D("When hit by " + I("Attack") + ": ") + "\n" + D("Costs 1 less each time you lose " + I("HP")) +
             "\n" + D("Immune to " + Y("Poison")),
         D(I("攻撃") + "を受けた時、") + "\n" + D(I("HP") + "を失うたびにコスト減少") + "\n" +
             D(Y("毒") + "を無効化")},
        {4004,
         D("뽑으면 " + D("방어도 " + I("5") + " 획득")) + "\n" +
             D(Y("봉인") + "되면 " + D("체력 " + I("4") + " 회복")) + "\n" +
             D("턴 종료 시 " + D("카드 {0}장 더 뽑기")),
         D("When drawn: " + D("Gain " + I("5") + " armour")) + "\n" +
             D("When " + Y("Seal") + "ed: " + D("Heal " + I("4"))) + "\n" +
             D("At turn end: " + D("Draw {0} more cards")),
         D("引いた時、" + D("アーマー" + I("5") + "を得る")) + "\n" +
             D(Y("封印") + "された時、" + D("HPを" + I("4") + "回復")) + "\n" +
             D("ターン終了時、" + D("カードを{0}枚多く引く"))},
        {4005, D(R("ConditionType:HPRate Error")) + "\n" + D(" " + I("5") + " 피해"),
         D(R("ConditionType:HPRate Error")) + "\n" + D("Deal " + I("5") + " damage "),
         D(R("ConditionType:HPRate Error")) + "\n" + D("に" + I("5") + "ダメージ")},
        {4006,
         D(Y("방패") + " 보유 시 ") + "\n" + D(I("대상") + "에게 " + Y("방패") + "를 " + I("2") + " 부여"),
         D("While you have " + Y("Shield") + ": ") + "\n" +
             D("Give " + I("the target") + " " + I("2") + " " + Y("Shield")),
         D(Y("盾") + "がある間、") + "\n" + D(I("対象") + "に" + Y("盾") + "を" + I("2") + "付与")},
        {4007, D(" 카드를 얻으면 ") + "\n" + D("방어도 " + I("5") + " 획득"),
         D("When you get  card: ") + "\n" + D("Gain " + I("5") + " armour"),
         D("カードを得た時、") + "\n" + D("アーマー" + I("5") + "を得る")},
        {4008, D("공격 후 ") + "\n" + D("방어도 " + I("5") + " 획득"),
         D("After Attack: ") + "\n" + D("Gain " + I("5") + " armour"),
         D("攻撃の後、") + "\n" + D("アーマー" + I("5") + "を得る")},
        {2000, D(I("무작위 적") + "에게 " + I("4") + " 피해를 " + I("3") + "회"),
         D("Deal " + I("4") + " damage to " + I("a random enemy") + " " + I("3") + " times"),
         D(I("ランダムな敵") + "に" + I("4") + "ダメージを" + I("3") + "回")},
        {2003, D(I("자신") + "의 " + Y("독") + "을 " + I("2") + " 감소"),
         D("Take " + I("2") + " " + Y("Poison") + " from " + I("your own")),
         D(I("自分") + "の" + Y("毒") + "を" + I("2") + "減らす")},
        {2005, D(I("X") + "턴 동안 " + D("체력 " + I("4") + " 회복")),
         D("For " + I("X") + " turns: " + D("Heal " + I("4"))),
         D(I("X") + "ターンの間、" + D("HPを" + I("4") + "回復"))},
        {3033, D(I("모든 적") + "의 " + Y("방패") + "를 " + I("0") + " 감소"),
         D("Lower " + Y("Shield") + " of " + I("all enemies") + " by " + I("0")),
         D(I("敵全体") + "の" + Y("盾") + "を" + I("0") + "減らす")},
        {3027, D("방어도 " + Y("독") + "만큼 획득"), D("Gain as much as your " + Y("Poison") + " armour"),
         D("アーマー" + Y("毒") + "と同じを得る")},
    };
    for (const Lang& c : cases) {
        const std::string* expected[] = {&c.ko, &c.en, &c.ja};
        for (int language = 0; language < 3; ++language) {
            SetLanguage(language);
            EXPECT_EQ(Text(c.card), *expected[language]) << "card " << c.card << " language " << language;
        }
    }
}

// The first check shows that row 1005 brings no seal line; the second builds the same instance
// with only its flag changed. The line therefore comes from the card in hand, and it stands above
// the action lines.
TEST_F(DescTest, SealLineFollowsTheInstance) {
    BattleCard card = NewCard(1005);
    EXPECT_EQ(desc.Init(card, false), D("Gain " + I("5") + " armour"));
    card.isSeal = true;
    EXPECT_EQ(desc.Init(card, false), Y("Seal") + "\n" + D("Gain " + I("5") + " armour"));
}

// A condition text whose row registers a power with a condition of its own still shows its own
// value: the values travel as parameters.
TEST_F(DescTest, NestedConditionKeepsItsValue) {
    // While this line is filled with Skill and Shield, a second condition, "When attacked", is
    // built for a power's entry. If both kept their values in one shared place, the inner build
    // could replace Skill before the outer line was finished.
    EXPECT_EQ(Text(4009), D("When you play " + I("Skill") + " (" + Y("Shield") + "): ") + "\n" +
                              D("Gain " + I("5") + " armour"));
    // The entry exists only because the text above registered it, so the order of the two checks
    // matters. ASSERT stops on a missing entry, since the next check reads through the pointer.
    ASSERT_NE(manager->Find(KelmDefine::StringType::PowerName, "5"), nullptr);
    EXPECT_EQ(manager->Find(KelmDefine::StringType::PowerName, "5")->desc,
              "When attacked: " + D("Gain as much as your " + Y("Poison") + " armour"));
}

TEST_F(DescTest, EnemyAttacksShowTheLiveValue) {
    const EnemyCardData& enemyCard = DataManager::EnemyCardData_Manager().GetEnemyCardData(7001);
    EnemyCardData mine = enemyCard;
    mine.battleCard.cardDataIndex = 7001;
    mine.battleCard.faction = KelmDefine::Faction::Enemy;
    // Outside a battle the row's value stands.
    EXPECT_EQ(desc.InitEnemy(nullptr, manager, mine, false),
              D("Deal " + I("6") + " damage " + I("the hero")) + "\n" + D("Gain " + I("5") + " armour"));
    // The row says 6. A live value above it takes G, one below it takes R, and an equal one keeps
    // I, the colour of an unchanged value.
    struct Live {
        int value;
        std::string shown;
    } lives[] = {{9, G("9")}, {4, R("4")}, {6, I("6")}};
    for (const Live& l : lives) {
        // The checks inside also show that only the attack is asked about, as a question about the
        // armour row would bring another action index. The lambda refers to locals of this test,
        // so it must not be called after the test ends.
        BattleUIHooks::attackValue = [&](const ActionData& a, const BattleCharacter*, const BattleCard& c) {
            EXPECT_EQ(a.index, 501);
            EXPECT_EQ(c.cardDataIndex, 7001);
            return std::optional<int>(l.value);
        };
        // The armour line stays at 5 for all three values. The cases 9 and 4 prove that the hook's
        // answer is used; 6 alone would pass with the row's number too.
        EXPECT_EQ(desc.InitEnemy(nullptr, manager, mine, false),
                  D("Deal " + l.shown + " damage " + I("the hero")) + "\n" + D("Gain " + I("5") + " armour"));
    }
    // An attack described without a card (a power's text) shows the row's value.
    const ActionData* attack = DataManager::ActionData_Manager().GetActionData(100);
    // The hook of the last round is still installed and would answer 6, so reading 5 proves that
    // its answer is not used when the card is null.
    EXPECT_EQ(desc.SetActionDesc(nullptr, *attack, nullptr), D("Deal " + I("5") + " damage "));
    // A card with no actions yields the empty text, not nothing.
    EnemyCardData empty = DataManager::EnemyCardData_Manager().GetEnemyCardData(7002);
    EXPECT_EQ(desc.InitEnemy(nullptr, manager, empty, false), "");
}

TEST_F(DescTest, StolenCardIsReadOnlyFromASlotThatExists) {
    // Keeps each slot the hook is asked for, because the text alone cannot tell an empty slot from
    // one that was never looked up.
    std::vector<int> asked;
    BattleUIHooks::stealCard = [&](int slot) -> std::optional<BattleCard> {
        asked.push_back(slot);
        if (slot != 0) return std::nullopt;
        return NewCard(4010);
    };
    EXPECT_EQ(Text(3035), D("Take back " + Y("Spark") + " into " + I("your hand")));
    // A life past the ten slots names no card and never reaches the piles.
    const ActionData* row = DataManager::ActionData_Manager().GetActionData(335);
    // Makes the power's life 12, past the last of the ten slots. Both fields hold the same number,
    // so the outcome does not hang on which one is read.
    BattleUIHooks::findPower = [](const BattleCharacter&, int powerIndex) {
        EXPECT_EQ(powerIndex, 139);
        return std::optional<BattleUIHooks::PowerLives>({12, 12});
    };
    int holder = 0;
    // findPower takes a reference, so the life can be looked up only with a character that is not
    // null. Only the address matters here: the hook ignores the argument, and the int behind it
    // must not be read as a character.
    const auto* character = reinterpret_cast<const BattleCharacter*>(&holder);
    EXPECT_EQ(desc.SetActionDesc(nullptr, *row, character), D("Take back  into " + I("your hand")));
    // The single 0 comes from the first text. The life of 12 was refused before the hook was
    // asked, otherwise a second number would stand here.
    EXPECT_EQ(asked, std::vector<int>{0});
}

// A player card's power is described with its own actions' lines; a power that gives itself (which
// the tables refuse, made here after the build) or whose actions give powers many times over is
// cut off: the text comes back, naming the power where it stops.
TEST_F(DescTest, APowerThatGivesPowersWithoutEndStillHasAText) {
    PowerData_Manager& powers = DataManager::PowerData_Manager();
    // The map turns a power's index into its place in the list, and at() throws if power 2 is
    // absent. The reference must reach the manager's own row, since a change to a copy would not
    // be seen when Text looks the power up.
    PowerData& might = powers.powerDataList[static_cast<size_t>(powers.Dic_PowerDataIndex.at(2))];
    const std::string name = Y("Might");
    // The first set gives Might once, an endless chain. The second gives it three times, so the
    // work triples with each level: 3, 9, 27 and, at the tenth, 59049 mentions. A limit on depth
    // alone could end the first case and still leave the second enormous.
    for (std::array<int, 3> actions : {std::array<int, 3>{402, 204, 0}, std::array<int, 3>{204, 204, 204}}) {
        might.action = actions; // 204 gives Might
        // Coming back at all is part of the check, as recursion without a limit would use up the
        // stack.
        std::string text = Text(2004);
        EXPECT_NE(text.find(name), std::string::npos) << text;
        // The bound is 65536 characters. Ten triplings would pass it with the five-letter name
        // alone, 59049 times 5 being 295245.
        EXPECT_LT(text.size(), 64u * 1024) << "the text grew with every power it named";
    }
}

} // namespace
} // namespace kelm::test
