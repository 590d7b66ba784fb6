/*
 * Reads each row of the Dialog table at construction into a list, with an index from INDEX to list
 * position.
 */
#include "game/data/DialogData_Manager.h"

#include "game/data/CsvTable.h"

DialogData_Manager::DialogData_Manager() {
    LoadData();
}

void DialogData_Manager::LoadData() {
    CsvTable t("Dialog");
    auto cIndex = t.GetColumn("INDEX"), cImage = t.GetColumn("IMAGE");
    dialogDataList.reserve(t.RowCount());
    for (int r = 0; r < t.RowCount(); ++r) {
        DialogData d;
        d.index = t.Int(r, cIndex);
        t.TextInto(r, cImage, d.spriteName);
        // The size before the push is this row's position.
        t.AddKey(Dic_DialogDataIndex, d.index, static_cast<int>(dialogDataList.size()), r, cIndex);
        dialogDataList.push_back(std::move(d));
    }
}
