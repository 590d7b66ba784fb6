/*
 * Walks the card, power, equipment and tile event tables and logs a warning for sprites that would
 * be drawn as placeholders. One lambda does the check for all four; the loops differ in the table,
 * atlas and column they pass. The tables are only read.
 */
#include "game/shell/TableArt.h"

#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/EquipData_Manager.h"
#include "game/data/PowerData_Manager.h"
#include "game/data/TileEventData_Manager.h"
#include "game/world/World_Manager.h"

namespace TableArt {

void WarnMissing() {
    std::unordered_set<std::string> said; // one line per sprite, however many rows name it
    // Shares said across the four loops by reference, so a sprite named in two tables under the
    // same atlas is still logged once.
    auto check = [&](const char* table, size_t position, const char* column, const std::string& atlas,
                     const std::string& name) {
        std::string why = engine::Sprites::WhyPlaceholder(atlas, name);
        // An empty reason means there is nothing to report. The insert runs only for a sprite with
        // a reason, and its second is false when that atlas and name were logged before.
        if (why.empty() || !said.insert(atlas + "/" + name).second) return;
        engine::Log::Warning("Table \"" + std::string(table) + "\", row " + std::to_string(position + 1) +
                             " (line " + std::to_string(position + 2) + "), column \"" + column +
                             "\": sprite \"" + atlas + "/" + name + "\" is drawn as a placeholder: " + why);
    };
    // The atlases are those of the views that show them (the card face, the power icons, the
    // equipment card, the world's tiles).
    const auto& cards = DataManager::CardData_Manager().cardDataList;
    // The atlas depends on the card: an atlasIndex of 2 gives CardImage_2. The same image name
    // under two atlases therefore counts as two sprites.
    for (size_t i = 0; i < cards.size(); ++i)
        check("Card", i, "IMAGE", "CardImage_" + std::to_string(cards[i].atlasIndex), cards[i].image);
    const auto& powers = DataManager::PowerData_Manager().powerDataList;
    for (size_t i = 0; i < powers.size(); ++i)
        check("Power", i, "IMAGE", "UI", powers[i].image);
    const auto& equips = DataManager::EquipData_Manager().equipDataList;
    for (size_t i = 0; i < equips.size(); ++i)
        check("Equip", i, "ICON", "Equip", equips[i].icon);
    const auto& tiles = DataManager::TileEventData_Manager().tileEventDataList;
    for (size_t i = 0; i < tiles.size(); ++i)
        check("TileEvent", i, "TILESPRITE", World_Manager::SpriteFolder, tiles[i].tileSprite);
}

} // namespace TableArt
