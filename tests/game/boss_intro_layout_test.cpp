// The boss introduction over the world map, with the shipped tables and the real faces: the act's
// name ends short of the boss tile beside it, for each act in each language ("Act 1: Ashen
// Graveyard" ran into the tile).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/WidgetBounds.h"
#include "engine/world/SpriteRenderer.h"
#include "game/data/Util.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/WorldScenes.h"
#include "game/world/Tile.h"
#include "game/world/World_Boss_Manager.h"
#include "game/world/World_Manager.h"
#include "tests/game/main_scene_fixture.h"
#include "tests/game/screens_fixture.h"

namespace {

using kelm::test::kLanguageCodes;

// Loads the world map once for each pairing of three languages and three acts, and waits until the
// introduction has written its act label. The label's shown bounds are then compared with the
// first upper tile's sprite, converted to UI coordinates. Language, fresh player data and the act
// are set before the load, so the scene starts with them.
class BossIntroLayoutTest : public kelm::test::ScreensTest<kelm::test::MainSceneTest> {
protected:
    BossIntroLayoutTest() : ScreensTest("boss_intro_") {}
    void SetUp() override {
        ScreensTest::SetUp();
        RegisterGameScenes();
    }
};

TEST_F(BossIntroLayoutTest, TheActsNameLeavesTheBossTileInView) {
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(kLanguageCodes[language]);
        for (int act = 1; act <= 3; ++act) {
            SCOPED_TRACE(act);
            SetLanguage(language);
            DataManager::playerData.Init();
            DataManager::playerData.act = act;
            engine::SceneManager::Load(WorldScenes::Main);
            // The predicate checks the introduction and its label for null before reading the
            // text, and a timeout ends the test before the unguarded dereferences below.
            ASSERT_TRUE(driver.RunUntil(
                [] {
                    World_Boss_Manager* intro = World_Boss_Manager::instance.Get();
                    return intro && intro->label_Act && !intro->label_Act->Text().empty();
                },
                20));
            driver.Step(2);
            const engine::SpriteRenderer& tile = *World_Manager::instance->tilesList_Up[0]->spriteRenderer;
            // Half extents give opposite corners around the sprite's local origin: a 2 by 3 sprite
            // runs from (-1, -1.5) to (1, 1.5).
            const engine::Vec2 half = tile.size * 0.5f;
            const engine::Vec3 a =
                Util::WorldToUIPos(tile.GetTransform().TransformPoint({-half.x, -half.y, 0}));
            const engine::Vec3 b =
                Util::WorldToUIPos(tile.GetTransform().TransformPoint({half.x, half.y, 0}));
            // Sorting each axis keeps min below max even if the conversion flips one: (5, 8) and
            // (2, 3) give (2, 3) to (5, 8).
            const engine::Rect box = engine::Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                                                              {std::max(a.x, b.x), std::max(a.y, b.y)});
            const engine::Label& label = *World_Boss_Manager::instance->label_Act;
            engine::Rect text;
            ASSERT_TRUE(engine::ShownBounds(label.GetObject(), text));
            EXPECT_FALSE(text.Overlaps(box)) << label.Text();
            // Without this floor, shrinking the label to a speck would also pass the overlap
            // check.
            EXPECT_GE(label.GetTransform().localScale.x, 0.7f) << "still a banner";
            if (act == 1) Shot("act1", language);
            // The tile and label references belong to this pass's scene, so nothing may read them
            // after the reset.
            engine::Runtime::Reset();
            Restore(language);
            RegisterGameScenes();
        }
    }
}

} // namespace
