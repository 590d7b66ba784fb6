// Every enemy group of the shipped tables fought to its end by a simple seeded player who plays
// random playable cards from the start deck: no battle gets stuck, the first fights of the first
// act are won, each act costs the hero more than the one before, and a deck grown as a run grows
// wins the first fights of the later acts.
#include <map>

#include "game/data/EnemyGroupData_Manager.h"
#include "tests/game/battle_fixture.h"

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

    // Plays a random playable hand card on a random live target of its side.
    bool PlayOneCard() {
        std::vector<UI_Battle_Card*> playable;
        for (auto& ref : cards->HandCardList) {
            if (ref && ref->SetAble()) playable.push_back(ref.Get());
        }
        if (playable.empty()) return false;
        UI_Battle_Card* view =
            playable[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(playable.size())))];
        const CardData& row = *view->cardData;
        BattleCharacter* target = sides->FirstPlayer();
        if (row.targetFaction == KelmDefine::Faction::Enemy) {
            std::vector<BattleCharacter*> alive;
            for (auto& ref : sides->EnemyCharacterList) {
                if (ref && ref->CurrentHP() > 0) alive.push_back(ref.Get());
            }
            if (alive.empty()) return false;
            target = alive[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(alive.size())))];
        }
        std::shared_ptr<BattleCard> card = view->battleCard;
        battle->current_Mana -= card->turnMana;
        view->SetRemoveCard();
        runner->Init();
        runner->currentSelectCharacter = target;
        runner->currentActionCharacter = ActionUtil::GetActionCharacter(row);
        std::vector<Action> list;
        for (int index : row.action) {
            if (index <= 0) continue;
            ActionUtil::AddAction(list,
                                  Action::TableRow(DataManager::ActionData_Manager().GetActionData(index)),
                                  runner->currentActionCharacter.Get(), target, card);
        }
        RunList(list);
        cards->MoveUseCardToDummy();
        cards->UseCardList.clear();
        return true;
    }

    struct Outcome {
        bool ended = false;
        bool won = false;
        int hpLost = 0;
    };

    // One battle of the group with a fresh run; the hero's HP lost (all of it on a loss).
    Outcome Fight(int groupIndex, int maxTurns = 30, const std::vector<int>& extra = {}) {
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
            while (battle->battleState == State::MyTurn && PlayOneCard())
                driver.RunFor(0.35);
            if (battle->battleState == State::Result) break;
            battle->MyTurnEnd();
        }
        driver.RunFor(2.5);
        out.ended = battle->battleState == State::Result;
        int hp = DataManager::playerData.HaveCharacterList[0].currentHP;
        out.won = out.ended && hp > 0;
        out.hpLost = start - hp;
        return out;
    }
};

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

// A run's deck grows with its rewards: by act 2 it holds a few grade 0 and 1 cards and a stat card,
// by act 3 some grade 2 cards too. With it the simple player wins every first fight of every act.
TEST_F(ContentBattleTest, TheDeckARunHasByEachActWinsThatActsFirstFights) {
    const std::vector<int> act2 = {1011002, 1010000, 1021003, 1030000, 1001000, 1020003};
    std::vector<int> act3 = act2;
    for (int c : {1012000, 1011000, 1022000, 1032002, 1001001, 1012001, 1031000})
        act3.push_back(c);
    const std::vector<EnemyGroupData> groups = DataManager::EnemyGroupData_Manager().enemyGroupDataList;
    bool first = true;
    for (const EnemyGroupData& g : groups) {
        if (g.enemyGroupType != KelmDefine::EnemyGroupType::First || g.act == 1) continue;
        SCOPED_TRACE("group " + std::to_string(g.index));
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        engine::Random::Seed(seed + static_cast<uint32_t>(g.index));
        Outcome o = Fight(g.index, 30, g.act == 2 ? act2 : act3);
        EXPECT_TRUE(o.won) << "lost with " << (g.act == 2 ? act2 : act3).size() << " reward cards";
    }
}

} // namespace
} // namespace battle_test
