/*
 * Builds the start decks: a row adds COUNT copies of one card to the deck opened last, and an
 * INDEX not seen before opens a new deck. The rows of one character must therefore stand together
 * in the table.
 */
#include "game/data/StartCardData_Manager.h"

#include <cstdint>

#include "game/data/CsvTable.h"
#include "game/data/SystemConst.h"
#include "game/data/TableCheck.h"

StartCardData_Manager::StartCardData_Manager() {
    LoadData();
}

void StartCardData_Manager::LoadData() {
    CsvTable t("StartCard");
    auto cIndex = t.GetColumn("INDEX"), cCard = t.GetColumn("CARDINDEX"), cCount = t.GetColumn("COUNT");
    for (int r = 0; r < t.RowCount(); ++r) {
        int index = t.Int(r, cIndex);
        int card = t.Int(r, cCard);
        int count = t.Count(r, cCount);
        TableCheck::Reference(t, r, cIndex, index, TableCheck::Target::Character);
        // A row with COUNT 0 adds no card, so its card index is not checked; it still opens the
        // character's deck.
        if (count > 0) TableCheck::Reference(t, r, cCard, card, TableCheck::Target::Card);
        if (Dic_StartCardDataIndex.find(index) == Dic_StartCardDataIndex.end()) {
            Dic_StartCardDataIndex.emplace(index, static_cast<int>(startCardDataList.size()));
            startCardDataList.push_back(StartCardData{index, {}});
        }
        // As in EnemyPhase, a row always extends the last record.
        auto& list = startCardDataList.back().cardIndexList;
        // Added in 64 bits because a large COUNT could overflow an int, and tested before any copy
        // is pushed. With 990 cards in the deck, a COUNT of 10 passes and 11 does not.
        if (static_cast<int64_t>(list.size()) + count > SystemConst::MostCards) {
            t.FailCell(r, cCount, t.Cell(r, cCount),
                       "more cards than a run can hold: the start deck of character " +
                           std::to_string(startCardDataList.back().characterIndex) + " would hold " +
                           std::to_string(static_cast<int64_t>(list.size()) + count) + " (at most " +
                           std::to_string(SystemConst::MostCards) + ")");
        }
        for (int k = 0; k < count; ++k)
            list.push_back(card);
    }
}
