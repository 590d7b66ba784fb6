#pragma once
// The first two steps of every table loader, and two screen utilities for the cameras.
#include <string>
#include <string_view>

#include "game/data/StringMap.h"

class Util {
public:
    // The whole text of the table "Datas/<fileName>_CSV" (stored as "<fileName>_CSV.csv").
    // A missing file or one that is not text throws DataError naming the table.
    static std::string LoadCSV(std::string_view fileName);
    // Header names (untrimmed) to their positions; a repeated name throws DataError.
    static StringMap<int> MakeDataDic(std::string_view str, std::string_view tableName = {});
};
