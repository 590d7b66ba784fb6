// The words a player reads. Every shipped text (card faces, enemy intents, equipment faces, card,
// power and keyword pop-ups) is built by the game's own builder in the three languages and laid
// out in its real face; the string rows are held against the glossary of terms
// (resources/Glossary.csv: one term per idea and language, the rows that name the idea, and the
// other words that must not stand for it).
#include <gtest/gtest.h>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>

#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/Utf8.h"
#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextLayout.h"
#include "game/battle_ui/ActionDesc.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_EquipCard.h"
#include "game/battle_ui/UI_KeywordDesc.h"
#include "game/battle_ui/UI_KeywordDesc_Manager.h"
#include "game/data/ActionData_Manager.h"
#include "game/data/ActionTypes.h"
#include "game/data/CardData_Manager.h"
#include "game/data/CsvTable.h"
#include "game/data/DataManager.h"
#include "game/data/DataUtil.h"
#include "game/data/EnemyCardData_Manager.h"
#include "game/data/EquipData_Manager.h"
#include "game/data/PowerData_Manager.h"
#include "game/data/TileEventData_Manager.h"
#include "game/scenes/CardTemplates.h"
#include "game/text/Eulrlega.h"
#include "game/text/FontManager.h"
#include "game/text/StringData_Manager.h"
#include "tests/support/UITest.h"

namespace kelm::test {
namespace {

using KelmDefine::StringType;

// The position is the language index used throughout: 0 Korean, 1 English, 2 Japanese. The words
// are also the column names in the string tables and, behind "AVOID_", in the glossary.
const char* const kLanguages[] = {"KOREAN", "ENGLISH", "JAPANESE"};

// Empty input gives no parts at all, but empty parts inside a text are kept: "a||b" gives "a", ""
// and "b", and a separator at the end adds a last empty part. The line checks rely on this to see
// blank lines.
std::vector<std::string> Split(std::string_view s, char by) {
    std::vector<std::string> out;
    if (s.empty()) return out;
    size_t from = 0;
    for (size_t at = s.find(by); at != std::string_view::npos; at = s.find(by, from)) {
        out.emplace_back(s.substr(from, at - from));
        from = at + 1;
    }
    out.emplace_back(s.substr(from));
    return out;
}

// One idea of the glossary.
struct Idea {
    std::string name;
    // One term for each language, in the order of kLanguages.
    std::string term[3];
    std::vector<std::pair<std::string, std::string>> rows; // (table, key) naming the idea
    // Words that must not appear in that language's texts. They are matched as plain substrings
    // with case, so a short entry also hits longer words that contain it.
    std::vector<std::string> avoid[3];
};

// Reads one idea from each glossary row. The ROWS and AVOID columns hold lists parted by '|', and
// an empty cell gives an empty list, which means that nothing is checked for it.
std::vector<Idea> ReadGlossary() {
    CsvTable t("Glossary", engine::Resources::ReadText("Glossary.csv"));
    std::vector<Idea> ideas;
    for (int r = 0; r < t.RowCount(); ++r) {
        Idea idea;
        idea.name = t.Text(r, t.GetColumn("IDEA"));
        for (int l = 0; l < 3; ++l) {
            idea.term[l] = t.Text(r, t.GetColumn(kLanguages[l]));
            idea.avoid[l] = Split(t.Cell(r, t.GetColumn(std::string("AVOID_") + kLanguages[l])), '|');
        }
        for (const std::string& row : Split(t.Cell(r, t.GetColumn("ROWS")), '|')) {
            size_t colon = row.find(':');
            // Only the first colon parts table from key, so "Keyword:HP" becomes ("Keyword",
            // "HP"). Without a colon, substr(0, npos) takes the whole entry as the table and the
            // key stays empty, so the row lookup in the glossary test decides whether it is valid.
            idea.rows.emplace_back(row.substr(0, colon),
                                   colon == std::string::npos ? "" : row.substr(colon + 1));
        }
        ideas.push_back(std::move(idea));
    }
    return ideas;
}

// The rows of a string table by key, as the game loads them (escapes turned into their text).
std::map<std::string, std::vector<std::string>> ReadRows(const std::string& table) {
    CsvTable t(table);
    std::map<std::string, std::vector<std::string>> rows;
    for (int r = 0; r < t.RowCount(); ++r) {
        // Each key gets its three cells in language order, so cells[1] is English. A key met twice
        // appends three more cells behind the first ones, and indices 0 to 2 still read the first
        // row.
        auto& cells = rows[t.Text(r, t.GetColumn("INDEX"))];
        for (const char* l : kLanguages)
            cells.push_back(StringData_Manager::Unescape(t.Cell(r, t.GetColumn(l))));
    }
    return rows;
}

// The tables that the glossary test loads. A table named in the glossary's ROWS column has to be
// listed here without fail, since a name that is not found ends that test.
const char* const kStringTables[] = {"String_CardDesc",  "String_CardName",    "String_UI",
                                     "String_PowerName", "String_Dialog",      "String_EnemyCardName",
                                     "String_EquipName", "String_Tutorial",    "String_ActionDesc",
                                     "String_BuffDesc",  "String_BuffName",    "String_ConditionDesc",
                                     "String_Keyword",   "String_KeywordDesc", "String_ManaCondition",
                                     "String_Message",   "String_Method",      "String_StatDesc",
                                     "String_StatName",  "String_Target",      "String_UIBuffDesc",
                                     "String_TileName",  "String_TileDesc",    "String_BuffLife"};

// Where a Japanese line may break as the game wants it: where ICU's strict rules and its phrase
// rules both allow it, as byte offsets into the text.
std::vector<size_t> PhraseBreaks(const std::string& plain) {
    // Collects the line boundaries ICU finds under one locale, with both the start and the end of
    // the text among them.
    auto breaks = [&](const char* locale) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> it(
            icu::BreakIterator::createLineInstance(icu::Locale(locale), status));
        icu::UnicodeString u = icu::UnicodeString::fromUTF8(plain);
        it->setText(u);
        std::vector<size_t> out;
        size_t byte = 0;
        int32_t unit = 0;
        for (int32_t at = it->first(); at != icu::BreakIterator::DONE; at = it->next()) {
            // ICU counts in UTF-16 units while the layout check works in bytes, so both counters
            // advance together. Decode moves byte past one character, and a character above 0xFFFF
            // takes two units. In "あ𠮷い" the boundary at unit 3 is therefore byte 3 + 4 = 7.
            while (unit < at)
                unit += engine::utf8::Decode(plain, byte) > 0xFFFF ? 2 : 1;
            out.push_back(byte);
        }
        return out;
    };
    // The two lists differ in the lw=phrase keyword alone. Both come out in ascending order
    // because the iterator walks forward, which set_intersection needs and which also keeps the
    // result fit for binary search.
    std::vector<size_t> strict = breaks("ja@lb=strict"), phrases = breaks("ja@lb=strict;lw=phrase"), both;
    std::set_intersection(strict.begin(), strict.end(), phrases.begin(), phrases.end(),
                          std::back_inserter(both));
    return both;
}

// The coloured keywords of a shown text, as byte ranges of the text without markup: spans of a
// colour other than the one around them that hold no other span and only part of their line.
std::vector<std::pair<size_t, size_t>> KeywordSpans(std::string_view shown, const std::string& base) {
    // A colour tag that has been opened and not yet closed. The offset counts bytes of the text
    // without markup, and leaf turns false as soon as another tag opens inside it.
    struct Open {
        size_t from;
        std::string colour;
        bool leaf = true;
    };
    // The bottom entry stands for the label's own colour and is not popped, so open.back() is
    // valid throughout, even when a text holds more closing tags than opening ones.
    std::vector<Open> open{{0, base}};
    std::vector<std::pair<size_t, size_t>> spans;
    std::string plain;
    for (size_t i = 0; i < shown.size();) {
        if (shown.substr(i, 3) == "[-]") {
            if (open.size() > 1) {
                Open o = open.back();
                open.pop_back();
                // The entry has been popped already, so open.back() is now the surrounding colour.
                // A span in that same colour does not stand out and is no keyword, and a span that
                // held another one leaves the role to the inner one.
                if (o.leaf && o.colour != open.back().colour) spans.emplace_back(o.from, plain.size());
            }
            i += 3;
        } else if (shown[i] == '[' && i + 8 <= shown.size() && shown[i + 7] == ']' &&
                   engine::Color::FromHex(shown.substr(i + 1, 6))) {
            // The enclosing span loses its leaf mark before the new one is pushed. After the push,
            // back() would be the new span itself.
            open.back().leaf = false;
            // The colour goes through FromHex and ToHex so that two spellings of one colour
            // compare equal, and so that it has the same form as the base colour the caller
            // passes.
            open.push_back({plain.size(), engine::Color::FromHex(shown.substr(i + 1, 6))->ToHex()});
            i += 8;
        } else {
            // A bracket that is part of neither tag form is shown text and counts towards the
            // offsets like any other byte.
            plain += shown[i++];
        }
    }
    // A span that is the whole of its line is the line, not a keyword in it.
    std::erase_if(spans, [&](const std::pair<size_t, size_t>& span) {
        // Looks for the newline before the span, starting one byte ahead of it. A span at offset 0
        // has nothing before it, so its line begins at 0.
        size_t from = plain.rfind('\n', span.first == 0 ? 0 : span.first - 1);
        from = from == std::string::npos || span.first == 0 ? 0 : from + 1;
        // On the last line find gives npos, which min turns into the size of the text.
        size_t to = std::min(plain.find('\n', span.second), plain.size());
        // Spaces around the span are ignored. In "Gain 1 Mana" with a span 7 to 11 over "Mana",
        // the first other character is at 0, before 7, so the span stays. If the whole line were
        // coloured, both tests would hold and the span would be dropped.
        return plain.find_first_not_of(' ', from) >= span.first &&
               plain.find_last_not_of(' ', to - 1) + 1 <= span.second;
    });
    return spans;
}

// A held power as the battle keeps it.
struct HeldPower {
    int powerIndex = 0;
    std::vector<const ActionData*> actionDataList;
    // The tests give 2 here, the same count their findPower hooks report, so that both sources of
    // a power's stacks agree.
    int startLifeCount = 0;
    const BattleCharacter* battleCharacter = nullptr;
};

// Gives each test the shipped data, real fonts, the card templates and the glossary. Check,
// CheckLines and CheckEntries do not fail at once: they add to faults, and the test reports the
// whole list at its end, so one run shows each bad text in each language.
class Words : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The resource root is reset before anything is read. The data tables, the fonts and the
        // glossary below depend on it.
        engine::Resources::ResetRoot();
        DataManager::Reset();
        // Line breaks are judged by the advances of the glyphs, so the checks on wrapping mean
        // something only with the faces the game ships.
        engine::FontLibrary::SetRealFaces(true);
        fontManager = Make("Fonts")->AddComponent<FontManager>();
        // The list has to be in place before SetLanguage is called, since ChangeFontInTemplates
        // works through this manager.
        fontManager->fonts = FontManager::LanguageFonts();
        CardTemplates::Register();
        glossary = ReadGlossary();
    }
    void TearDown() override {
        engine::FontLibrary::SetRealFaces(false);
        UITest::TearDown();
        DataManager::Reset();
    }
    // Changes the fonts in the templates, so views must be instantiated after this call to come up
    // in the right face. It does not touch the member language: a test that uses Check sets that
    // itself, as the loops below do by counting with it.
    void SetLanguage(int language) {
        DataManager::SetLanguageIndex(language);
        DataManager::settingData.LanguageIndex = language;
        fontManager->ChangeFontInTemplates();
    }

    // What a player trips on in one shown text; `label` shows it (its font, size and width).
    void Check(const std::string& what, const std::string& shown, const engine::Label* label, bool title) {
        // The checks on wording see the text without colour tags, so a tag in the middle of a
        // phrase cannot hide a doubled space or an avoided word.
        const std::string text = engine::StripMarkup(shown);
        auto fault = [&](const std::string& why) {
            faults.push_back(what + ": " + why + " in '" + text + "'");
        };
        // A caller marks names with title, which changes nothing but the wording of this fault.
        if (text.empty()) fault(title ? "no title" : "no description");
        if (text.find("  ") != std::string::npos) fault("a doubled space");
        if (text.find("(s)") != std::string::npos) fault("\"(s)\" for a count");
        if (text.find('{') != std::string::npos || text.find("Error") != std::string::npos)
            fault("an unfilled token");
        // The fighters hold every power with two stacks: no value of theirs reads 0.
        for (size_t at = text.find("+0"); at != std::string::npos; at = text.find("+0", at + 1)) {
            // A digit behind the zero lets the match pass, so "+05" is accepted while "+0", "+0%"
            // and "+0." are reported. "+10" does not contain "+0" at all.
            if (at + 2 >= text.size() || text[at + 2] < '0' || text[at + 2] > '9') fault("\"+0\"");
        }
        for (const Idea& idea : glossary) {
            // The glossary is applied in the current language alone, so a word to avoid in English
            // may still stand in a Japanese text.
            for (const std::string& other : idea.avoid[language]) {
                if (text.find(other) != std::string::npos)
                    fault("\"" + other + "\" for the idea " + idea.name + " (\"" + idea.term[language] +
                          "\")");
            }
        }
        // Colons are counted line by line, since a text of several lines may have one lead-in on
        // each of them.
        for (const std::string& line : Split(text, '\n')) {
            size_t colons = 0;
            for (size_t at = line.find(':'); at != std::string::npos; at = line.find(':', at + 1)) {
                ++colons;
                // Japanese is left out of the rule about the space. A colon that ends its line
                // passes in the other languages, as nothing follows it.
                if (language != 2 && at + 1 < line.size() && line[at + 1] != ' ')
                    fault("no space after a colon");
                // For English, "When drawn: Seal" passes and "When drawn: seal" is reported.
                // Digits and signs after the colon pass as well.
                if (language == 1 && at + 2 < line.size() && line[at + 1] == ' ' && line[at + 2] >= 'a' &&
                    line[at + 2] <= 'z')
                    fault("lower case after a colon");
            }
            // A full-width colon adds one however often it occurs, so "A: B: C" gives 2 and is
            // reported, and so is a line that mixes one colon of each kind.
            if (colons + (line.find("：") != std::string::npos) > 1) fault("two colons on a line");
        }
        // A particle's dot left where the formatter found no word to fit it to ("화상.에").
        for (size_t at = text.find('.'); at != std::string::npos; at = text.find('.', at + 1)) {
            // Hangul syllables start with the bytes 0xEA to 0xED in UTF-8, so this finds a full
            // stop with a Korean character directly behind it. A stop at the end of a sentence is
            // followed by a space, a newline or nothing. The cast keeps the byte from being
            // negative where char is signed.
            const auto next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0;
            if (next >= 0xEA && next <= 0xED) fault("a particle's dot");
        }
        for (const std::string& line : Split(text, '\n')) {
            if (!line.empty() && line[0] == ' ') fault("a line that starts with a space");
        }
        // Names are passed without a label and skip the layout check, as do labels with no maximum
        // width, where nothing wraps.
        if (label && label->MaxWidth() > 0) CheckLines(shown, *label, fault);
    }

    // The text as the label lays it out: no paragraph ends on a last line of three characters or
    // fewer; no coloured keyword is split between two of its characters, and no Japanese line
    // breaks inside a phrase, unless the keyword or phrase is wider than the line.
    template <class Fault>
    void CheckLines(const std::string& shown, const engine::Label& label, Fault fault) {
        // The font, size and width are taken from the label that shows the text, so the lines
        // break here as they do for that label. Alpha is set to 1 because a faded label should not
        // change the colour that keywords are compared with.
        engine::TextLayoutOptions o;
        o.font = label.GetFont();
        o.fontSize = label.FontSize();
        o.maxWidth = label.MaxWidth();
        o.baseColor = label.color.WithAlpha(1);
        engine::TextLayout layout;
        engine::LayoutText(shown, o, layout);
        const std::string plain = engine::StripMarkup(shown);
        // Adds up the advances of the characters between two byte offsets. Decode moves i on by
        // itself, so the loop has no step of its own, and both offsets have to lie on character
        // boundaries.
        auto width = [&](size_t from, size_t to) {
            float w = 0;
            for (size_t i = from; i < to;)
                w += o.font->Advance(engine::utf8::Decode(plain, i), o.fontSize);
            return w;
        };
        // The spans count bytes without markup, which is how plain is indexed too, so their
        // offsets can be compared directly with the starts of lines.
        const auto keywords = KeywordSpans(shown, o.baseColor.ToHex());
        // Byte offsets where a Japanese line may break, in ascending order. It stays empty in the
        // other languages, where it is not consulted.
        std::vector<size_t> wanted;
        if (language == 2) {
            wanted = PhraseBreaks(plain);
            // A break between two characters of a keyword is taken out, so the keyword becomes
            // part of one longer unbreakable stretch. Breaks beside a space inside a keyword of
            // several words stay allowed.
            std::erase_if(wanted, [&](size_t at) {
                for (auto [from, to] : keywords) {
                    if (from < at && at < to && plain[at - 1] != ' ' && plain[at] != ' ') return true;
                }
                return false;
            });
        }
        // Here at is the byte just behind the last line that was matched, and lines counts the
        // lines of the current paragraph, not of the whole text.
        size_t at = 0, lines = 0;
        std::string last;
        // Judges the paragraph that has just ended. UTF-8 continuation bytes and spaces are not
        // counted, so "다." is 2 characters and is reported, while "니다." is 3 and is reported too.
        // A paragraph of one line passes at any length.
        auto endParagraph = [&] {
            size_t characters = 0;
            for (size_t i = 0; i < last.size(); ++i)
                characters += (static_cast<unsigned char>(last[i]) & 0xC0) != 0x80 && last[i] != ' ';
            if (lines >= 2 && characters <= 3) fault("the last line '" + last + "' alone");
            lines = 0;
        };
        for (const engine::TextLine& l : layout.lines) {
            // A line arrives as runs, one for each stretch of style, and their text is joined to
            // find it again in plain.
            std::string line;
            for (const engine::TextRun& run : l.runs)
                line += run.text;
            // Searching from the end of the previous line steps over the space or newline the
            // layout dropped between them, and keeps a repeated phrase from matching an earlier
            // line.
            size_t start = plain.find(line, at);
            if (start == std::string::npos) {
                fault("a line the layout changed");
                // Without a known start, the offsets of the later lines would mean nothing, so the
                // rest of this text is not judged.
                return;
            }
            // Two lines belong to one paragraph when no newline lies between them in plain. The
            // first line of a paragraph is not wrapped.
            const bool wrapped = lines > 0 && plain.substr(at, start - at).find('\n') == std::string::npos;
            // The previous paragraph is closed here, while last still holds its final line. This
            // has to come before last is overwritten below.
            if (lines > 0 && !wrapped) endParagraph();
            // A break at a space splits neither a word nor a phrase, so the two checks below look
            // only at breaks between two visible characters.
            if (wrapped && plain[start - 1] != ' ' && plain[start] != ' ') {
                const std::string where = "'" + last + "|" + line + "'";
                // The comparison is strict on both sides: a break right before or right behind a
                // keyword does not split it. A keyword wider than the label has to break somewhere
                // and is let through.
                for (auto [from, to] : keywords) {
                    if (from < start && start < to && width(from, to) <= o.maxWidth)
                        fault("the keyword split at " + where);
                }
                if (language == 2 && !std::binary_search(wanted.begin(), wanted.end(), start)) {
                    // Finds the stretch around the bad break. With wanted at 0, 9, 21 and 30 and a
                    // line starting at 15, next points to 21, so the phrase is bytes 9 to 21. It
                    // is a fault only if that stretch would have fitted on one line.
                    auto next = std::upper_bound(wanted.begin(), wanted.end(), start);
                    size_t from = next == wanted.begin() ? 0 : *(next - 1);
                    size_t to = next == wanted.end() ? plain.size() : *next;
                    if (width(from, to) <= o.maxWidth) fault("a break inside a phrase at " + where);
                }
            }
            ++lines;
            last = line;
            at = start + line.size();
        }
        // A paragraph is otherwise closed by the line that follows it, and the last one has none.
        endParagraph();
    }
    // Every entry of a registry, shown in a pop-up panel.
    void CheckEntries(const std::string& what, const UI_KeywordDesc_Manager& m, bool isCharacterUIDesc) {
        for (const auto& e : m.keywordInfoList) {
            // The type is part of the key because the same keyword text can name entries of
            // different types, such as a power and a card with equal numbers.
            std::string key = std::to_string(static_cast<int>(e.stringType)) + ":" + e.keyword;
            // A term met again elsewhere reads the same; a fighter's entries are its own.
            if (!isCharacterUIDesc && !seen.insert(key).second) continue;
            // The one panel is filled anew for each entry, so its labels have to be read before
            // the next turn of the loop.
            panel->Init(e, isCharacterUIDesc);
            std::string where = what + " pop-up " + engine::StripMarkup(e.name);
            Check(where, panel->label_Name->Text(), nullptr, true);
            Check(where, panel->label_Desc->Text(), panel->label_Desc.Get(), false);
        }
    }

    FontManager* fontManager = nullptr;
    std::vector<Idea> glossary;
    // Index into kLanguages and into the arrays kept for each language. Check and CheckLines
    // choose their rules by it, so it has to match the language last given to SetLanguage.
    int language = 0;
    // Gathered over all languages and turned into a single failure at the end of a test.
    std::vector<std::string> faults;
    // Pop-ups already checked in the current language. It has to be cleared when the language
    // changes, or the later languages would be skipped as already met.
    std::set<std::string> seen;
    // The panel that CheckEntries fills. The test has to set it before that call, and to a new one
    // for each language, as the old one is destroyed with its screen.
    UI_KeywordDesc* panel = nullptr;
};

// Works on the raw rows of the tables, with no text built from them, so it also covers rows that
// no card uses.
TEST_F(Words, ShippedRowsUseOneTermPerIdea) {
    std::map<std::string, std::map<std::string, std::vector<std::string>>> tables;
    for (const char* table : kStringTables)
        tables[table] = ReadRows(table);
    // With an empty glossary the loops below would have nothing to compare and would pass.
    ASSERT_FALSE(glossary.empty());
    for (const Idea& idea : glossary) {
        for (int l = 0; l < 3; ++l)
            EXPECT_FALSE(idea.term[l].empty()) << idea.name << " " << kLanguages[l];
        // The rows that name the idea name it by its term.
        for (const auto& [table, key] : idea.rows) {
            // The glossary writes table names without their "String_" prefix. A missing table or
            // row ends the test, because the iterator is read right after.
            auto t = tables.find("String_" + table);
            ASSERT_NE(t, tables.end()) << idea.name << " names the table " << table;
            auto row = t->second.find(key);
            ASSERT_NE(row, t->second.end()) << idea.name << " names the row " << table << ":" << key;
            // The whole cell has to equal the term, not merely contain it, so a stray space or a
            // different capital fails too.
            for (int l = 0; l < 3; ++l)
                EXPECT_EQ(row->second[static_cast<size_t>(l)], idea.term[l])
                    << table << ":" << key << " " << kLanguages[l] << " names " << idea.name;
        }
        // No row uses another word for it.
        for (const auto& [table, rows] : tables) {
            // The rows that name the idea are searched as well, so a term that contains one of its
            // own avoided words shows up here.
            for (const auto& [key, cells] : rows) {
                for (int l = 0; l < 3; ++l) {
                    for (const std::string& other : idea.avoid[l])
                        EXPECT_EQ(cells[static_cast<size_t>(l)].find(other), std::string::npos)
                            << table << ":" << key << " " << kLanguages[l] << " says \"" << other << "\" for "
                            << idea.name << " (\"" << idea.term[l] << "\")";
                }
            }
        }
    }
    // Two ideas never share a word.
    for (int l = 0; l < 3; ++l) {
        std::map<std::string, std::string> ideaOf;
        for (const Idea& idea : glossary) {
            // emplace leaves an existing entry alone and returns it, so on a clash at->second is
            // the idea that had the word first, and the message can name both.
            auto [at, added] = ideaOf.emplace(idea.term[l], idea.name);
            EXPECT_TRUE(added) << kLanguages[l] << " \"" << idea.term[l] << "\" names both " << at->second
                               << " and " << idea.name;
        }
    }
    // Two things of one kind never share a name (two enemy cards both called "Bite").
    for (const char* table : {"String_CardName", "String_EnemyCardName", "String_PowerName",
                              "String_EquipName", "String_TileName", "String_StatName"}) {
        for (int l = 0; l < 3; ++l) {
            // Starts empty for each table and language. A card and a power may therefore share a
            // name, and so may one thing in two languages.
            std::map<std::string, std::string> keyOf;
            for (const auto& [key, cells] : tables[table]) {
                auto [at, added] = keyOf.emplace(cells[static_cast<size_t>(l)], key);
                EXPECT_TRUE(added) << table << " " << kLanguages[l] << " calls both " << at->second << " and "
                                   << key << " \"" << at->first << "\"";
            }
        }
    }
    // Counts pick their English word by the number, never "(s)".
    for (const auto& [table, rows] : tables) {
        // Index 1 is the English cell, the one language this rule concerns.
        for (const auto& [key, cells] : rows)
            EXPECT_EQ(cells[1].find("(s)"), std::string::npos) << table << ":" << key;
    }
}

// Builds each text through the views and builders the game uses, then checks titles, descriptions
// and pop-ups. Cards and equipment come first, then the pop-ups of fighters, powers and keywords.
TEST_F(Words, EveryShippedTextReadsWellInEveryLanguage) {
    // Only the address of this int matters. It gives the hooks a distinct pointer to recognise as
    // the fighter, and they compare it without reading through it.
    int holderMark = 0;
    const auto* holder = reinterpret_cast<const BattleCharacter*>(&holderMark);
    engine::Object* zone = root->CreateChild("FighterZone");
    engine::Object* elsewhere = root->CreateChild("Elsewhere");
    // Only the fighter's zone lies under a fighter, which holds every power with two stacks.
    BattleUIHooks::dropZoneCharacter = [zone, holder](const engine::Object& o) {
        // An object other than the zone gets nullopt, which stands for no fighter there, and texts
        // built for it take their general form.
        return &o == zone ? std::optional<const BattleCharacter*>(holder) : std::nullopt;
    };
    // The power's index is ignored, so the holder has whatever power is asked for. Two stacks put
    // the plural and the multiplied values into the texts.
    BattleUIHooks::findPower = [holder](const BattleCharacter& c, int) {
        return &c == holder ? std::optional<BattleUIHooks::PowerLives>({2, 2}) : std::nullopt;
    };

    // Two registries are used side by side: this one sits on the fighter's zone and shows held
    // values, the other sits elsewhere and shows the general wording. Each registry and its
    // ActionDesc point at each other, and both links have to be set before either is used.
    auto* fighter = zone->AddComponent<UI_KeywordDesc_Manager>();
    ActionDesc fighterText;
    fighterText.UI_KeywordDesc_Manager = fighter;
    fighter->actionDesc = &fighterText;
    auto* named = elsewhere->AddComponent<UI_KeywordDesc_Manager>();
    ActionDesc namedText;
    namedText.UI_KeywordDesc_Manager = named;
    named->actionDesc = &namedText;

    // The loop counts with the fixture's own member, so the checks follow the language without
    // being passed it.
    for (language = 0; language < 3; ++language) {
        SCOPED_TRACE(kLanguages[language]);
        // This has to come before the views are made, since it changes the font in the templates
        // they are copied from.
        SetLanguage(language);
        // The keys hold no language, so entries left from the last round would hide this round's
        // pop-ups.
        seen.clear();
        // Parent of the views of one language, so that destroying it at the end of the round
        // removes them together.
        engine::Object* screen = root->CreateChild("Screen");
        auto view = [&](std::string_view path) {
            engine::Object* o = engine::Templates::Instantiate(path, screen);
            o->SetActive(true);
            return o;
        };
        Card* face = view(CardTemplates::CardFace)->GetComponent<Card>();
        UI_EquipCard* equip = view(CardTemplates::EquipCard)->GetComponent<UI_EquipCard>();
        panel = view(CardTemplates::KeywordDesc)->GetComponent<UI_KeywordDesc>();
        // Each view is used without a further test below, so a template that lacks its component
        // ends the test here.
        ASSERT_TRUE(face && equip && panel);
        const auto& cards = DataManager::CardData_Manager();
        const auto& strings = DataManager::StringData_Manager();

        for (const CardData& c : cards.cardDataList) {
            // Init builds the card's texts, and the labels and the card's registry are read
            // straight afterwards, before the next card replaces them.
            face->Init(cards.GetBattleCard(c.index));
            std::string what = "card " + std::to_string(c.index);
            Check(what, face->label_Name->Text(), nullptr, true);
            Check(what, face->label_Desc->Text(), face->label_Desc.Get(), false);
            // These are the entries the card's own text brought up. A keyword shared by many cards
            // is checked at the first one that names it, so a fault in it carries that card's
            // number.
            CheckEntries(what, *face->actionDesc.UI_KeywordDesc_Manager, false);
        }
        for (const EquipData& e : DataManager::EquipData_Manager().equipDataList) {
            equip->Init(e);
            std::string what = "equipment " + std::to_string(e.index);
            Check(what, equip->label_Name->Text(), nullptr, true);
            Check(what, equip->label_Desc->Text(), equip->label_Desc.Get(), false);
            CheckEntries(what, *equip->actionDesc.UI_KeywordDesc_Manager, false);
        }

        // A fighter's pop-ups: an enemy's intent first, then the powers it holds (here every
        // power its intent names), as its drop zone shows them.
        for (EnemyCardData c : DataManager::EnemyCardData_Manager().enemyCardDataList) {
            // The loop takes a copy of the row, so setting the index and the faction here does not
            // alter the shared table.
            c.battleCard.cardDataIndex = c.index;
            c.battleCard.faction = KelmDefine::Faction::Enemy;
            // Init empties the registry. Without it, the entries of the previous enemy card would
            // be checked again under this one's name.
            fighter->Init(false);
            fighter->AddEnemeyCard(holder, c, "");
            // The indices are gathered first because AddPowerDesc works on the same registry, and
            // its list must not change while it is being walked. Inside this loop the name hides
            // the outer registry called named.
            std::vector<int> named;
            for (const auto& e : fighter->keywordInfoList) {
                // Entries for powers carry the power's index as their keyword, so stoi turns it
                // back into a number.
                if (e.stringType == StringType::PowerName) named.push_back(std::stoi(e.keyword));
            }
            for (int index : named) {
                const PowerData& p = DataManager::PowerData_Manager().GetPowerData(index);
                fighterText.AddPowerDesc(HeldPower{index, ActionDesc::ActionRows(p.action), 2, holder});
            }
            std::string what = "enemy card " + std::to_string(c.index);
            // No view shows an enemy card's name here, so it is taken from the string table and
            // checked as a title without a layout.
            Check(what, strings.GetString(StringType::EnemyCardName, c.index, nullptr), nullptr, true);
            CheckEntries(what, *fighter, true);
        }
        // Every power as a fighter holds it, and as a card or the dictionary names it.
        for (const PowerData& p : DataManager::PowerData_Manager().powerDataList) {
            fighter->Init(false);
            // The same power is built twice, since its text differs: once with the values of two
            // stacks on a fighter, and once by name alone on the registry that has no fighter.
            fighterText.AddPowerDesc(HeldPower{p.index, ActionDesc::ActionRows(p.action), 2, holder});
            CheckEntries("held power " + std::to_string(p.index), *fighter, true);
            named->Init(false);
            named->AddKeyword(StringType::PowerName, std::to_string(p.index));
            CheckEntries("power " + std::to_string(p.index), *named, false);
        }
        for (const auto& [key, row] : strings.Dic_KeywordDescIndex) {
            named->Init(false);
            named->AddKeyword(StringType::Keyword, std::string(key));
            CheckEntries("keyword " + std::string(key), *named, false);
        }
        // The views are gone before the next language makes its own. After this, face, equip and
        // panel no longer point at anything usable.
        engine::Object::Destroy(screen);
        driver.Step();
    }
    std::string all;
    for (const std::string& f : faults)
        all += f + "\n";
    // The joined list is printed with the count, so a single failure names each text, its language
    // being visible from the words themselves.
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

// Every template of the card texts built with sample values in every language, also the ones no
// shipped row uses yet: each action type's text for one and for two (and for a loss where the
// sign picks the text), each method key, condition and life text, and the screens' texts with
// placeholders. Besides the checks of the shipped texts: English counts agree with their number,
// and a Korean action text ends as a sentence ("-니다.").
TEST_F(Words, EveryTemplateReadsWellWithSampleValues) {
    using ActionTypes::Arg;
    using ActionTypes::Text;
    using KelmDefine::ActionType;
    using KelmDefine::TargetType;
    // A status card to add, a power to give (described whole on a player's card) and one whose
    // stacks a value reads.
    const int card = 1050000, power = 13, lifePower = 36;
    int holderMark = 0;
    const auto* holder = reinterpret_cast<const BattleCharacter*>(&holderMark);
    // The findPower hook reads this by reference, so changing it between two builds changes how
    // many stacks the holder seems to have.
    int stacks = 1;
    BattleUIHooks::findPower = [holder, &stacks](const BattleCharacter& c, int) {
        return &c == holder ? std::optional<BattleUIHooks::PowerLives>({stacks, stacks}) : std::nullopt;
    };
    engine::Object* o = root->CreateChild("Text");
    // The registry and desc are linked both ways as in the test above, but no drop zone is set up:
    // the holder is passed to each build by hand.
    auto* registry = o->AddComponent<UI_KeywordDesc_Manager>();
    ActionDesc desc;
    desc.UI_KeywordDesc_Manager = registry;
    registry->actionDesc = &desc;
    // The word boundary in front keeps "11 cards" from matching, and this pattern looks for a one
    // followed by a plural.
    const std::regex oneMany(R"(\b1 (cards|times|copies|turns|debuffs|tiles are)\b)");
    // The reverse case: zero, two to nine, or a number of two or more digits followed by a
    // singular. The closing boundary lets "2 cards" pass, since "card" is not a whole word there.
    const std::regex manyOne(R"(\b(0|[2-9]|\d\d+) (card|time|copy|turn|debuff|tile is)\b)");

    for (language = 0; language < 3; ++language) {
        SCOPED_TRACE(kLanguages[language]);
        SetLanguage(language);
        engine::Object* screen = root->CreateChild("Screen");
        engine::Object* view = engine::Templates::Instantiate(CardTemplates::CardFace, screen);
        view->SetActive(true);
        // The description label of a card face serves as the measure for all the texts below, so
        // each is wrapped at the width and in the font of a real card.
        engine::Label& line = *view->GetComponent<Card>()->label_Desc;
        // Kept so that each check can set it again, and no text is laid out at a size left over
        // from another.
        const float size = line.FontSize();
        const BattleCard playerCard = DataManager::CardData_Manager().GetBattleCard(1004000);
        // One built text: the shipped texts' checks, the counts and the Korean sentence ending.
        auto check = [&](const std::string& what, const std::string& shown, bool sentence) {
            const std::string text = engine::StripMarkup(shown);
            line.SetFontSize(size);
            line.SetText(shown);
            Check(what, shown, &line, false);
            // The counts are tested on the text without markup, because a colour tag around the
            // number would otherwise stand between it and its noun.
            if (language == 1 && (std::regex_search(text, oneMany) || std::regex_search(text, manyOne)))
                faults.push_back(what + ": a count that disagrees with its number in '" + text + "'");
            if (language == 0 && sentence) {
                // Each line has to end as a sentence by itself. The line is taken as a copy
                // because it is cut down from the end below.
                for (std::string end : Split(text, '\n')) {
                    // Past a closing "(...)" and the full stop, a sentence ends in "다".
                    for (bool more = true; more;) {
                        // Trimming repeats until a pass changes nothing, because brackets and
                        // stops can follow each other. "줍니다. (1회)" loses the bracket, then the
                        // space and the stop, and "줍니다" is left.
                        more = false;
                        while (!end.empty() && (end.back() == ' ' || end.back() == '.')) {
                            end.pop_back();
                            more = true;
                        }
                        if (!end.empty() && end.back() == ')' && end.rfind('(') != std::string::npos) {
                            end.erase(end.rfind('('));
                            more = true;
                        }
                    }
                    // A blank line has no ending and is reported as well.
                    if (!end.ends_with("다"))
                        faults.push_back(what + ": a Korean text that does not end as a sentence: '" + text +
                                         "'");
                }
            }
        };
        // A line on a player's card, unless its value reads a power's life (the sample card's own
        // rows give none); then held by a fighter with one and with two stacks, and by none.
        auto action = [&](const std::string& what, const ActionData& a) {
            // Emptied before the texts of one action, so the registry does not grow with the
            // entries of all the samples before it.
            registry->Init(false);
            const bool readsLife = a.methodType == KelmDefine::MethodType::BuffLife;
            if (!readsLife) {
                // A build may give no text for a combination, and then there is nothing to check.
                if (auto t = desc.SetActionDesc(&playerCard, a, nullptr))
                    check(what + " on a card", *t, true);
            }
            // One and two stacks bring out the singular and the plural of a text whose value
            // follows the stacks.
            for (int held : {1, 2}) {
                stacks = held;
                if (auto t = desc.SetActionDesc(nullptr, a, holder))
                    check(what + " held x" + std::to_string(held), *t, true);
            }
            if (readsLife) {
                if (auto t = desc.SetActionDesc(nullptr, a, nullptr)) check(what + " per stack", *t, true);
            }
        };
        // Targets that make sense for a type: the cards or piles it works on, else fighters.
        auto targets = [](ActionType type) -> std::vector<TargetType> {
            // The choice matters because the target is put into the sentence: an action on a card
            // paired with a fighter would give a text that no real row could produce.
            switch (type) {
            case ActionType::SealCard:
            case ActionType::SetSeal:
            case ActionType::SetMana:
            case ActionType::UseCard:
            case ActionType::CardBan:
            case ActionType::StealCard:
                return {TargetType::ThisCard, TargetType::GetCard, TargetType::SelectCard,
                        TargetType::LastUse};
            case ActionType::GetByRandomCard:
                return {TargetType::AttackCard, TargetType::SkillCard, TargetType::AttackCardAndSkillCard};
            case ActionType::DoubleUse:
                return {TargetType::ThisCard};
            default:
                // Types not listed above are sorted by the action table's own flag, so a new card
                // action gets piles as its targets without a change here.
                if (ActionTypes::Of(type).cardAction)
                    return {TargetType::UsedDummy, TargetType::Hand, TargetType::DeckDummy,
                            TargetType::SealDummy};
                return {TargetType::SelectCharacter, TargetType::AllEnemy, TargetType::Self,
                        TargetType::RandomEnemy};
            }
        };
        for (const ActionTypes::Row& row : ActionTypes::Rows) {
            if (row.text == Text::None) continue;
            // Only the first argCount entries of args are in use, so the search stops there and a
            // value in an unused slot does not count as a card name.
            const bool names = std::find(row.args.begin(), row.args.begin() + row.argCount, Arg::CardName0) !=
                               row.args.begin() + row.argCount;
            for (TargetType target : targets(row.type)) {
                for (int n : {1, 2, -1, -2}) {
                    // The types whose wording depends on the sign. For the others a negative
                    // number would test a sentence that is not meant to exist, so it is skipped.
                    const bool signed_ = row.text == Text::Rate || row.text == Text::Signed ||
                                         row.text == Text::Power || row.type == ActionType::MinusManaMax;
                    if (n < 0 && !signed_) continue;
                    ActionData a;
                    a.index = 9000;
                    a.actionType = row.type;
                    a.targetType = target;
                    // Both slots start with n because types differ in where they keep their
                    // amount. The lines below then replace the first slot where it holds an index.
                    a.value = {n, n, 0};
                    // This type is given losses alone, so n = 2 and n = -2 both build the text for
                    // -2.
                    if (row.type == ActionType::MinusManaMax) a.value[0] = -std::abs(n);
                    // The first slot is now the card to name, and n stays in the second as the
                    // number of copies.
                    if (names) a.value[0] = card;
                    // A text of the Power kind gives out power 13 with n in the second slot. A
                    // type that merely names a power gets 36.
                    if (row.text == Text::Power ||
                        std::find(row.args.begin(), row.args.end(), Arg::PowerName0) != row.args.end())
                        a.value[0] = row.text == Text::Power ? power : lifePower;
                    // Attack is thereby built in both shapes: {1, 0, 0} for n = 1 and {2, 2, 0}
                    // for n = 2.
                    if (row.type == ActionType::Attack && n == 1) a.value[1] = 0;
                    action(KelmDefine::ToString(row.type) + " " + KelmDefine::ToString(target) + " " +
                               std::to_string(n),
                           a);
                }
            }
        }
        // Method keys, as the Method table names them (with or without their "_Plus", "_Minus",
        // "_PerStack" and "_None" rows).
        std::set<std::string> keys;
        for (const auto& [key, row] : ReadRows("String_Method")) {
            // The suffixes are cut off so that all the variants of one method fall together in the
            // set. Each is then built once from its plain key, and the signs and the holders used
            // below lead to the variants.
            std::string k = key;
            for (const char* suffix : {"_Plus", "_Minus", "_PerStack", "_None"}) {
                if (k.ends_with(suffix)) k.erase(k.size() - std::string_view(suffix).size());
            }
            // Rows whose key belongs to no family of method texts are left out here.
            if (ActionDescWithMethod::Family(k) >= 0) keys.insert(k);
        }
        // Holds the number of methods fixed. If a key were no longer recognised, the loop below
        // would just skip it, and this is what would show it.
        EXPECT_EQ(keys.size(), 35u);
        for (const std::string& key : keys) {
            // A key is a method name, a one-digit target and an action type, joined by
            // underscores. In a key shaped like "HandCardCount_0_Attack" the cut is at 13, the
            // digit at 14 and the action begins at 16, which is cut + 3.
            const size_t cut = key.find('_');
            ActionData a;
            a.index = 9001;
            a.methodType = DataUtil<KelmDefine::MethodType>::Parse(key.substr(0, cut));
            a.methodTarget = key[cut + 1] - '0';
            a.actionType = DataUtil<ActionType>::Parse(key.substr(cut + 3));
            // What the condition means depends on the method: for HandCardCount it is a type of
            // card, and for the others the index of a power is filled in.
            a.methodCondition =
                a.methodType == KelmDefine::MethodType::HandCardCount ? "Attack" : std::to_string(lifePower);
            a.conditionValue = "0"; // the low end of a random cost
            // One target is enough here, since the loop over the action table has already gone
            // through the rest.
            a.targetType = targets(a.actionType)[0];
            for (int n : {1, 2, -1}) {
                // A loss is built for Power alone, where the sign picks between two texts.
                if (n < 0 && a.actionType != ActionType::Power) continue;
                // The first slot is an index for Power and AddCard and an amount otherwise. With n
                // = 2, Power gets {13, 2, 0}, AddCard {1050000, 2, 0} and the rest {2, 2, 0}.
                a.value = {a.actionType == ActionType::Power ? power : n, n, 0};
                if (a.actionType == ActionType::AddCard) a.value = {card, n, 0};
                a.methodValue = n;
                action(key + " " + std::to_string(n), a);
            }
        }
        // Conditions, each leading a line (or a line of its own where it is a whole sentence, as
        // a card's own condition is).
        for (const auto& [key, row] : ReadRows("String_ConditionDesc")) {
            const auto type = DataUtil<KelmDefine::ConditionType>::Parse(key);
            // A key that names no condition leaves nothing to build.
            if (type == KelmDefine::ConditionType::None) continue;
            ActionData a;
            // A plain action, 2 Armour for oneself, so that a fault found here comes from the
            // condition in front of it.
            a.actionType = ActionType::GetArmor;
            a.targetType = TargetType::Self;
            a.value = {2, 0, 0};
            a.conditionType = type;
            // These two conditions look up a power by its index. The others get the name of a card
            // type.
            a.conditionValue = type == KelmDefine::ConditionType::HaveBuffType ||
                                       type == KelmDefine::ConditionType::GivePower
                                   ? std::to_string(lifePower)
                                   : "Attack";
            const std::string& pattern = row[static_cast<size_t>(language)];
            // A pattern that ends in a full stop is a sentence of its own and is built without an
            // action behind it. This is decided for each language, as one language may close the
            // sentence where another lets it lead on.
            if (pattern.ends_with(".") || pattern.ends_with("。")) {
                registry->Init(false);
                if (auto t = desc.conditionDesc.SetConditionDesc(type, a.conditionValue))
                    check("condition " + key, *t, true);
            } else {
                action("condition " + key, a);
            }
        }
        // Lives of powers: every row with one, two and an unknown number, and per stack.
        for (const auto& [key, row] : ReadRows("String_BuffLife")) {
            // A key is either a life type with "PerStack", or a life type followed by two flags
            // written "True" or "False", first the reset by turn and then the reset by activation.
            const std::vector<std::string> parts = Split(key, '_');
            PowerData p;
            p.BuffLifeType = DataUtil<KelmDefine::BuffLifeType>::Parse(parts[0]);
            // This form has no flags, so the loop moves on before parts[2] is read.
            if (parts[1] == "PerStack") {
                check("life " + key, desc.PowerLifeLine(p, std::nullopt), true);
                continue;
            }
            p.isResetLifeTurn = parts[1] == "True";
            p.isResetLifeActive = parts[2] == "True";
            for (const char* lives : {"1", "2", "X"})
                check("life " + key + " " + lives, desc.PowerLifeText(p, lives), true);
        }
        // The mana lines, and the screens' texts that take numbers.
        const auto& strings = DataManager::StringData_Manager();
        // The words for HP and Mana are looked up in the current language and highlighted before
        // they go into the cost lines, so these lines are checked with a coloured keyword in them.
        const FormatArg hp[] = {ActionDesc::Impact(strings.GetString(StringType::Keyword, "HP", nullptr))};
        const FormatArg mana[] = {
            ActionDesc::Impact(strings.GetString(StringType::Keyword, "Mana", nullptr))};
        check("mana cost",
              Eulrlega::FormatK(strings.GetString(StringType::ManaCondition, "MinusRealDamageCount", nullptr),
                                hp),
              true);
        check("mana cost",
              Eulrlega::FormatK(strings.GetString(StringType::ManaCondition, "Unlimited", nullptr), mana),
              true);
        for (const auto& [table, type] : {std::pair{"String_Message", StringType::Message},
                                          std::pair{"String_TileDesc", StringType::TileDesc}}) {
            for (const auto& [key, row] : ReadRows(table)) {
                // One and two show whether a text fits both numbers. Two arguments are passed
                // because some texts may take a second one, and the ending of the sentence is not
                // checked since these need not be sentences.
                for (int n : {1, 2}) {
                    // As text, the way a name fills them, so that Korean particles fit.
                    const FormatArg args[] = {std::to_string(n), std::to_string(n)};
                    check(std::string(table) + ":" + key + " " + std::to_string(n),
                          Eulrlega::FormatK(strings.GetString(type, key, nullptr), args), false);
                }
            }
        }
        // A stat tile says how much its card gives.
        for (const char* key : {"GetStr", "GetDex", "GetInt"}) {
            // The chain runs from the tile to the card it names in value, to that card's first
            // action, to the amount in value[1]. The text writes the number out by hand, so a
            // change to the card's row would leave the tile behind without this check.
            const TileEventData& tile = DataManager::TileEventData_Manager().GetTileEventData(
                DataUtil<KelmDefine::TileEventType>::Parse(key));
            const CardData& stat = DataManager::CardData_Manager().GetCardData(tile.value);
            const ActionData* give = DataManager::ActionData_Manager().GetActionData(stat.action[0]);
            ASSERT_TRUE(give && give->actionType == ActionType::Power) << key;
            const std::string text = strings.GetString(StringType::TileDesc, key, nullptr);
            // The number is searched for as digits anywhere in the text, so the wording around it
            // may change freely.
            if (text.find(std::to_string(give->value[1])) == std::string::npos)
                faults.push_back(std::string("tile ") + key + ": not the " + std::to_string(give->value[1]) +
                                 " its card gives in '" + text + "'");
        }
        engine::Object::Destroy(screen);
        driver.Step();
    }
    // The hook refers to the local stacks, which ends with this test, so it must not stay set.
    BattleUIHooks::findPower = nullptr;
    std::string all;
    for (const std::string& f : faults)
        all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

// Templates that said something else than their action does, or read wrongly, as they read now.
TEST_F(Words, MendedTemplatesSayWhatTheirActionsDo) {
    using KelmDefine::ActionType;
    using KelmDefine::TargetType;
    // No view and no hook is needed here: the texts are compared with fixed strings and are not
    // laid out.
    engine::Object* o = root->CreateChild("Text");
    auto* registry = o->AddComponent<UI_KeywordDesc_Manager>();
    ActionDesc desc;
    desc.UI_KeywordDesc_Manager = registry;
    registry->actionDesc = &desc;
    struct Case {
        const char* what;
        ActionType type;
        TargetType target;
        // What the slots mean depends on the type: {11, -2, 0} for Power is two less of power 11,
        // while {1050000, 2, 0} for AddCard is two copies of that card.
        std::array<int, 3> value;
        // Left as {} where the text has no condition, which is the zero value of the enum.
        KelmDefine::ConditionType condition;
        std::array<const char*, 3> text; // Korean, English, Japanese; none: not checked
    } cases[] = {
        {"one copy, whatever the value",
         ActionType::Copy_Self_Card,
         TargetType::UsedDummy,
         {2, 0, 0},
         {},
         {"이 카드의 복사본을 사용한 카드 더미에 추가합니다.", "Add a copy of this card to the used pile.",
          "このカードのコピーを使用済みの山に加える。"}},
        {"a power taken away",
         ActionType::Power,
         TargetType::SelectCharacter,
         {11, -2, 0},
         {},
         {"대상의 힘을 2 줄입니다.", "Remove 2 Strength from the target.", "対象の筋力を2減らす。"}},
        {"a card that cannot be played",
         ActionType::CardBan,
         TargetType::ThisCard,
         {},
         {},
         {"이 카드를 사용할 수 없습니다.", "Cannot play this card.", "このカードは使用できない。"}},
        {"an immunity",
         ActionType::ImmunePower,
         TargetType::Self,
         {36, 0, 0},
         {},
         {"약화에 걸리지 않습니다.", "Immune to Weak.", nullptr}},
        {"cards added",
         ActionType::AddCard,
         TargetType::UsedDummy,
         {1050000, 2, 0},
         {},
         {nullptr, "Add 2 Wound cards to the used pile.", nullptr}},
        {"a card added",
         ActionType::AddCard,
         TargetType::UsedDummy,
         {1050000, 1, 0},
         {},
         {nullptr, "Add 1 Wound card to the used pile.", nullptr}},
        {"a cost this turn",
         ActionType::SetMana,
         TargetType::GetCard,
         {0, 0, 0},
         {},
         {"이번 턴 동안 이 카드 비용이 0으로 바뀝니다.", "This turn, this card costs 0.", nullptr}},
        {"after a kill",
         ActionType::GetMana,
         TargetType::Self,
         {1, 0, 0},
         KelmDefine::ConditionType::TargetDead,
         {"대상이 쓰러지면 마나를 1 얻습니다.", "If this kills the target: Gain 1 Mana.", nullptr}},
        {"half the Armour",
         ActionType::KeepArmorRate,
         TargetType::Self,
         {50, 0, 0},
         {},
         {"턴 시작 시 방어도를 절반만 잃습니다.",
          "At the start of the turn, only half of your Armour is lost.", nullptr}},
        {"a lower Mana cap",
         ActionType::MinusManaMax,
         TargetType::Player,
         {-1, 0, 0},
         {},
         {"최대 마나가 1 줄어듭니다.", "Max Mana -1.", "最大マナ-1。"}},
        {"blocks by stacks",
         ActionType::DefenseDeBuff,
         TargetType::Self,
         {},
         {},
         {"중첩 1마다 디버프를 1회 막아 냅니다.", "Blocks 1 debuff per stack.",
          "スタック1につきデバフを1回防ぐ。"}},
    };
    for (language = 0; language < 3; ++language) {
        SetLanguage(language);
        for (const Case& c : cases) {
            if (!c.text[static_cast<size_t>(language)]) continue;
            ActionData a;
            a.actionType = c.type;
            a.targetType = c.target;
            a.value = c.value;
            a.conditionType = c.condition;
            registry->Init(false);
            // Neither a card nor a holder is passed, so each text comes out in its general form. A
            // build that gives no text becomes an empty string, which fails the comparison and
            // names the case.
            EXPECT_EQ(engine::StripMarkup(desc.SetActionDesc(nullptr, a, nullptr).value_or("")),
                      c.text[static_cast<size_t>(language)])
                << c.what << " " << kLanguages[language];
        }
    }
}

// Compares whole built texts with their expected wording, first with no fighter, then with one
// that holds Strength, then in Korean.
TEST_F(Words, CountsParticlesAndPopupsReadAsWritten) {
    auto plain = [](const std::string& s) { return engine::StripMarkup(s); };
    engine::Object* o = root->CreateChild("Text");
    auto* m = o->AddComponent<UI_KeywordDesc_Manager>();
    ActionDesc desc;
    desc.UI_KeywordDesc_Manager = m;
    m->actionDesc = &desc;
    // Returns the full description of a card by its index, built by the same desc whose registry
    // the pop-ups below are read from.
    auto card = [&](int index) {
        return plain(desc.Init(DataManager::CardData_Manager().GetBattleCard(index), false));
    };
    // Joins the title and the text of a pop-up with " | ", so one comparison covers both. An entry
    // that is absent reads "none", which makes the failure message plain.
    auto entry = [&](StringType type, const std::string& key) {
        const UI_KeywordDesc_Manager::KeywordInfo* e = m->Find(type, key);
        return e ? plain(e->name) + " | " + plain(e->desc) : std::string("none");
    };

    // The member language is left alone, as this test compares strings itself and does not go
    // through Check.
    SetLanguage(1);
    // Counts: Rally, Second Wind; a power that wears off says for how long.
    EXPECT_EQ(card(1003000), "Gain 1 Mana.\nDraw 1 card.");
    // The second count is 2, so the noun changes to "cards", where the line above has "1 card".
    EXPECT_EQ(card(1020001), "Gain 3 Armour.\nDraw 2 cards.");
    EXPECT_EQ(card(1022000), "Gain 20 Armour.\nCannot draw cards.\nLasts 1 turn.");
    // Pop-ups with no fighter: per stack, the stolen card in general, the minion's own words, and
    // a card's title with its type after ": ".
    m->Init(false);
    // These are added before any hook is set below, so they read "per stack" instead of giving a
    // value.
    for (int power : {11, 23, 36, 139, 119})
        m->AddKeyword(StringType::PowerName, std::to_string(power));
    m->AddKeyword(StringType::CardName, "1050002");
    EXPECT_EQ(entry(StringType::PowerName, "11"), "Strength | When attacking: Damage +1 per stack.");
    EXPECT_EQ(entry(StringType::PowerName, "23"),
              "Festering Hide | At the start of the turn: Gain 1 Armour per stack.");
    EXPECT_EQ(entry(StringType::PowerName, "36"),
              "Weak | When attacking: Damage -25%.\nLasts one turn per stack.");
    EXPECT_EQ(entry(StringType::PowerName, "139"),
              "Stolen Card | On death: Returns the stolen card to your hand.");
    EXPECT_EQ(entry(StringType::PowerName, "119"),
              "Minion | A summoned minion. It gives no gold, and it flees once no other enemy is left.");
    EXPECT_EQ(entry(StringType::CardName, "1050002"),
              "Dread: Status | When drawn: Seal this card when it is played.");

    // An enemy that holds Strength 2 and announces more: its intent's Strength entry shows the
    // held value, once, where the intent named it.
    int holderMark = 0;
    const auto* holder = reinterpret_cast<const BattleCharacter*>(&holderMark);
    // The object that holds the registry now counts as lying under the fighter. The entries above
    // were built on the same object before this, which is why they showed no held values.
    BattleUIHooks::dropZoneCharacter = [o, holder](const engine::Object& at) {
        return &at == o ? std::optional<const BattleCharacter*>(holder) : std::nullopt;
    };
    // Strength, index 11, is the one power held. Any other power asked for is reported as not
    // held.
    BattleUIHooks::findPower = [](const BattleCharacter&, int index) {
        return index == 11 ? std::optional<BattleUIHooks::PowerLives>({2, 2}) : std::nullopt;
    };
    EnemyCardData takeAim = DataManager::EnemyCardData_Manager().GetEnemyCardData(10108);
    takeAim.battleCard.cardDataIndex = takeAim.index;
    takeAim.battleCard.faction = KelmDefine::Faction::Enemy;
    m->Init(false);
    m->AddEnemeyCard(holder, takeAim, "");
    // Damage is +2, from the two stacks held. The 2 Strength the intent announces is not added
    // yet, or this would read +4.
    EXPECT_EQ(entry(StringType::PowerName, "11"), "Strength | When attacking: Damage +2.");
    const PowerData& strength = DataManager::PowerData_Manager().GetPowerData(11);
    desc.AddPowerDesc(HeldPower{11, ActionDesc::ActionRows(strength.action), 2, holder});
    // Adding the held power must not make a second Strength entry: the intent and Strength are the
    // two that remain. The entries are read by position next, so a wrong count ends the test here.
    ASSERT_EQ(m->keywordInfoList.size(), 2u);
    EXPECT_EQ(plain(m->keywordInfoList[0].name) + " | " + plain(m->keywordInfoList[0].desc),
              "Next action | Apply 2 Strength to self.");
    EXPECT_EQ(entry(StringType::PowerName, "11"), "Strength | When attacking: Damage +2.");
    // The first hook holds pointers that belong to this test, so both are cleared. The Korean
    // entries below are then built without a fighter again.
    BattleUIHooks::dropZoneCharacter = nullptr;
    BattleUIHooks::findPower = nullptr;

    // Korean: the cost a card is set to takes the particle of its reading (영으로).
    SetLanguage(0);
    // The zero is read "영", which ends in a consonant, so the particle is "으로" and not "로".
    EXPECT_EQ(card(1010003), "5의 피해를 줍니다.\n뽑을 때 이번 턴 동안 이 카드 비용이 0으로 바뀝니다.");
    m->Init(false);
    m->AddKeyword(StringType::CardName, "1050002");
    // Just the title and the type behind it are compared. The cut is made at the byte length of
    // the expected string, since substr counts bytes and not characters.
    EXPECT_EQ(entry(StringType::CardName, "1050002").substr(0, std::string("공포: 상태이상").size()),
              "공포: 상태이상");
}

} // namespace
} // namespace kelm::test
