#pragma once
// The battle screen's end panels in the main scene: the result screen with its reward items, the
// card and equipment choice panels, and the game-over screen; with the view templates of a reward
// item and of the two panels' offers. Laid out for the 1920 x 1080 design screen.
#include <string_view>

namespace engine {
class Object;
class Scene;
} // namespace engine

struct ResultScenes {
    static constexpr std::string_view RewardItem = "UI/Battle/UI_Reward_Item";
    static constexpr std::string_view RewardCard = "UI/Battle/UI_Reward_Card";
    static constexpr std::string_view RewardEquipCard = "UI/Battle/UI_RewardEquipCard";

    // UI text rows of the captions these screens add.
    static constexpr int TextVictory = 2301;
    static constexpr int TextDefeat = 2302;
    static constexpr int TextBack = 2303;
    static constexpr int TextGetGold = 2304;
    static constexpr int TextGoTitle = 2305;
    static constexpr int TextGoLastSave = 2306;
    static constexpr int TextEquipAble = 2307;

    // Registers the templates and adds the panels to the main scene (idempotent).
    static void Register();

    // Builds the panels under a widget root and fills the world map's slots for them; the main
    // scene calls it, tests may call it on a scene of their own.
    static void Build(engine::Scene& scene, engine::Object& uiRoot);
};
