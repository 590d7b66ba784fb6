#include "game/data/TileEventData_Manager.h"

#include "game/data/CsvTable.h"
#include "game/data/TableCheck.h"
#include "game/data/TableLookup.h"

using namespace KelmDefine;

TileEventData_Manager::TileEventData_Manager() {
    LoadData();
}

void TileEventData_Manager::LoadData() {
    CsvTable t("TileEvent");
    auto cIndex = t.GetColumn("INDEX"), cUse = t.GetColumn("USE"), cSprite = t.GetColumn("TILESPRITE"),
         cValue = t.GetColumn("VALUE"), cRate = t.GetColumn("RATE");
    tileEventDataList.reserve(t.RowCount());
    for (int r = 0; r < t.RowCount(); ++r) {
        TileEventData d;
        d.tileEventType = t.Enum<TileEventType>(r, cIndex);
        d.isUse = t.Bool(r, cUse);
        t.TextInto(r, cSprite, d.tileSprite);
        d.value = t.Int(r, cValue);
        d.rate = t.Count(r, cRate);
        // A card tile's value is its Reward row, and so is a fight's when it is above 0 (else the
        // fight gives no card reward); a stat tile's value is the card it gives.
        if ((IsEnemyEventType(d.tileEventType) && d.value > 0) ||
            d.tileEventType == TileEventType::GetAttackCard ||
            d.tileEventType == TileEventType::GetSkillCard) {
            TableCheck::Reference(t, r, cValue, d.value, TableCheck::Target::Reward);
        } else if (d.tileEventType == TileEventType::GetStr || d.tileEventType == TileEventType::GetDex ||
                   d.tileEventType == TileEventType::GetInt) {
            TableCheck::Reference(t, r, cValue, d.value, TableCheck::Target::Card);
        }
        // A misspelled name reads as Castle and then collides with the Castle row.
        t.AddKey(Dic_TileEventDataIndex, d.tileEventType, static_cast<int>(tileEventDataList.size()), r,
                 cIndex);
        tileEventDataList.push_back(std::move(d));
    }
}

const TileEventData& TileEventData_Manager::GetTileEventData(TileEventType tileEventType) const {
    return GetRow("TileEvent", tileEventDataList, Dic_TileEventDataIndex, tileEventType);
}

bool TileEventData_Manager::IsEnemyEventType(TileEventType e) {
    int v = static_cast<int>(e);
    return v >= 1 && v <= 12;
}

bool TileEventData_Manager::IsEnemyNormal(TileEventType e) {
    return IsEnemyEventType(e) && (static_cast<int>(e) - 1) % 3 == 0;
}

bool TileEventData_Manager::IsEnemyElite(TileEventType e) {
    return IsEnemyEventType(e) && (static_cast<int>(e) - 1) % 3 == 1;
}

bool TileEventData_Manager::IsEnemyBoss(TileEventType e) {
    return IsEnemyEventType(e) && (static_cast<int>(e) - 1) % 3 == 2;
}
