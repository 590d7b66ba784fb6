#include "game/data/TableCheck.h"

#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "game/data/ActionData_Manager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/CharacterData_Manager.h"
#include "game/data/DataError.h"
#include "game/data/DataManager.h"
#include "game/data/EnemyCardData_Manager.h"
#include "game/data/EnemyData_Manager.h"
#include "game/data/EnemyPhaseData_Manager.h"
#include "game/data/PowerData_Manager.h"
#include "game/data/RewardData_Manager.h"

namespace {

struct Pending {
    int table; // position in tableNames
    int row;
    int column; // position in columns
    int value;
    TableCheck::Target target;
    TableCheck::Missing missing;
};

std::vector<std::string> tableNames;
struct NamedColumn {
    int table;
    int pos;
    std::string name;
};
std::vector<NamedColumn> columns;
std::vector<Pending> pending;
std::vector<TableProblem> problems;
// Only a build of the holder keeps notes; tables read on their own (tools, tests) only log.
bool building = false;

// The table that noted last, which notes most of the next ones (0: none since Begin).
uint64_t lastSerial = 0;
int lastTable = -1;

int TableId(const CsvTable& t) {
    if (t.Serial() == lastSerial) return lastTable;
    // A handful of tables, each noting many references in a row: the last one is the usual hit.
    const std::string& name = t.TableName();
    int id = -1;
    for (size_t i = tableNames.size(); i-- > 0 && id < 0;)
        if (tableNames[i] == name) id = static_cast<int>(i);
    if (id < 0) {
        tableNames.push_back(name);
        id = static_cast<int>(tableNames.size()) - 1;
    }
    lastSerial = t.Serial();
    lastTable = id;
    return id;
}

// A build reads each table once, so a column is known by its table and header position; a table's
// references come from a few columns, noted last.
int ColumnId(int table, const CsvTable::Column& c) {
    for (size_t i = columns.size(); i-- > 0 && columns[i].table == table;)
        if (columns[i].pos == c.pos) return static_cast<int>(i);
    columns.push_back(NamedColumn{table, c.pos, std::string(c.name)});
    return static_cast<int>(columns.size()) - 1;
}

const char* TargetName(TableCheck::Target t) {
    switch (t) {
    case TableCheck::Target::Card:
        return "Card";
    case TableCheck::Target::Action:
        return "Action";
    case TableCheck::Target::Power:
        return "Power";
    case TableCheck::Target::Enemy:
        return "Enemy";
    case TableCheck::Target::EnemyCard:
        return "EnemyCard";
    case TableCheck::Target::EnemyPhase:
        return "EnemyPhase";
    case TableCheck::Target::Character:
        return "Character";
    case TableCheck::Target::Reward:
        return "Reward";
    }
    return "?";
}

// The dictionaries the references are looked up in, found once for all of them.
class Targets {
public:
    Targets()
        : dics_{&DataManager::CardData_Manager().Dic_CardDataIndex,
                &DataManager::ActionData_Manager().Dic_ActionDataIndex,
                &DataManager::PowerData_Manager().Dic_PowerDataIndex,
                &DataManager::EnemyData_Manager().Dic_EnemyDataIndex,
                &DataManager::EnemyCardData_Manager().Dic_EnemyCardDataIndex,
                &DataManager::EnemyPhaseData_Manager().Dic_EnemyPhaseDataIndex,
                &DataManager::CharacterData_Manager().Dic_CharacterDataIndex,
                &DataManager::RewardData_Manager().Dic_RewardDataIndex} {}
    bool Exists(TableCheck::Target t, int key) const {
        const size_t at = static_cast<size_t>(t);
        if (at >= std::size(dics_)) return false;
        return dics_[at]->find(key) != dics_[at]->end();
    }

private:
    // In the order of TableCheck::Target.
    const KeyIndex<int>* dics_[8];
};

} // namespace

std::string TableProblem::Message() const {
    return "Table \"" + table + "\", row " + std::to_string(row) + " (line " + std::to_string(row + 1) +
           "), column \"" + column + "\": " + value + " " + what;
}

void TableCheck::Begin() {
    building = true;
    lastSerial = 0;
    tableNames.clear();
    columns.clear();
    pending.clear();
    problems.clear();
}

void TableCheck::Reference(const CsvTable& t, int row, const CsvTable::Column& c, int value, Target target,
                           Missing missing) {
    if (!building) return;
    if (target == Target::Action) missing = Missing::Warns;
    const int table = TableId(t);
    pending.push_back(Pending{table, row, ColumnId(table, c), value, target, missing});
}

void TableCheck::BadEnumCell(const CsvTable& t, int row, const CsvTable::Column& c, std::string_view cell,
                             std::string_view readAs) {
    // Appended rather than concatenated: g++ 12 at -O3 flags "x" + std::string(...) under -Wrestrict.
    std::string quoted = "\"";
    quoted.append(cell).append("\"");
    std::string reading = "names no member; it reads as ";
    reading.append(readAs);
    TableProblem p{t.TableName(), row + 1, std::string(c.name), std::move(quoted), std::move(reading)};
    engine::Log::Warning(p.Message());
    if (building) problems.push_back(std::move(p));
}

std::vector<TableProblem> TableCheck::Finish() {
    const Targets targets;
    for (const Pending& p : pending) {
        if (targets.Exists(p.target, p.value)) continue;
        TableProblem problem{tableNames[static_cast<size_t>(p.table)], p.row + 1,
                             columns[static_cast<size_t>(p.column)].name, std::to_string(p.value),
                             std::string("names no row of \"") + TargetName(p.target) + "\""};
        if (p.missing == Missing::Stops) throw DataError(problem.Message());
        engine::Log::Warning(problem.Message());
        problems.push_back(std::move(problem));
    }
    pending.clear();
    PowerCycle();
    building = false;
    return std::exchange(problems, {});
}

void TableCheck::PowerCycle() {
    const PowerData_Manager& powers = DataManager::PowerData_Manager();
    const ActionData_Manager& actions = DataManager::ActionData_Manager();
    const size_t n = powers.powerDataList.size();
    // One step of a cycle: from a power (list position = its row), through its action column k and
    // that Power action's row, to the power the action gives.
    struct Step {
        size_t power;
        int k;
        int actionRow;
    };
    auto next = [&](size_t p, int k) -> std::optional<std::pair<int, size_t>> {
        const ActionData_Manager& a = actions;
        int index = powers.powerDataList[p].action[static_cast<size_t>(k)];
        auto at = index > 0 ? a.Dic_ActionDataIndex.find(index) : a.Dic_ActionDataIndex.end();
        if (at == a.Dic_ActionDataIndex.end()) return std::nullopt;
        const ActionData& row = a.actionDataList[static_cast<size_t>(at->second)];
        if (row.actionType != KelmDefine::ActionType::Power) return std::nullopt;
        auto to = powers.Dic_PowerDataIndex.find(row.value[0]);
        if (to == powers.Dic_PowerDataIndex.end()) return std::nullopt;
        return std::pair{at->second, static_cast<size_t>(to->second)};
    };
    // A depth-first walk without recursion (a table may chain thousands of powers): a power met
    // again while its own walk is open closes a cycle.
    enum class Mark : unsigned char { New, Open, Done };
    std::vector<Mark> mark(n, Mark::New);
    std::vector<Step> path;
    for (size_t start = 0; start < n; ++start) {
        if (mark[start] != Mark::New) continue;
        mark[start] = Mark::Open;
        path.push_back(Step{start, -1, -1});
        while (!path.empty()) {
            Step& top = path.back();
            if (++top.k == 3) {
                mark[top.power] = Mark::Done;
                path.pop_back();
                continue;
            }
            auto step = next(top.power, top.k);
            if (!step) continue;
            top.actionRow = step->first;
            size_t to = step->second;
            if (mark[to] == Mark::New) {
                mark[to] = Mark::Open;
                path.push_back(Step{to, -1, -1});
                continue;
            }
            if (mark[to] == Mark::Done) continue;
            // The cycle: the path from `to` to here, and back to `to`.
            size_t first = 0;
            while (path[first].power != to)
                ++first;
            auto power = [&](size_t p) {
                return "Power " + std::to_string(powers.powerDataList[p].index) + " (row " +
                       std::to_string(p + 1) + ")";
            };
            std::string chain;
            for (size_t i = first; i < path.size(); ++i) {
                const Step& st = path[i];
                const ActionData& a = actions.actionDataList[static_cast<size_t>(st.actionRow)];
                chain += power(st.power) + " ACTION_" + std::to_string(st.k) + " -> Action " +
                         std::to_string(a.index) + " (row " + std::to_string(st.actionRow + 1) + ") -> ";
            }
            chain += power(to);
            const Step& head = path[first];
            TableProblem problem{"Power", static_cast<int>(to) + 1, "ACTION_" + std::to_string(head.k),
                                 std::to_string(powers.powerDataList[to].action[static_cast<size_t>(head.k)]),
                                 "gives this power again: " + chain +
                                     " (a power may not give itself, directly or through other powers)"};
            throw DataError(problem.Message());
        }
    }
}

void TableCheck::Cancel() {
    building = false;
    lastSerial = 0;
    tableNames.clear();
    columns.clear();
    pending.clear();
    problems.clear();
}
