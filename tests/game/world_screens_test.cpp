// The world map and the tile-info window drawn in each language (kept as PNGs when
// KELM_SCREENSHOT_DIR is set): every label has a font and a text from the tables.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "game/battle_ui/UI_SelectBigCard.h"
#include "game/world/UI_World_TileInfo_Manager.h"
#include "tests/game/world_fixture.h"

namespace {

class WorldScreensTest : public kelm::test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        realFaces = engine::FontLibrary::RealFaces();
        engine::FontLibrary::SetRealFaces(true);
    }
    void TearDown() override {
        WorldTest::TearDown();
        engine::FontLibrary::SetRealFaces(realFaces);
    }
    // No shown label shows a failed lookup.
    static void ExpectReadableLabels() {
        for (engine::Label* l : engine::Object::Find("UI Root")->GetComponentsInChildren<engine::Label>()) {
            if (l->Text().empty()) continue;
            EXPECT_EQ(l->Text().find("Error"), std::string::npos)
                << l->GetObject().Name() << " " << l->Text();
        }
    }
    bool realFaces = false;
};

TEST_F(WorldScreensTest, TheWorldMapAndTheTileInfoInEachLanguage) {
    const char* names[] = {"ko", "en", "ja"};
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(names[language]);
        DataManager::SetLanguageIndex(language);
        DataManager::settingData.LanguageIndex = language;
        StartMain();
        driver.RunFor(0.5);
        ExpectReadableLabels();
        // The battle screen shares the scene; none of its pop-ups may show over the map.
        for (UI_SelectBigCard* big :
             engine::Object::Find("UI Root")->GetComponentsInChildren<UI_SelectBigCard>())
            EXPECT_FALSE(big->GetObject().ActiveInHierarchy()) << big->GetObject().Name();
        engine::Renderer::ScreenshotIfEnabled(std::string("world_map_") + names[language]);

        World()->selectTile = &Down(1);
        UI_World_TileInfo_Manager::instance->ShowTileInfo();
        driver.RunFor(0.5);
        ExpectReadableLabels();
        engine::Renderer::ScreenshotIfEnabled(std::string("world_tileinfo_") + names[language]);

        engine::Runtime::Reset();
        Restore(language);
        WorldScenes::Register();
    }
}

} // namespace
