#pragma once
// The action lists a battle may run, walked once at its start: the deck's cards, the opening (the
// hero's equipment and the run's stat and power cards, played together), every card and phase
// start of the enemies (all their phases, and the enemies they summon) and the action each enemy's
// type runs as it enters, the powers these give and the cards they make, and what those run in
// turn. The battle's start reads every count of what it may show at once from it (effects, damage
// numbers, power icons, made cards), so the views are made before the first turn rather than in
// the middle of one. Reads the run's equipment and cards; draws no random number.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ActionData;

class BattleActions {
public:
    // Who may run one of the lists at the same moment.
    enum class Runners {
        One,      // a card played, an enemy's card in its turn: one fighter, one list at a time
        Enemies,  // a phase's start: every enemy enters its phase at once
        Fighters, // a power: it fires on every fighter that holds it, at once
    };
    struct List {
        std::vector<int> actions; // action rows
        Runners runners = Runners::One;
        // Cards the list sends to the sealed pile as it starts (a card marked to be sealed).
        int seals = 0;
    };

    // The battle of these deck cards (card rows) against these enemies (enemy rows; 0 for none).
    BattleActions(const std::vector<int>& deckCards, const std::array<int, 3>& enemies);

    const std::vector<List>& Lists() const { return lists_; }
    // The card rows that the actions may make inside the battle, each with the most one action
    // makes at once, in the order first met.
    const std::vector<std::pair<int, int>>& NewCards() const { return made_; }

    // The effects the lists may show and how many copies of each may play at once, in the order
    // first met: the action rows' effects, and sealEffect for each card sent to the sealed pile.
    // An effect counts once per fighter it lands on and once per hit (no more hits than one
    // effect's life of `life` seconds holds), for each fighter that may run its list at the same
    // moment, plus one more list's worth still playing out when the next list shows it.
    std::vector<std::pair<std::string, int>> Effects(float life, std::string_view sealEffect) const;
    // The most damage, guard and healing numbers up at once, numbers living `life` seconds:
    // counted as a target's effect is.
    int Numbers(float life) const;
    // The most power icons up at once: each power the actions give, once on every fighter.
    int PowerIcons() const;

private:
    // How many fighters one run of the row reaches.
    int Reach(const ActionData& row) const;
    // How many fighters may run a list at the same moment.
    int Together(Runners runners) const;
    // How often one run of the row shows what it shows within `life` seconds.
    int Shows(const ActionData& row, float life) const;

    std::vector<List> lists_;
    std::vector<std::pair<int, int>> made_;
    int enemies_ = 1; // the group's enemies (summons fill the front row)
    int heroes_ = 1;  // the run's heroes
    int turnMana_ = 0;
    int handSize_ = 1;
};
