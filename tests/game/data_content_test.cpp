// The shipped tables: the holder builds from them, every enumeration cell names a member
// exactly, and every reference between tables resolves.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Resources.h"
#include "game/data/ActionData_Manager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/CharacterData_Manager.h"
#include "game/data/CsvTable.h"
#include "game/data/DataManager.h"
#include "game/data/EnemyCardData_Manager.h"
#include "game/data/EnemyData_Manager.h"
#include "game/data/EnemyGroupData_Manager.h"
#include "game/data/EnemyPhaseData_Manager.h"
#include "game/data/EquipData_Manager.h"
#include "game/data/PowerData_Manager.h"
#include "game/data/RewardData_Manager.h"
#include "game/data/StartCardData_Manager.h"
#include "game/data/SystemConst.h"
#include "game/data/TableCheck.h"
#include "game/data/TileEventData_Manager.h"
#include "game/scenes/ShownTexts.h"
#include "game/text/StringData_Manager.h"

using namespace KelmDefine;

namespace {

// The holder is reached through static calls, so its state would outlive a test. Resetting it both
// before and after each test means no test sees tables loaded by another, whatever order they run
// in. A test that needs the tables either calls Build itself or goes straight to the accessors
// after the reset.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::ResetRoot();
        DataManager::Reset();
    }
    void TearDown() override { DataManager::Reset(); }
};

// The T{} argument only selects the MemberNames overload for the enumeration; its value carries no
// meaning. The set uses the transparent std::less<>, so a cell can be looked up without first
// being turned into a std::string.
template <NamedEnum T> std::set<std::string, std::less<>> Names() {
    std::set<std::string, std::less<>> names;
    for (auto n : MemberNames(T{}))
        names.emplace(n);
    return names;
}

// One column to check: the table's name, the column's header and every spelling a cell may hold.
// The comparison is exact, so a difference in case or a stray space counts as a mismatch.
struct EnumColumn {
    const char* table;
    const char* column;
    std::set<std::string, std::less<>> allowed;
};

// Takes the set by value, so the addition stays local to the column that needs it. It serves
// columns where a cell may hold "0" in place of a member name.
std::set<std::string, std::less<>> With(std::set<std::string, std::less<>> names, const char* extra) {
    names.emplace(extra);
    return names;
}

} // namespace

TEST_F(ContentTest, HolderBuildsFromTheShippedTables) {
    // Fatal on failure, since everything below reads from the built holder. The checks on the
    // constants are non-fatal, so one run lists every constant that is missing.
    ASSERT_NO_THROW(DataManager::Build());
    for (const SystemConst::Known& constant : SystemConst::KnownConstants())
        EXPECT_NO_THROW(DataManager::systemConst().GetConst(constant.name)) << constant.name;

    // The starting hero and its start deck.
    const CharacterData& hero = DataManager::CharacterData_Manager().GetCharacterData(2);
    EXPECT_EQ(hero.faction, Faction::Player);
    bool hasDeck = false;
    // Once true, hasDeck stays true, so one non-empty row for character 2 is enough, whatever the
    // other rows hold.
    for (const auto& s : DataManager::StartCardData_Manager().startCardDataList) {
        hasDeck = hasDeck || (s.characterIndex == 2 && !s.cardIndexList.empty());
    }
    EXPECT_TRUE(hasDeck);
}

TEST_F(ContentTest, EveryEnumerationCellNamesAMemberExactly) {
    // Most sets come from the enumerations themselves, so a new member is accepted without an edit
    // here. The two Character rows are spelled out by hand: a new job or faction there must be
    // added to this list as well. "0" passes only where With adds it, so it is allowed in Card
    // CONDITIONTYPE but not, through With, in Action CONDITIONTYPE.
    const std::vector<EnumColumn> columns = {
        {"Card", "CONDITIONTYPE", With(Names<ConditionType>(), "0")},
        {"Card", "TARGET_FACTION", Names<Faction>()},
        {"Card", "CARDTYPE", Names<CardType>()},
        {"Card", "MANATYPE", Names<ManaType>()},
        {"Card", "JOB", Names<Job>()},
        {"Character", "FACTION", {"player", "enemy"}},
        {"Character", "JOB", {"Red", "Blue", "Yellow", "White", "Black"}},
        {"Action", "CONDITIONTYPE", Names<ConditionType>()},
        {"Action", "ACTIONTYPE", Names<ActionType>()},
        {"Action", "TARGETTYPE", Names<TargetType>()},
        {"Action", "METHODTYPE", With(Names<MethodType>(), "0")},
        {"Power", "CONDITIONTYPE", Names<ConditionType>()},
        {"Power", "BUFFLIFETYPE", Names<BuffLifeType>()},
        {"Power", "UIBUFFLIFETYPE", Names<UIBuffLifeType>()},
        {"Power", "POWERTYPE", Names<PowerType>()},
        {"Enemy", "ENEMYTYPE", Names<EnemyType>()},
        {"Enemy", "ENEMYGRADE", Names<EnemyGrade>()},
        {"EnemyCard", "TARGET_FACTION", Names<Faction>()},
        {"EnemyCard", "CONDITIONTYPE", Names<ConditionType>()},
        {"EnemyCard", "ACTIONICON", Names<ActionIcon>()},
        {"EnemyGroup", "ENEMYGROUPTYPE", Names<EnemyGroupType>()},
        {"EnemyGroup", "ENEMYTYPE", Names<EnemyType>()},
        {"EnemyPhase", "DATATYPE", Names<EnemyPhaseDataType>()},
        {"TileEvent", "INDEX", Names<TileEventType>()},
        {"Equip", "PART", Names<EquipPart>()},
        {"Equip", "SLOT", Names<EquipSlot>()},
    };
    for (const auto& c : columns) {
        // Reads the raw cells and not the holder's parsed rows, so the spelling is judged as it
        // stands in the table.
        CsvTable t(c.table);
        auto column = t.GetColumn(c.column);
        // A negative position means the header was not found. The test stops there, because the
        // cells of such a column cannot be read.
        ASSERT_GE(column.pos, 0) << c.table << " " << c.column;
        for (int r = 0; r < t.RowCount(); ++r) {
            EXPECT_TRUE(c.allowed.count(t.Cell(r, column)))
                << c.table << " row " << r + 1 << " " << c.column << ": \"" << t.Cell(r, column) << '"';
        }
    }
    // The condition rows of a phase name their condition in STRVALUE.
    CsvTable phases("EnemyPhase");
    auto type = phases.GetColumn("DATATYPE"), str = phases.GetColumn("STRVALUE");
    auto conditions = Names<ConditionType>();
    for (int r = 0; r < phases.RowCount(); ++r) {
        // STRVALUE is checked only on rows whose DATATYPE is "ConditionType"; on other rows its
        // content is left alone.
        if (phases.Cell(r, type) == "ConditionType") {
            EXPECT_TRUE(conditions.count(phases.Cell(r, str))) << r + 1;
        }
    }
}

TEST_F(ContentTest, ReferencesBetweenTablesResolve) {
    auto& actions = DataManager::ActionData_Manager();
    auto& cards = DataManager::CardData_Manager();
    // An index of 0 or below means "no action" and is skipped. This lookup reports a missing row
    // by returning null, so the result is compared and no exception is expected.
    auto action = [&](int i, const std::string& from) {
        if (i > 0) {
            EXPECT_NE(actions.GetActionData(i), nullptr) << from << " names action " << i;
        }
    };
    // Unlike the action helper this has no guard: an index of 0 is looked up too and must resolve.
    // Callers with an optional card have to test the index first. A missing card shows itself by
    // an exception.
    auto card = [&](int i, const std::string& from) {
        EXPECT_NO_THROW(cards.GetCardData(i)) << from << " names card " << i;
    };
    // Takes the shared base type, so player cards and enemy cards pass through the same checks.
    // mainAction must be 0, 1 or 2; the action references may each be empty.
    auto baseCard = [&](const CardBaseData& c, const std::string& from) {
        EXPECT_TRUE(c.mainAction >= 0 && c.mainAction < 3) << from;
        for (int a : c.action)
            action(a, from);
        action(c.sealAction, from);
        action(c.discardAction, from);
        action(c.drawAction, from);
    };
    auto& names = DataManager::StringData_Manager();
    for (const CardData& c : cards.cardDataList) {
        std::string from = "card " + std::to_string(c.index);
        baseCard(c, from);
        // Every card shows its name in all three languages.
        auto it = names.Dic_CardNameIndex.find(c.index);
        // Fatal because the next lines use it->second, the card's position in CardNameList, which
        // an end iterator does not have.
        ASSERT_NE(it, names.Dic_CardNameIndex.end()) << from;
        for (int l = 0; l < 3; ++l)
            EXPECT_FALSE(names.CardNameList[it->second][l].empty()) << from;
    }
    for (const EnemyCardData& c : DataManager::EnemyCardData_Manager().enemyCardDataList) {
        baseCard(c, "enemy card " + std::to_string(c.index));
    }
    for (const PowerData& p : DataManager::PowerData_Manager().powerDataList) {
        EXPECT_TRUE(p.mainAction >= 0 && p.mainAction < 3) << "power " << p.index;
        for (int a : p.action)
            action(a, "power " + std::to_string(p.index));
    }
    for (const CharacterData& h : DataManager::CharacterData_Manager().characterDataList) {
        // A character may have no skill card, so the index is tested before the unguarded helper
        // is called.
        if (h.skillCardIndex > 0) card(h.skillCardIndex, "character " + std::to_string(h.index));
    }
    for (const StartCardData& s : DataManager::StartCardData_Manager().startCardDataList) {
        EXPECT_NO_THROW(DataManager::CharacterData_Manager().GetCharacterData(s.characterIndex));
        for (int c : s.cardIndexList)
            card(c, "start deck of " + std::to_string(s.characterIndex));
    }
    auto& phases = DataManager::EnemyPhaseData_Manager();
    for (const EnemyData& e : DataManager::EnemyData_Manager().enemyDataList) {
        // Every enemy needs at least one entry in its phase list; entries of 0 or below are then
        // passed over as unused places.
        ASSERT_FALSE(e.phaseList.empty()) << "enemy " << e.index;
        for (int p : e.phaseList) {
            if (p > 0) {
                EXPECT_NO_THROW(phases.GetEnemyPhaseData(p)) << "enemy " << e.index;
            }
        }
    }
    for (const EnemyGroupData& g : DataManager::EnemyGroupData_Manager().enemyGroupDataList) {
        for (int e : g.enemyList) {
            if (e > 0) {
                // The enemy lookup signals a missing row with null, where the phase and card
                // lookups throw, hence the different expectation.
                EXPECT_NE(DataManager::EnemyData_Manager().GetEnemyData(e), nullptr) << "group " << g.index;
            }
        }
    }
    auto& enemyCards = DataManager::EnemyCardData_Manager();
    for (const EnemyPhaseData& p : phases.enemyPhaseDataList) {
        std::string from = "phase " + std::to_string(p.index);
        // Both lists are walked by pointer, which avoids copying them. Their entries have no
        // guard, so each must name an existing enemy card, while firstCardIndex below may be left
        // at 0.
        for (const auto* list : {&p.enemyCardIndexList, &p.priorityEnemyCardIndexList}) {
            for (const auto& u : *list)
                EXPECT_NO_THROW(enemyCards.GetEnemyCardData(u.enemyCardIndex)) << from;
        }
        for (const auto& t : p.turnUseCardList)
            EXPECT_NO_THROW(enemyCards.GetEnemyCardData(t.enemyCardIndex)) << from;
        if (p.firstCardIndex > 0) {
            EXPECT_NO_THROW(enemyCards.GetEnemyCardData(p.firstCardIndex)) << from;
        }
        for (int a : p.startActionList)
            action(a, from);
    }
    for (const EquipData& q : DataManager::EquipData_Manager().equipDataList) {
        card(q.cardDataIndex, "equipment " + std::to_string(q.index));
    }
    for (const EnemyGroupData& g : DataManager::EnemyGroupData_Manager().enemyGroupDataList) {
        EXPECT_TRUE(g.showEnemy >= 0 && g.showEnemy < 3) << "group " << g.index;
    }
    // A fight's or a card tile's value is its Reward row; a stat tile's value is the card it gives.
    auto& rewards = DataManager::RewardData_Manager();
    for (const TileEventData& e : DataManager::TileEventData_Manager().tileEventDataList) {
        std::string from = "tile event " + ToString(e.tileEventType);
        bool cardTile =
            e.tileEventType == TileEventType::GetAttackCard || e.tileEventType == TileEventType::GetSkillCard;
        bool statTile = e.tileEventType == TileEventType::GetStr ||
                        e.tileEventType == TileEventType::GetDex || e.tileEventType == TileEventType::GetInt;
        // The meaning of value depends on the tile's type. For example, a value of 5 is looked up
        // as reward 5 on a GetSkillCard tile but as card 5 on a GetStr tile. For types in none of
        // these groups the value is not checked.
        if (TileEventData_Manager::IsEnemyEventType(e.tileEventType) || cardTile) {
            EXPECT_NO_THROW(rewards.GetRewardData(e.value)) << from << " names reward " << e.value;
        }
        if (statTile) card(e.value, from);
    }
}

// The holder's own check at start-up: every reference column of every table, and every
// enumeration cell it reads.
TEST_F(ContentTest, TheHolderFindsNoProblemInTheShippedTables) {
    // Each problem becomes its own failure with its message, so one run shows them all; an empty
    // result passes.
    for (const TableProblem& p : DataManager::TableProblems())
        ADD_FAILURE() << p.Message();
}

TEST_F(ContentTest, ShippedTablesEndEveryLineWithABareLineFeed) {
    for (const std::string& file : engine::Resources::List("Datas")) {
        std::string text = engine::Resources::ReadText("Datas/" + file);
        EXPECT_FALSE(text.empty()) << file;
        EXPECT_EQ(text.back(), '\n') << file;
        // One carriage return anywhere fails the file, so an editor or checkout that converts line
        // endings is caught here.
        EXPECT_EQ(text.find('\r'), std::string::npos) << file;
    }
    // The count is exact, 38 files in all. Adding or removing a file under Datas means changing
    // this sum too.
    EXPECT_EQ(engine::Resources::List("Datas").size(), 14u + 24u);
}

// Every text the screens show by a fixed key exists, non-empty, in all three languages (start-up
// refuses a table that lacks one).
TEST_F(ContentTest, TextKeysUsedByTheCodeExistInEveryLanguage) {
    DataManager::Build();
    // Runs the start-up check as a whole; the loop below repeats the lookup key by key, so that a
    // failure names the text and the language.
    EXPECT_NO_THROW(ShownTexts::Check());
    const StringData_Manager& strings = DataManager::StringData_Manager();
    for (const ShownTexts::Key& k : ShownTexts::All()) {
        const StringData_Manager::StringRow* row = nullptr;
        if (k.type == StringType::UI) {
            // UI texts are indexed by number while the key is held as text, so "12" is looked up
            // as 12. A key that is not a number makes std::stoi throw, which fails the test.
            auto it = strings.Dic_UIIndex.find(std::stoi(k.key));
            if (it != strings.Dic_UIIndex.end()) row = &strings.UIList[it->second];
        } else {
            // Any type other than UI and Message is looked up among the keywords. The dictionary
            // and the list must be chosen by the same condition, since the position found in one
            // is used to index the other.
            const auto& dic =
                k.type == StringType::Message ? strings.Dic_MessageIndex : strings.Dic_KeywordIndex;
            const auto& list = k.type == StringType::Message ? strings.MessageList : strings.KeywordList;
            auto it = dic.find(k.key);
            if (it != dic.end()) row = &list[it->second];
        }
        // The row stays null when the key was not found, so the test must stop before the loop
        // dereferences it.
        ASSERT_NE(row, nullptr) << ToString(k.type) << " " << k.key;
        for (int lang = 0; lang < 3; ++lang)
            EXPECT_FALSE((*row)[lang].empty()) << ToString(k.type) << " " << k.key << " language " << lang;
    }
}
