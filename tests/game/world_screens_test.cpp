// The world map and the tile-info window drawn in each language (kept as PNGs when
// KELM_SCREENSHOT_DIR is set): every label has a font and a text from the tables.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/WidgetBounds.h"
#include "game/battle_ui/UI_SelectBigCard.h"
#include "game/world/TileEvent_Manager.h"
#include "game/world/UI_World_Manager.h"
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

// The castle badge's phase-end show (three times its size over the castle tile, pulsing at each
// hit, then back to its place) never covers the money counter, on any frame and in any language.
TEST_F(WorldScreensTest, ThePhaseEndsCastleBadgeLeavesTheMoneyInView) {
    const char* names[] = {"ko", "en", "ja"};
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(names[language]);
        DataManager::SetLanguageIndex(language);
        DataManager::settingData.LanguageIndex = language;
        StartMain();
        Run().actionCount = 1;
        Run().castleHP = 30;
        Run().Money = 99999; // the widest the counter gets
        UI_World_Manager& hud = *UI_World_Manager::instance;
        hud.UpdateMoney();
        engine::Object& badge = hud.sprite_CastleHP->GetObject();
        engine::Object& money = *hud.label_Money->GetObject().Parent();
        const engine::Vec3 home = badge.transform.localPosition;
        World()->selectTile = &Down(0);
        TileEvent_Manager::instance->DoTileEvent(Down(0)); // the castle with the last action
        int frames = 0, largest = 0, after = 0;
        float scale = 0;
        // Through the phase end and half a second after, when the badge is back.
        while (after < 30) {
            ASSERT_LT(frames, 60 * 20);
            if (frames > 60 && !World()->IsBusy() && !World()->selectTile) ++after;
            driver.Step();
            ++frames;
            engine::Rect b, m;
            ASSERT_TRUE(engine::ShownBounds(money, m));
            if (!engine::ShownBounds(badge, b)) continue;
            EXPECT_FALSE(b.Overlaps(m)) << "frame " << frames << " at scale " << badge.transform.localScale.x;
            if (badge.transform.localScale.x > scale) scale = badge.transform.localScale.x, largest = frames;
            if (frames == 50)
                engine::Renderer::ScreenshotIfEnabled(std::string("world_phase_end_") + names[language]);
        }
        EXPECT_GT(scale, 4.0f) << "the hits' pulse was seen";
        EXPECT_GT(largest, 0);
        EXPECT_NEAR(badge.transform.localPosition.x, home.x, 1e-4f);
        EXPECT_NEAR(badge.transform.localPosition.y, home.y, 1e-4f);
        EXPECT_TRUE(badge.FindChild("Caption")->ActiveSelf());

        engine::Runtime::Reset();
        Restore(language);
        WorldScenes::Register();
    }
}

} // namespace
