#pragma once
// What a player would call a broken text on the screens that are loaded now: a failed lookup
// (the red "Error" line), a text drawn on a frame that runs past the frame's edge, and a text cut
// by the edge of the screen. Labels that do not show (inactive, alpha 0, empty) are skipped.
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace kelm::test {

struct TextProblem {
    std::string path; // the label's object path, "UI Root/Top/Money/Label"
    std::string text;
    std::string what;
};

std::vector<TextProblem> TextProblems();

// Whether a touch at the object's point reaches it (or something below it in the tree), rather
// than a window drawn over it.
bool Touchable(const engine::Object& object);

// One line per problem, for a test's failure message.
std::string Describe(const std::vector<TextProblem>& problems);

} // namespace kelm::test
