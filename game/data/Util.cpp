#include "game/data/Util.h"

#include "engine/core/Resources.h"
#include "game/data/DataError.h"

std::string Util::LoadCSV(std::string_view fileName) {
    std::string path = "Datas/" + std::string(fileName) + "_CSV.csv";
    std::string text;
    try {
        if (!engine::Resources::TryReadText(path, text)) {
            throw DataError("Table \"" + std::string(fileName) + "\": missing resource \"" + path + "\"");
        }
    } catch (const engine::ResourceError& e) {
        throw DataError("Table \"" + std::string(fileName) + "\": " + e.what());
    }
    if (text.find('\0') != std::string::npos) {
        throw DataError("Table \"" + std::string(fileName) + "\": \"" + path + "\" is not a text resource");
    }
    return text;
}

StringMap<int> Util::MakeDataDic(std::string_view str, std::string_view tableName) {
    StringMap<int> dic;
    int position = 0;
    size_t start = 0;
    while (true) {
        size_t comma = str.find(',', start);
        std::string_view name = str.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (!dic.emplace(std::string(name), position).second) {
            throw DataError("Table \"" + std::string(tableName) + "\", header: the column name \"" + std::string(name) +
                            "\" appears twice");
        }
        ++position;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return dic;
}
