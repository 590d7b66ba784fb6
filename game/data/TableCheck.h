#pragma once
// References from one table to a row of another, and enumeration cells that name no member.
// Loaders note both while they read; when every table is built the holder resolves the references
// once. A reference the game follows in play and cannot do without (a group's enemy, an enemy's
// phase, a start card, a tile's reward, ...) stops the build with a DataError naming table, row,
// column, value and the table it should name. Where the lookup gives none by design (actions, and
// the enemy a summon names), and for enumeration cells (they still read as member 0, or as their
// number), the problem is logged with table, row, column and value and kept in the list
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
    // What a reference that names no row does to the build.
    enum class Missing {
        Stops, // the game cannot follow it: the build fails
        Warns  // the lookup gives none and the game goes on without it: logged and listed
    };

    // Notes that row `row` (from 0) of t names row `value` of target in column c. References to
    // actions always warn: the action lookup gives none, and an action it cannot find is skipped.
    static void Reference(const CsvTable& t, int row, const CsvTable::Column& c, int value, Target target,
                          Missing missing = Missing::Stops);
    // Notes (and logs at once) a cell that names no member of its enumeration; cell is shown as
    // given (line-end characters already made visible).
    static void BadEnumCell(const CsvTable& t, int row, const CsvTable::Column& c, std::string_view cell,
                            std::string_view readAs);
    // Resolves the noted references against the built holder: throws DataError for the first one
    // that stops the build, else logs each bad one and gives every problem noted since Begin in
    // the order found. Then refuses a power that gives itself again (PowerCycle).
    static std::vector<TableProblem> Finish();
    // A power whose actions give a power whose actions give ... the first power again: its text
    // would describe it inside itself without end, and in play each would keep giving the next.
    // Throws DataError naming the first power of the first such cycle, and every row of it.
    static void PowerCycle();
    // A build that failed: forgets its notes.
    static void Cancel();
};
