// Many whole runs on the shipped content, one seeded player each: every run ends (won or lost,
// never stuck), the run stays sound at every rest of the board, and the win rate per act is
// reported. KELM_RUN_SEEDS sets how many (scripts/seeds.sh runs more in Release).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Random.h"
#include "game/data/DataManager.h"
#include "tests/game/run_fixture.h"

namespace {

using kelm::test::RunPlayer;

int SeedCount() {
    const char* text = std::getenv("KELM_RUN_SEEDS");
    int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 12;
}

class RunSeedsTest : public kelm::test::RunTest {};

TEST_F(RunSeedsTest, SeededPlayersFinishEveryRun) {
    const int seeds = SeedCount();
    std::array<int, 4> reached{}; // runs that reached act 1, 2, 3 and the ending
    std::array<int, 3> cleared{};
    int won = 0;
    engine::LogCapture log;
    for (int seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Restart();
        engine::Random::Seed(static_cast<uint32_t>(seed));
        ASSERT_TRUE(Boot());
        RunPlayer player(driver, static_cast<uint32_t>(seed) * 7919u);
        player.fight = FightByTouch();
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
    EXPECT_GT(won, 0) << "the seeded player must be able to win";
    ExpectNoErrors(log);
}

} // namespace
