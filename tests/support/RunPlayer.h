#pragma once
// A player that plays the game by taps on what the screen shows, as a person would: it picks a
// tile among those the pick rule allows, plays its window, shops, takes rewards and answers the
// questions, choosing among the legal taps with its own seeded generator (the game's generator
// stays the game's). It never calls game code to move the run on; it reads the screens' state only
// to know what is shown and what a tap would be allowed to do.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Object.h"

class Tile;

namespace kelm::test {

class RunPlayer {
public:
    enum class Outcome { Playing, Won, Lost, Stuck };

    RunPlayer(engine::HeadlessDriver& driver, uint32_t seed) : driver_(driver), rng_(seed) {}

    // From the title: New Game (answering yes over a saved run), the tutorial closed, the board up.
    [[nodiscard]] bool NewGame();
    // One move on what is shown now (a tap, or a short wait while nothing takes touches).
    Outcome Move();
    // Moves until the run is won or lost, the player is stuck, or the moves run out (Playing).
    Outcome Play(int maxMoves = 5000);

    // Plays the battle on screen until it ends, by taps and drags; false when it cannot. The run
    // harness fills it; without it a battle leaves the player stuck.
    std::function<bool(RunPlayer&)> fight;

    // Which tile to take among the playable ones (nullptr: the default, which takes the boss
    // from the fourth phase of an act on and any other tile at random before).
    std::function<Tile*(RunPlayer&, const std::vector<Tile*>&)> chooseTile;

    struct Tally {
        int tiles = 0, battles = 0, shops = 0, bought = 0, cardsTaken = 0, equipTaken = 0, goldTaken = 0;
        int actsCleared = 0;
    };
    const Tally& Counts() const { return tally_; }
    // The last moves made, oldest first, for a failure message.
    std::string Trail() const;

    // Taps, and the press time after them; false when nothing of that name is shown, or when
    // something drawn over it would take the touch.
    bool Tap(const engine::Object& object, double settle = 0.4);
    bool Tap(std::string_view name, double settle = 0.4);
    static bool Shown(std::string_view name);
    int Random(int below) { return std::uniform_int_distribution<int>(0, below - 1)(rng_); }
    engine::HeadlessDriver& Driver() { return driver_; }
    void Note(std::string what);

    // Every tile on the board the pick rule allows now.
    static std::vector<Tile*> PlayableTiles();

private:
    bool TakeRewards();
    bool Shop();
    bool PickTile();

    engine::HeadlessDriver& driver_;
    std::mt19937 rng_;
    Tally tally_;
    std::vector<std::string> trail_;
    double idle_ = 0;
    const engine::Object* lastTapped_ = nullptr; // compared, never read
    int repeats_ = 0;
    bool boughtThisVisit_ = false;
    Tile* pending_ = nullptr; // chosen, but covered when tapped
    double pendingWait_ = 0;
    int lastAct_ = 0;
};

const char* ToString(RunPlayer::Outcome outcome);

} // namespace kelm::test
