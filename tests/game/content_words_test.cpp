// The words a player reads. Every shipped text (card faces, enemy intents, equipment faces, card,
// power and keyword pop-ups) is built by the game's own builder in the three languages and laid
// out in its real face; the string rows are held against the glossary of terms
// (resources/Glossary.csv: one term per idea and language, the rows that name the idea, and the
// other words that must not stand for it).
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextLayout.h"
#include "game/battle_ui/ActionDesc.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_EquipCard.h"
#include "game/battle_ui/UI_KeywordDesc.h"
#include "game/battle_ui/UI_KeywordDesc_Manager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/CsvTable.h"
#include "game/data/DataManager.h"
#include "game/data/EnemyCardData_Manager.h"
#include "game/data/EquipData_Manager.h"
#include "game/data/PowerData_Manager.h"
#include "game/scenes/CardTemplates.h"
#include "game/text/FontManager.h"
#include "game/text/StringData_Manager.h"
#include "tests/support/UITest.h"

namespace kelm::test {
namespace {

using KelmDefine::StringType;

const char* const kLanguages[] = {"KOREAN", "ENGLISH", "JAPANESE"};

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
    std::string term[3];
    std::vector<std::pair<std::string, std::string>> rows; // (table, key) naming the idea
    std::vector<std::string> avoid[3];
};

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
        auto& cells = rows[t.Text(r, t.GetColumn("INDEX"))];
        for (const char* l : kLanguages)
            cells.push_back(StringData_Manager::Unescape(t.Cell(r, t.GetColumn(l))));
    }
    return rows;
}

const char* const kStringTables[] = {"String_CardDesc",  "String_CardName",    "String_UI",
                                     "String_PowerName", "String_Dialog",      "String_EnemyCardName",
                                     "String_EquipName", "String_Tutorial",    "String_ActionDesc",
                                     "String_BuffDesc",  "String_BuffName",    "String_ConditionDesc",
                                     "String_Keyword",   "String_KeywordDesc", "String_ManaCondition",
                                     "String_Message",   "String_Method",      "String_StatDesc",
                                     "String_StatName",  "String_Target",      "String_UIBuffDesc",
                                     "String_TileName",  "String_TileDesc",    "String_BuffLife"};

// A held power as the battle keeps it.
struct HeldPower {
    int powerIndex = 0;
    std::vector<const ActionData*> actionDataList;
    int startLifeCount = 0;
    const BattleCharacter* battleCharacter = nullptr;
};

class Words : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        engine::Resources::ResetRoot();
        DataManager::Reset();
        engine::FontLibrary::SetRealFaces(true);
        fontManager = Make("Fonts")->AddComponent<FontManager>();
        fontManager->fonts = FontManager::LanguageFonts();
        CardTemplates::Register();
        glossary = ReadGlossary();
    }
    void TearDown() override {
        engine::FontLibrary::SetRealFaces(false);
        UITest::TearDown();
        DataManager::Reset();
    }
    void SetLanguage(int language) {
        DataManager::SetLanguageIndex(language);
        DataManager::settingData.LanguageIndex = language;
        fontManager->ChangeFontInTemplates();
    }

    // What a player trips on in one shown text; `label` shows it (its font, size and width).
    void Check(const std::string& what, const std::string& shown, const engine::Label* label, bool title) {
        const std::string text = engine::StripMarkup(shown);
        auto fault = [&](const std::string& why) {
            faults.push_back(what + ": " + why + " in '" + text + "'");
        };
        if (text.empty()) fault(title ? "no title" : "no description");
        if (text.find("  ") != std::string::npos) fault("a doubled space");
        if (text.find("(s)") != std::string::npos) fault("\"(s)\" for a count");
        if (text.find('{') != std::string::npos || text.find("Error") != std::string::npos)
            fault("an unfilled token");
        // The fighters hold every power with two stacks: no value of theirs reads 0.
        for (size_t at = text.find("+0"); at != std::string::npos; at = text.find("+0", at + 1)) {
            if (at + 2 >= text.size() || text[at + 2] < '0' || text[at + 2] > '9') fault("\"+0\"");
        }
        for (const Idea& idea : glossary) {
            for (const std::string& other : idea.avoid[language]) {
                if (text.find(other) != std::string::npos)
                    fault("\"" + other + "\" for the idea " + idea.name + " (\"" + idea.term[language] +
                          "\")");
            }
        }
        for (const std::string& line : Split(text, '\n')) {
            size_t colons = 0;
            for (size_t at = line.find(':'); at != std::string::npos; at = line.find(':', at + 1)) {
                ++colons;
                if (language != 2 && at + 1 < line.size() && line[at + 1] != ' ')
                    fault("no space after a colon");
                if (language == 1 && at + 2 < line.size() && line[at + 1] == ' ' && line[at + 2] >= 'a' &&
                    line[at + 2] <= 'z')
                    fault("lower case after a colon");
            }
            if (colons + (line.find("：") != std::string::npos) > 1) fault("two colons on a line");
        }
        if (!label || label->MaxWidth() <= 0) return;
        // Each line of the text, wrapped as the label wraps it: never a last line of two
        // characters or fewer.
        for (const std::string& paragraph : Split(shown, '\n')) {
            engine::TextLayoutOptions o;
            o.font = label->GetFont();
            o.fontSize = label->FontSize();
            o.maxWidth = label->MaxWidth();
            engine::TextLayout layout;
            engine::LayoutText(paragraph, o, layout);
            if (layout.lines.size() < 2) continue;
            std::string last;
            for (const engine::TextRun& run : layout.lines.back().runs)
                last += run.text;
            size_t characters = 0;
            for (size_t i = 0; i < last.size(); ++i)
                characters += (static_cast<unsigned char>(last[i]) & 0xC0) != 0x80 && last[i] != ' ';
            if (characters <= 3) fault("the last line '" + last + "' alone");
        }
    }
    // Every entry of a registry, shown in a pop-up panel.
    void CheckEntries(const std::string& what, const UI_KeywordDesc_Manager& m, bool isCharacterUIDesc) {
        for (const auto& e : m.keywordInfoList) {
            std::string key = std::to_string(static_cast<int>(e.stringType)) + ":" + e.keyword;
            // A term met again elsewhere reads the same; a fighter's entries are its own.
            if (!isCharacterUIDesc && !seen.insert(key).second) continue;
            panel->Init(e, isCharacterUIDesc);
            std::string where = what + " pop-up " + engine::StripMarkup(e.name);
            Check(where, panel->label_Name->Text(), nullptr, true);
            Check(where, panel->label_Desc->Text(), panel->label_Desc.Get(), false);
        }
    }

    FontManager* fontManager = nullptr;
    std::vector<Idea> glossary;
    int language = 0;
    std::vector<std::string> faults;
    std::set<std::string> seen;
    UI_KeywordDesc* panel = nullptr;
};

TEST_F(Words, ShippedRowsUseOneTermPerIdea) {
    std::map<std::string, std::map<std::string, std::vector<std::string>>> tables;
    for (const char* table : kStringTables)
        tables[table] = ReadRows(table);
    ASSERT_FALSE(glossary.empty());
    for (const Idea& idea : glossary) {
        for (int l = 0; l < 3; ++l)
            EXPECT_FALSE(idea.term[l].empty()) << idea.name << " " << kLanguages[l];
        // The rows that name the idea name it by its term.
        for (const auto& [table, key] : idea.rows) {
            auto t = tables.find("String_" + table);
            ASSERT_NE(t, tables.end()) << idea.name << " names the table " << table;
            auto row = t->second.find(key);
            ASSERT_NE(row, t->second.end()) << idea.name << " names the row " << table << ":" << key;
            for (int l = 0; l < 3; ++l)
                EXPECT_EQ(row->second[static_cast<size_t>(l)], idea.term[l])
                    << table << ":" << key << " " << kLanguages[l] << " names " << idea.name;
        }
        // No row uses another word for it.
        for (const auto& [table, rows] : tables) {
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
    // Counts pick their English word by the number, never "(s)".
    for (const auto& [table, rows] : tables) {
        for (const auto& [key, cells] : rows)
            EXPECT_EQ(cells[1].find("(s)"), std::string::npos) << table << ":" << key;
    }
}

TEST_F(Words, EveryShippedTextReadsWellInEveryLanguage) {
    int holderMark = 0;
    const auto* holder = reinterpret_cast<const BattleCharacter*>(&holderMark);
    engine::Object* zone = root->CreateChild("FighterZone");
    engine::Object* elsewhere = root->CreateChild("Elsewhere");
    // Only the fighter's zone lies under a fighter, which holds every power with two stacks.
    BattleUIHooks::dropZoneCharacter = [zone, holder](const engine::Object& o) {
        return &o == zone ? std::optional<const BattleCharacter*>(holder) : std::nullopt;
    };
    BattleUIHooks::findPower = [holder](const BattleCharacter& c, int) {
        return &c == holder ? std::optional<BattleUIHooks::PowerLives>({2, 2}) : std::nullopt;
    };

    auto* fighter = zone->AddComponent<UI_KeywordDesc_Manager>();
    ActionDesc fighterText;
    fighterText.UI_KeywordDesc_Manager = fighter;
    fighter->actionDesc = &fighterText;
    auto* named = elsewhere->AddComponent<UI_KeywordDesc_Manager>();
    ActionDesc namedText;
    namedText.UI_KeywordDesc_Manager = named;
    named->actionDesc = &namedText;

    for (language = 0; language < 3; ++language) {
        SCOPED_TRACE(kLanguages[language]);
        SetLanguage(language);
        seen.clear();
        engine::Object* screen = root->CreateChild("Screen");
        auto view = [&](std::string_view path) {
            engine::Object* o = engine::Templates::Instantiate(path, screen);
            o->SetActive(true);
            return o;
        };
        Card* face = view(CardTemplates::CardFace)->GetComponent<Card>();
        UI_EquipCard* equip = view(CardTemplates::EquipCard)->GetComponent<UI_EquipCard>();
        panel = view(CardTemplates::KeywordDesc)->GetComponent<UI_KeywordDesc>();
        ASSERT_TRUE(face && equip && panel);
        const auto& cards = DataManager::CardData_Manager();
        const auto& strings = DataManager::StringData_Manager();

        for (const CardData& c : cards.cardDataList) {
            face->Init(cards.GetBattleCard(c.index));
            std::string what = "card " + std::to_string(c.index);
            Check(what, face->label_Name->Text(), nullptr, true);
            Check(what, face->label_Desc->Text(), face->label_Desc.Get(), false);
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
            c.battleCard.cardDataIndex = c.index;
            c.battleCard.faction = KelmDefine::Faction::Enemy;
            fighter->Init(false);
            fighter->AddEnemeyCard(holder, c, "");
            std::vector<int> named;
            for (const auto& e : fighter->keywordInfoList) {
                if (e.stringType == StringType::PowerName) named.push_back(std::stoi(e.keyword));
            }
            for (int index : named) {
                const PowerData& p = DataManager::PowerData_Manager().GetPowerData(index);
                fighterText.AddPowerDesc(HeldPower{index, ActionDesc::ActionRows(p.action), 2, holder});
            }
            std::string what = "enemy card " + std::to_string(c.index);
            Check(what, strings.GetString(StringType::EnemyCardName, c.index, nullptr), nullptr, true);
            CheckEntries(what, *fighter, true);
        }
        // Every power as a fighter holds it, and as a card or the dictionary names it.
        for (const PowerData& p : DataManager::PowerData_Manager().powerDataList) {
            fighter->Init(false);
            fighterText.AddPowerDesc(HeldPower{p.index, ActionDesc::ActionRows(p.action), 2, holder});
            CheckEntries("held power " + std::to_string(p.index), *fighter, true);
            named->Init(false);
            named->AddKeyword(StringType::PowerName, std::to_string(p.index));
            CheckEntries("power " + std::to_string(p.index), *named, false);
        }
        for (const auto& [key, row] : strings.Dic_KeywordDescIndex) {
            named->Init(false);
            named->AddKeyword(StringType::Keyword, key);
            CheckEntries("keyword " + key, *named, false);
        }
        engine::Object::Destroy(screen);
        driver.Step();
    }
    std::string all;
    for (const std::string& f : faults)
        all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

TEST_F(Words, CountsParticlesAndPopupsReadAsWritten) {
    auto plain = [](const std::string& s) { return engine::StripMarkup(s); };
    engine::Object* o = root->CreateChild("Text");
    auto* m = o->AddComponent<UI_KeywordDesc_Manager>();
    ActionDesc desc;
    desc.UI_KeywordDesc_Manager = m;
    m->actionDesc = &desc;
    auto card = [&](int index) {
        return plain(desc.Init(DataManager::CardData_Manager().GetBattleCard(index), false));
    };
    auto entry = [&](StringType type, const std::string& key) {
        const UI_KeywordDesc_Manager::KeywordInfo* e = m->Find(type, key);
        return e ? plain(e->name) + " | " + plain(e->desc) : std::string("none");
    };

    SetLanguage(1);
    // Counts: Rally, Second Wind; a power that wears off says for how long.
    EXPECT_EQ(card(1003000), "Gain 1 Mana.\nDraw 1 card.");
    EXPECT_EQ(card(1020001), "Gain 3 Armour.\nDraw 2 cards.");
    EXPECT_EQ(card(1022000), "Gain 20 Armour.\nCannot draw cards.\nLasts 1 turn.");
    // Pop-ups with no fighter: per stack, the stolen card in general, the minion's own words, and
    // a card's title with its type after ": ".
    m->Init(false);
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
    BattleUIHooks::dropZoneCharacter = [o, holder](const engine::Object& at) {
        return &at == o ? std::optional<const BattleCharacter*>(holder) : std::nullopt;
    };
    BattleUIHooks::findPower = [](const BattleCharacter&, int index) {
        return index == 11 ? std::optional<BattleUIHooks::PowerLives>({2, 2}) : std::nullopt;
    };
    EnemyCardData takeAim = DataManager::EnemyCardData_Manager().GetEnemyCardData(10108);
    takeAim.battleCard.cardDataIndex = takeAim.index;
    takeAim.battleCard.faction = KelmDefine::Faction::Enemy;
    m->Init(false);
    m->AddEnemeyCard(holder, takeAim, "");
    EXPECT_EQ(entry(StringType::PowerName, "11"), "Strength | When attacking: Damage +2.");
    const PowerData& strength = DataManager::PowerData_Manager().GetPowerData(11);
    desc.AddPowerDesc(HeldPower{11, ActionDesc::ActionRows(strength.action), 2, holder});
    ASSERT_EQ(m->keywordInfoList.size(), 2u);
    EXPECT_EQ(plain(m->keywordInfoList[0].name) + " | " + plain(m->keywordInfoList[0].desc),
              "Next action | Apply 2 Strength to self.");
    EXPECT_EQ(entry(StringType::PowerName, "11"), "Strength | When attacking: Damage +2.");
    BattleUIHooks::dropZoneCharacter = nullptr;
    BattleUIHooks::findPower = nullptr;

    // Korean: the cost a card is set to takes the particle of its reading (영으로).
    SetLanguage(0);
    EXPECT_EQ(card(1010003), "5의 피해를 줍니다.\n뽑을 때 이번 턴 동안 이 카드 비용이 0으로 바뀝니다.");
    m->Init(false);
    m->AddKeyword(StringType::CardName, "1050002");
    EXPECT_EQ(entry(StringType::CardName, "1050002").substr(0, std::string("공포: 이상").size()),
              "공포: 이상");
}

} // namespace
} // namespace kelm::test
