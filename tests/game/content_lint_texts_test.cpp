// Content lint: every text the builders and the screens look up exists in every language.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "game/data/ActionTypes.h"
#include "game/data/EquipData_Manager.h"
#include "game/scenes/ShownTexts.h"
#include "game/world/UI_World_TileInfo_Manager.h"
#include "tests/game/content_lint_fixture.h"

using namespace KelmDefine;

namespace {

// One string table as the files hold it: key -> the three language cells.
struct TextTable {
    std::string name;
    std::map<std::string, std::array<std::string, 3>, std::less<>> rows;
    std::map<std::string, int, std::less<>> rowNumber;
};

TextTable ReadTexts(const std::string& name) {
    TextTable t{name, {}, {}};
    CsvTable csv("String_" + name);
    auto key = csv.GetColumn("INDEX");
    const CsvTable::Column lang[3] = {csv.GetColumn("KOREAN"), csv.GetColumn("ENGLISH"),
                                      csv.GetColumn("JAPANESE")};
    for (int r = 0; r < csv.RowCount(); ++r) {
        auto& cells = t.rows[csv.Text(r, key)];
        for (int l = 0; l < 3; ++l)
            cells[static_cast<size_t>(l)] = csv.Text(r, lang[l]);
        t.rowNumber[csv.Text(r, key)] = r + 1;
    }
    return t;
}

// The numbers of the "{n}" and "{n:format}" placeholders of a text.
std::set<int> Placeholders(std::string_view s) {
    std::set<int> out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '{' || (i + 1 < s.size() && s[i + 1] == '{')) continue;
        size_t j = i + 1;
        int n = 0;
        bool digits = false;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            n = n * 10 + (s[j] - '0');
            digits = true;
            ++j;
        }
        if (digits && j < s.size() && (s[j] == '}' || s[j] == ':')) out.insert(n);
    }
    return out;
}

const char* const kLanguages[3] = {"KOREAN", "ENGLISH", "JAPANESE"};

// A Korean particle written straight after a placeholder, without the dot that lets the formatter
// fit it to the word filled in ("{0}을" in place of "{0}.을"); empty when there is none. Only a
// particle that ends the word counts, so "{2}가져옵니다" is a verb, not the particle 가.
std::string UnmarkedParticle(const std::string& text) {
    // Longer particles first, as the formatter tries them.
    static const char* const particles[] = {
        "이시여", "시여", "으로부터", "로부터", "이나마", "나마", "이야말로", "야말로", "이든지", "든지",
        "이여",   "여",   "이랑",     "랑",     "이라",   "라",   "이란",     "란",     "을",     "를",
        "이",     "가",   "은",       "는",     "과",     "와",   "으로",     "로",     "아",     "야"};
    for (size_t close = text.find('}'); close != std::string::npos; close = text.find('}', close + 1)) {
        size_t open = text.rfind('{', close);
        if (open == std::string::npos || open + 1 >= close || text[open + 1] < '0' || text[open + 1] > '9')
            continue;
        std::string_view rest = std::string_view(text).substr(close + 1);
        if (rest.starts_with("[-]")) rest.remove_prefix(3); // a colour ends right after the value
        for (const char* p : particles) {
            std::string_view word(p);
            if (!rest.starts_with(word)) continue;
            std::string_view after = rest.substr(word.size());
            // The word ends at a space, punctuation or the end of the text (a Hangul byte is >= 0x80).
            if (after.empty() || static_cast<unsigned char>(after[0]) < 0x80) return p;
            break;
        }
    }
    return {};
}

} // namespace

// Every text that the builders look up for the shipped rows, and every text the screens look up
// by a fixed key, exists in all three languages, filled with no more arguments than its builder
// passes; every row of every table has the same placeholders in each language.
TEST_F(ContentLint, EveryTextLookedUpExistsInEveryLanguage) {
    Faults f;
    std::map<std::string, TextTable, std::less<>> tables;
    for (const char* name : {"CardDesc",      "CardName",      "UI",       "PowerName",   "Dialog",
                             "EnemyCardName", "EquipName",     "Tutorial", "ActionDesc",  "BuffDesc",
                             "BuffName",      "ConditionDesc", "Keyword",  "KeywordDesc", "ManaCondition",
                             "Message",       "Method",        "StatDesc", "StatName",    "Target",
                             "UIBuffDesc",    "TileName",      "TileDesc", "BuffLife"})
        tables.emplace(name, ReadTexts(name));

    for (const auto& [name, t] : tables) {
        for (const auto& [key, cells] : t.rows) {
            auto first = Placeholders(cells[0]);
            for (int l = 1; l < 3; ++l) {
                if (Placeholders(cells[static_cast<size_t>(l)]) != first)
                    f.Add("String_" + name, t.rowNumber.at(key), key, kLanguages[l],
                          "other placeholders than the KOREAN text");
            }
            if (std::string particle = UnmarkedParticle(cells[0]); !particle.empty())
                f.Add("String_" + name, t.rowNumber.at(key), key, "KOREAN",
                      "the particle " + particle + " after a placeholder needs its dot");
        }
    }
    // need(table, key, arguments, from): the text exists, is not empty, and uses placeholders
    // below the number of arguments its builder fills.
    auto need = [&](const std::string& table, const std::string& key, int arguments,
                    const std::string& from) {
        const TextTable& t = tables.at(table);
        auto it = t.rows.find(key);
        if (it == t.rows.end()) {
            f.Add("String_" + table, 0, key, "INDEX", "looked up for " + from + " but missing");
            return;
        }
        for (int l = 0; l < 3; ++l) {
            const std::string& text = it->second[static_cast<size_t>(l)];
            if (text.empty()) f.Add("String_" + table, t.rowNumber.at(key), key, kLanguages[l], "empty");
            for (int p : Placeholders(text)) {
                if (p < arguments) continue;
                // Appended piece by piece: g++ 12 at -O2 warns falsely on "literal" + std::string.
                std::string what = "{";
                what += std::to_string(p);
                what += "} is never filled (";
                what += std::to_string(arguments);
                what += " arguments)";
                f.Add("String_" + table, t.rowNumber.at(key), key, kLanguages[l], what);
            }
        }
    };

    // Names.
    for (const CardData& c : DataManager::CardData_Manager().cardDataList)
        need("CardName", std::to_string(c.index), 0, "card " + std::to_string(c.index));
    for (const PowerData& p : DataManager::PowerData_Manager().powerDataList)
        need("PowerName", std::to_string(p.index), 0, "power " + std::to_string(p.index));
    for (const EnemyCardData& c : DataManager::EnemyCardData_Manager().enemyCardDataList)
        need("EnemyCardName", std::to_string(c.index), 0, "enemy card " + std::to_string(c.index));
    for (const EquipData& e : DataManager::EquipData_Manager().equipDataList)
        need("EquipName", std::to_string(e.index), 0, "equipment " + std::to_string(e.index));

    // Action lines, in the forms of the action types' rows (game/data/ActionTypes.h).
    std::set<std::string> conditionValues;
    auto describe = [&](const ActionData& a, const std::string& from) {
        std::string type = ToString(a.actionType);
        need("Target", ToString(a.targetType), 0, from);
        if (a.conditionType != ConditionType::None) need("ConditionDesc", ToString(a.conditionType), 1, from);
        if (a.methodType != MethodType::None) {
            std::string key = MethodKey(a);
            if (a.actionType == ActionType::Power)
                need("Method", key + (a.methodValue > 0 ? "_Plus" : "_Minus"), 3, from);
            else
                need("Method", key, 4, from);
            if (a.methodType == MethodType::BuffLife) need("Keyword", "ByBuffLife", 1, from);
            return;
        }
        const ActionTypes::Row& form = ActionTypes::Of(a.actionType);
        if (form.text == ActionTypes::Text::None) {
            f.Add("Action", ActionRow(a), std::to_string(a.index), "ACTIONTYPE", "has no text: " + from);
            return;
        }
        const std::string sign = a.value[0] > 0 ? "_Plus" : "_Minus";
        if (form.text == ActionTypes::Text::Power) {
            need("ActionDesc", a.value[1] < 0 ? "Power_Minus" : "Power_Plus", form.argCount, from);
            if (a.value[1] < 0) need("Target", ToString(a.targetType) + "_Power_Minus", 0, from);
            return;
        }
        if (form.text == ActionTypes::Text::Rate) {
            need("ActionDesc", type + sign, form.argCount, from);
            return;
        }
        if (form.text == ActionTypes::Text::Signed) need("ActionDesc", type + sign, 0, from);
        if (form.text == ActionTypes::Text::Attack && a.value[1] >= 1) {
            need("ActionDesc", "AttackRepeat", 3, from);
            return;
        }
        need("ActionDesc", type, form.argCount, from);
        if (form.keyword) need("Keyword", form.keyword, 0, from);
        if (a.actionType == ActionType::Move_Select_Used_Card ||
            a.actionType == ActionType::Move_Select_Seal_Card || a.actionType == ActionType::Move_Select_Card)
            need("Keyword", ToString(a.targetType), 0, from);
    };
    auto describeCard = [&](const CardBaseData& c, const std::string& from) {
        for (int a : {c.action[0], c.action[1], c.action[2], c.drawAction, c.sealAction, c.discardAction}) {
            if (const ActionData* row = a > 0 ? Action(a) : nullptr) describe(*row, from);
        }
        if (c.conditionType != ConditionType::None) {
            need("ConditionDesc", ToString(c.conditionType), 1, from);
            conditionValues.insert(c.conditionValue);
        }
        if (c.drawAction > 0) need("ConditionDesc", "DrawThisCard", 0, from);
        if (c.sealAction > 0) need("ConditionDesc", "SealCard", 0, from);
        if (c.discardAction > 0) need("ConditionDesc", "TurnEnd", 0, from);
    };
    for (const CardData& c : DataManager::CardData_Manager().cardDataList) {
        std::string from = "card " + std::to_string(c.index);
        describeCard(c, from);
        need("Keyword", ToString(c.cardType), 0, from);
        if (c.manaType == ManaType::Unlimited || c.manaType == ManaType::MinusRealDamageCount)
            need("ManaCondition", ToString(c.manaType), 1, from);
        if (c.isUnuse || c.isVolatileze || c.isSeal) {
            for (const char* k : {"Unuse", "Volatileze", "Seal"}) {
                need("Keyword", k, 0, from);
                need("KeywordDesc", k, 0, from);
            }
        }
    }
    for (const EnemyCardData& c : DataManager::EnemyCardData_Manager().enemyCardDataList)
        describeCard(c, "enemy card " + std::to_string(c.index));
    for (const PowerData& p : DataManager::PowerData_Manager().powerDataList) {
        std::string from = "power " + std::to_string(p.index);
        for (int a : p.action) {
            if (const ActionData* row = a > 0 ? Action(a) : nullptr) describe(*row, from);
        }
        if (p.conditionType != ConditionType::None) need("ConditionDesc", ToString(p.conditionType), 1, from);
        if (!p.conditionValue.empty() && p.conditionType == ConditionType::UseCard)
            conditionValues.insert(p.conditionValue);
        need("BuffLife",
             ToString(p.BuffLifeType) + "_" + (p.isResetLifeTurn ? "True" : "False") + "_" +
                 (p.isResetLifeActive ? "True" : "False"),
             1, from);
    }
    for (const std::string& v : conditionValues)
        need("Keyword", v, 0, "a condition value");

    // The world's tile window: a name and a description filled with the row's value.
    for (int t = 0; t < static_cast<int>(MemberNames(TileEventType{}).size()); ++t) {
        std::string type = ToString(static_cast<TileEventType>(t));
        need("TileName", type, 0, "the tile window");
        need("TileDesc", type, 1, "the tile window");
    }
    need("TileDesc", UI_World_TileInfo_Manager::LastBossDescKey, 1, "the tile window");
    // The texts the screens show by a fixed key: the list start-up refuses a table against.
    for (const ShownTexts::Key& k : ShownTexts::All())
        need(std::string(ToString(k.type)), k.key, k.args, "the screens");
    // The dictionary offers every position an item of the table is made for.
    for (const EquipData& e : DataManager::EquipData_Manager().equipDataList)
        need("Keyword", ToString(e.equipSlot), 0, "the dictionary's equipment chooser");
    // Tutorial pages are read by the keys 1 to the number of rows.
    const TextTable& pages = tables.at("Tutorial");
    for (int page = 1; page <= static_cast<int>(pages.rows.size()); ++page)
        need("Tutorial", std::to_string(page), 0, "the tutorial");
    EXPECT_FALSE(pages.rows.empty()) << "the tutorial has pages";

    EXPECT_TRUE(f.Empty()) << f.Text();
}
