// The shop in the real main scene: its offers, card holders and faces come from the battle card
// pools and go back to them (a later shop reuses them clean), a bought card flies into the deck,
// and the card removal goes through the owned-card viewer and removes the card it picked. A stat
// tile's card flies into the deck too, and the world's effects come from the battle's effect pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/battle_ui/BattleFX.h"
#include "game/battle_ui/BattleFX_Manager.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_Battle_Dummy_Manager.h"
#include "game/battle_ui/UI_EquipCard.h"
#include "game/fx/FX_SpriteMotion.h"
#include "game/scenes/FXTemplates.h"
#include "game/world/Tile.h"
#include "game/world/UI_ButtonRemoveCard.h"
#include "game/world/UI_Shop_Card.h"
#include "game/world/UI_Shop_Manager.h"
#include "tests/game/battlescreen_fixture.h"

using namespace KelmDefine;

namespace {

class ShopPoolsTest : public kelm::test::BattleScreenTest {
protected:
    // The main scene with its battle screen, whatever parts earlier tests left registered.
    void SetUp() override {
        BattleScreenTest::SetUp();
        keptParts = WorldScenes::MainParts();
        WorldScenes::MainParts().clear();
        WorldScenes::AddMainPart(
            [](engine::Scene& scene, engine::Object& uiRoot) { BattleScenes::Build(scene, uiRoot); });
    }
    void TearDown() override {
        WorldScenes::MainParts() = keptParts;
        BattleScreenTest::TearDown();
    }
    std::vector<WorldScenes::MainPart> keptParts;

    static UI_Shop_Manager* Shop() { return UI_Shop_Manager::instance.Get(); }
    static PlayerData& Run() { return DataManager::playerData; }
    // A shop on the upper tile i, opened the way the player does.
    void OpenShop(TileEventType type, int tile) {
        Tile& t = *World_Manager::instance->tilesList_Up[static_cast<size_t>(tile)];
        t.InitTile(type, nullptr);
        ASSERT_TRUE(engine::InputSimulator::TapOn(t.GetObject()));
        driver.Step(2);
        ASSERT_TRUE(driver.TapOn("ClickSelect"));
        ASSERT_TRUE(driver.RunUntil([] { return Shop() && !Shop()->shopCardList.empty(); }, 5));
        driver.Step(2);
    }
    static engine::Object* PoolNode(int slot) { return Cards().PoolList[static_cast<size_t>(slot)].Get(); }
    // The object is parked in the given slot's node.
    static bool Parked(engine::Object& o, int slot) {
        return !o.ActiveSelf() && o.Parent() == PoolNode(slot);
    }
    static engine::Object* Pool(engine::Object& o) {
        auto* pooled = o.GetComponent<PoolableObject>();
        return pooled ? pooled->Tran_Pool.Get() : nullptr;
    }
};

TEST_F(ShopPoolsTest, OffersHoldersAndFacesComeFromThePoolsAndGoBackClean) {
    StartMain();
    OpenShop(TileEventType::CardShop, 3);
    std::set<engine::Object*> offers;
    for (auto& ref : Shop()->shopCardList) {
        UI_Shop_Card& offer = *ref;
        offers.insert(&offer.GetObject());
        EXPECT_EQ(Pool(offer.GetObject()), PoolNode(UI_Shop_Card::PoolOffer));
        engine::Object* holder = offer.dummyCard.Get();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(Pool(*holder), PoolNode(UI_Shop_Card::PoolCardHolder));
        auto faces = holder->GetComponentsInChildren<Card>();
        ASSERT_EQ(faces.size(), 1u);
        EXPECT_EQ(Pool(faces[0]->GetObject()), PoolNode(UI_Shop_Card::PoolFace));
        EXPECT_EQ(faces[0]->ShownCard().cardDataIndex, offer.battleCard.cardDataIndex);
    }

    // A purchase gives the offer, its holder and its face back.
    UI_Shop_Card& bought = *Shop()->shopCardList.front();
    engine::Object* holder = bought.dummyCard.Get();
    engine::Object* face = &holder->GetComponentsInChildren<Card>()[0]->GetObject();
    Run().Money = 1000;
    size_t owned = Run().HaveCardList.size();
    ASSERT_TRUE(engine::InputSimulator::TapOn(*bought.GetObject().FindChild("Click")));
    driver.RunFor(0.5);
    EXPECT_EQ(Run().HaveCardList.size(), owned + 1); // at the start of its flight
    EXPECT_EQ(Run().HaveCardList.back().battleCard.cardDataIndex, bought.battleCard.cardDataIndex);
    auto flying = [] {
        int n = 0;
        for (UI_Battle_Card* v : engine::Object::Find("UI Root")->GetComponentsInChildren<UI_Battle_Card>())
            n += v->battleCard ? 1 : 0;
        return n;
    };
    EXPECT_EQ(flying(), 1);
    EXPECT_TRUE(Parked(bought.GetObject(), UI_Shop_Card::PoolOffer));
    EXPECT_TRUE(Parked(*holder, UI_Shop_Card::PoolCardHolder));
    EXPECT_TRUE(Parked(*face, UI_Shop_Card::PoolFace));

    // Closing returns every offer before the scene goes.
    Shop()->CloseShop();
    driver.Step(2);
    for (engine::Object* o : offers)
        EXPECT_TRUE(Parked(*o, UI_Shop_Card::PoolOffer)) << o->Name();
    ASSERT_TRUE(
        driver.RunUntil([] { return !engine::SceneManager::IsLoaded(UI_Shop_Manager::SceneName); }, 5));

    // The next shop, an equipment one, takes the same offer views, each holding one item only.
    ASSERT_TRUE(driver.RunUntil([] { return World_Manager::instance->TileClickOpen(); }, 10));
    driver.RunFor(1.5);
    EXPECT_EQ(flying(), 0); // the bought card's flight has landed and its view is back in its pool
    OpenShop(TileEventType::EquipShop, 2);
    int reused = 0;
    for (auto& ref : Shop()->shopCardList) {
        UI_Shop_Card& offer = *ref;
        reused += offers.count(&offer.GetObject()) ? 1 : 0;
        EXPECT_FALSE(offer.dummyCard);
        engine::Object* equipHolder = offer.dummyEquipCard.Get();
        ASSERT_NE(equipHolder, nullptr);
        EXPECT_EQ(Pool(*equipHolder), PoolNode(UI_Shop_Card::PoolEquipHolder));
        EXPECT_TRUE(offer.GetObject().GetComponentsInChildren<Card>().empty());
        auto views = offer.GetObject().GetComponentsInChildren<UI_EquipCard>();
        ASSERT_EQ(views.size(), 1u);
        EXPECT_EQ(views[0]->equipData.index, offer.equipDataIndex);
    }
    EXPECT_GT(reused, 0);
}

TEST_F(ShopPoolsTest, TheRemovalOpensTheOwnedCardViewerAndRemovesTheCardItPicked) {
    StartMain();
    // The owned-card viewer is the pile viewer the main scene mounts.
    UI_Battle_Dummy_Manager* viewer = UI_Battle_Dummy_Manager::instance.Get();
    ASSERT_NE(viewer, nullptr);
    engine::Label* condition = viewer->label_SelectCondition.Get();
    ASSERT_NE(condition, nullptr);
    OpenShop(TileEventType::CardShop, 3);
    Run().Money = 100;
    ASSERT_TRUE(
        engine::InputSimulator::TapOn(*Shop()->buttonRemoveCard->GetObject().FindChild("ClickRemoveCard")));
    driver.RunFor(0.5);
    EXPECT_TRUE(viewer->isActive);
    EXPECT_TRUE(viewer->isSelectMode);
    EXPECT_EQ(viewer->selectDummyType, UI_Battle_Dummy_Manager::DummyType::HaveCard);
    EXPECT_EQ(condition->Text(), "Choose a card to remove from your collection.");

    // The viewer shows copies of the owned cards; its pick still removes the owned one.
    const BattleCard picked = Run().HaveCardList.back().battleCard;
    auto count = [&] {
        int n = 0;
        for (const auto& have : Run().HaveCardList)
            n += have.battleCard.cardDataIndex == picked.cardDataIndex ? 1 : 0;
        return n;
    };
    int before = count();
    size_t owned = Run().HaveCardList.size();
    viewer->selectBattleCard = std::make_shared<BattleCard>(picked);
    BattleUIHooks::shopRemoveCard();
    EXPECT_EQ(Run().HaveCardList.size(), owned - 1);
    EXPECT_EQ(count(), before - 1);
    EXPECT_EQ(Run().Money, 25);
    EXPECT_FALSE(viewer->isActive);

    // A pick that names no owned card removes and charges nothing.
    BattleCard stranger;
    stranger.cardDataIndex = 999999;
    viewer->selectBattleCard = std::make_shared<BattleCard>(stranger);
    BattleUIHooks::shopRemoveCard();
    EXPECT_EQ(Run().HaveCardList.size(), owned - 1);
    EXPECT_EQ(Run().Money, 25);
}

TEST_F(ShopPoolsTest, AStatTileGivesItsCardAtOnceAndItsViewFliesIntoTheDeck) {
    StartMain();
    Tile& t = *World_Manager::instance->tilesList_Up[3];
    t.InitTile(TileEventType::GetStr, nullptr);
    size_t owned = Run().HaveCardList.size();
    int actions = Run().actionCount;
    ASSERT_TRUE(engine::InputSimulator::TapOn(t.GetObject()));
    driver.Step(2);
    ASSERT_TRUE(driver.TapOn("ClickSelect"));
    driver.RunFor(0.4); // the button's press time, then the event
    ASSERT_EQ(Run().HaveCardList.size(), owned + 1);
    EXPECT_EQ(Run().HaveCardList.back().battleCard.cardDataIndex, 1001000); // the Str stat card
    UI_Battle_Card* view = nullptr;
    for (UI_Battle_Card* v : engine::Object::Find("UI Root")->GetComponentsInChildren<UI_Battle_Card>())
        if (v->battleCard) view = v;
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(driver.RunUntil([] { return World_Manager::instance->TileClickOpen(); }, 10));
    EXPECT_EQ(Run().actionCount, actions - 1);
    driver.RunFor(1.5);
    EXPECT_FALSE(view->GetObject().ActiveSelf()); // landed and back in its pool
    EXPECT_EQ(Run().HaveCardList.size(), owned + 1);
}

TEST_F(ShopPoolsTest, TheWorldsEffectsComeFromTheBattlesEffectPoolAtTheirPlace) {
    StartMain();
    // The main scene lists the world's five effects in the battle's effect pool.
    BattleFX_Manager& fxs = *BattleFX_Manager::instance;
    for (std::string_view path : FXTemplates::WorldEffects)
        EXPECT_NE(std::find(fxs.ObjectList.begin(), fxs.ObjectList.end(), std::string(path)),
                  fxs.ObjectList.end())
            << path;
    World_Manager& world = *World_Manager::instance;
    world.FX_RecoveryCastleHP();
    BattleFX* shown = nullptr;
    for (BattleFX* fx : world.GetObject().GetComponentsInChildren<BattleFX>())
        if (fx->GetObject().Name() == "FX_CastleRecovery") shown = fx;
    ASSERT_NE(shown, nullptr);
    engine::Vec3 at = shown->GetObject().transform.Position();
    Tile* castleTile = nullptr;
    for (auto* line : {&world.tileList_Down, &world.tilesList_Up})
        if ((*line)[0]->tileData.tileEventType == TileEventType::Castle) castleTile = (*line)[0].Get();
    ASSERT_NE(castleTile, nullptr);
    engine::Vec3 castle = castleTile->GetObject().transform.Position();
    EXPECT_NEAR(at.x, castle.x, 1e-4);
    EXPECT_NEAR(at.y, castle.y, 1e-4);
    EXPECT_NE(shown->GetObject().GetComponent<FX_SpriteMotion>(), nullptr);
    driver.RunFor(2.2);
    EXPECT_FALSE(shown->GetObject().ActiveSelf()); // back in its pool

    // A slot outside the world's five shows nothing.
    WorldSeams::playEffect(1, castle);
    WorldSeams::playEffect(7, castle);
    int active = 0;
    for (BattleFX* fx : world.GetObject().GetComponentsInChildren<BattleFX>())
        active += fx->GetObject().ActiveInHierarchy() ? 1 : 0;
    EXPECT_EQ(active, 0);
}

} // namespace
