#pragma once
// Lookups by key shared by the table managers: one hash probe, one list index.
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataError.h"
#include "game/data/KelmDefine.h"

inline std::string KeyText(int key) {
    return std::to_string(key);
}
template <KelmDefine::NamedEnum T> std::string KeyText(T key) {
    return KelmDefine::ToString(key);
}

template <class Record, class Map, class Key>
const Record* FindRow(const std::vector<Record>& list, const Map& dic, const Key& key) {
    auto it = dic.find(key);
    return it == dic.end() ? nullptr : &list[it->second];
}

// The row of the key; a key the table lacks throws DataError naming the table and the key.
template <class Record, class Map, class Key>
const Record& GetRow(std::string_view table, const std::vector<Record>& list, const Map& dic,
                     const Key& key) {
    if (const Record* r = FindRow(list, dic, key)) return *r;
    throw DataError("Table \"" + std::string(table) + "\": no row with INDEX " + KeyText(key));
}
