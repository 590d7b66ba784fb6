#pragma once
// The fixture of the content lint (content_lint_*_test.cpp): the rules the game's rows must keep,
// checked on the shipped tables. The battle, the card text and the world map read the rows in
// fixed ways (which condition kinds they serve, which method keys have texts, which power indexes
// the code tests); a row outside those ways is silently wrong in play, so every rule names the
// table, the row and the column it found at fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "game/data/ActionData_Manager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/CsvTable.h"
#include "game/data/DataManager.h"
#include "game/data/EnemyCardData_Manager.h"
#include "game/data/KelmDefine.h"
#include "game/data/PowerData_Manager.h"
#include "game/scenes/FXTemplates.h"

// Collects one line per fault: "<table> row <n> (INDEX <key>) <column>: <what>". Rows count
// from 1 below the header, as a person reads the file.
class Faults {
public:
    void Add(const std::string& table, int row, const std::string& key, const std::string& column,
             const std::string& what) {
        std::ostringstream s;
        s << table;
        if (row > 0) s << " row " << row;
        s << " (INDEX " << key << ") " << column << ": " << what;
        // A text looked up by many rows is reported once.
        if (std::find(lines_.begin(), lines_.end(), s.str()) == lines_.end()) lines_.push_back(s.str());
    }
    bool Empty() const { return lines_.empty(); }
    std::string Text() const {
        std::string out;
        for (const auto& l : lines_)
            out += l + "\n";
        return out;
    }

private:
    std::vector<std::string> lines_;
};

class ContentLint : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::ResetRoot();
        DataManager::Reset();
        DataManager::Build();
        FXTemplates::Register();
    }
    void TearDown() override { DataManager::Reset(); }

    static const ActionData* Action(int i) { return DataManager::ActionData_Manager().GetActionData(i); }
    static bool HasCard(int i) { return DataManager::CardData_Manager().Dic_CardDataIndex.count(i) > 0; }
    static bool HasPower(int i) { return DataManager::PowerData_Manager().Dic_PowerDataIndex.count(i) > 0; }
    static bool HasEnemyCard(int i) {
        return DataManager::EnemyCardData_Manager().Dic_EnemyCardDataIndex.count(i) > 0;
    }
    static int ReadInt(const std::string& s, int fallback = -1) {
        try {
            size_t used = 0;
            int v = std::stoi(s, &used);
            return used == s.size() ? v : fallback;
        } catch (...) {
            return fallback;
        }
    }
    // Position of a row in its table's file, counted from 1.
    template <class List> static int RowOf(const List& list, const void* record) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (&list[i] == record) return static_cast<int>(i) + 1;
        }
        return 0;
    }
    // The first row of a phase (a phase is built from all the rows of its INDEX).
    static int PhaseRow(int index) {
        CsvTable t("EnemyPhase");
        auto col = t.GetColumn("INDEX");
        for (int r = 0; r < t.RowCount(); ++r) {
            if (t.Cell(r, col) == std::to_string(index)) return r + 1;
        }
        return 0;
    }
    static int ActionRow(const ActionData& a) {
        return RowOf(DataManager::ActionData_Manager().actionDataList, &a);
    }
};

// "<method>_<target>_<action>", the key of a row's method text.
inline std::string MethodKey(const ActionData& a) {
    return KelmDefine::ToString(a.methodType) + "_" + std::to_string(a.methodTarget) + "_" +
           KelmDefine::ToString(a.actionType);
}
