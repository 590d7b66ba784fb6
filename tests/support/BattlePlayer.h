#pragma once
// Plays the battle on the main scene's battle screen as a player does: picks a playable hand card
// on the touch pad, lifts it, drags it onto one of the fighters it lights up and lets go; ends the
// turn by its button when nothing more can be played; answers the card selection panel and the
// pile viewer when a card opens them. After every card and every turn the battle's state is
// checked for what can never happen (HP out of its range, negative armour or mana).
#include <string>
#include <vector>

class BattleCharacter_Manager;

namespace kelm::test {

class RunPlayer;

// The damage the enemies' shown intents will deal, before the hero's armour.
int IncomingDamage(const BattleCharacter_Manager& sides);

class BattlePlayer {
public:
    explicit BattlePlayer(RunPlayer& player) : player_(player) {}

    // Plays no card, only ends turns: the way to lose a battle by taps.
    bool passive = false;

    // Plays until the battle has ended and its result (or the game over) is up; false when the
    // battle stops taking touches or lasts beyond reason.
    bool Fight();

    // Broken rules seen so far, one line each.
    const std::vector<std::string>& Problems() const { return problems_; }
    int CardsPlayed() const { return played_; }

private:
    bool PlayOneCard();
    bool EndTurn();
    bool AnswerPanels();
    bool Settled() const;
    void CheckState(const char* when);

    RunPlayer& player_;
    std::vector<std::string> problems_;
    std::vector<const void*> refused_; // cards that lit no target this turn
    int played_ = 0;
};

} // namespace kelm::test
