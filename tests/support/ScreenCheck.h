#pragma once
// What a player would call a broken text on the screens that are loaded now: a failed lookup
// (the red "Error" line), a text drawn on a frame that runs past the frame's edge, and a text cut
// by the edge of the screen. Labels that do not show (inactive, alpha 0, empty) are skipped.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {
class Label;
class Object;
} // namespace engine

namespace kelm::test {

struct TextProblem {
    std::string path; // the label's object path, "UI Root/Top/Money/Label"
    std::string text;
    std::string what;
};

std::vector<TextProblem> TextProblems();

// Shown texts whose letters are drawn smaller than a player can read on the smallest window the
// game is played in (1280 x 720): under kMinReadablePixels there.
inline constexpr float kMinReadablePixels = 14;
inline constexpr float kSmallestWindowHeight = 720;
// `exempt` names texts a player reads elsewhere (a small card face opens its large view when touched).
std::vector<TextProblem> SmallTexts(const std::function<bool(const engine::Label&)>& exempt = nullptr);

// Whether a touch at the object's point reaches it (or something below it in the tree), rather
// than a window drawn over it.
bool Touchable(const engine::Object& object);

// What a frame of the loaded scenes draws at the object's point on the screen, in the order drawn
// (the last one is on top); empty when the object has no point on the screen.
std::vector<engine::DrawCommand> DrawnAt(const engine::Object& object);
// The place in that list of the last command drawing this sprite, -1 when none does.
int LastDrawn(const std::vector<engine::DrawCommand>& drawn, std::string_view sprite);

// One line per problem, for a test's failure message.
std::string Describe(const std::vector<TextProblem>& problems);

} // namespace kelm::test
