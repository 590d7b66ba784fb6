/*
 * Loads the wearable items at construction, one record per row, keyed by INDEX. Where a row names
 * both a folder and a model, FigureModel settles the figure first and its answer is split again,
 * so the stored pair fits the template path that GetCharacter joins from it.
 */
#include "game/data/EquipData_Manager.h"

#include "game/data/CsvTable.h"
#include "game/data/FigureModel.h"
#include "game/data/TableCheck.h"
#include "game/data/TableLookup.h"

using namespace KelmDefine;

EquipData_Manager::EquipData_Manager() {
    LoadData();
}

void EquipData_Manager::LoadData() {
    CsvTable t("Equip");
    auto cIndex = t.GetColumn("INDEX"), cFolder = t.GetColumn("FOLDER"), cModel = t.GetColumn("MODEL"),
         cIcon = t.GetColumn("ICON"), cUse = t.GetColumn("USE"), cGrade = t.GetColumn("GRADE"),
         cPart = t.GetColumn("PART"), cSlot = t.GetColumn("SLOT"), cCard = t.GetColumn("CARDINDEX");
    equipDataList.reserve(t.RowCount());
    for (int r = 0; r < t.RowCount(); ++r) {
        EquipData d;
        d.index = t.Int(r, cIndex);
        t.TextInto(r, cFolder, d.folder);
        t.TextInto(r, cModel, d.model);
        // With either cell blank there is no figure to settle, and both stay as read.
        if (!d.folder.empty() && !d.model.empty()) {
            // Worn as a hero's figure is: art outside the figures' folder is the plain figure.
            std::string figure = FigureModel(t, r, cFolder, cModel);
            // Split at the last slash, so a folder may hold slashes itself: A/B/C gives folder A/B
            // and model C.
            size_t slash = figure.rfind('/');
            d.folder = figure.substr(0, slash);
            d.model = figure.substr(slash + 1);
        }
        t.TextInto(r, cIcon, d.icon);
        d.isUse = t.Bool(r, cUse);
        d.grade = t.Int(r, cGrade);
        d.equipPart = t.Enum<EquipPart>(r, cPart);
        d.equipSlot = t.Enum<EquipSlot>(r, cSlot);
        d.cardDataIndex = t.Int(r, cCard);
        // Noted whatever its value, 0 included.
        TableCheck::Reference(t, r, cCard, d.cardDataIndex, TableCheck::Target::Card);
        t.AddKey(Dic_EquipDataIndex, d.index, static_cast<int>(equipDataList.size()), r, cIndex);
        equipDataList.push_back(std::move(d));
    }
}

const EquipData& EquipData_Manager::GetEquipData(int i) const {
    return GetRow("Equip", equipDataList, Dic_EquipDataIndex, i);
}
