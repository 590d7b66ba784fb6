#pragma once
// The scenes of the way into a run (start-up, "Title", "Loading", "Tutorial") and the settings
// window template that the title and the world bar share.
#include <string_view>

#include "game/shell/ShellSceneNames.h"

struct ShellScenes : ShellSceneNames {
    static constexpr std::string_view SettingWindow = "UI/Shell/SettingWindow";
    // The speech bubble of the main scene (added to it when the main scene is built).
    static constexpr std::string_view DialogPanel = "UI/Shell/DialogPanel";

    // Rows of the UI string table that these screens show.
    struct Texts {
        static constexpr int NewGame = 200;
        static constexpr int Continue = 201;
        static constexpr int Reset = 202;
        static constexpr int Setting = 203;
        static constexpr int Dictionary = 204;
        static constexpr int Loading = 205;
        static constexpr int Music = 210;
        static constexpr int Effects = 211;
        static constexpr int Language = 212;
        static constexpr int ChangeLanguage = 213;
        static constexpr int Tutorial = 214;
        static constexpr int Close = 215;
        static constexpr int Prev = 216;
        static constexpr int Next = 217;
        static constexpr int Back = 218;
    };

    // Registers the scenes and the template (idempotent), with the common templates they use.
    static void Register();
};
