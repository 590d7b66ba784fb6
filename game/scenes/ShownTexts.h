#pragma once
// The texts the screens show by a fixed key (captions, buttons, messages, the words of the card
// texts). A table that lacks one would start, and show a red error line in its place: start-up
// refuses it instead, as it refuses a broken table.
#include <string>
#include <vector>

#include "game/data/KelmDefine.h"

namespace ShownTexts {

struct Key {
    KelmDefine::StringType type;
    std::string key;
    // How many placeholders ({0}, {1}, ...) the screen fills in it.
    int args = 0;
};

// Every fixed key, in the order of its screens (the content lint checks the same list).
const std::vector<Key>& All();
// Logs and throws DataError naming the string table and the first key it lacks (and how many more are
// missing); the data holder must be built.
void Check();

} // namespace ShownTexts
