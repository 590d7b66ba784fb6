#pragma once
// Small text helpers shared by the world's screens.
#include <string>

namespace engine {
class Object;
}

struct WorldText {
    // UI text 41, 42 or 43 for act 1, 2 or 3; another act asks for UI key 0.
    static std::string ActName(int act);
    // "12,500": digits grouped by commas.
    static std::string Grouped(int value);
    // Every marked label under root takes the current language's font.
    static void Refont(engine::Object* root);
};
