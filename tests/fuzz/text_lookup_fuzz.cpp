// Text lookup and Korean particles on any text, over the holder fixture's string tables (which
// include texts that name each other many times over). The input is a text, optionally followed
// by a NUL byte and a word to fill in. Tokens expand within the lookup's budget, a text without a
// token comes back as it was, well-formed UTF-8 stays well-formed through tokens and particles,
// and only keyword types register tooltips.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resources.h"
#include "game/data/DataError.h"
#include "game/data/DataManager.h"
#include "game/text/Eulrlega.h"
#include "game/text/KeywordRegistry.h"
#include "game/text/StringData_Manager.h"
#include "tests/fuzz/FuzzSupport.h"

using KelmDefine::StringType;

namespace {

struct Registry : KeywordRegistry {
    std::vector<StringType> added;
    void AddKeyword(StringType type, const std::string&) override { added.push_back(type); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const StringData_Manager& strings = [&]() -> const StringData_Manager& {
        fuzz::QuietLog();
        engine::Resources::SetRoot(std::string(KELM_FIXTURE_DIR) + "/holder");
        DataManager::Reset();
        DataManager::SetLanguageIndex(0);
        return DataManager::StringData_Manager();
    }();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t nul = input.find('\0');
    std::string_view text = input.substr(0, nul);
    std::string_view word = nul == std::string_view::npos ? std::string_view("사과") : input.substr(nul + 1);
    bool utf8 = fuzz::IsUtf8(text);

    Registry registry;
    std::string expanded;
    try {
        expanded = strings.ChangeKeyword(text, &registry);
    } catch (const DataError&) {
        // A token naming a constant the table lacks fails like the constant's own lookup.
        return 0;
    }
    if (text.find("{{") == std::string_view::npos || text.find("}}") == std::string_view::npos)
        FUZZ_CHECK(expanded == text, "a text without a token changed");
    FUZZ_CHECK(expanded.size() <= text.size() + 4 * StringData_Manager::kMaxExpandedLength + 4096,
               "one lookup grew past its budget: " + std::to_string(expanded.size()));
    if (utf8) FUZZ_CHECK(fuzz::IsUtf8(expanded), "tokens broke well-formed text");
    for (StringType t : registry.added) {
        FUZZ_CHECK(t == StringType::CardName || t == StringType::PowerName || t == StringType::Keyword,
                   "a tooltip for a type that has none");
    }

    // The text as a key of every text-keyed type: a text or the red error line, never a throw.
    for (StringType t : {StringType::Message, StringType::Keyword, StringType::ActionDesc}) {
        try {
            (void)strings.GetString(t, text, &registry);
        } catch (const DataError&) {
        }
    }

    // Particles after the word, in the expanded text.
    std::vector<FormatArg> args = {std::string(word), int64_t{3}, 2.5};
    std::string formatted = Eulrlega::FormatK(expanded, args);
    if (utf8 && fuzz::IsUtf8(word)) FUZZ_CHECK(fuzz::IsUtf8(formatted), "particles broke well-formed text");
    (void)Eulrlega::LastSound(word);
    (void)Eulrlega::HasProp(word);
    return 0;
}
