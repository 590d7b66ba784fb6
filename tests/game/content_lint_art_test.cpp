// Content lint: the art the rows and the screens name is shipped, and the palette reads on its panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Shapes.h"
#include "engine/render/Sprite.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/world/SpriteRenderer.h"
#include "game/data/EnemyData_Manager.h"
#include "game/data/EquipData_Manager.h"
#include "game/data/TileEventData_Manager.h"
#include "game/text/UIData.h"
#include "tests/game/content_lint_fixture.h"
#include "tests/support/GameTest.h"
#include "tests/support/RunPlayer.h"

using namespace KelmDefine;

// Every sprite a row names is shipped art that decodes: card art, power, equipment, tile and
// enemy icons, and the parts of the enemy intents.
TEST_F(ContentLint, EverySpriteARowNamesIsShipped) {
    Faults f;
    engine::Sprites::Reload();
    auto sprite = [&](const char* atlas, const std::string& name, const std::string& table, int row,
                      const std::string& key, const char* column) {
        const engine::Sprite* s = engine::Sprites::Load(atlas, name);
        if (!s || !s->HasImage())
            f.Add(table, row, key, column, "no sprite " + std::string(atlas) + "/" + name);
        else if (!s->Surface())
            f.Add(table, row, key, column,
                  "the sprite " + std::string(atlas) + "/" + name + " does not decode");
    };
    const auto& cards = DataManager::CardData_Manager().cardDataList;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (cards[i].atlasIndex != 0)
            f.Add("Card", static_cast<int>(i) + 1, std::to_string(cards[i].index), "ATLASINDEX",
                  "one card atlas");
        sprite("CardImage_0", cards[i].image, "Card", static_cast<int>(i) + 1, std::to_string(cards[i].index),
               "IMAGE");
    }
    const auto& powers = DataManager::PowerData_Manager().powerDataList;
    for (size_t i = 0; i < powers.size(); ++i)
        sprite("Buff", powers[i].image, "Power", static_cast<int>(i) + 1, std::to_string(powers[i].index),
               "IMAGE");
    // Equipment faces draw from "Equip", the inventory from "UI": the item and its slot mark in both.
    const auto& equips = DataManager::EquipData_Manager().equipDataList;
    for (const char* atlas : {"Equip", "UI"}) {
        for (size_t i = 0; i < equips.size(); ++i) {
            int row = static_cast<int>(i) + 1;
            std::string key = std::to_string(equips[i].index);
            sprite(atlas, equips[i].icon, "Equip", row, key, "ICON");
            sprite(atlas, EquipData_Manager::GetSlotIcon(equips[i].equipSlot), "Equip", row, key, "SLOT");
        }
        // The inventory's empty places show the mark of every slot kind.
        for (int slot = 0; slot < static_cast<int>(MemberNames(EquipSlot{}).size()); ++slot)
            sprite(atlas, EquipData_Manager::GetSlotIcon(static_cast<EquipSlot>(slot)), "the screens", 0,
                   ToString(static_cast<EquipSlot>(slot)), "slot mark");
    }
    const auto& tiles = DataManager::TileEventData_Manager().tileEventDataList;
    for (size_t i = 0; i < tiles.size(); ++i)
        sprite("Tiles", tiles[i].tileSprite, "TileEvent", static_cast<int>(i) + 1,
               ToString(tiles[i].tileEventType), "TILESPRITE");
    const auto& enemies = DataManager::EnemyData_Manager().enemyDataList;
    for (size_t i = 0; i < enemies.size(); ++i) {
        std::string model = enemies[i].model;
        std::replace(model.begin(), model.end(), '/', '_');
        sprite("Enemies", model, "Enemy", static_cast<int>(i) + 1, std::to_string(enemies[i].index), "MODEL");
    }
    for (const char* part : {"Attack", "Armor", "Buff", "Debuff", "Run", "Spawn", "Wait"})
        sprite("Intents", part, "EnemyCard", 0, part, "ACTIONICON");
    // The stamp on a used tile of the world map.
    sprite("Tiles", "tile_used_mark_red", "the screens", 0, "tile_used_mark_red", "sprite");
    // Icons the screens name themselves: the card preview's kinds, the armour badge, money, the
    // owned-card counter, enemy stars, reward items, the grids' loading marks.
    for (const char* icon : {"icon_sword_B", "icon_shield_D", "icon_laurel", "icon_skull", "icon_gold",
                             "icon_gold_yellow", "icon_deck_blue", "icon_star_yellow", "icon_anvil",
                             "icon_Card", "icon_loading", "loading_ring_white"})
        sprite("UI", icon, "the screens", 0, icon, "sprite");
    EXPECT_TRUE(f.Empty()) << f.Text();
}

// The palette's text colours read on the panels they are drawn on: card and pop-up texts on the
// dark description backs and frames, the dark Brown on the light panels (white, yellow, silver).
// Body text needs a contrast of 4.5; Red and Blue mark numbers, prices and titles, drawn large,
// which need 3.
TEST_F(ContentLint, PaletteTextReadsOnItsPanels) {
    using LC = UIData::LabelColor;
    engine::Sprites::Reload();
    auto top = [](const char* atlas, const char* name) {
        engine::Color c = engine::Sprites::Load(atlas, name)->PlaceholderColor();
        // The lightest part of a drawn panel is its top, the colour times 1.08.
        return engine::Color{std::min(1.0f, c.r * 1.08f), std::min(1.0f, c.g * 1.08f),
                             std::min(1.0f, c.b * 1.08f), 1};
    };
    const std::pair<const char*, const char*> darkPanels[] = {
        {"Card", "card_desc_black"}, {"Equip", "equip_desc_black"}, {"UI", "popup_frame_black"}};
    const std::pair<const char*, const char*> lightPanels[] = {
        {"UI", "common_btn_white"}, {"UI", "common_btn_yellow"}, {"Equip", "skill_frame_sliver"}};
    const LC body[] = {LC::Normal,
                       LC::Button_Blue,
                       LC::Button_Green,
                       LC::Button_Red,
                       LC::Button_Brown,
                       LC::Button_Purple,
                       LC::Yellow,
                       LC::Orange,
                       LC::Accent,
                       LC::Green,
                       LC::ActionDescDefault,
                       LC::ActionDescImpact,
                       LC::UI_Title};
    for (auto [atlas, name] : darkPanels) {
        engine::Color back = top(atlas, name);
        for (LC c : body) {
            EXPECT_GE(engine::ContrastRatio(UIData::SetColor(c), back), 4.5f)
                << ToString(c) << " on " << name;
        }
        for (LC c : {LC::Red, LC::Blue})
            EXPECT_GE(engine::ContrastRatio(UIData::SetColor(c), back), 3.0f)
                << ToString(c) << " on " << name;
    }
    for (auto [atlas, name] : lightPanels) {
        EXPECT_GE(engine::ContrastRatio(UIData::SetColor(LC::Brown), top(atlas, name)), 4.5f)
            << "Brown on " << name;
    }
}

namespace {

class ContentScenes : public kelm::test::GameTest {};

} // namespace

// What the main scene draws as art, looked at in a fresh run: every sprite of an icon or figure
// atlas, in the world (tiles, their used stamps, shots, figures, effects) or on a screen, is a
// shipped image. The "UI", "Card" and "Equip" atlases also hold the frames, bars, backdrops and
// buttons the game draws itself, which stay out of it.
TEST_F(ContentScenes, TheMainSceneDrawsShippedArt) {
    ASSERT_TRUE(Boot());
    kelm::test::RunPlayer player(driver, 1);
    ASSERT_TRUE(player.NewGame());
    const std::set<std::string, std::less<>> iconAtlases = {"CardImage_0", "Buff",    "Tiles",
                                                            "Intents",     "Enemies", "FX"};
    auto art = [&](std::string_view atlas) {
        return iconAtlases.count(atlas) > 0 || atlas.starts_with("Characters/");
    };
    std::set<std::string> missing;
    for (size_t s = 0; s < engine::SceneManager::LoadedCount(); ++s) {
        engine::Scene* scene = engine::SceneManager::LoadedAt(s);
        for (size_t r = 0; r < scene->RootCount(); ++r) {
            engine::Object* root = scene->Root(r);
            for (auto* sprite : root->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
                if (sprite->sprite && art(sprite->sprite->Atlas()) && !sprite->sprite->HasImage())
                    missing.insert(sprite->GetObject().Name() + ": " + sprite->sprite->Atlas() + "/" +
                                   sprite->sprite->Name());
            }
            for (auto* widget : root->GetComponentsInChildren<engine::SpriteWidget>(true)) {
                if (!art(widget->atlas)) continue;
                const engine::Sprite* s = engine::Sprites::Load(widget->atlas, widget->spriteName);
                if (s && !s->HasImage())
                    missing.insert(widget->GetObject().Name() + ": " + widget->atlas + "/" +
                                   widget->spriteName);
            }
        }
    }
    for (const std::string& m : missing)
        ADD_FAILURE() << "drawn as a plain panel: " << m;
}
