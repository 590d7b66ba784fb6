// The world map: a new run's board and deal, the pick rule, phase ends with the castle's shots and
// the game-over test, act changes, the ending, and continuing a saved run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Label.h"
#include "engine/world/Camera.h"
#include "game/data/CardData_Manager.h"
#include "game/data/EnemyGroupData_Manager.h"
#include "game/data/TileEventData_Manager.h"
#include "game/world/TileEvent_Manager.h"
#include "game/world/UI_World_Manager.h"
#include "game/world/UI_World_TileInfo_Manager.h"
#include "game/world/World_Boss_Manager.h"
#include "tests/game/world_fixture.h"

using namespace KelmDefine;
using TE = TileEventData_Manager;

namespace {

class WorldMapTest : public kelm::test::WorldTest {
protected:
    // Every enemy tile on the board that is not used.
    static int UnusedEnemies() {
        int n = 0;
        for (int i = 0; i < 4; ++i)
            for (Tile* t : {&Up(i), &Down(i)})
                if (!t->tileData.isUsed && TE::IsEnemyEventType(t->tileData.tileEventType)) ++n;
        return n;
    }
    // The shots the unused enemy tiles fire at a phase end.
    static int ShotsDue() {
        int n = 0;
        for (int i = 0; i < 4; ++i)
            for (Tile* t : {&Up(i), &Down(i)}) {
                if (t->tileData.isUsed) continue;
                TileEventType e = t->tileData.tileEventType;
                n += TE::IsEnemyBoss(e) ? 5 : TE::IsEnemyElite(e) ? 2 : TE::IsEnemyNormal(e) ? 1 : 0;
            }
        return n;
    }
    // Plays a tile the way the play button does and waits for its used marker to land.
    void Play(Tile& tile) {
        World()->selectTile = &tile;
        TileEvent_Manager::instance->DoTileEvent(tile);
        driver.RunFor(0.4);
    }
};

// The board's pictures: the tiles' folder in name order (a name with both a PNG and an SVG once,
// and said), then each row's picture the folder lacks, drawn as a placeholder. Loaded ahead
// behind the loading screen, they are the same sprites.
TEST_F(WorldMapTest, TheBoardTakesTheFoldersPicturesThenTheRowsMissingOnes) {
    StartMain();
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("kelm-tile-sprites-" + std::to_string(::getpid()));
    fs::create_directories(root / "sprites" / World_Manager::SpriteFolder);
    for (const char* file : {"TileCastle.svg", "Zeta.png", "TileCastle.png", "notes.txt", "Alpha.svg"})
        std::ofstream(root / "sprites" / World_Manager::SpriteFolder / file) << "<svg/>";
    engine::Resources::SetRoot(root.string());
    engine::Sprites::Reload();
    World_Manager::PrepareSprites();
    std::vector<const engine::Sprite*> prepared;
    for (const char* name : {"Alpha", "TileCastle", "Zeta"})
        prepared.push_back(engine::Sprites::Load(World_Manager::SpriteFolder, name));
    engine::LogCapture log;
    World_Manager& world = *World();
    world.LoadSprite();
    std::vector<std::string> names;
    for (const engine::Sprite* sprite : world.spriteList)
        names.push_back(sprite->Name());
    std::vector<std::string> expected = {"Alpha", "TileCastle", "Zeta"};
    for (const TileEventData& row : DataManager::TileEventData_Manager().tileEventDataList)
        if (!row.tileSprite.empty() &&
            std::find(expected.begin(), expected.end(), row.tileSprite) == expected.end())
            expected.push_back(row.tileSprite);
    EXPECT_EQ(names, expected);
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(world.Dic_SpriteIndex.at(names[i]), static_cast<int>(i)) << names[i];
    EXPECT_EQ(std::vector<const engine::Sprite*>(world.spriteList.begin(), world.spriteList.begin() + 3),
              prepared);
    EXPECT_EQ(log.Count(engine::LogLevel::Log), 1);
    EXPECT_TRUE(log.Contains("TileCastle"));
    engine::Resources::ResetRoot();
    engine::Sprites::Reload();
    fs::remove_all(root);
}

TEST_F(WorldMapTest, ANewRunDealsTheCastleTheBossAndSixEventTilesAndSavesTheBoard) {
    StartMain();
    EXPECT_EQ(Down(0).tileData.tileEventType, TileEventType::Castle);
    EXPECT_EQ(Down(0).GetObject().Name(), "Castle");
    TileEventType boss = Up(0).tileData.tileEventType;
    ASSERT_TRUE(TE::IsEnemyBoss(boss)) << ToString(boss);
    const EnemyGroupData& bossGroup =
        DataManager::EnemyGroupData_Manager().GetEnemyGroupData(Up(0).tileData.enemyGroupIndex);
    EXPECT_EQ(bossGroup.act, 1);
    EXPECT_EQ(bossGroup.enemyGroupType, EnemyGroupType::Boss);
    EXPECT_EQ(Up(0).GetObject().Name(), ToString(boss)); // tiles are named by their event

    // Slot 1 of each line holds the guaranteed normal enemies; no elite in an act's first phase.
    EXPECT_TRUE(TE::IsEnemyNormal(Down(1).tileData.tileEventType));
    EXPECT_TRUE(TE::IsEnemyNormal(Up(1).tileData.tileEventType));
    for (int i = 1; i < 4; ++i) {
        for (Tile* t : {&Up(i), &Down(i)}) {
            EXPECT_FALSE(TE::IsEnemyElite(t->tileData.tileEventType));
            EXPECT_FALSE(TE::IsEnemyBoss(t->tileData.tileEventType));
            EXPECT_FALSE(t->tileData.isUsed);
        }
    }
    EXPECT_EQ(Run().actionCount, 3);
    EXPECT_EQ(Run().castleHP, 10);
    EXPECT_FALSE(Run().isNewGame);
    EXPECT_EQ(Run().worldTileUpList[0].enemyGroupIndex, Up(0).tileData.enemyGroupIndex);

    PlayerData live = Run();
    ASSERT_TRUE(DataManager::LoadPlayer());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Run().worldTileUpList[i].tileEventType, live.worldTileUpList[i].tileEventType);
        EXPECT_EQ(Run().worldTileDownList[i].enemyGroupIndex, live.worldTileDownList[i].enemyGroupIndex);
    }
}

TEST_F(WorldMapTest, NoTileTakesATouchWhileTheMapIsStillBeingDealt) {
    DataManager::playerData.Init();
    engine::SceneManager::Load(WorldScenes::Main);
    driver.Step(3);
    ASSERT_NE(World(), nullptr);
    EXPECT_FALSE(World()->TileClickOpen());
    driver.RunFor(2);
    EXPECT_FALSE(World()->IsMapReady());
    EXPECT_FALSE(World()->TileClickOpen());
}

TEST_F(WorldMapTest, DealsKeepTheirRulesOverManySeeds) {
    StartMain();
    for (int turn : {0, 1}) {
        Run().turnCount = turn;
        for (uint32_t seed = 1; seed <= 300; ++seed) {
            engine::Random::Seed(seed);
            std::vector<TileEventType> deal = World()->SetTileEventTypeList();
            ASSERT_EQ(deal.size(), 6u);
            EXPECT_EQ(deal[0], TileEventType::Enemy_Normal_Demon);
            EXPECT_EQ(deal[1], TileEventType::Enemy_Normal_Demon);
            int enemies = 0, elites = 0;
            std::map<TileEventType, int> others;
            for (TileEventType t : deal) {
                EXPECT_FALSE(TE::IsEnemyBoss(t));
                if (TE::IsEnemyEventType(t)) ++enemies;
                if (TE::IsEnemyElite(t)) ++elites;
                if (!TE::IsEnemyEventType(t)) ++others[t];
            }
            EXPECT_LE(enemies, 4);
            EXPECT_LE(elites, turn == 0 ? 0 : 1);
            for (auto [type, count] : others)
                EXPECT_EQ(count, 1) << ToString(type) << " dealt twice";
        }
    }
}

// Tables the deal cannot fill as it means to: each still gives a full board and says why.
TEST_F(WorldMapTest, APoorTableStillDealsAFullBoardAndSaysWhy) {
    StartMain();
    auto& rows = DataManager::TileEventData_Manager().tileEventDataList;
    const std::vector<TileEventData> original = rows;
    struct Case {
        const char* what;
        std::function<void()> spoil;
        const char* logged;
    } cases[] = {
        {"a boss row with a rate",
         [&] {
             for (TileEventData& r : rows)
                 if (TE::IsEnemyBoss(r.tileEventType)) r.rate = 50;
         },
         "is a boss and is not dealt"},
        {"one usable non-enemy row: at most four enemies and it make five",
         [&] {
             for (TileEventData& r : rows)
                 if (!TE::IsEnemyEventType(r.tileEventType) && r.tileEventType != TileEventType::GetMoney)
                     r.rate = 0;
         },
         "the rest repeat usable non-enemy events"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rows = original;
        c.spoil();
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            engine::Random::Seed(seed);
            engine::LogCapture log;
            std::vector<TileEventType> deal = World()->SetTileEventTypeList();
            ASSERT_EQ(deal.size(), 6u);
            EXPECT_TRUE(std::none_of(deal.begin(), deal.end(), TE::IsEnemyBoss));
            EXPECT_TRUE(log.Contains(c.logged)) << "seed " << seed;
        }
    }
    rows = original;

    // An act without a group for a tile: the tile becomes a castle tile, logged.
    engine::LogCapture log;
    Tile& tile = Down(1);
    EXPECT_EQ(tile.SetEnemyGroupIndex(9, EnemyGroupType::Elite, nullptr), TileEventType::Castle);
    EXPECT_EQ(tile.tileData.enemyGroupIndex, 0);
    EXPECT_TRUE(log.Contains("no Elite enemy group left for act 9"));
}

TEST_F(WorldMapTest, OwningTheStatCardTakesItsTileOutOfTheDeal) {
    StartMain();
    auto dealtIn300 = [&](TileEventType wanted) {
        int n = 0;
        for (uint32_t seed = 1; seed <= 300; ++seed) {
            engine::Random::Seed(seed);
            for (TileEventType t : World()->SetTileEventTypeList())
                if (t == wanted) ++n;
        }
        return n;
    };
    EXPECT_GT(dealtIn300(TileEventType::GetStr), 0);
    Run().AddHaveCard(DataManager::CardData_Manager().GetBattleCard(1001000));
    EXPECT_EQ(dealtIn300(TileEventType::GetStr), 0);
    EXPECT_GT(dealtIn300(TileEventType::GetDex), 0); // the others stay
    Run().RemoveHaveCard(Run().HaveCardList.back().battleCard);
    EXPECT_GT(dealtIn300(TileEventType::GetStr), 0);

    // The card counted is the one the tile's row grants, not a fixed one.
    TileEventData_Manager& tiles = DataManager::TileEventData_Manager();
    tiles.tileEventDataList[tiles.Dic_TileEventDataIndex.at(TileEventType::GetStr)].value = 1001001;
    Run().AddHaveCard(DataManager::CardData_Manager().GetBattleCard(1001000));
    EXPECT_GT(dealtIn300(TileEventType::GetStr), 0);
    Run().RemoveHaveCard(Run().HaveCardList.back().battleCard);
    Run().AddHaveCard(DataManager::CardData_Manager().GetBattleCard(1001001));
    EXPECT_EQ(dealtIn300(TileEventType::GetStr), 0);
    EXPECT_EQ(dealtIn300(TileEventType::GetDex), 0);
}

TEST_F(WorldMapTest, TheLastActionOfAPhaseFollowsTheCastle) {
    StartMain();
    // Put a shop in a slot so that every kind of tile is on the board.
    Up(3).InitTile(TileEventType::CardShop, nullptr);
    int n = World()->LiveEnemyCount();
    ASSERT_EQ(n, UnusedEnemies());
    using R = World_Manager::PickResult;
    struct Case {
        int actions;
        int castle;
        Tile* tile;
        R expected;
    };
    Tile* boss = &Up(0);
    Tile* castle = &Down(0);
    Tile* enemy = &Down(1);
    Tile* shop = &Up(3);
    for (Case c : {Case{2, n - 1, shop, R::Playable}, Case{1, n - 1, boss, R::Playable},
                   Case{1, n - 1, castle, R::LastActionRefused}, Case{1, n - 1, enemy, R::LastActionRefused},
                   Case{1, n, castle, R::Playable}, Case{1, n, enemy, R::Playable},
                   Case{1, n, shop, R::LastActionRefused}, Case{1, n + 1, shop, R::Playable}}) {
        SCOPED_TRACE(testing::Message() << "actions " << c.actions << " castle " << c.castle << " tile "
                                        << c.tile->GetObject().Name());
        Run().actionCount = c.actions;
        Run().castleHP = c.castle;
        EXPECT_EQ(World()->CheckPickRule(*c.tile), c.expected);
    }
    shop->SetUsed(true, false);
    EXPECT_EQ(World()->CheckPickRule(*shop), R::Used);
}

TEST_F(WorldMapTest, APhaseEndShootsTheCastleRedealsAndSaves) {
    StartMain();
    Run().actionCount = 1;
    Run().castleHP = 30;
    int shots = ShotsDue();
    ASSERT_GT(shots, 5); // the boss and at least the two normal enemies
    std::vector<Tile*> before;
    for (int i = 1; i < 4; ++i)
        before.push_back(&Up(i));
    Play(Down(0)); // the castle: +1, then the phase ends
    EXPECT_EQ(Run().castleHP, 31);
    EXPECT_FALSE(World()->TileClickOpen());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Run().castleHP, 31 - shots);
    EXPECT_EQ(Run().turnCount, 1);
    EXPECT_EQ(Run().totalTurnCount, 1);
    EXPECT_EQ(Run().actionCount, 3);
    EXPECT_FALSE(Down(0).tileData.isUsed); // the castle is usable again
    EXPECT_TRUE(World()->TileClickOpen());
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(Up(i).GetObject().ActiveInHierarchy());
        EXPECT_FALSE(Up(i).tileData.isUsed);
    }
    // The boss stays; the new deal was saved.
    PlayerData live = Run();
    ASSERT_TRUE(DataManager::LoadPlayer());
    EXPECT_EQ(Run().turnCount, 1);
    EXPECT_EQ(Run().castleHP, live.castleHP);
    EXPECT_EQ(Run().worldTileUpList[0].enemyGroupIndex, live.worldTileUpList[0].enemyGroupIndex);
    EXPECT_EQ(Run().worldTileDownList[2].tileEventType, live.worldTileDownList[2].tileEventType);
}

TEST_F(WorldMapTest, TheGameOverTestWaitsForEveryShotAndLeavesTheBoardShut) {
    int gameOvers = 0;
    WorldSeams::showGameOver = [&] { ++gameOvers; };
    StartMain();
    Run().actionCount = 1;
    int shots = ShotsDue();
    Run().castleHP = shots - 1; // the castle's own +1 makes it exactly the hits
    Play(Down(0));
    driver.RunFor(2.0);
    EXPECT_EQ(gameOvers, 0);
    ASSERT_TRUE(driver.RunUntil([&] { return gameOvers > 0; }, 10));
    EXPECT_EQ(Run().castleHP, 0);
    driver.RunFor(3);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_FALSE(World()->TileClickOpen());
    EXPECT_EQ(Run().turnCount, 0); // no redeal
    // The save keeps the point before the lost phase end.
    ASSERT_TRUE(DataManager::LoadPlayer());
    EXPECT_EQ(Run().turnCount, 0);
    EXPECT_GT(Run().castleHP, 0);
}

// A tile's shots are its own: when the tile leaves the board mid-volley, the shots still to come
// and those on their way stop with it.
TEST_F(WorldMapTest, ShotsStopWithTheTileTheyComeFrom) {
    StartMain();
    Run().castleHP = 30;
    std::array<engine::Ref<Tile>, World_Manager::LineCount> boss{};
    boss[0] = &Up(0);
    World()->AttackEnemyTile(boss);
    driver.RunFor(0.6);
    int hp = Run().castleHP;
    EXPECT_GT(hp, 25); // five shots, most still to come
    Up(0).GetObject().SetActive(false);
    driver.RunFor(4);
    EXPECT_EQ(Run().castleHP, hp);
}

TEST_F(WorldMapTest, WinningTheBossStartsTheNextActAndTheThirdEndsTheRun) {
    StartMain();
    Run().castleHP = 3;
    Run().HaveCharacterList[0].currentHP = 5;
    Tile& boss = Up(0);
    int oldBossGroup = boss.tileData.enemyGroupIndex;
    World()->selectTile = &boss;
    World()->SetTileUsed(); // what the battle's clean-up does after a won battle
    driver.RunFor(0.5);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Run().act, 2);
    EXPECT_EQ(Run().turnCount, 0);
    EXPECT_EQ(Run().castleHP, 10);
    EXPECT_EQ(Run().HaveCharacterList[0].currentHP, Run().HaveCharacterList[0].maxHP);
    ASSERT_TRUE(TE::IsEnemyBoss(Up(0).tileData.tileEventType));
    EXPECT_NE(Up(0).tileData.enemyGroupIndex, oldBossGroup);
    EXPECT_EQ(DataManager::EnemyGroupData_Manager().GetEnemyGroupData(Up(0).tileData.enemyGroupIndex).act, 2);
    EXPECT_TRUE(World()->TileClickOpen());
    ASSERT_TRUE(DataManager::LoadPlayer());
    EXPECT_EQ(Run().act, 2);

    // The second act change shows its own introduction: it waits for the manager of the newly
    // loaded "Boss" scene, not the one unloaded after the first.
    World()->selectTile = &Up(0);
    World()->SetTileUsed();
    ASSERT_TRUE(driver.RunUntil(
        [] {
            return World_Boss_Manager::instance && World_Boss_Manager::instance->label_Act->Text() == "Act 3";
        },
        5));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Run().act, 3);
    EXPECT_EQ(DataManager::EnemyGroupData_Manager().GetEnemyGroupData(Up(0).tileData.enemyGroupIndex).act, 3);
    EXPECT_TRUE(World()->TileClickOpen());

    World()->selectTile = &Up(0);
    World()->SetTileUsed();
    driver.RunFor(6);
    EXPECT_EQ(Run().act, 3);
    EXPECT_TRUE(UI_World_Manager::instance->OBJ_Ending->ActiveSelf());
    EXPECT_FALSE(World()->TileClickOpen());
}

TEST_F(WorldMapTest, ContinuingASavedRunRebuildsTheSameBoard) {
    StartMain();
    Tile* money = nullptr;
    Up(2).InitTile(TileEventType::GetMoney, nullptr);
    money = &Up(2);
    Play(*money);
    ASSERT_EQ(Run().actionCount, 2);
    PlayerData saved = Run();

    engine::Runtime::Reset();
    Restore();
    WorldScenes::Register();
    ASSERT_TRUE(DataManager::LoadPlayer());
    StartMain(false);
    EXPECT_EQ(Run().actionCount, 2);
    EXPECT_EQ(Run().castleHP, saved.castleHP);
    EXPECT_EQ(Run().Money, saved.Money);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Up(i).tileData.tileEventType, saved.worldTileUpList[i].tileEventType);
        EXPECT_EQ(Up(i).tileData.isUsed, saved.worldTileUpList[i].isUsed);
        EXPECT_EQ(Down(i).tileData.enemyGroupIndex, saved.worldTileDownList[i].enemyGroupIndex);
    }
    EXPECT_TRUE(Up(2).tileData.isUsed);
    EXPECT_EQ(Up(2).GetObject().Name(), "GetMoney");
}

TEST_F(WorldMapTest, CentringWithoutASelectedTileKeepsTheCamera) {
    StartMain();
    engine::Vec3 before = World()->camera->GetObject().transform.Position();
    UI_World_Manager::instance->ClickCenterPlayer();
    EXPECT_EQ(World()->camera->GetObject().transform.Position(), before);
    World()->selectTile = &Down(2);
    UI_World_Manager::instance->ClickCenterPlayer();
    engine::Vec3 tile = Down(2).GetObject().transform.Position();
    EXPECT_FLOAT_EQ(World()->camera->GetObject().transform.Position().x, tile.x);
}

} // namespace
