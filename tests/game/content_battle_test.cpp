// Every enemy group of the shipped tables fought to its end by a simple seeded player who plays
// random playable cards from the start deck: no battle gets stuck, the first fights of the first
// act are won and each act costs the hero more than the one before; and a careful player with the
// deck a run has grown by then beats every group.
#include <algorithm>
#include <map>

#include "engine/core/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"
#include "game/battle_ui/Card.h"
#include "game/data/EnemyGroupData_Manager.h"
#include "game/scenes/CardTemplates.h"
#include "tests/game/battle_fixture.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/BattlePlayer.h"

namespace battle_test {
namespace {

using State = Battle_Manager::BattleState;

class ContentBattleTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // The shipped tables in place of the rule tests' own.
        engine::Resources::ResetRoot();
        DataManager::Reset();
        DataManager::Build();
    }

    // What a card's own rows do, for the careful player.
    static bool Does(const CardData& row, std::initializer_list<KelmDefine::ActionType> types) {
        for (int index : row.action) {
            const ActionData* a =
                index > 0 ? DataManager::ActionData_Manager().GetActionData(index) : nullptr;
            if (a && std::find(types.begin(), types.end(), a->actionType) != types.end()) return true;
        }
        return false;
    }
    // Plays a playable hand card. The random player picks any card and any live target of its
    // side; the careful one plays powers and free cards first, guards while the announced hits
    // exceed its armour, and otherwise strikes the weakest enemy.
    bool PlayOneCard(bool careful = false) {
        std::vector<UI_Battle_Card*> playable;
        for (auto& ref : cards->HandCardList) {
            if (ref && ref->SetAble()) playable.push_back(ref.Get());
        }
        if (playable.empty()) return false;
        std::vector<BattleCharacter*> alive;
        for (auto& ref : sides->EnemyCharacterList) {
            if (ref && ref->CurrentHP() > 0) alive.push_back(ref.Get());
        }
        UI_Battle_Card* view =
            playable[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(playable.size())))];
        if (careful) {
            using KelmDefine::ActionType;
            BattleCharacter* hero = sides->FirstPlayer();
            bool threatened = hero && kelm::test::IncomingDamage(*sides) > 2 * hero->battleStatus.armor;
            auto score = [&](UI_Battle_Card* v) {
                const CardData& r = *v->cardData;
                if (r.cardType == KelmDefine::CardType::Power || v->battleCard->turnMana == 0) return 3;
                bool guards = Does(r, {ActionType::GetArmor, ActionType::Heal});
                bool hits = Does(r, {ActionType::Attack, ActionType::AttackPure});
                if (threatened && guards) return 2;
                if (hits) return 1;
                return 0;
            };
            view =
                *std::max_element(playable.begin(), playable.end(),
                                  [&](UI_Battle_Card* a, UI_Battle_Card* b) { return score(a) < score(b); });
        }
        const CardData& row = *view->cardData;
        BattleCharacter* target = sides->FirstPlayer();
        if (row.targetFaction == KelmDefine::Faction::Enemy) {
            if (alive.empty()) return false;
            target = alive[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(alive.size())))];
            if (careful) {
                // Pawns (power 119) leave with their master: strike the weakest of the others.
                auto rank = [](BattleCharacter* c) {
                    return (c->HasPower(119) ? 100000 : 0) + c->CurrentHP();
                };
                target = *std::min_element(
                    alive.begin(), alive.end(),
                    [&](BattleCharacter* a, BattleCharacter* b) { return rank(a) < rank(b); });
            }
        }
        // As a drop on the target: the view pays and joins the row of played cards, and
        // the card-play loop resolves it.
        runner->currentActionCharacter = ActionUtil::GetActionCharacter(row);
        std::shared_ptr<BattleCard> card = view->battleCard;
        view->UseCard(target);
        runner->DoAction(card.get());
        EXPECT_TRUE(driver.RunUntil([&] { return !runner->isAction; }, 30))
            << "the card-play loop never ended";
        return true;
    }

    struct Outcome {
        bool ended = false;
        bool won = false;
        int hpLost = 0;
    };

    // One battle of the group with a fresh run; the hero's HP lost (all of it on a loss).
    Outcome Fight(int groupIndex, int maxTurns = 30, const std::vector<int>& extra = {},
                  bool careful = false) {
        DataManager::playerData = PlayerData();
        DataManager::playerData.Init();
        for (int c : extra)
            DataManager::playerData.AddHaveCard(DataManager::CardData_Manager().GetBattleCard(c));
        int start = DataManager::playerData.HaveCharacterList[0].currentHP;
        BattleInit_Manager::InitBattleCharacter(groupIndex);
        battle->BattleStart();
        Outcome out;
        for (int turn = 0; turn < maxTurns; ++turn) {
            bool ok = driver.RunUntil(
                [&] { return battle->battleState == State::MyTurn || battle->battleState == State::Result; },
                30);
            if (!ok) return out;
            if (battle->battleState == State::Result) break;
            while (battle->battleState == State::MyTurn && PlayOneCard(careful))
                driver.RunFor(0.35);
            if (battle->battleState == State::Result) break;
            // A card may have ended the turn already.
            if (battle->battleState == State::MyTurn) battle->MyTurnEnd();
        }
        driver.RunFor(2.5);
        out.ended = battle->battleState == State::Result;
        int hp = DataManager::playerData.HaveCharacterList[0].currentHP;
        out.won = out.ended && hp > 0;
        out.hpLost = start - hp;
        return out;
    }
};

TEST_F(ContentBattleTest, PooledIconsAndFacesShowEveryShippedImageNameWithoutAllocating) {
    // An icon or a face shows row after row in play: a name that did not fit what it was built
    // with would allocate mid-turn.
    auto* icons = UI_Battle_Buff_Manager::instance.Get();
    ASSERT_NE(icons, nullptr);
    auto* icon = icons->PopObject(UI_Battle_Buff_Manager::PoolBuff)->GetComponent<UI_Battle_Buff>();
    ASSERT_TRUE(icon && icon->sprite_Icon);
    for (const PowerData& row : DataManager::PowerData_Manager().powerDataList)
        EXPECT_EQ(kelm::test::AllocationsOf([&] { icon->sprite_Icon->spriteName = row.image; }), 0)
            << "power " << row.index;
    // Its count, laid out for the first time when the icon is first shown or measured, makes no
    // line or run in play either.
    for (const char* count : {"1", "25", "[FFE000]3[-][62D962]12[-]"}) {
        icon->label_Count->AssignText(count);
        EXPECT_EQ(kelm::test::AllocationsOf([&] { (void)icon->label_Count->Layout(); }), 0) << count;
    }
    CardTemplates::Register();
    auto* face =
        engine::Templates::Instantiate(CardTemplates::CardFace, &cards->GetObject())->GetComponent<Card>();
    ASSERT_TRUE(face && face->sprite_Image);
    for (const CardData& row : DataManager::CardData_Manager().cardDataList)
        EXPECT_EQ(kelm::test::AllocationsOf([&] { face->sprite_Image->spriteName = row.image; }), 0)
            << "card " << row.index;
}

TEST_F(ContentBattleTest, EveryGroupIsFoughtToItsEndAndTheActsGrowHarder) {
    std::map<int, std::pair<int, int>> firstFights; // act -> HP lost in its first fights, fights
    // The groups, read once: every battle gets a fresh scene and holder.
    const std::vector<EnemyGroupData> groups = DataManager::EnemyGroupData_Manager().enemyGroupDataList;
    for (const EnemyGroupData& g : groups) {
        SCOPED_TRACE("group " + std::to_string(g.index));
        if (&g != &groups.front()) {
            TearDown();
            SetUp();
        }
        engine::Random::Seed(seed + static_cast<uint32_t>(g.index));
        Outcome o = Fight(g.index);
        EXPECT_TRUE(o.ended) << "the battle did not end";
        if (g.enemyGroupType == KelmDefine::EnemyGroupType::First) {
            if (g.act == 1) {
                EXPECT_TRUE(o.won) << "a first fight of the first act is lost with the start deck";
            }
            firstFights[g.act].first += o.hpLost;
            firstFights[g.act].second += 1;
        }
    }
    // The same start deck loses more in each act's first fights than in the act before.
    ASSERT_EQ(firstFights.size(), 3u);
    EXPECT_LT(firstFights[1].first, firstFights[2].first);
    EXPECT_LT(firstFights[2].first, firstFights[3].first);
}

// Battle Trance gives a mana at each turn start; a second copy of the card gives a second one.
TEST_F(ContentBattleTest, EachBattleTranceAddsAManaAtTheTurnStart) {
    // Read before the loop: every fight below builds the tables anew.
    const CardData& card = DataManager::CardData_Manager().GetCardData(1032001);
    const ActionData& give = *DataManager::ActionData_Manager().GetActionData(card.action[0]);
    ASSERT_EQ(give.actionType, KelmDefine::ActionType::Power);
    const int trance = give.value[0], life = give.value[1];
    bool first = true;
    for (int copies : {1, 2, 3}) {
        SCOPED_TRACE(std::to_string(copies) + " copies");
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        DataManager::playerData = PlayerData();
        DataManager::playerData.Init();
        BattleInit_Manager::InitBattleCharacter(
            DataManager::EnemyGroupData_Manager().enemyGroupDataList[0].index);
        battle->BattleStart();
        ASSERT_TRUE(driver.RunUntil([&] { return battle->battleState == State::MyTurn; }, 30));
        for (int i = 0; i < copies; ++i)
            sides->FirstPlayer()->AddPower(trance, life);
        battle->MyTurnEnd();
        ASSERT_TRUE(driver.RunUntil(
            [&] { return battle->battleState == State::MyTurn || battle->battleState == State::Result; },
            30));
        ASSERT_EQ(battle->battleState, State::MyTurn);
        EXPECT_EQ(battle->current_Mana, battle->max_Mana + copies);
    }
}

// A run's deck grows with its rewards: by act 2 it holds a few grade 0 and 1 cards and a stat card,
// by act 3 some grade 2 cards too, and more by the last boss. With the deck of its point in the run
// (a boss with the deck of the act's end) a careful player beats every group in most fights.
TEST_F(ContentBattleTest, ACarefulPlayerWithTheRunsDeckBeatsEveryGroup) {
    const std::vector<int> act2 = {1011002, 1010000, 1021003, 1030000, 1001000, 1020003};
    std::vector<int> act3 = act2;
    for (int c : {1012000, 1011000, 1022000, 1032002, 1001001, 1012001, 1031000})
        act3.push_back(c);
    std::vector<int> end = act3;
    for (int c : {1022003, 1012003, 1030001})
        end.push_back(c);
    // Only cards a run can be given: rewards and the stat cards of the stat tiles.
    for (int c : end) {
        const CardData& row = DataManager::CardData_Manager().GetCardData(c);
        EXPECT_TRUE(row.isRewardAble || row.cardType == KelmDefine::CardType::Stat) << c;
    }
    const std::vector<EnemyGroupData> groups = DataManager::EnemyGroupData_Manager().enemyGroupDataList;
    bool first = true;
    for (const EnemyGroupData& g : groups) {
        SCOPED_TRACE("group " + std::to_string(g.index));
        int stage = g.act + (g.enemyGroupType == KelmDefine::EnemyGroupType::Boss ? 1 : 0);
        const std::vector<int> none;
        const std::vector<int>& deck = stage == 1 ? none : stage == 2 ? act2 : stage == 3 ? act3 : end;
        int wins = 0;
        for (uint32_t fight = 0; fight < 3; ++fight) {
            if (!first) {
                TearDown();
                SetUp();
            }
            first = false;
            engine::Random::Seed(seed + static_cast<uint32_t>(g.index) * 7 + fight);
            Outcome o = Fight(g.index, 30, deck, true);
            EXPECT_TRUE(o.ended) << "the battle did not end";
            wins += o.won ? 1 : 0;
        }
        EXPECT_GE(wins, 2) << "won " << wins << " of 3 with " << deck.size() << " reward cards";
    }
}

} // namespace
} // namespace battle_test
