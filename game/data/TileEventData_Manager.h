#pragma once
// The "TileEvent" table: one row per kind of tile event, keyed by the event's name.
#include <string>
#include <vector>

#include "game/data/KelmDefine.h"
#include "game/data/KeyIndex.h"

struct TileEventData {
    KelmDefine::TileEventType tileEventType = KelmDefine::TileEventType::Castle;
    bool isUse = false;
    std::string tileSprite;
    int value = 0;
    int rate = 0;
};

class TileEventData_Manager {
public:
    TileEventData_Manager();

    // Throws DataError for an event without a row.
    const TileEventData& GetTileEventData(KelmDefine::TileEventType tileEventType) const;

    // These look at the value alone, not at the table.
    static bool IsEnemyEventType(KelmDefine::TileEventType tileEvent);
    static bool IsEnemyNormal(KelmDefine::TileEventType tileEvent);
    static bool IsEnemyElite(KelmDefine::TileEventType tileEvent);
    static bool IsEnemyBoss(KelmDefine::TileEventType tileEvent);

    std::vector<TileEventData> tileEventDataList;
    KeyIndex<KelmDefine::TileEventType> Dic_TileEventDataIndex;

private:
    // Reads the table; only the constructor calls it, once.
    void LoadData();
};
