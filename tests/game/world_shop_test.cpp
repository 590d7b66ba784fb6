// The shop by taps: buying with enough and too little gold, the sale, card removal, closing.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/ui/InputSimulator.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/UI_Battle_Manager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/EquipData_Manager.h"
#include "game/scenes/GameScenes.h"
#include "game/text/UIData.h"
#include "game/world/UI_ButtonRemoveCard.h"
#include "game/world/UI_Shop_Card.h"
#include "game/world/UI_Shop_Manager.h"
#include "game/world/UI_World_TileInfo_Manager.h"
#include "tests/game/world_fixture.h"

using namespace KelmDefine;

namespace {

// Drives the shop through the same taps a player makes and checks what each one does to the run's
// gold, cards, items and tile. A test calls OpenShop first: it starts the main scene, turns upper
// slot 3 into a shop, taps through to it and returns once offers are listed. From then on the test
// sets Run().Money directly, taps through TapAndWait and compares Run() and Shop() with values
// read beforehand.
class WorldShopTest : public kelm::test::WorldTest {
protected:
    // Looked up again at each call, so it follows the shop of the current runtime; it can be null
    // until the shop scene is up.
    static UI_Shop_Manager* Shop() { return UI_Shop_Manager::instance.Get(); }
    // Puts a shop on upper slot 3 and opens it the way the player does.
    void OpenShop(TileEventType type, bool tapPlayTwice = false) {
        StartMain();
        Up(3).InitTile(type, nullptr);
        // ASSERT macros return from the function they stand in, so this helper has to stay void.
        ASSERT_TRUE(engine::InputSimulator::TapOn(Up(3).GetObject()));
        driver.Step(2);
        ASSERT_TRUE(driver.TapOn("ClickSelect"));
        driver.RunFor(0.5);
        if (tapPlayTwice) {
            // The window is gone once the scene is on its way: there is no second Play to press.
            EXPECT_FALSE(driver.TapOn("ClickSelect"));
            // With no button left to tap, the handler is called directly, as a second request
            // while the shop is loading; the caller then checks that just one shop was loaded.
            UI_World_TileInfo_Manager::instance->ClickSelect();
        }
        // Waits for the offers as well as the manager, because the tests take front() of the list
        // straight away.
        ASSERT_TRUE(driver.RunUntil([] { return Shop() && !Shop()->shopCardList.empty(); }, 5));
        driver.Step(2);
    }
    void TapAndWait(engine::Object& o) {
        ASSERT_TRUE(engine::InputSimulator::TapOn(o));
        driver.RunFor(0.5);
    }
    static engine::Object& BuyButton(UI_Shop_Card& offer) { return *offer.GetObject().FindChild("Click"); }
};

TEST_F(WorldShopTest, BuyingACardWithEnoughGoldAndRefusingWithTooLittle) {
    std::vector<std::string> notices;
    OpenShop(TileEventType::CardShop, true);
    // Hooked up after the shop is open, so the list compared below holds the purchase's notice
    // alone.
    RunStateHooks::battleShowNotice = [&](const std::string& key) { notices.push_back(key); };
    EXPECT_EQ(engine::SceneManager::LoadedCount(), 2u); // the main scene and one shop
    EXPECT_FALSE(UI_World_TileInfo_Manager::instance->IsShown());
    EXPECT_FALSE(World()->TileClickOpen());
    ASSERT_GE(Shop()->shopCardList.size(), 5u);
    int sales = 0;
    for (auto& offer : Shop()->shopCardList)
        sales += offer->isSale ? 1 : 0;
    EXPECT_EQ(sales, 1);

    UI_Shop_Card& first = *Shop()->shopCardList.front();
    // One gold short is the closest refusal. Money is written straight into the run, so
    // UpdateCardPrice has to run before the label's colour is read.
    Run().Money = first.price - 1;
    Shop()->UpdateCardPrice();
    EXPECT_EQ(first.label_Price->color, UIData::SetColor(UIData::LabelColor::Red));
    size_t cards = Run().HaveCardList.size();
    size_t offers = Shop()->shopCardList.size();
    TapAndWait(BuyButton(first));
    EXPECT_EQ(notices, std::vector<std::string>{"NotEnoughMoney"});
    EXPECT_EQ(Run().HaveCardList.size(), cards);
    EXPECT_EQ(Shop()->shopCardList.size(), offers);

    Run().Money = 1000;
    Shop()->UpdateCardPrice();
    // Price and index are copied before the tap: a purchase takes the offer out of the list, so
    // first is not read again afterwards.
    int price = first.price;
    int index = first.battleCard.cardDataIndex;
    TapAndWait(BuyButton(first));
    EXPECT_EQ(Run().Money, 1000 - price);
    ASSERT_EQ(Run().HaveCardList.size(), cards + 1);
    EXPECT_EQ(Run().HaveCardList.back().battleCard.cardDataIndex, index);
    EXPECT_EQ(Shop()->shopCardList.size(), offers - 1);
}

TEST_F(WorldShopTest, RemovingACardChargesTheServiceAndClosingUsesTheTile) {
    int viewerOpened = 0;
    // Counts the requests to open the viewer; the pick itself is supplied further down through
    // viewerSelectedCard.
    WorldSeams::openCardRemoval = [&] { ++viewerOpened; };
    OpenShop(TileEventType::CardShop);
    UI_ButtonRemoveCard& removal = *Shop()->buttonRemoveCard;
    EXPECT_EQ(removal.price, 75);
    Run().Money = 100;
    TapAndWait(*removal.GetObject().FindChild("ClickRemoveCard"));
    EXPECT_EQ(viewerOpened, 1);
    size_t cards = Run().HaveCardList.size();
    // The viewer's pick, confirmed by the detail window's select button in its removal mode.
    WorldSeams::viewerSelectedCard = [] { return &Run().HaveCardList.front().battleCard; };
    BattleUIHooks::shopRemoveCard();
    EXPECT_EQ(Run().HaveCardList.size(), cards - 1);
    // 100 - 75 = 25: the service is charged once over the tap and the confirmation together.
    EXPECT_EQ(Run().Money, 25);
    EXPECT_EQ(removal.label_Price->color, UIData::SetColor(UIData::LabelColor::Red));
    // Too little gold now: the viewer stays shut.
    TapAndWait(*removal.GetObject().FindChild("ClickRemoveCard"));
    EXPECT_EQ(viewerOpened, 1);

    // Read just before closing, so the drop of one belongs to leaving the shop, not to entering it
    // or paying for the removal.
    int actions = Run().actionCount;
    ASSERT_TRUE(driver.TapOn("ClickMe"));
    driver.RunFor(0.8);
    EXPECT_FALSE(engine::SceneManager::IsLoaded(UI_Shop_Manager::SceneName));
    EXPECT_TRUE(Up(3).tileData.isUsed);
    EXPECT_EQ(Run().actionCount, actions - 1);
    EXPECT_TRUE(World()->TileClickOpen());
}

// The main scene's screens are registrations: the whole game's (as a battle screen test earlier in
// the same process makes them) go with the runtime's reset, and the world registered again builds
// no battle screen over the removal's stand-in viewer.
TEST_F(WorldShopTest, AResetTakesTheScreensRegisteredBeforeItOutOfTheMainScene) {
    RegisterGameScenes();
    const size_t parts = WorldScenes::MainParts().size();
    RegisterGameScenes();
    EXPECT_EQ(WorldScenes::MainParts().size(), parts); // each screen's part once
    // The order matters: the reset drops the registrations, Restore sets the fixture up again, and
    // only the world's own parts are registered before the main scene starts.
    engine::Runtime::Reset();
    Restore();
    WorldScenes::Register();
    // Strictly fewer parts shows that the whole game's extra screens are gone; an equal count
    // would mean they outlived the reset.
    EXPECT_LT(WorldScenes::MainParts().size(), parts);

    int viewerOpened = 0;
    WorldSeams::openCardRemoval = [&] { ++viewerOpened; };
    OpenShop(TileEventType::CardShop);
    EXPECT_FALSE(UI_Battle_Manager::instance);
    Run().Money = 100;
    TapAndWait(*Shop()->buttonRemoveCard->GetObject().FindChild("ClickRemoveCard"));
    EXPECT_EQ(viewerOpened, 1);
}

TEST_F(WorldShopTest, TheEquipmentShopSellsItemsAndHidesTheRemoval) {
    OpenShop(TileEventType::EquipShop);
    EXPECT_EQ(Shop()->shopType, UI_Shop_Manager::ShopType::Equip);
    // The removal is hidden by its alpha; the button object still exists and can be dereferenced
    // here.
    EXPECT_LT(Shop()->buttonRemoveCard->widget_Main->Alpha(), 0.01f);
    // Every offer costs 3 x a number from its grade's range; the one on sale half of that, rounded
    // down.
    const int low[] = {45, 68, 135}, high[] = {54, 81, 164};
    int sales = 0;
    for (const auto& ref : Shop()->shopCardList) {
        const UI_Shop_Card& o = *ref;
        const EquipData& r = DataManager::EquipData_Manager().GetEquipData(o.equipDataIndex);
        SCOPED_TRACE("equipment " + std::to_string(o.equipDataIndex) + (o.isSale ? " on sale" : ""));
        bool priced = false;
        // The rolled number isn't known, so each one in the grade's range is tried. For grade 0, n
        // = 45 gives 135, or 135 / 2 = 67 on sale, and n = 54 gives 162 or 81; a full price of 136
        // matches no n and fails.
        for (int n = low[r.grade]; n <= high[r.grade]; ++n)
            priced |= o.price == (o.isSale ? 3 * n / 2 : 3 * n);
        EXPECT_TRUE(priced) << o.price;
        sales += o.isSale ? 1 : 0;
    }
    EXPECT_EQ(sales, 1);
    UI_Shop_Card& offer = *Shop()->shopCardList.front();
    // More than the dearest possible offer, 3 x 164 = 492, so the purchase can't fail for lack of
    // gold.
    Run().Money = 5000;
    size_t items = Run().HaveEquipItemList.size();
    TapAndWait(BuyButton(offer));
    EXPECT_EQ(Run().HaveEquipItemList.size(), items + 1);
}

TEST_F(WorldShopTest, TheShopInEachLanguage) {
    // The setting is kept here and put back after the loop, so later tests in the process get the
    // faces they had.
    bool realFaces = engine::FontLibrary::RealFaces();
    engine::FontLibrary::SetRealFaces(true);
    const char* names[] = {"ko", "en", "ja"};
    for (int language = 0; language < 3; ++language) {
        // Both the active index and the saved setting are changed, and before OpenShop, so the
        // shop's texts are built in this language.
        DataManager::SetLanguageIndex(language);
        DataManager::settingData.LanguageIndex = language;
        OpenShop(TileEventType::CardShop);
        Run().Money = 120;
        Shop()->UpdateCardPrice();
        driver.RunFor(0.5);
        for (auto& offer : Shop()->shopCardList) {
            ASSERT_TRUE(offer->dummyCard);
            for (engine::Label* l : offer->GetObject().GetComponentsInChildren<engine::Label>())
                EXPECT_EQ(l->Text().find("Error"), std::string::npos)
                    << l->GetObject().Name() << " " << l->Text();
        }
        engine::Renderer::ScreenshotIfEnabled(std::string("world_shop_") + names[language]);
        // Each round ends with a fresh runtime, so the next OpenShop starts from no loaded scene.
        // Restore gets the language just shown; the next round sets its own at the top.
        engine::Runtime::Reset();
        Restore(language);
        WorldScenes::Register();
    }
    engine::FontLibrary::SetRealFaces(realFaces);
}

} // namespace
