#include "game/text/StringData_Manager.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "game/data/CsvTable.h"
#include "game/data/DataManager.h"
#include "game/data/ReplaceAll.h"
#include "game/data/SystemConst.h"
#include "game/data/Util.h"
#include "game/data/WordScan.h"
#include "game/text/KeywordRegistry.h"
#include "game/text/UIData.h"

using KelmDefine::Language;
using KelmDefine::StringType;

namespace {

// The data holder builds the string tables through this, so that game/data needs nothing of
// game/text. Set during start-up, before anything can build the holder.
[[maybe_unused]] const bool makerSet =
    DataManager::SetStringTablesMaker([] { return std::make_shared<StringData_Manager>(); });

constexpr int kLanguageCount = 3;
// A text can hold many tokens; this only stops a text whose replacements keep making new ones.
constexpr int kMaxTokensPerText = 1000;

// Occurrences of token in s, as the replacement finds them (left to right, no overlap).
size_t CountOf(const std::string& s, const std::string& token) {
    size_t n = 0;
    for (size_t at = s.find(token); at != std::string::npos; at = s.find(token, at + token.size()))
        ++n;
    return n;
}

} // namespace

std::string StringData_Manager::Unescape(std::string_view cell) {
    std::string s(cell);
    s.resize(UnescapeInPlace(s.data(), s.size()));
    return s;
}

size_t StringData_Manager::UnescapeInPlace(char* cell, size_t length) {
    // One pass, left to right, trying the four escapes in their order at each place. It gives what
    // four whole passes in that order would: no escape's replacement can form or break another,
    // and the only two that share a character ("__" and "_^") are tried "__" first, as its pass
    // would have taken that pair before "_^" was looked for. No replacement is longer than what
    // it replaces, so the text is written over itself.
    size_t from = 0;
    for (; length - from >= WordScan::kBlock; from += WordScan::kBlock) {
        if (uint32_t marks = WordScan::Marks<'\\', '@', '_'>(cell + from)) {
            from += static_cast<size_t>(WordScan::First(marks));
            break;
        }
    }
    auto special = [](char c) { return c == '\\' || c == '@' || c == '_'; };
    while (from < length && !special(cell[from]))
        ++from;
    size_t to = from;
    auto at = [&](std::string_view escape) {
        return length - from >= escape.size() && std::string_view(cell + from, escape.size()) == escape;
    };
    while (from < length) {
        if (at("\\n")) {
            cell[to++] = '\n';
            from += 2;
        } else if (at("@@`")) {
            cell[to++] = ',';
            from += 3;
        } else if (at("__")) {
            cell[to++] = ',';
            cell[to++] = ' ';
            from += 2;
        } else if (at("_^")) {
            cell[to++] = ' ';
            from += 2;
        } else {
            cell[to++] = cell[from++];
        }
    }
    return to;
}

// The rows of one table: each row's texts by language, with the cell escapes applied. A row with
// more cells than its header has a comma inside a text, which would shift its languages by one
// cell; a text that is not UTF-8 would be drawn as stray marks. Both stop the build.
//
// The rows are walked in one pass over the text, a block of bytes at a time: each comma or line
// feed ends a cell, and the cells the table needs (the key and the three texts) are noted with
// whether an escape's character falls inside them; then each row is checked in the order a reader
// of the cut table would check it, so the refusals are the table reader's own.
template <class Dic, class AddKey>
void StringData_Manager::LoadRows(std::string_view tableName, StringRows& list, Dic& dic, AddKey addKey) {
    engine::Resources::TextBuffer& read = texts_.emplace_back();
    Util::LoadCSV(tableName, read);
    const std::string_view text = read.View();
    char* const bytes = read.bytes.get();
    CsvTable t{std::string(tableName), CsvTable::HeaderOf{text}};
    auto cIndex = t.GetColumn("INDEX");
    CsvTable::Column cLanguage[kLanguageCount];
    for (int l = 0; l < kLanguageCount; ++l)
        cLanguage[l] = t.GetColumn(KelmDefine::Language_Names[l]);
    const int width = static_cast<int>(t.Header().size());
    // Slot of each header position: 0 the key, 1 + l the language l, else none.
    constexpr uint8_t kNone = 0xFF;
    thread_local std::vector<uint8_t> slotOf;
    slotOf.assign(static_cast<size_t>(width), kNone);
    slotOf[static_cast<size_t>(cIndex.pos)] = 0;
    for (int l = 0; l < kLanguageCount; ++l)
        slotOf[static_cast<size_t>(cLanguage[l].pos)] = static_cast<uint8_t>(1 + l);
    const uint32_t bodyStart = t.BodyStart();
    // Cells are cut at ASCII bytes, which no character's bytes include: a text that is UTF-8 as a
    // whole is so in every cell. Only a text that is not is checked cell by cell, to name the cell.
    const bool wellFormed = engine::utf8::IsWellFormed(text);

    // What the pass notes of a row: its cells, and where the key and the texts stand.
    struct Noted {
        uint32_t begin = 0, end = 0;
        bool escaped = false;
    };
    struct RowCells {
        int cells = 0;
        Noted noted[1 + kLanguageCount];
    };
    thread_local std::vector<RowCells> rows;
    rows.clear();
    RowCells current;
    int cell = 0; // the cell's position in its row
    uint32_t cellBegin = bodyStart;
    // The cell that ends at the separator at `at`; `lastEscape` is where the last escape
    // character before it stands (0 for none: the body starts after the header's line feed).
    const auto endCell = [&](uint32_t at, uint32_t lastEscape) {
        if (cell < width) {
            if (const uint8_t slot = slotOf[static_cast<size_t>(cell)]; slot != kNone)
                current.noted[slot] = Noted{cellBegin, at, lastEscape >= cellBegin};
        }
        ++cell;
        cellBegin = at + 1;
        if (text[at] == '\n') {
            current.cells = cell;
            rows.push_back(current);
            cell = 0;
        }
    };
    // Two blocks a step; the text after the last line feed ends no row, so is never looked at.
    constexpr uint32_t kStep = 2 * WordScan::kBlock;
    const char* base = text.data();
    const uint32_t end = static_cast<uint32_t>(text.size());
    uint32_t at = bodyStart;
    uint32_t lastEscape = 0;
    for (; end - at >= kStep; at += kStep) {
        const uint32_t ends = WordScan::PairMarks<',', '\n'>(base + at);
        const uint32_t escapes = WordScan::PairMarks<'\\', '@', '_'>(base + at);
        for (uint32_t m = ends; m != 0; m &= m - 1) {
            const uint32_t bit = static_cast<uint32_t>(WordScan::First(m));
            const uint32_t before = escapes & ((uint32_t{1} << bit) - 1);
            endCell(at + bit, before ? at + 31 - static_cast<uint32_t>(__builtin_clz(before)) : lastEscape);
        }
        if (escapes) lastEscape = at + 31 - static_cast<uint32_t>(__builtin_clz(escapes));
    }
    for (; at < end; ++at) {
        const char c = base[at];
        if (c == ',' || c == '\n')
            endCell(at, lastEscape);
        else if (c == '\\' || c == '@' || c == '_')
            lastEscape = at;
    }

    // The rows are checked in order once all are noted (so that the lists are made at their
    // size), each in the order a reader of the cut table checked it.
    list.reserve(rows.size());
    dic.reserve(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r);
        const int cells = rows[r].cells;
        const Noted* noted = rows[r].noted;
        if (cells < 5)
            t.Fail(row, cIndex, "a text row needs at least 5 cells, it has " + std::to_string(cells));
        if (cells > width) {
            t.FailRow(row, "the row has " + std::to_string(cells) + " cells and the header " +
                               std::to_string(width) +
                               ": a comma inside a text cuts it in two (a text writes a comma as \"@@`\")");
        }
        if (cIndex.pos >= cells) t.FailShortRow(row, cIndex, cells);
        addKey(t, row, cIndex, std::string_view(text.data() + noted[0].begin, noted[0].end - noted[0].begin),
               static_cast<int>(list.size()));
        StringRow& texts = list.emplace_back();
        for (int l = 0; l < kLanguageCount; ++l) {
            if (cLanguage[l].pos >= cells) t.FailShortRow(row, cLanguage[l], cells);
            const Noted& n = noted[1 + l];
            std::string_view cellText(text.data() + n.begin, n.end - n.begin);
            if (size_t bad = wellFormed ? std::string_view::npos : engine::utf8::FirstMalformed(cellText);
                bad != std::string_view::npos) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(cellText[bad]));
                t.Fail(row, cLanguage[l],
                       "the text is not UTF-8 (byte " + std::to_string(bad + 1) + " of the cell, " + hex +
                           ", starts no character; tables are saved as UTF-8)");
            }
            // The cells are views into `text`, which this manager owns: undone in place.
            char* to = bytes + n.begin;
            texts[static_cast<size_t>(l)] =
                std::string_view(to, n.escaped ? UnescapeInPlace(to, cellText.size()) : cellText.size());
        }
    }
}

void StringData_Manager::LoadData(std::string_view tableName, StringRows& list, KeyIndex<int>& dic) {
    LoadRows(tableName, list, dic,
             [&](const CsvTable& t, int r, const CsvTable::Column& c, std::string_view key, int position) {
                 if (!dic.emplace(t.IntIn(r, c, key), position).second)
                     t.FailCell(r, c, key, "a key that appears twice");
             });
}

void StringData_Manager::LoadDataIndexString(std::string_view tableName, StringRows& list,
                                             KeyIndex<std::string_view>& dic) {
    LoadRows(tableName, list, dic,
             [&](const CsvTable& t, int r, const CsvTable::Column& c, std::string_view key, int position) {
                 if (!dic.emplace(key, position).second) t.FailCell(r, c, key, "a key that appears twice");
             });
}

StringData_Manager::StringData_Manager() {
    texts_.reserve(24);
    LoadData("String_CardDesc", CardDescList, Dic_CardDescIndex);
    LoadData("String_CardName", CardNameList, Dic_CardNameIndex);
    LoadData("String_UI", UIList, Dic_UIIndex);
    LoadData("String_PowerName", PowerNameList, Dic_PowerNameIndex);
    LoadData("String_Dialog", DialogList, Dic_DialogIndex);
    LoadData("String_EnemyCardName", EnemyCardList, Dic_EnemyCardIndex);
    LoadData("String_EquipName", EquipNameList, Dic_EquipNameIndex);
    LoadData("String_Tutorial", TutorialList, Dic_TutorialIndex);
    LoadDataIndexString("String_ActionDesc", ActionDescList, Dic_ActionDescIndex);
    LoadDataIndexString("String_BuffDesc", BuffDescList, Dic_BuffDescIndex);
    LoadDataIndexString("String_BuffName", BuffNameList, Dic_BuffNameIndex);
    LoadDataIndexString("String_ConditionDesc", ConditionDescList, Dic_ConditionDescIndex);
    LoadDataIndexString("String_Keyword", KeywordList, Dic_KeywordIndex);
    LoadDataIndexString("String_KeywordDesc", KeywordDescList, Dic_KeywordDescIndex);
    LoadDataIndexString("String_ManaCondition", ManaConditionDescList, Dic_ManaConditionIndex);
    LoadDataIndexString("String_Message", MessageList, Dic_MessageIndex);
    LoadDataIndexString("String_Method", MethodActionDescList, Dic_MethodActionDescIndex);
    LoadDataIndexString("String_StatDesc", StatDescList, Dic_StatDescIndex);
    LoadDataIndexString("String_StatName", StatNameList, Dic_StatNameIndex);
    LoadDataIndexString("String_Target", TargetList, Dic_TargetIndex);
    LoadDataIndexString("String_UIBuffDesc", UIBuffDescList, Dic_UIBuffDescIndex);
    LoadDataIndexString("String_TileName", TileNameList, Dic_TileNameIndex);
    LoadDataIndexString("String_TileDesc", TileDescList, Dic_TileDescIndex);
    LoadDataIndexString("String_BuffLife", BuffLifeList, Dic_BuffLifeIndex);
}

std::string StringData_Manager::ErrorText(std::string_view typeName, std::string_view key) {
    return UIData::SetStrColor("Error - " + std::string(typeName) + ":" + std::string(key),
                               UIData::LabelColor::Red);
}

std::optional<std::string_view> StringData_Manager::Text(const StringRow& row, int language) {
    if (language < 0 || language >= kLanguageCount || language >= static_cast<int>(row.size()))
        return std::nullopt;
    return row[static_cast<size_t>(language)];
}

std::string StringData_Manager::Finish(StringType type, std::string_view text, const std::string& key,
                                       bool keywordType, KeywordRegistry* manager) const {
    bool registered = keywordType && manager != nullptr;
    if (registered) SetKeyword(type, key, manager);
    std::string result = ChangeKeyword(text, manager);
    return registered ? UIData::SetStrColor(result, UIData::LabelColor::Yellow) : result;
}

std::string StringData_Manager::GetString(StringType stringType, int i, KeywordRegistry* manager) const {
    const StringRows* list = nullptr;
    const KeyIndex<int>* dic = nullptr;
    bool keywordType = false;
    switch (stringType) {
    case StringType::UI:
        list = &UIList, dic = &Dic_UIIndex;
        break;
    case StringType::Dialog:
        list = &DialogList, dic = &Dic_DialogIndex;
        break;
    case StringType::EnemyCardName:
        list = &EnemyCardList, dic = &Dic_EnemyCardIndex;
        break;
    case StringType::EquipName:
        list = &EquipNameList, dic = &Dic_EquipNameIndex;
        break;
    case StringType::Tutorial:
        list = &TutorialList, dic = &Dic_TutorialIndex;
        break;
    case StringType::CardName:
        list = &CardNameList, dic = &Dic_CardNameIndex, keywordType = true;
        break;
    case StringType::PowerName:
        list = &PowerNameList, dic = &Dic_PowerNameIndex, keywordType = true;
        break;
    default:
        break;
    }
    std::string key = std::to_string(i);
    if (!list) return ErrorText(KelmDefine::ToString(stringType), key);
    auto it = dic->find(i);
    std::optional<std::string_view> text =
        it == dic->end() ? std::nullopt : Text((*list)[it->second], DataManager::LanguageIndex());
    if (!text) return ErrorText(KelmDefine::ToString(stringType), key);
    return Finish(stringType, *text, key, keywordType, manager);
}

std::string StringData_Manager::GetString(StringType stringType, std::string_view str,
                                          KeywordRegistry* manager) const {
    const StringRows* list = nullptr;
    const KeyIndex<std::string_view>* dic = nullptr;
    bool keywordType = false;
    switch (stringType) {
    case StringType::ActionDesc:
        list = &ActionDescList, dic = &Dic_ActionDescIndex;
        break;
    case StringType::ConditionDesc:
        list = &ConditionDescList, dic = &Dic_ConditionDescIndex;
        break;
    case StringType::KeywordDesc:
        list = &KeywordDescList, dic = &Dic_KeywordDescIndex;
        break;
    case StringType::ManaCondition:
        list = &ManaConditionDescList, dic = &Dic_ManaConditionIndex;
        break;
    case StringType::Message:
        list = &MessageList, dic = &Dic_MessageIndex;
        break;
    case StringType::MethodActionDesc:
        list = &MethodActionDescList, dic = &Dic_MethodActionDescIndex;
        break;
    case StringType::Target:
        list = &TargetList, dic = &Dic_TargetIndex;
        break;
    case StringType::UIBuffDesc:
        list = &UIBuffDescList, dic = &Dic_UIBuffDescIndex;
        break;
    case StringType::TileName:
        list = &TileNameList, dic = &Dic_TileNameIndex;
        break;
    case StringType::TileDesc:
        list = &TileDescList, dic = &Dic_TileDescIndex;
        break;
    case StringType::BuffLife:
        list = &BuffLifeList, dic = &Dic_BuffLifeIndex;
        break;
    case StringType::Keyword:
        list = &KeywordList, dic = &Dic_KeywordIndex;
        keywordType = Dic_KeywordDescIndex.find(str) != Dic_KeywordDescIndex.end();
        break;
    default:
        break;
    }
    if (!list) return ErrorText(KelmDefine::ToString(stringType), str);
    auto it = dic->find(str);
    std::optional<std::string_view> text =
        it == dic->end() ? std::nullopt : Text((*list)[it->second], DataManager::LanguageIndex());
    if (!text) return ErrorText(KelmDefine::ToString(stringType), str);
    return Finish(stringType, *text, std::string(str), keywordType, manager);
}

void StringData_Manager::SetKeyword(StringType stringType, const std::string& keyword,
                                    KeywordRegistry* manager) const {
    if (!manager) return;
    if (stringType == StringType::Keyword && Dic_KeywordDescIndex.find(keyword) == Dic_KeywordDescIndex.end())
        return;
    manager->AddKeyword(stringType, keyword);
}

bool StringData_Manager::SpendToken(std::string_view token) const {
    if (overBudget_) return true;
    if (++expansions_ <= kMaxTokenExpansions) return false;
    StopExpanding("more than " + std::to_string(kMaxTokenExpansions) + " tokens", token);
    return true;
}

void StringData_Manager::StopExpanding(const std::string& why, std::string_view token) const {
    if (!overBudget_) {
        engine::Log::Warning("Text tokens: " + why + " in one lookup; {{" + std::string(token) +
                             "}} and every token after it show the error line");
    }
    overBudget_ = true;
}

std::string StringData_Manager::ChangeKeyword(std::string_view str, KeywordRegistry* manager) const {
    // The work budget belongs to one lookup from outside: it starts afresh at the outermost call.
    if (depth_ == 0) {
        expansions_ = 0;
        overBudget_ = false;
    }
    std::string s(str);
    for (int n = 0; n < kMaxTokensPerText; ++n) {
        size_t open = s.find("{{");
        size_t close = s.find("}}");
        if (open == std::string::npos || close == std::string::npos) return s;
        if (close < open) {
            // A "}}" before the first "{{" is no token; show the text as an error, with its
            // braces halved so that it can't be read as a token again.
            ReplaceAll(s, "{{", "{");
            ReplaceAll(s, "}}", "}");
            return ErrorText("Token", s);
        }
        std::string token = s.substr(open, close + 2 - open);
        std::string_view inner = std::string_view(token).substr(2, token.size() - 4);

        size_t colon = inner.find(':');
        std::string_view name = inner.substr(0, colon);
        std::string_view key = colon == std::string_view::npos ? std::string_view() : inner.substr(colon + 1);
        key = key.substr(0, key.find(':'));
        bool typed = colon != std::string_view::npos && name != "SystemConst";
        StringType type = typed ? DataUtil<StringType>::Parse(name) : StringType{};
        // What a token that is not expanded shows.
        auto errorLine = [&] {
            return ErrorText(typed ? KelmDefine::ToString(type) : std::string(name), key);
        };

        std::string replacement;
        if (SpendToken(inner) || colon == std::string_view::npos || (typed && depth_ >= kMaxTokenDepth)) {
            replacement = errorLine();
        } else if (!typed) {
            replacement = std::to_string(DataManager::systemConst().GetConst(key));
            if (key.find("Percent") != std::string_view::npos) replacement += '%';
        } else {
            int32_t number = 0;
            bool integer = DataUtilDetail::ParseInt32(DataUtilDetail::Trim(key), number) && number >= 1;
            struct Depth {
                int& d;
                explicit Depth(int& v) : d(++v) {}
                ~Depth() { --d; }
            } guard(depth_);
            replacement =
                integer ? GetString(type, static_cast<int>(number), manager) : GetString(type, key, manager);
        }
        if (replacement.size() > token.size() &&
            s.size() + CountOf(s, token) * (replacement.size() - token.size()) > kMaxExpandedLength) {
            StopExpanding("a text longer than " + std::to_string(kMaxExpandedLength) + " bytes", inner);
            replacement = errorLine();
        }
        ReplaceAll(s, token, replacement);
    }
    return s;
}
