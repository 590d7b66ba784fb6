// The inventory by taps: put items on every kind of position, swap a hand, take off, close; the
// run and the world hero follow only at the close, and a battle leaves everything as it was.
#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/Widget.h"
#include "engine/world/FigureRig.h"
#include "game/world/UI_EquipItem.h"
#include "game/world/UI_InventorySlot.h"
#include "game/world/UI_Inventory_Manager.h"
#include "tests/game/shell_fixture.h"
#include "tests/support/FakeWorldMap.h"
#include "tests/support/KeptFigureTemplate.h"

namespace {

using engine::FigureLook;
using engine::FigureRig;
using engine::Sprite;
using engine::WeaponKind;

class InventoryTest : public kelm::test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        FigureLook hero;
        hero.helmet = Hero("Hair");
        hero.armour = {Hero("Shirt"), Hero("Sleeves"), Hero("Trousers")};
        hero.primaryWeapon = Hero("Stick");
        FigureRig::RegisterTemplate("Hero/Knight", hero); // Character row 2
        for (const char* item : {"Cap", "Mail", "Cloak", "Sword", "Axe", "Dagger"})
            FigureRig::RegisterItemTemplate(std::string("Items/") + item, WeaponKind::OneHanded);
        FigureRig::RegisterItemTemplate("Items/Greatsword", WeaponKind::TwoHanded);
        stick = hero.primaryWeapon;

        DataManager::playerData.Init();
        // Have-indexes 1..7 in this order.
        for (int equip : {1, 2, 3, 4, 5, 6, 8})
            DataManager::playerData.AddHaveEquip(equip);
        worldHero = engine::Templates::Instantiate("Characters/Hero/Knight", Make("World"))
                        ->GetComponent<FigureRig>();
        RunStateHooks::worldHeroCharacter = [this] { return worldHero; };
    }
    static const Sprite* Hero(const char* name) { return engine::Sprites::Load("Characters/Hero", name); }
    static const Sprite* Item(const char* name) { return engine::Sprites::Load("Characters/Items", name); }

    UI_Inventory_Manager& Open() {
        engine::SceneManager::LoadAdditive(UI_Inventory_Manager::SceneName);
        driver.Step(2);
        EXPECT_TRUE(UI_Inventory_Manager::instance);
        return *UI_Inventory_Manager::instance;
    }
    // Tap an owned item (by have-index) and then a button, each followed by its press time.
    void Tap(int have) {
        ASSERT_TRUE(driver.TapOn("EquipItem_" + std::to_string(have))) << have;
        driver.Step(2);
    }
    static UI_EquipItem* Worn(UI_Inventory_Manager& inv, int position) {
        return inv.slots[static_cast<size_t>(position)]->equipItem.Get();
    }
    static int WornHave(UI_Inventory_Manager& inv, int position) {
        UI_EquipItem* item = Worn(inv, position);
        return item ? item->haveEquipIndex : 0;
    }
    std::array<int, 5> RunWorn() const { return DataManager::playerData.HaveCharacterList[0].equipHaveIndex; }

    kelm::test::KeptFigureTemplate shippedHero{"Hero/Knight"}; // before SetUp dresses it
    FigureRig* worldHero = nullptr;
    const Sprite* stick = nullptr;
};

TEST_F(InventoryTest, PutOnSwapTakeOffAndCloseDressTheWorldHero) {
    UI_Inventory_Manager& inv = Open();
    // Higher grade first, then by slot kind: cloak, greatsword; mail, axe; cap, dagger, sword.
    std::vector<int> order;
    for (auto& item : inv.equipItemList)
        order.push_back(item->haveEquipIndex);
    EXPECT_EQ(order, (std::vector<int>{3, 6, 2, 5, 1, 7, 4}));
    EXPECT_FALSE(inv.OBJ_Label_NoItem->ActiveSelf());

    // One item on each single position and both hands free: each goes where it fits.
    for (int have : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(have);
        Tap(have);
        EXPECT_TRUE(inv.Select_EquipCard->ActiveSelf());
        EXPECT_EQ(inv.Button_Equip->Alpha(), 1.0f);
        Press("ClickEquip");
        EXPECT_FALSE(inv.Select_EquipCard->ActiveSelf());
    }
    EXPECT_EQ((std::array<int, 5>{WornHave(inv, 0), WornHave(inv, 1), WornHave(inv, 2), WornHave(inv, 3),
                                  WornHave(inv, 4)}),
              (std::array<int, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(inv.character->Helmet(), Item("Cap"));
    EXPECT_EQ(inv.character->SecondaryWeapon(), Item("Axe"));
    EXPECT_EQ(RunWorn(), (std::array<int, 5>{})); // nothing reaches the run before the close

    // Both hands full: the dagger shows the right hand's sword with the hand switch; switching
    // to the left hand puts it there instead, and the axe goes back to the list.
    Tap(7);
    EXPECT_TRUE(inv.OBJ_Hands->ActiveSelf());
    EXPECT_EQ(inv.activeSelectSlotIndex, 0);
    Press("ClickHand2");
    EXPECT_EQ(inv.activeSelectSlotIndex, 1);
    Press("ClickEquip");
    EXPECT_EQ(WornHave(inv, 3), 4);
    EXPECT_EQ(WornHave(inv, 4), 7);
    UI_EquipItem* axe = inv.equipItemList[3].Get();
    EXPECT_FALSE(axe->isEquip);
    EXPECT_EQ(axe->GetObject().Parent(), &inv.grid_EquipItem->GetObject());

    // Take the sword off the right hand: the dagger in the left stays shown; taking that off too
    // hides the worn card.
    Tap(4);
    EXPECT_TRUE(inv.Equiped_EquipCard->ActiveSelf());
    EXPECT_EQ(inv.Button_Release->Alpha(), 1.0f);
    Press("ClickRelease");
    EXPECT_EQ(WornHave(inv, 3), 0);
    EXPECT_TRUE(inv.Equiped_EquipCard->ActiveSelf());
    ASSERT_EQ(inv.selectSlotList.size(), 1u);
    EXPECT_EQ(inv.selectSlotList[0].Get(), inv.slots[4].Get());
    EXPECT_EQ(inv.character->PrimaryWeapon(), nullptr); // an empty main hand beside the dagger

    Press("Close");
    driver.Step(1);
    EXPECT_FALSE(Loaded(UI_Inventory_Manager::SceneName));
    EXPECT_EQ(RunWorn(), (std::array<int, 5>{1, 2, 3, 0, 7}));
    EXPECT_EQ(worldHero->Helmet(), Item("Cap"));
    EXPECT_EQ(worldHero->Cape(), Item("Cloak"));
    EXPECT_EQ(worldHero->Armour().body, Item("Mail"));
    EXPECT_EQ(worldHero->SecondaryWeapon(), Item("Dagger")); // a pair: the left hand holds one
}

TEST_F(InventoryTest, WithTheLeftHandEmptyTheWorldHeroHoldsOneWeapon) {
    UI_Inventory_Manager& inv = Open();
    Tap(6); // the greatsword
    Press("ClickEquip");
    Press("Close");
    driver.Step(1);
    EXPECT_EQ(RunWorn(), (std::array<int, 5>{0, 0, 0, 6, 0}));
    EXPECT_EQ(worldHero->PrimaryWeapon(), Item("Greatsword"));
    EXPECT_EQ(worldHero->SecondaryWeapon(), nullptr);
    EXPECT_EQ(worldHero->Kind(), WeaponKind::TwoHanded);
    (void)inv;
}

TEST_F(InventoryTest, WornItemsComeBackWornAndABattleOnlyShows) {
    DataManager::playerData.HaveCharacterList[0].equipHaveIndex = {1, 0, 0, 4, 5};
    GameManager::gameState = KelmDefine::GameState::Battle;
    kelm::test::FakeWorldMap world;
    world.tileClickAble = false;
    world.Install();
    UI_Inventory_Manager& inv = Open();
    EXPECT_EQ(WornHave(inv, 0), 1);
    EXPECT_EQ(WornHave(inv, 3), 4);
    EXPECT_EQ(WornHave(inv, 4), 5);
    EXPECT_TRUE(Worn(inv, 3)->isEquip);

    Tap(2);
    EXPECT_TRUE(inv.Select_EquipCard->ActiveSelf());
    EXPECT_EQ(inv.Button_Equip->Alpha(), 0.0f); // no putting on during a battle
    Tap(5);
    EXPECT_TRUE(inv.Equiped_EquipCard->ActiveSelf());
    EXPECT_EQ(inv.Button_Release->Alpha(), 0.0f);
    Press("ClickRelease"); // hidden: takes no tap
    Press("ClickEquip");
    Press("Close");
    driver.Step(1);
    EXPECT_EQ(RunWorn(), (std::array<int, 5>{1, 0, 0, 4, 5}));
}

TEST_F(InventoryTest, NoEquipmentShowsTheEmptyLabel) {
    DataManager::playerData.HaveEquipItemList.clear();
    UI_Inventory_Manager& inv = Open();
    EXPECT_TRUE(inv.equipItemList.empty());
    EXPECT_TRUE(inv.OBJ_Label_NoItem->ActiveSelf());
    EXPECT_TRUE(inv.isShow);
}

// The inventory reads as one window: the widgets of the scene under it (the world HUD and bar,
// a battle's hand) are hidden while it is open, and come back as they were when it closes.
TEST_F(InventoryTest, TheScreenBelowIsHiddenWhileTheInventoryIsOpen) {
    engine::Object* below = Make("UI Root Below");
    below->AddComponent<engine::UIRoot>();
    auto* belowPanel = below->AddComponent<engine::Panel>();
    belowPanel->SetAlpha(0.8f);
    UI_Inventory_Manager& inv = Open();
    EXPECT_EQ(belowPanel->Alpha(), 0.0f);
    EXPECT_GT(inv.transform_UIRoot->GetComponentInChildren<engine::Panel>()->Alpha(), 0.0f);
    inv.Close();
    driver.Step(1);
    EXPECT_EQ(belowPanel->Alpha(), 0.8f);
}

} // namespace
