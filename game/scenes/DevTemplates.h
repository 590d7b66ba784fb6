#pragma once
// The developer windows: the test strip of the main scene (world and battle panels), the battle,
// card and power test windows. Their captions are plain text: they are for the developers.
#include <string_view>

struct DevTemplates {
    static constexpr std::string_view TestPanel = "UI/Dev/TestPanel";
    static constexpr std::string_view BattleTestWindow = "UI/Dev/BattleTestWindow";
    static constexpr std::string_view CardTestWindow = "UI/Dev/CardTestWindow";
    static constexpr std::string_view AddPowerTest = "UI/Dev/AddPowerTest";

    static void Register();
};
