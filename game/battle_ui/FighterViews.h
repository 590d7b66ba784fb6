#pragma once
// Fills the fighters' views section of BattleHooks: the battle rules show hits, HP, armour, powers,
// effects, intents and target portraits through it. The view managers (HP bars, power icons,
// damage numbers, effects, drop zones, target portraits) fill it when one of them takes its
// instance and empty it when the last of them goes. Each slot checks its own pool or view, as a
// rule did before it asked the screen.
namespace engine {
class Component;
}

class FighterViews {
public:
    static void Fill();
    // Empties the slots unless a view manager other than the one going still holds its instance
    // (each manager lets go of its instance before it calls this).
    static void EmptyUnlessHeld(const engine::Component* going);
};
