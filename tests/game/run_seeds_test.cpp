// Many whole runs on the shipped content, one seeded player each: every run ends (won or lost,
// never stuck), the run stays sound at every rest of the board, and the win rate per act is
// reported, with each act's fights by kind (normal, elite, boss): how many, how many lost and the
// hero's HP each cost. KELM_RUN_SEEDS sets how many (scripts/seeds.sh runs more in Release).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/core/Random.h"
#include "game/data/DataManager.h"
#include "game/data/TileEventData_Manager.h"
#include "game/world/Tile.h"
#include "game/world/World_Manager.h"
#include "tests/game/run_fixture.h"

namespace {

using kelm::test::RunPlayer;

int SeedCount() {
    const char* text = std::getenv("KELM_RUN_SEEDS");
    int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 12;
}

class RunSeedsTest : public kelm::test::RunTest {};

// The fights of the runs, by act and by the kind of the tile fought from.
struct FightCounts {
    static constexpr const char* Kinds[] = {"normal", "elite", "boss"};
    struct Cell {
        int fights = 0, lost = 0;
        long hpLost = 0;
    };
    std::array<std::array<Cell, 3>, 3> cells{};

    static int KindOfTheTile() {
        World_Manager* world = World_Manager::instance.Get();
        if (!world || !world->selectTile) return 0;
        KelmDefine::TileEventType t = world->selectTile->tileData.tileEventType;
        return TileEventData_Manager::IsEnemyBoss(t) ? 2 : TileEventData_Manager::IsEnemyElite(t) ? 1 : 0;
    }
    static int HeroHP() {
        const auto& heroes = DataManager::playerData.HaveCharacterList;
        return heroes.empty() ? 0 : heroes[0].currentHP;
    }
    // Counts the fight that `fight` plays from here to its end.
    bool Count(const std::function<bool(RunPlayer&)>& fight, RunPlayer& player) {
        int act = DataManager::playerData.act, kind = KindOfTheTile(), hp = HeroHP();
        bool ended = fight(player);
        if (act >= 1 && act <= 3) {
            Cell& c = cells[static_cast<size_t>(act - 1)][static_cast<size_t>(kind)];
            c.fights += 1;
            c.lost += HeroHP() <= 0 ? 1 : 0;
            c.hpLost += hp - std::max(HeroHP(), 0);
        }
        return ended;
    }
    void Print() const {
        std::printf("fights by act and kind: fights, lost %%, hero HP lost per fight\n");
        for (size_t a = 0; a < 3; ++a) {
            for (size_t k = 0; k < 3; ++k) {
                const Cell& c = cells[a][k];
                double n = c.fights ? c.fights : 1;
                std::printf("act %zu %-6s %5d %6.1f%% %6.1f\n", a + 1, Kinds[k], c.fights, 100.0 * c.lost / n,
                            static_cast<double>(c.hpLost) / n);
            }
        }
    }
};

TEST_F(RunSeedsTest, SeededPlayersFinishEveryRun) {
    const int seeds = SeedCount();
    std::array<int, 4> reached{}; // runs that reached act 1, 2, 3 and the ending
    std::array<int, 3> cleared{};
    int won = 0;
    FightCounts fights;
    engine::LogCapture log;
    for (int seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Restart();
        engine::Random::Seed(static_cast<uint32_t>(seed));
        ASSERT_TRUE(Boot());
        RunPlayer player(driver, static_cast<uint32_t>(seed) * 7919u);
        player.fight = [&fights, byTouch = FightByTouch()](RunPlayer& p) { return fights.Count(byTouch, p); };
        ASSERT_TRUE(player.NewGame());
        RunPlayer::Outcome outcome = PlayChecked(player);
        ASSERT_TRUE(outcome == RunPlayer::Outcome::Won || outcome == RunPlayer::Outcome::Lost)
            << kelm::test::ToString(outcome) << "\n"
            << player.Trail();
        int act = DataManager::playerData.act;
        const RunPlayer::Tally& t = player.Counts();
        std::printf("seed %d: %s in act %d after %d tiles, %d battles, %d cards taken, %d bought\n", seed,
                    kelm::test::ToString(outcome), act, t.tiles, t.battles, t.cardsTaken, t.bought);
        for (int a = 1; a <= act && a <= 3; ++a)
            ++reached[static_cast<size_t>(a - 1)];
        for (int a = 1; a < act; ++a)
            ++cleared[static_cast<size_t>(a - 1)];
        if (outcome == RunPlayer::Outcome::Won) {
            ++won;
            ++cleared[2];
            ++reached[3];
        }
    }
    std::printf("runs %d, won %d\n", seeds, won);
    for (int a = 0; a < 3; ++a)
        std::printf("act %d: reached %d, cleared %d (%.0f%%)\n", a + 1, reached[static_cast<size_t>(a)],
                    cleared[static_cast<size_t>(a)],
                    reached[static_cast<size_t>(a)]
                        ? 100.0 * cleared[static_cast<size_t>(a)] / reached[static_cast<size_t>(a)]
                        : 0.0);
    fights.Print();
    EXPECT_GT(won, 0) << "the seeded player must be able to win";
    ExpectNoErrors(log);
}

} // namespace
