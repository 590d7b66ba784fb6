#pragma once
// The developer windows: the test strip of the main scene (world and battle panels), the battle,
// card and power test windows. Their captions are plain text: they are for the developers, and
// the strip is built only for them: when the game starts with KELM_DEV=1, and in the tests.
#include <string_view>

struct DevTemplates {
    static constexpr std::string_view TestPanel = "UI/Dev/TestPanel";
    static constexpr std::string_view BattleTestWindow = "UI/Dev/BattleTestWindow";
    static constexpr std::string_view CardTestWindow = "UI/Dev/CardTestWindow";
    static constexpr std::string_view AddPowerTest = "UI/Dev/AddPowerTest";

    static void Register();

    // Whether the main scene gets the strip: KELM_DEV=1 in the environment.
    static bool Enabled();
};
