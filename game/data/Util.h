#pragma once
// The first two steps of every table loader, and two screen utilities for the cameras (the world
// map's camera comes through RunStateHooks::worldCamera).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/math/Vector.h"
#include "game/data/StringMap.h"

namespace engine {
class Camera;
}

class Util {
public:
    // The whole text of the table "Datas/<fileName>_CSV" (stored as "<fileName>_CSV.csv").
    // A missing file or one that is not text throws DataError naming the table.
    static std::string LoadCSV(std::string_view fileName);
    // The same into `text`, whose room is kept (a reader of many tables reuses one buffer).
    static void LoadCSV(std::string_view fileName, std::string& text);
    // The same into a buffer of the file's size that is not cleared first (texts that are kept).
    static void LoadCSV(std::string_view fileName, engine::Resources::TextBuffer& text);
    // Header names (untrimmed) to their positions; a repeated name throws DataError.
    static StringMap<int> MakeDataDic(std::string_view str, std::string_view tableName = {});
    // The same names in header order, as views into str.
    static std::vector<std::string_view> CutHeader(std::string_view str, std::string_view tableName = {});
    // The same into `names`, whose room is kept.
    static void CutHeader(std::string_view str, std::string_view tableName,
                          std::vector<std::string_view>& names);

    // Logs "w:<width>,h:<height>" of the screen; returns the factor by which a camera made for
    // 16:9 must grow its orthographic size to keep a 16:9 screen's width on a taller screen
    // (1 on 16:9 and wider screens).
    static float GetScreenResolution();
    // The point of the widget layer over world point p (z 0): through the world map's camera
    // to viewport coordinates, and back through the main UI camera.
    static engine::Vec3 WorldToUIPos(engine::Vec3 p);
};
