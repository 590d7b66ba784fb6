/*
 * Reads a table's whole text, cuts its header into column names, and gives the cameras two screen
 * calculations. Both LoadCSV forms that fill a buffer run through LoadInto, which reports a
 * missing, unreadable or non-text table as a DataError naming it; the form that returns a string
 * wraps one of them. MakeDataDic is built on CutHeader, so both refuse a repeated column name. The
 * screen functions share no state with the table code.
 */
#include "game/data/Util.h"

#include <filesystem>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/UIRoot.h"
#include "engine/world/Camera.h"
#include "game/data/DataError.h"
#include "game/data/RunStateHooks.h"

std::string Util::LoadCSV(std::string_view fileName) {
    std::string text;
    LoadCSV(fileName, text);
    return text;
}

namespace {

// `view` turns either buffer type into a string_view, so the check for zero bytes is written once
// for both.
template <class Text> void LoadInto(std::string_view fileName, Text& text, auto view) {
    // Kept for the next table: start-up reads dozens.
    thread_local std::string path;
    // For "Card" this gives "Datas/Card_CSV.csv". assign reuses the room of the previous path, and
    // being thread_local the string is not shared between loading threads.
    path.assign("Datas/").append(fileName).append("_CSV.csv");
    try {
        if (!engine::Resources::TryReadText(path, text)) {
            // Not a file: a folder of that name is told apart from nothing there at all.
            std::error_code ec;
            // With an error_code is_directory returns false instead of throwing, so a path that
            // cannot be examined ends in the plain missing-file message.
            std::filesystem::path full = engine::Resources::FullPath(path);
            if (std::filesystem::is_directory(full, ec)) {
                throw DataError("Table \"" + std::string(fileName) + "\": " + full.string() +
                                " is a folder, not a table file");
            }
            throw DataError("Table \"" + std::string(fileName) + "\": " + engine::Resources::Missing(path));
        }
    } catch (const engine::ResourceError& e) {
        throw DataError("Table \"" + std::string(fileName) + "\": " + e.what());
    }
    // A zero byte anywhere counts as not text. This also refuses a table saved as UTF-16, where
    // each ASCII letter carries one.
    if (view(text).find('\0') != std::string_view::npos) {
        throw DataError("Table \"" + std::string(fileName) + "\": \"" + path + "\" is not a text resource");
    }
}

} // namespace

void Util::LoadCSV(std::string_view fileName, std::string& text) {
    LoadInto(fileName, text, [](const std::string& t) { return std::string_view(t); });
}

void Util::LoadCSV(std::string_view fileName, engine::Resources::TextBuffer& text) {
    LoadInto(fileName, text, [](const engine::Resources::TextBuffer& t) { return t.View(); });
}

std::vector<std::string_view> Util::CutHeader(std::string_view str, std::string_view tableName) {
    std::vector<std::string_view> names;
    CutHeader(str, tableName, names);
    return names;
}

// Cuts at commas alone and knows nothing of line ends or quotes, so str must be the header line
// only. "A,,B" gives "A", "" and "B"; an empty str gives one empty name, and a second empty name
// counts as a repeat.
void Util::CutHeader(std::string_view str, std::string_view tableName, std::vector<std::string_view>& names) {
    names.clear();
    size_t start = 0;
    while (true) {
        size_t comma = str.find(',', start);
        std::string_view name =
            str.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        // A header has a few dozen names: comparing each with those before is cheaper than a map.
        for (std::string_view before : names) {
            // Lengths and last letters first: most names differ in those.
            if (before.size() == name.size() && (name.empty() || before.back() == name.back()) &&
                before == name) {
                throw DataError("Table \"" + std::string(tableName) + "\", header: the column name \"" +
                                std::string(name) + "\" appears twice");
            }
        }
        names.push_back(name);
        // Tested after the push, so the last name, which has no comma behind it, is kept.
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
}

// "A,B" gives A 0 and B 1. The keys are copies, so the map may outlive str, unlike the views
// CutHeader returns.
StringMap<int> Util::MakeDataDic(std::string_view str, std::string_view tableName) {
    StringMap<int> dic;
    std::vector<std::string_view> names = CutHeader(str, tableName);
    dic.reserve(names.size());
    for (size_t i = 0; i < names.size(); ++i)
        dic.emplace(std::string(names[i]), static_cast<int>(i));
    return dic;
}

float Util::GetScreenResolution() {
    engine::Vec2 screen = engine::Camera::ScreenSize();
    int width = static_cast<int>(screen.x), height = static_cast<int>(screen.y);
    engine::Log::Info("w:" + std::to_string(width) + ",h:" + std::to_string(height));
    constexpr float kWide = 0.5625f; // 9 / 16
    float r = static_cast<float>(height) / static_cast<float>(width);
    // 1920x1080 gives 0.5625 and so 1; 1024x768 gives 0.75, and 0.75 / 0.5625 is about 1.33.
    return r > kWide ? r / kWide : 1.0f;
}

engine::Vec3 Util::WorldToUIPos(engine::Vec3 p) {
    engine::Camera* world = RunStateHooks::worldCamera();
    if (!world) throw std::runtime_error("Util::WorldToUIPos: there is no world map camera");
    engine::UIRoot* root = engine::UIRoot::Main();
    engine::Camera* ui = root ? root->GetCamera() : nullptr;
    if (!ui) throw std::runtime_error("Util::WorldToUIPos: there is no UI camera");
    engine::Vec3 viewport = world->WorldToViewportPoint(p);
    engine::Vec3 point = ui->ViewportToWorldPoint(viewport);
    // Viewport coordinates are the common ground of the two cameras; the depth that comes through
    // them means nothing on the flat widget layer, so z is dropped.
    return engine::Vec3(point.x, point.y, 0);
}
