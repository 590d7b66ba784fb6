#pragma once
// The battle screen in the main scene: the battle field (its camera, backdrop, fighters' places
// and the battle's managers), the card pools, the hand with its touch pad, the fighters' drop
// zones and HP bars, and the HUD (mana, turn-end button, notice, turn banner, pile counters).
// Laid out for the 1920 x 1080 design screen.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Object;
class Scene;
} // namespace engine

struct BattleScenes {
    // The battle card view and a hand slot.
    static constexpr std::string_view BattleCardView = "Battle/UI_Battle_Card";
    static constexpr std::string_view HandSlot = "Battle/UI_Battle_TransformHandCard";
    // An enemy's intent over its head, and the held card's preview on a fighter.
    static constexpr std::string_view Intent = "Battle/UI_Battle_Action_Intent";
    static constexpr std::string_view Preview = "Battle/UI_Battle_Action_Preview";
    // Stand-in for the shop's offer, whose screen makes its own views today (the slot keeps the
    // numbers of the others).
    static constexpr std::string_view ShopCard = "Battle/UI_Shop_Card";

    // UI text of the turn-end button's caption.
    static constexpr int TextTurnEnd = 7;

    // Where the battle field lies in the world, away from the world map.
    static constexpr float FieldX = 200;

    // Registers the templates and adds the battle screen to the main scene (idempotent).
    static void Register();
    // The card manager's pool slots as the screen fills them (UI_Battle_Card_Manager::PoolSlot),
    // for a card manager made outside the screen.
    static std::vector<std::string> CardPools();

    // Builds the battle screen into a scene under its widget root and fills the battle's hooks of
    // the live screen; the main scene calls it, tests may call it on a scene of their own.
    static void Build(engine::Scene& scene, engine::Object& uiRoot);
};
