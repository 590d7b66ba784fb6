// A whole run from the title to the ending on tables where every enemy falls to one blow and the
// hero starts rich, so each step can be watched as a player sees it: the first battle won by
// cards, a card and an equipment taken, a shop visit with a purchase and a removal, the castle
// shots at every phase end, the bosses and the three acts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "game/battle_ui/UI_Battle_DummyCard.h"
#include "game/battle_ui/UI_Battle_Dummy_Manager.h"
#include "game/data/SystemConst.h"
#include "game/data/TileEventData_Manager.h"
#include "game/world/Tile.h"
#include "game/world/UI_ButtonRemoveCard.h"
#include "game/world/UI_Shop_Card.h"
#include "game/world/UI_Shop_Manager.h"
#include "tests/game/run_fixture.h"

namespace {

namespace fs = std::filesystem;
using kelm::test::RunPlayer;

// Rewrites one column of a table for every row.
void SetColumn(const fs::path& file, const std::string& column, const std::string& value,
               const std::string& onlyRow = "") {
    std::ifstream in(file);
    std::string header;
    std::getline(in, header);
    std::vector<std::string> names;
    std::stringstream hs(header);
    for (std::string cell; std::getline(hs, cell, ',');)
        names.push_back(cell);
    const size_t at = static_cast<size_t>(std::find(names.begin(), names.end(), column) - names.begin());
    ASSERT_LT(at, names.size()) << file << " has no column " << column;
    std::string out = header + "\n";
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::stringstream ls(line);
        for (std::string cell; std::getline(ls, cell, ',');)
            cells.push_back(cell);
        if (at < cells.size() && (onlyRow.empty() || cells[0] == onlyRow)) cells[at] = value;
        std::string joined;
        for (size_t i = 0; i < cells.size(); ++i)
            joined += (i ? "," : "") + cells[i];
        out += joined + "\n";
    }
    in.close();
    std::ofstream(file, std::ios::trunc) << out;
}

// The shipped tables with every enemy at 1 HP, a hero who starts with 500 gold and card shops
// dealt often; the art is the shipped art.
fs::path WeakEnemyTables() {
    const fs::path shipped = engine::Resources::Root();
    const fs::path root = fs::path(::testing::TempDir()) / "kelm_weak_enemies";
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(shipped / "Datas", root / "Datas", fs::copy_options::recursive);
    fs::create_directory_symlink(fs::absolute(shipped / "sprites"), root / "sprites");
    SetColumn(root / "Datas/Enemy_CSV.csv", "HP_MIN", "1");
    SetColumn(root / "Datas/Enemy_CSV.csv", "HP_MAX", "1");
    SetColumn(root / "Datas/Character_CSV.csv", "STARTMONEY", "500");
    SetColumn(root / "Datas/TileEvent_CSV.csv", "RATE", "40", "CardShop");
    return root;
}

int Damage(KelmDefine::TileEventType t) {
    const char* name = TileEventData_Manager::IsEnemyBoss(t)     ? "CastleDamage_Boss"
                       : TileEventData_Manager::IsEnemyElite(t)  ? "CastleDamage_Elite"
                       : TileEventData_Manager::IsEnemyNormal(t) ? "CastleDamage_Normal"
                                                                 : nullptr;
    return name ? DataManager::systemConst().GetConst(name) : 0;
}

// Watches every phase end frame by frame as the board shows it: the castle's HP when the first
// shot leaves, the shots the enemy tiles left standing owe, each shot that flies and each step
// down of the castle label, and the castle's HP once the next phase is dealt.
class PhaseEndWatch : public engine::Component {
public:
    struct PhaseEnd {
        int act = 0, castleBefore = 0, owed = 0, shotsSeen = 0, labelDrops = 0, castleAfter = 0;
    };
    std::vector<PhaseEnd> ends;

    void Update() override {
        World_Manager* world = World_Manager::instance.Get();
        UI_World_Manager* hud = UI_World_Manager::instance.Get();
        if (!world || !hud || !hud->label_CastleHP) return;
        const PlayerData& run = DataManager::playerData;
        std::set<const engine::Object*> shots;
        int owed = 0;
        for (const auto* line : {&world->tileList_Down, &world->tilesList_Up}) {
            for (const engine::Ref<Tile>& tile : *line) {
                if (!tile || !tile->GetObject().ActiveInHierarchy()) continue;
                if (!tile->tileData.isUsed) owed += Damage(tile->tileData.tileEventType);
                for (size_t i = 0; i < tile->GetObject().ChildCount(); ++i) {
                    const engine::Object* c = tile->GetObject().Child(i);
                    if (c->Name() == Tile::ShotObjectName && !c->IsDestroyed()) shots.insert(c);
                }
            }
        }
        const int label = std::atoi(hud->label_CastleHP->Text().c_str());
        if (!open_ && !shots.empty()) {
            open_ = true;
            current_ = PhaseEnd{run.act, run.castleHP, owed, 0, 0, 0};
            lastLabel_ = label;
        }
        if (!open_) return;
        for (const engine::Object* s : shots)
            if (!lastShots_.count(s)) ++current_.shotsSeen;
        lastShots_ = shots;
        if (label < lastLabel_) current_.labelDrops += lastLabel_ - label;
        lastLabel_ = label;
        if (shots.empty() && !world->IsBusy() && world->TileClickOpen()) {
            current_.castleAfter = run.castleHP;
            ends.push_back(current_);
            open_ = false;
        }
    }

private:
    bool open_ = false;
    PhaseEnd current_;
    std::set<const engine::Object*> lastShots_;
    int lastLabel_ = 0;
};

class RunStepsTest : public kelm::test::RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        engine::Resources::SetRoot(WeakEnemyTables());
        engine::Sprites::Reload();
        DataManager::Reset();
    }

    static int Owned(int cardIndex) {
        int n = 0;
        for (const auto& have : DataManager::playerData.HaveCardList)
            n += have.battleCard.cardDataIndex == cardIndex ? 1 : 0;
        return n;
    }

    // In an open card shop: buys a card and has one removed, by taps, checking what the shop and
    // the top bar show after each; then leaves.
    void BuyAndRemoveByTaps() {
        UI_Shop_Manager* shop = UI_Shop_Manager::instance.Get();
        ASSERT_TRUE(
            WaitFor([&] { return !shop->shopCardList.empty() && Shown("UI_Back") && !ViewerOpen(); }));
        driver.RunFor(0.5);
        PlayerData& run = DataManager::playerData;
        const int removal = shop->buttonRemoveCard->price;
        UI_Shop_Card* offer = nullptr;
        for (const auto& o : shop->shopCardList)
            if (o && o->equipDataIndex == 0 && o->widget_ButtonBuy &&
                o->widget_ButtonBuy->GetObject().ActiveInHierarchy() && o->price + removal <= run.Money) {
                offer = o.Get();
                break;
            }
        ASSERT_NE(offer, nullptr) << "a card the hero can afford next to a removal";
        const int money = run.Money;
        const size_t deck = run.HaveCardList.size();
        const int bought = offer->battleCard.cardDataIndex;
        const int boughtBefore = Owned(bought);
        ASSERT_TRUE(Tap(offer->widget_ButtonBuy->GetObject(), 1.5));
        EXPECT_EQ(run.Money, money - offer->price);
        EXPECT_EQ(run.HaveCardList.size(), deck + 1);
        EXPECT_EQ(Owned(bought), boughtBefore + 1);
        EXPECT_EQ(UI_Top_Manager::instance->label_Money->Text(), WorldText::Grouped(run.Money));

        // The removal: the owned cards come up, one is tapped, its large view's select removes it.
        const int afterPurchase = run.Money;
        engine::Object* remove = shop->buttonRemoveCard->GetObject().FindChild("ClickRemoveCard");
        ASSERT_NE(remove, nullptr);
        ASSERT_TRUE(Tap(*remove, 0.5));
        UI_Battle_Dummy_Manager* viewer = UI_Battle_Dummy_Manager::instance.Get();
        ASSERT_TRUE(viewer && viewer->isActive);
        auto firstCard = [viewer]() -> UI_Battle_DummyCard* {
            for (const auto& c : viewer->DummyCardList)
                if (c && c->battleCard && c->GetObject().ActiveInHierarchy()) return c.Get();
            return nullptr;
        };
        ASSERT_TRUE(WaitFor([&] { return firstCard() != nullptr; }));
        driver.RunFor(0.5);
        UI_Battle_DummyCard* pick = firstCard();
        ASSERT_TRUE(Tap(pick->GetObject(), 0.5));
        ASSERT_NE(viewer->selectBattleCard, nullptr);
        const int removed = viewer->selectBattleCard->cardDataIndex;
        const int removedBefore = Owned(removed);
        ASSERT_TRUE(Tap("Click_ButtonSelect", 1.0));
        EXPECT_EQ(run.Money, afterPurchase - removal);
        EXPECT_EQ(run.HaveCardList.size(), deck);
        EXPECT_EQ(Owned(removed), removedBefore - 1);
        EXPECT_FALSE(viewer->isActive);
        EXPECT_EQ(UI_Top_Manager::instance->label_Money->Text(), WorldText::Grouped(run.Money));

        engine::Object* back = engine::Object::Find("UI_Back");
        ASSERT_NE(back, nullptr);
        ASSERT_TRUE(Tap(*back->FindDescendant("ClickMe"), 1.0));
        ASSERT_TRUE(WaitFor([] { return !UI_Shop_Manager::instance; }));
    }

    static bool ViewerOpen() {
        UI_Battle_Dummy_Manager* viewer = UI_Battle_Dummy_Manager::instance.Get();
        return viewer && viewer->isActive;
    }
};

TEST_F(RunStepsTest, AWholeRunOnWeakEnemiesShowsEveryStep) {
    engine::LogCapture log;
    engine::Random::Seed(5);
    ASSERT_TRUE(Boot());
    RunPlayer player(driver, 5);
    player.fight = FightByTouch();
    ASSERT_TRUE(player.NewGame());
    auto* watch =
        World_Manager::instance->GetObject().CreateChild("PhaseEndWatch")->AddComponent<PhaseEndWatch>();

    // The first card shop the board deals is visited (the shop's own taps, below).
    bool shopped = false;
    player.chooseTile = [&](RunPlayer&, const std::vector<Tile*>& tiles) -> Tile* {
        if (shopped) return nullptr;
        for (Tile* t : tiles)
            if (t->tileData.tileEventType == KelmDefine::TileEventType::CardShop) return t;
        return nullptr;
    };

    const PlayerData& run = DataManager::playerData;
    int act = run.act;
    std::string actLabel = UI_Top_Manager::instance->label_Act->Text();
    int firstBattleWon = -1;
    RunPlayer::Outcome outcome = RunPlayer::Outcome::Playing;
    for (int move = 0; move < 4000 && outcome == RunPlayer::Outcome::Playing; ++move) {
        if (BoardWaits()) {
            ExpectBoardTrue("move " + std::to_string(move));
            if (run.act != act) {
                // A new act: its number on the top bar, the castle whole again.
                EXPECT_NE(UI_Top_Manager::instance->label_Act->Text(), actLabel);
                EXPECT_EQ(run.act, act + 1);
                EXPECT_GE(run.castleHP, DataManager::systemConst().GetConst("DefaultCastleHP"));
                act = run.act;
                actLabel = UI_Top_Manager::instance->label_Act->Text();
            }
        }
        if (::testing::Test::HasFailure()) break;
        if (!shopped && UI_Shop_Manager::instance && UI_Shop_Manager::instance->buttonRemoveCard) {
            BuyAndRemoveByTaps();
            shopped = true;
            continue;
        }
        const bool inBattle = GameManager::gameState == KelmDefine::GameState::Battle;
        outcome = player.Move();
        if (inBattle && firstBattleWon < 0) {
            // The first battle is won by the cards played onto the enemies: the result is up.
            firstBattleWon = cardsPlayed;
            EXPECT_TRUE(Shown("ClickOK"));
        }
    }
    ASSERT_EQ(outcome, RunPlayer::Outcome::Won) << kelm::test::ToString(outcome) << "\n" << player.Trail();
    EXPECT_EQ(run.act, 3);
    EXPECT_TRUE(shopped) << "a card shop was dealt and visited";
    EXPECT_GT(firstBattleWon, 0);
    const RunPlayer::Tally& t = player.Counts();
    EXPECT_GE(t.cardsTaken, 1);
    EXPECT_GE(t.equipTaken, 1);
    EXPECT_GE(t.actsCleared, 3);

    // Every phase end: each enemy tile left standing shot as often as it owed, the castle label
    // stepped down once a shot, and the castle kept what was left.
    int shot = 0;
    for (const PhaseEndWatch::PhaseEnd& e : watch->ends) {
        SCOPED_TRACE("phase end in act " + std::to_string(e.act));
        EXPECT_EQ(e.shotsSeen, e.owed);
        EXPECT_EQ(e.castleAfter, std::max(0, e.castleBefore - e.owed));
        EXPECT_EQ(e.labelDrops, e.castleBefore - e.castleAfter);
        shot += e.shotsSeen;
    }
    EXPECT_GT(shot, 0) << "the castle was shot at least once";
    ExpectNoErrors(log);
}

} // namespace
