// Text lookups: both key forms, the red error line, cell escapes, tokens and keyword registration.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/DataError.h"
#include "game/data/DataManager.h"
#include "game/text/KeywordRegistry.h"
#include "game/text/StringData_Manager.h"

using KelmDefine::Language;
using KelmDefine::StringType;

namespace {

struct Registry : KeywordRegistry {
    std::vector<std::pair<StringType, std::string>> added;
    void AddKeyword(StringType type, const std::string& keyword) override {
        added.emplace_back(type, keyword);
    }
};

class StringsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(std::string(KELM_FIXTURE_DIR) + "/holder");
        DataManager::Reset();
        savedLanguage_ = DataManager::LanguageIndex();
        DataManager::SetLanguageIndex(static_cast<int>(Language::ENGLISH));
    }
    void TearDown() override {
        DataManager::Reset();
        DataManager::SetLanguageIndex(savedLanguage_);
        engine::Resources::ResetRoot();
    }
    static const StringData_Manager& S() { return DataManager::StringData_Manager(); }
    static std::string UI(int i, KeywordRegistry* r = nullptr) { return S().GetString(StringType::UI, i, r); }

private:
    int savedLanguage_ = 0;
};

const std::string kYellow = "[FFE64B]";
const std::string kRed = "[FD1515]";

} // namespace

TEST_F(StringsTest, ErrorLineBytes) {
    EXPECT_EQ(S().GetString(StringType::CardDesc, 12, nullptr), "[FD1515]Error - CardDesc:12[-]");
    struct Case {
        std::string got;
        std::string expected;
    } cases[] = {
        {S().GetString(StringType::PowerDesc, 1, nullptr), "Error - PowerDesc:1"},
        {S().GetString(StringType::PowerDesc, "x", nullptr), "Error - PowerDesc:x"},
        {S().GetString(StringType::BuffName, "x", nullptr), "Error - BuffName:x"}, // loaded, never served
        {S().GetString(StringType::UI, 999, nullptr), "Error - UI:999"},
        {S().GetString(StringType::Message, "Nope", nullptr), "Error - Message:Nope"},
        {S().GetString(StringType::UI, "1", nullptr), "Error - UI:1"}, // text form of an integer table
        {S().GetString(StringType::Message, "notenoughmoney", nullptr), "Error - Message:notenoughmoney"},
        {S().GetString(static_cast<StringType>(99), 1, nullptr), "Error - 99:1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, kRed + c.expected + "[-]");
}

TEST_F(StringsTest, LanguageIsReadAtEveryLookup) {
    EXPECT_EQ(UI(1), "One");
    DataManager::SetLanguageIndex(static_cast<int>(Language::KOREAN));
    EXPECT_EQ(UI(1), "하나");
    DataManager::SetLanguageIndex(static_cast<int>(Language::JAPANESE));
    EXPECT_EQ(UI(1), "一つ");
    for (int bad : {-1, 3}) {
        DataManager::SetLanguageIndex(bad);
        EXPECT_EQ(UI(1), kRed + "Error - UI:1[-]");
    }
}

TEST_F(StringsTest, CellEscapesInOrder) {
    EXPECT_EQ(UI(10), "x\ny,z, ^w");
    struct Case {
        const char* cell;
        const char* text;
    } cases[] = {
        {"a\\nb", "a\nb"}, {"@@`", ","},      {"a__b", "a, b"},
        {"a_^b", "a b"},   {"__^", ", ^"}, // "__" goes before "_^"
        {"@@`_^", ", "},   {"\\\\n", "\\\n"}, {"_", "_"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringData_Manager::Unescape(c.cell), c.text) << c.cell;

    // The loader undoes the escapes in one pass: it gives what the four passes in their order give,
    // on random mixes of the escapes' characters, with runs across the sixteen-byte blocks it scans.
    // One pass: each occurrence, left to right, replaced and not looked at again.
    auto pass = [](const std::string& s, std::string_view from, std::string_view to) {
        std::string out;
        for (size_t i = 0; i < s.size();) {
            if (s.compare(i, from.size(), from) == 0) {
                out.append(to);
                i += from.size();
            } else {
                out.push_back(s[i++]);
            }
        }
        return out;
    };
    auto fourPasses = [&pass](const std::string& s) {
        return pass(pass(pass(pass(s, "\\n", "\n"), "@@`", ","), "__", ", "), "_^", " ");
    };
    const char pieces[] = {'\\', 'n', '@', '`', '_', '^', 'x'};
    uint32_t seed = 7;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 16; };
    for (int round = 0; round < 20000; ++round) {
        std::string cell;
        for (int k = 0, n = static_cast<int>(next() % 24); k < n; ++k) {
            if (next() % 5 == 0)
                cell.append(next() % 20, 'x');
            else
                cell.push_back(pieces[next() % sizeof pieces]);
        }
        ASSERT_EQ(StringData_Manager::Unescape(cell), fourPasses(cell)) << cell;
    }
}

TEST_F(StringsTest, Tokens) {
    struct Case {
        int key;
        std::string text;
    } cases[] = {
        {2, "Two One and One"},                         // repeated token, both replaced
        {11, "[Two One and One]"},                      // nested through another text
        {3, "Mana 3 crit 30%"},                         // SystemConst, "Percent" adds a sign
        {9, "Zero zero-text"},                          // key "0" is looked up as text
        {7, "Play Sword"},                              // no registry: plain name
        {8, "See Seal and Plain"}, {12, "Seal action"}, // a bad type name reads as ActionDesc
    };
    for (const auto& c : cases)
        EXPECT_EQ(UI(c.key), c.text) << c.key;
}

TEST_F(StringsTest, MalformedTokensShowTheErrorLine) {
    EXPECT_EQ(UI(5), "Bad " + kRed + "Error - UI:[-] end");
    EXPECT_EQ(UI(6), kRed + "Error - Token:Bad } then {UI:1}[-]");
    // A text that names itself stops after a fixed depth.
    std::string loop = UI(4);
    size_t loops = 0;
    for (size_t at = loop.find("Loop "); at != std::string::npos; at = loop.find("Loop ", at + 1))
        ++loops;
    EXPECT_EQ(loops, static_cast<size_t>(StringData_Manager::kMaxTokenDepth) + 1);
    EXPECT_NE(loop.find(kRed + "Error - UI:4[-]"), std::string::npos);
    EXPECT_EQ(S().ChangeKeyword("only {{ open", nullptr), "only {{ open");
}

// Three texts that each name all three would take tokens^depth work (and megabytes of text): one
// lookup stops after a fixed budget, shows the error line where it stopped, and says so once.
TEST_F(StringsTest, TextsThatNameEachOtherManyTimesStopAtTheLookupsBudget) {
    engine::Log::SetEcho(false);
    engine::LogCapture log;
    std::string text = UI(27);
    engine::Log::SetEcho(true);
    EXPECT_NE(text.find(kRed + "Error - UI:2"), std::string::npos);
    EXPECT_LE(text.size(), 4 * StringData_Manager::kMaxExpandedLength);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    // The budget belongs to one lookup: the next one expands in full.
    EXPECT_EQ(UI(11), "[Two One and One]");
}

TEST_F(StringsTest, SystemConstTokenOfAnAbsentNameFails) {
    EXPECT_THROW(S().ChangeKeyword("{{SystemConst:Nope}}", nullptr), DataError);
}

TEST_F(StringsTest, KeywordsRegisterOnlyWithARegistry) {
    Registry r;
    EXPECT_EQ(S().GetString(StringType::CardName, 100, &r), kYellow + "Sword[-]");
    EXPECT_EQ(S().GetString(StringType::PowerName, 7, &r), kYellow + "Rage[-]");
    EXPECT_EQ(S().GetString(StringType::Keyword, "Seal", &r), kYellow + "Seal[-]");
    // No KeywordDesc row: plain and not registered.
    EXPECT_EQ(S().GetString(StringType::Keyword, "Plain", &r), "Plain");
    // Other types never register.
    EXPECT_EQ(S().GetString(StringType::KeywordDesc, "Seal", &r), "Sealed cards leave the battle");
    std::vector<std::pair<StringType, std::string>> expected = {
        {StringType::CardName, "100"}, {StringType::PowerName, "7"}, {StringType::Keyword, "Seal"}};
    EXPECT_EQ(r.added, expected);

    // Tokens pass the registry on.
    r.added.clear();
    EXPECT_EQ(UI(7, &r), "Play " + kYellow + "Sword[-]");
    EXPECT_EQ(UI(8, &r), "See " + kYellow + "Seal[-] and Plain");
    expected = {{StringType::CardName, "100"}, {StringType::Keyword, "Seal"}};
    EXPECT_EQ(r.added, expected);

    EXPECT_EQ(S().GetString(StringType::CardName, 100, nullptr), "Sword");
    S().SetKeyword(StringType::Keyword, "Plain", &r);
    S().SetKeyword(StringType::CardName, "100", nullptr);
    EXPECT_EQ(r.added.size(), 2u);
}
