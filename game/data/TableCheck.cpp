#include "game/data/TableCheck.h"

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
    std::string column;
    int value;
    TableCheck::Target target;
    TableCheck::Missing missing;
};

std::vector<std::string> tableNames;
std::vector<Pending> pending;
std::vector<TableProblem> problems;
// Only a build of the holder keeps notes; tables read on their own (tools, tests) only log.
bool building = false;

int TableId(const std::string& name) {
    // A handful of tables, each noting many references in a row: the last one is the usual hit.
    for (size_t i = tableNames.size(); i-- > 0;)
        if (tableNames[i] == name) return static_cast<int>(i);
    tableNames.push_back(name);
    return static_cast<int>(tableNames.size()) - 1;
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

bool Exists(TableCheck::Target t, int key) {
    auto has = [key](const auto& dic) { return dic.find(key) != dic.end(); };
    switch (t) {
    case TableCheck::Target::Card:
        return has(DataManager::CardData_Manager().Dic_CardDataIndex);
    case TableCheck::Target::Action:
        return has(DataManager::ActionData_Manager().Dic_ActionDataIndex);
    case TableCheck::Target::Power:
        return has(DataManager::PowerData_Manager().Dic_PowerDataIndex);
    case TableCheck::Target::Enemy:
        return has(DataManager::EnemyData_Manager().Dic_EnemyDataIndex);
    case TableCheck::Target::EnemyCard:
        return has(DataManager::EnemyCardData_Manager().Dic_EnemyCardDataIndex);
    case TableCheck::Target::EnemyPhase:
        return has(DataManager::EnemyPhaseData_Manager().Dic_EnemyPhaseDataIndex);
    case TableCheck::Target::Character:
        return has(DataManager::CharacterData_Manager().Dic_CharacterDataIndex);
    case TableCheck::Target::Reward:
        return has(DataManager::RewardData_Manager().Dic_RewardDataIndex);
    }
    return false;
}

} // namespace

std::string TableProblem::Message() const {
    return "Table \"" + table + "\", row " + std::to_string(row) + " (line " + std::to_string(row + 1) +
           "), column \"" + column + "\": " + value + " " + what;
}

void TableCheck::Begin() {
    building = true;
    tableNames.clear();
    pending.clear();
    problems.clear();
}

void TableCheck::Reference(const CsvTable& t, int row, const CsvTable::Column& c, int value, Target target,
                           Missing missing) {
    if (!building) return;
    if (target == Target::Action) missing = Missing::Warns;
    pending.push_back(Pending{TableId(t.TableName()), row, c.name, value, target, missing});
}

void TableCheck::BadEnumCell(const CsvTable& t, int row, const CsvTable::Column& c, std::string_view cell,
                             std::string_view readAs) {
    // Appended rather than concatenated: g++ 12 at -O3 flags "x" + std::string(...) under -Wrestrict.
    std::string quoted = "\"";
    quoted.append(cell).append("\"");
    std::string reading = "names no member; it reads as ";
    reading.append(readAs);
    TableProblem p{t.TableName(), row + 1, c.name, std::move(quoted), std::move(reading)};
    engine::Log::Warning(p.Message());
    if (building) problems.push_back(std::move(p));
}

std::vector<TableProblem> TableCheck::Finish() {
    for (const Pending& p : pending) {
        if (Exists(p.target, p.value)) continue;
        TableProblem problem{tableNames[static_cast<size_t>(p.table)], p.row + 1, p.column,
                             std::to_string(p.value),
                             std::string("names no row of \"") + TargetName(p.target) + "\""};
        if (p.missing == Missing::Stops) throw DataError(problem.Message());
        engine::Log::Warning(problem.Message());
        problems.push_back(std::move(problem));
    }
    pending.clear();
    building = false;
    return std::exchange(problems, {});
}

void TableCheck::Cancel() {
    building = false;
    tableNames.clear();
    pending.clear();
    problems.clear();
}
