#pragma once
// The card dictionary's panel on the title screen, and its entry template.
#include <string_view>

namespace engine {
class Object;
}
class FontManager;
class GameDic_Manager;

struct DictionaryPanel {
    static constexpr std::string_view DicCardTemplate = "UI/Dic/DicCard";

    // UI rows of its captions.
    struct Texts {
        static constexpr int Title = 204;
        static constexpr int OK = 1000;
    };

    // Registers the entry template and the card templates it uses (idempotent).
    static void Register();
    // The panel under parent, its pools fonted by fonts (may be null).
    static GameDic_Manager* Build(engine::Object& parent, FontManager* fonts);
};
