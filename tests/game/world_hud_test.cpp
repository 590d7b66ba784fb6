// The world HUD, the top bar, the enemy stars and the camera's pinch zoom.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/world/Animator.h"
#include "engine/world/Camera.h"
#include "game/battle_ui/UI_Battle_CardDummy.h"
#include "game/common/BGM_Manager.h"
#include "game/common/ToneClips.h"
#include "game/common/UI_Common_Manager.h"
#include "game/common/UI_PopMessageWindow.h"
#include "game/data/TileEventData_Manager.h"
#include "game/data/Util.h"
#include "game/world/UI_Top_Manager.h"
#include "game/world/UI_World_EnemyStar.h"
#include "game/world/UI_World_Manager.h"
#include "game/world/UI_World_TileInfo_Manager.h"
#include "game/world/WorldCharacter.h"
#include "game/world/World_Boss_Manager.h"
#include "game/world/World_Camera.h"
#include "tests/game/world_fixture.h"

using namespace KelmDefine;

namespace {

// Starts the main scene on the fixture board and checks that what is drawn over it keeps up with
// the run and the camera. StartMain comes before any use of the managers, since their instances
// are reached through the loaded scene. The tests then change the shared run data, the selected
// tile or the camera, and read the result from labels, widget positions, the scene count or the
// recorded audio calls. Where a test leaves the map or opens the inventory, it registers a small
// scene under that name before StartMain.
class WorldHudTest : public kelm::test::WorldTest {
protected:
    // Dereferences the instance without a null check, so call it only after StartMain.
    static UI_World_Manager& Hud() { return *UI_World_Manager::instance; }
};

TEST_F(WorldHudTest, TheWarningFollowsTheCastleAndTheEnemyTiles) {
    StartMain();
    int n = World()->LiveEnemyCount();
    struct Case {
        int castle;
        bool warning;
    };
    // The cases sit around the live enemy count, so they hold for any board. With 5 enemies, a
    // castle at 4 or 5 HP shows the warning and one at 6 does not: equality still warns.
    for (Case c : {Case{n - 1, true}, Case{n, true}, Case{n + 1, false}}) {
        Run().castleHP = c.castle;
        Hud().UpdateCastleHP(false);
        EXPECT_EQ(Hud().OBJ_Warning->ActiveSelf(), c.warning) << "castle " << c.castle << " enemies " << n;
        EXPECT_EQ(Hud().label_CastleHP->Text(), std::to_string(c.castle));
    }
}

TEST_F(WorldHudTest, MoneyIsGroupedAndTheActLabelCountsThePhases) {
    StartMain();
    // UpdateMoney takes a difference, not a total. Subtracting the present money lands on 12500
    // from any start: with 100 in hand it adds 12400. No refresh is called afterwards, so the
    // change itself has to reach both labels.
    Run().UpdateMoney(12500 - Run().Money);
    EXPECT_EQ(Hud().label_Money->Text(), "12,500");
    EXPECT_EQ(UI_Top_Manager::instance->label_Money->Text(), "12,500");
    Run().act = 2;
    // turnCount starts at zero while the label counts days from one, so 2 reads as Day 3. The act
    // is shown unchanged.
    Run().turnCount = 2;
    UI_Top_Manager::instance->UpdateAct();
    EXPECT_EQ(UI_Top_Manager::instance->label_Act->Text(), "Act 2 - Day 3");
    size_t cards = Run().HaveCardList.size();
    // Both card counters must drop by one with no refresh call from the test.
    Run().RemoveHaveCard(Run().HaveCardList.front().battleCard);
    EXPECT_EQ(Hud().dummy_HaveCard->label_Count->Text(), std::to_string(cards - 1));
    EXPECT_EQ(UI_Top_Manager::instance->dummy_HaveCard->label_Count->Text(), std::to_string(cards - 1));
}

TEST_F(WorldHudTest, StarsShowTheGradeAndHideWithTheTile) {
    StartMain();
    UI_World_EnemyStar& bossStar = *Hud().uI_World_EnemyStarUpList[0];
    EXPECT_EQ(bossStar.ShownStars(), 3);
    EXPECT_EQ(Hud().uI_World_EnemyStarDownList[1]->ShownStars(), 1);
    EXPECT_EQ(Hud().uI_World_EnemyStarDownList[0]->ShownStars(), 0); // the castle
    Tile& normal = Down(1);
    // No frame is stepped before the checks below, so using the tile has to clear its stars and
    // its enemy figure within this call.
    normal.SetUsed(true, false);
    EXPECT_EQ(Hud().uI_World_EnemyStarDownList[1]->ShownStars(), 0);
    EXPECT_EQ(normal.enemyCharacterList[0].Get(), nullptr);
}

// The stars are widgets over world tiles: when the camera zooms or centres they move with the
// tiles they mark.
TEST_F(WorldHudTest, StarsStayOverTheirTilesWhenTheCameraZoomsOrCentres) {
    StartMain();
    engine::Camera& camera = *World()->camera;
    auto expectOverTiles = [&](const char* what) {
        // The frames let the stars follow the camera change before any position is read.
        driver.Step(2);
        for (auto [star, tile] : {std::pair{Hud().uI_World_EnemyStarUpList[0].Get(), &Up(0)},
                                  std::pair{Hud().uI_World_EnemyStarDownList[1].Get(), &Down(1)}}) {
            // A hidden star would make the position check meaningless. A failed assertion here
            // leaves only this lambda, so the later camera changes are still tried.
            ASSERT_GT(star->ShownStars(), 0) << what;
            engine::Vec3 want = Util::WorldToUIPos(tile->GetObject().transform.Position());
            engine::Vec3 at = star->GetObject().transform.Position();
            EXPECT_NEAR(at.x, want.x, 0.5f) << what;
            EXPECT_NEAR(at.y, want.y, 0.5f) << what;
        }
    };
    expectOverTiles("dealt");
    // A smaller orthographic size shows less of the world: from 5 it would go to 3, which spreads
    // the tiles apart on screen.
    camera.orthographicSize *= 0.6f;
    expectOverTiles("zoomed in");
    World()->selectTile = &Up(3);
    Hud().ClickCenterPlayer();
    expectOverTiles("centred on a far tile");
}

// Leaving for the title deletes the run: the map asks first, No keeps the run and the board, Yes
// deletes the save and opens the title at normal speed; also from the look at the world during a
// battle, where game time stands still.
TEST_F(WorldHudTest, ToTitleAsksAndOnlyYesDeletesTheRun) {
    int titleLoads = 0;
    // The counter lives outside the loop because the scene's builder holds a reference to it; each
    // round sets it back to zero.
    engine::SceneManager::Register("Title", [&](engine::Scene& scene) {
        ++titleLoads;
        scene.CreateObject("TitleStandIn");
    });
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE("time scale " + std::to_string(timeScale));
        titleLoads = 0;
        StartMain();
        // The save has to exist first, or finding it after No and missing it after Yes would prove
        // nothing.
        DataManager::SavePlayer();
        UI_PopMessageWindow& window = *UI_Common_Manager::instance->PopMessageWindow;
        // Set after StartMain so that the board is dealt at normal speed. The second round can
        // rely on this because Yes in the first one leaves the scale at 1.
        engine::Time::SetScale(timeScale);
        ASSERT_TRUE(driver.TapOn("ClickGoToTitle"));
        driver.RunFor(0.8);
        ASSERT_TRUE(window.IsShown());
        ASSERT_TRUE(driver.TapOn("ButtonNo"));
        driver.RunFor(0.8);
        EXPECT_FALSE(window.IsShown());
        EXPECT_TRUE(engine::SaveStore::Exists(DataManager::PlayerFile));
        EXPECT_EQ(titleLoads, 0);
        EXPECT_TRUE(World());

        ASSERT_TRUE(driver.TapOn("ClickGoToTitle"));
        driver.RunFor(0.8);
        ASSERT_TRUE(driver.TapOn("ButtonYes"));
        driver.RunFor(0.8);
        EXPECT_FALSE(engine::SaveStore::Exists(DataManager::PlayerFile));
        EXPECT_EQ(titleLoads, 1);
        // This matters in the round that began at scale 0, where Yes itself has to start time
        // again.
        EXPECT_EQ(engine::Time::Scale(), 1.0f);
    }
}

// The main scene's music: every key loops through the music group, so the music slider sets its
// level and the effects slider leaves it alone.
TEST_F(WorldHudTest, EachMusicKeyPlaysALoopThatTheMusicSliderControls) {
    StartMain();
    BGM_Manager& bgm = *BGM_Manager::instance;
    engine::NullAudioBackend& audio = *engine::Audio::Null();
    std::optional<TileEventType> tile;
    // The battle music is chosen by the tile event this hook returns. It reads the local variable
    // by reference, so each battle case sets the tile before it asks for the music.
    WorldHooks::selectTileEvent = [&] { return tile; };
    struct Case {
        std::function<void()> play;
        std::string_view key;
    };
    const Case cases[] = {{[&] { bgm.PlayWorldBGM(); }, ToneClips::World},
                          {[&] {
                               tile = TileEventType::Enemy_Normal_Zombie;
                               bgm.PlayBattleBGM();
                           },
                           ToneClips::BattleNormal},
                          {[&] {
                               tile = TileEventType::Enemy_Elite_Demon;
                               bgm.PlayBattleBGM();
                           },
                           ToneClips::BattleElite},
                          {[&] {
                               tile = TileEventType::Enemy_Boss_Skeleton;
                               bgm.PlayBattleBGM();
                           },
                           ToneClips::BattleBoss},
                          {[&] { bgm.PlayEndingBGM(); }, ToneClips::Ending}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The previous case ended with both volumes silent; without this reset the next gain check
        // would fail.
        engine::AudioMixer::Reset();
        c.play();
        auto plays = audio.CallsOf(engine::AudioCall::Kind::Play);
        ASSERT_FALSE(plays.empty());
        // Earlier music may be in the record too, so the last play is the one this case caused.
        const engine::AudioCall& play = plays.back();
        EXPECT_EQ(play.clip, c.key);
        EXPECT_TRUE(play.loop);
        EXPECT_TRUE(bgm.audioSource->IsPlaying());
        EXPECT_GT(audio.GainOf(play.voice), 0.0f);
        EXPECT_LT(audio.GainOf(play.voice), 1.0f); // under the effects
        // Effects are silenced first, while the music can still be heard. In the other order the
        // gain would already be zero and this check could not show that the two groups are
        // separate.
        ASSERT_TRUE(engine::AudioMixer::SetFloat("SFX_Volume", engine::AudioMixer::kSilentDecibels));
        EXPECT_GT(audio.GainOf(play.voice), 0.0f);
        ASSERT_TRUE(engine::AudioMixer::SetFloat("BGM_Volume", engine::AudioMixer::kSilentDecibels));
        EXPECT_EQ(audio.GainOf(play.voice), 0.0f);
    }
    // The hook refers to a local of this test, so leaving it set would let a later call read a
    // variable that no longer exists.
    WorldHooks::selectTileEvent = nullptr;
}

TEST_F(WorldHudTest, PinchZoomStopsAtItsLimitsAndNotUnderTheGuard) {
    StartMain();
    auto* zoom = World()->camera->GetObject().GetComponent<World_Camera>();
    float& size = World()->camera->orthographicSize;
    struct Case {
        float start, step, want;
    };
    // A step that starts inside the limits is applied whole, even past the limit: zoomMin + 0.01
    // less 0.3 gives zoomMin - 0.29. The next step outward from there puts the size back on
    // zoomMin. Starting exactly on a limit, a step outward changes nothing.
    for (Case c : {Case{zoom->zoomMin, -0.3f, zoom->zoomMin},
                   Case{zoom->zoomMin + 0.01f, -0.3f, zoom->zoomMin - 0.29f},
                   Case{zoom->zoomMin - 0.29f, -0.3f, zoom->zoomMin},
                   Case{zoom->zoomMax, 0.3f, zoom->zoomMax}, Case{3.0f, 0.3f, 3.3f}}) {
        size = c.start;
        zoom->SetZoom(c.step);
        EXPECT_FLOAT_EQ(size, c.want) << "from " << c.start << " by " << c.step;
    }
    // Two fingers spreading zoom in; not while the click guard covers the world.
    auto pinch = [&] {
        // The fingers start 300 apart and end 500 apart. The frames between press and move give
        // the zoom a first distance to compare with the second.
        driver.Press({800, 540}, 0);
        driver.Press({1100, 540}, 1);
        driver.Step(2);
        driver.Move({700, 540}, 0);
        driver.Move({1200, 540}, 1);
        driver.Step(2);
        driver.Release({700, 540}, 0);
        driver.Release({1200, 540}, 1);
        driver.Step(2);
    };
    size = 4;
    pinch();
    EXPECT_LT(size, 4.0f);
    World()->OBJ_ClickGuard->SetActive(true);
    // Back to the same start, so that exact equality after the pinch shows the guard let nothing
    // through.
    size = 4;
    pinch();
    EXPECT_FLOAT_EQ(size, 4.0f);
}

} // namespace

namespace {

TEST_F(WorldHudTest, TheInventoryOpensOnceAndTheTileInfoWindowMakesWayForIt) {
    engine::SceneManager::Register("Inventory",
                                   [](engine::Scene& scene) { scene.CreateObject("Inventory"); });
    StartMain();
    World()->selectTile = &Down(2);
    UI_World_TileInfo_Manager::instance->ShowTileInfo();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(driver.TapOn("ClickButtonInventory"));
        driver.RunFor(0.5);
    }
    // Calling the method directly goes round the button, so the method itself must refuse a second
    // inventory.
    UI_Top_Manager::instance->ClickButtonInventory();
    driver.Step(2);
    // The main scene and one inventory. If each of the four requests had loaded one, the count
    // would be 5.
    EXPECT_EQ(engine::SceneManager::LoadedCount(), 2u);
    EXPECT_FALSE(UI_World_TileInfo_Manager::instance->IsShown());
    EXPECT_FALSE(World()->selectTile);
}

} // namespace

namespace {

TEST_F(WorldHudTest, TheBossIntroductionShowsEveryBossFigureStrikingOnce) {
    StartMain();
    Tile& boss = Up(0);
    int figures = 0;
    // Slots in the list can be empty, so live figures are counted instead of taking the list's
    // size.
    for (auto& f : boss.enemyCharacterList)
        figures += f ? 1 : 0;
    ASSERT_EQ(figures, 2); // the fixture's boss groups have two enemies
    // Loading additively keeps the main scene, and with it the tile whose figures are handed to
    // Init below.
    engine::SceneManager::LoadAdditive(World_Boss_Manager::SceneName);
    ASSERT_TRUE(driver.RunUntil([] { return World_Boss_Manager::instance.Get() != nullptr; }, 2));
    World_Boss_Manager& intro = *World_Boss_Manager::instance;
    intro.Init(boss.enemyCharacterList);
    auto rigs = intro.grid_Character->GetObject().GetComponentsInChildren<engine::Animator>();
    ASSERT_EQ(rigs.size(), 2u);
    // Read straight after Init, before any time passes, so the strike counted later must come from
    // the introduction's own timing.
    EXPECT_EQ(rigs[0]->TriggerCount("Slash"), 0);
    driver.RunFor(1.1);
    for (engine::Animator* a : rigs)
        EXPECT_EQ(a->TriggerCount("Slash"), 1);
    EXPECT_EQ(intro.label_Act->Text(), "Act 1");
}

} // namespace
