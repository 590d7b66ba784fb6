#pragma once
// What the data holder notices about the tables beyond what stops it: enumeration cells that name
// no member (they still read as member 0, or as their number) and references from one table to a
// row that another table lacks (a card naming an absent action, a group naming an absent enemy,
// ...). Loaders note both while they read; when every table is built the holder resolves the
// references once, logs each problem with table, row, column and value, and keeps the list
// (DataManager::TableProblems), so a content test can ask that the shipped tables have none.
#include <string>
#include <string_view>
#include <vector>

#include "game/data/CsvTable.h"

struct TableProblem {
    std::string table;
    int row = 0; // data row, counted from 1 as a person reads the file (line = row + 1)
    std::string column;
    std::string value; // the cell, or the number it names
    std::string what;  // "names no row of \"Action\"", ...

    // "Table "Card", row 3 (line 4), column "ACTION_0": 9999 names no row of "Action"".
    std::string Message() const;
};

class TableCheck {
public:
    // The tables a reference can name.
    enum class Target { Card, Action, Power, Enemy, EnemyCard, EnemyPhase, Character, Reward };

    // Starts a new build: forgets what earlier builds noted.
    static void Begin();
    // Notes that row `row` (from 0) of t names row `value` of target in column c.
    static void Reference(const CsvTable& t, int row, const CsvTable::Column& c, int value, Target target);
    // Notes (and logs at once) a cell that names no member of its enumeration; cell is shown as
    // given (line-end characters already made visible).
    static void BadEnumCell(const CsvTable& t, int row, const CsvTable::Column& c, std::string_view cell,
                            std::string_view readAs);
    // Resolves the noted references against the built holder, logs each bad one, and gives every
    // problem noted since Begin in the order found.
    static std::vector<TableProblem> Finish();
    // A build that failed: forgets its notes.
    static void Cancel();
};
