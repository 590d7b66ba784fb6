// Art a table names outside its folder, met where a player meets it: start-up warns once with the
// table, row and column, New Game still deals the board, and the refused art is drawn as the plain
// panel (a tile) or the plain figure (a hero, an item worn). A name whose ".." stays inside its folder is no
// escape: it is the art it names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/world/FigureRig.h"
#include "engine/world/SpriteRenderer.h"
#include "game/data/DataManager.h"
#include "game/data/RunStateHooks.h"
#include "game/world/Tile.h"
#include "game/world/World_Manager.h"
#include "tests/support/GameTest.h"
#include "tests/support/RunPlayer.h"

namespace {

namespace fs = std::filesystem;

// Each test damages one table with Damage, runs the game through StartAndDeal, then checks the
// warnings returned and what stands on the board. Damage has to come first, since it switches the
// resource root and drops the tables already built.
class StartupArtTest : public kelm::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // mkdtemp writes the chosen name into this buffer, so it has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/kelm-art-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        scratch = pattern;
        // The warnings are provoked on purpose; they are read through LogCapture and needn't be
        // echoed.
        engine::Log::SetEcho(false);
    }
    void TearDown() override {
        engine::Log::SetEcho(true);
        GameTest::TearDown();
        engine::Sprites::Reload();
        // Comes last, since the resource root may have pointed in here. remove_all deletes the
        // symlinks themselves and doesn't follow them, so the shipped folders survive.
        fs::remove_all(scratch);
    }
    // The shipped resources with one piece of one table's text replaced.
    void Damage(const std::string& table, const std::string& from, const std::string& to) {
        fs::path root = scratch / "resources";
        fs::remove_all(root);
        fs::create_directories(root);
        // Goes two levels up from the fixture folder: root/tests/fixtures would give
        // root/resources. A trailing slash in the macro would use up one of the two steps.
        fs::path shipped = fs::path(KELM_FIXTURE_DIR).parent_path().parent_path() / "resources";
        for (const auto& e : fs::directory_iterator(shipped))
            if (e.path().filename() != "Datas")
                fs::create_directory_symlink(e.path(), root / e.path().filename());
        // Copied and not linked, because one of these files is about to be overwritten. Without
        // the recursive option only files directly inside Datas are copied.
        fs::copy(shipped / "Datas", root / "Datas");
        fs::path file = root / "Datas" / (table + "_CSV.csv");
        std::stringstream text;
        text << std::ifstream(file, std::ios::binary).rdbuf();
        std::string s = text.str();
        // Only the first match is replaced, so the callers pass several neighbouring cells to pin
        // down the row.
        size_t at = s.find(from);
        // Stops a test from quietly running on undamaged data once the shipped table changes. It
        // leaves only this helper; the calling test goes on.
        ASSERT_NE(at, std::string::npos) << from;
        s.replace(at, from.size(), to);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything reloads from it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << s;
        engine::Resources::SetRoot(root);
        // Sprites and tables are dropped after the root has moved, so both are read again from the
        // damaged copy.
        engine::Sprites::Reload();
        DataManager::Reset();
    }
    // Start-up (the tables, then the title) and New Game up to the dealt board; the warnings said.
    std::vector<std::string> StartAndDeal() {
        // Opened before Boot, because the table warnings are logged while the game starts.
        engine::LogCapture log;
        EXPECT_TRUE(Boot());
        kelm::test::RunPlayer player(driver, 3);
        EXPECT_TRUE(player.NewGame()) << "New Game dealt no board";
        std::vector<std::string> warnings;
        for (const auto& e : log.Entries()) {
            // An error anywhere fails the test, while warnings that don't start with "Table " are
            // left out of the result.
            EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
            if (e.level == engine::LogLevel::Warning && e.text.starts_with("Table "))
                warnings.push_back(e.text);
        }
        return warnings;
    }
    // Gives null if the world, the tile or its renderer is missing, so callers assert on it first.
    // Needs a dealt board, as the first tile is read without a size check.
    static const engine::Sprite* CastleSprite() {
        World_Manager* world = World_Manager::instance.Get();
        Tile* castle = world ? world->tileList_Down[0].Get() : nullptr; // the castle leads the lower line
        return castle && castle->spriteRenderer ? castle->spriteRenderer->sprite : nullptr;
    }

    fs::path scratch;
};

} // namespace

TEST_F(StartupArtTest, ATileSpriteOutsideItsFolderIsThePlainPanel) {
    // "Tiles/" is put before the cell, so the first ".." only returns to the sprite folder and the
    // second one leaves it.
    Damage("TileEvent", "Castle,true,Tile_Castle,", "Castle,true,../../../etc/passwd,");
    std::vector<std::string> warnings = StartAndDeal();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0],
              "Table \"TileEvent\", row 1 (line 2), column \"TILESPRITE\": sprite "
              "\"Tiles/../../../etc/passwd\" is drawn as a placeholder: resource path "
              "\"sprites/Tiles/../../../etc/passwd.png\" refused: \"..\" leaves the sprite folder");
    const engine::Sprite* sprite = CastleSprite();
    ASSERT_NE(sprite, nullptr) << "the castle tile is drawn";
    // The placeholder is a real Sprite without an image, hence not null and yet HasImage is false.
    EXPECT_FALSE(sprite->HasImage());
}

TEST_F(StartupArtTest, ATileSpriteWhoseDotsStayInsideIsTheSpriteItNames) {
    Damage("TileEvent", "Castle,true,Tile_Castle,", "Castle,true,../Tiles/./Tile_Castle,");
    EXPECT_TRUE(StartAndDeal().empty());
    const engine::Sprite* sprite = CastleSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->HasImage());
    // Tiles/../Tiles/./Tile_Castle comes down to Tiles/Tile_Castle, and both spellings have to
    // give the same object, not two loads of one picture.
    EXPECT_EQ(sprite, engine::Sprites::Load("Tiles", "Tile_Castle"));
}

TEST_F(StartupArtTest, AHeroFolderOutsideTheResourcesIsThePlainFigure) {
    Damage("Character", "2,Hero,Knight,", "2,../../../etc,Knight,");
    std::vector<std::string> warnings = StartAndDeal();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Table \"Character\", row 1 (line 2), column \"FOLDER\": figure "
                           "\"Characters/../../../etc/Knight\" is drawn as a plain figure: \"..\" leaves the "
                           "figures' folder Characters/");
    engine::FigureRig* hero = RunStateHooks::worldHeroCharacter();
    ASSERT_NE(hero, nullptr) << "the hero stands on the map";
    // The figure is still built with a body part and a sprite on it; only the picture is absent.
    const engine::SpriteRenderer* body = hero->Part(engine::FigurePart::Body);
    ASSERT_TRUE(body && body->sprite);
    EXPECT_FALSE(body->sprite->HasImage());
}

TEST_F(StartupArtTest, AnItemFolderOutsideTheResourcesIsThePlainFigure) {
    Damage("Equip", "5003,Equips,ChainMail,", "5003,../../../etc,ChainMail,");
    std::vector<std::string> warnings = StartAndDeal();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0],
              "Table \"Equip\", row 3 (line 4), column \"FOLDER\": figure "
              "\"Characters/../../../etc/ChainMail\" is drawn as a plain figure: \"..\" leaves the "
              "figures' folder Characters/");
}
