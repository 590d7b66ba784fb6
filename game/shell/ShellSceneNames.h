#pragma once
// The names of the scenes of the way into a run, which the shell's screens load and unload;
// game/scenes builds them under these names (ShellScenes).
#include <string_view>

struct ShellSceneNames {
    static constexpr std::string_view Init = "Init";
    static constexpr std::string_view Title = "Title";
    static constexpr std::string_view Loading = "Loading";
    static constexpr std::string_view Main = "Main";
    static constexpr std::string_view Tutorial = "Tutorial";
    // The developers' set-up of a test battle's figures (reached from the main scene's test strip).
    static constexpr std::string_view TestSetting = "TestSetting";
};
