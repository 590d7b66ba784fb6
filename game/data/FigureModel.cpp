#include "game/data/FigureModel.h"

#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

constexpr std::string_view kFolder = "Characters/";

// The model under "Characters/" that a path there comes to, or why there is none.
std::optional<std::string> Inside(const std::string& path, std::string& why) {
    std::optional<std::string> resolved = engine::Resources::Resolve(path);
    if (!resolved || !resolved->starts_with(kFolder) || resolved->size() == kFolder.size()) {
        why = "\"..\" leaves the figures' folder " + std::string(kFolder);
        return std::nullopt;
    }
    try {
        engine::Resources::CheckPath(*resolved);
    } catch (const engine::ResourceError& e) {
        why = e.what();
        return std::nullopt;
    }
    return resolved->substr(kFolder.size());
}

} // namespace

std::string FigureModel(const CsvTable& t, int row, const CsvTable::Column& folder,
                        const CsvTable::Column& model) {
    // The usual names hold no "..", backslash or NUL byte: the path then resolves to itself, stays
    // in the figures' folder and passes the path check, so the model is the two cells joined,
    // without the resolving.
    const std::string_view folderName = t.Cell(row, folder), modelName = t.Cell(row, model);
    const auto plain = [](std::string_view s) {
        return s.find("..") == std::string_view::npos && s.find('\\') == std::string_view::npos &&
               s.find('\0') == std::string_view::npos;
    };
    if (plain(folderName) && plain(modelName)) {
        std::string joined;
        joined.reserve(folderName.size() + 1 + modelName.size());
        joined.append(folderName).append(1, '/').append(modelName);
        return joined;
    }
    const std::string folderCell(folderName);
    const std::string path = std::string(kFolder) + folderCell + "/" + t.Text(row, model);
    std::string why;
    if (std::optional<std::string> inside = Inside(path, why)) return *inside;
    // The folder is named when it leads out on its own, else the model.
    std::string folderWhy;
    const CsvTable::Column& column =
        Inside(std::string(kFolder) + folderCell + "/x", folderWhy) ? model : folder;
    engine::Log::Warning("Table \"" + t.TableName() + "\", row " + std::to_string(row + 1) + " (line " +
                         std::to_string(row + 2) + "), column \"" + std::string(column.name) +
                         "\": figure \"" + path + "\" is drawn as a plain figure: " + why);
    return RefusedFigureModel;
}
