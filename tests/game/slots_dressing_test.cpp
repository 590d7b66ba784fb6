// Equipment positions, slot sprites, and dressing the hero's figure.
#include "engine/render/Sprite.h"
#include "engine/world/FigureRig.h"
#include "game/data/DataError.h"
#include "game/data/EquipData_Manager.h"
#include "tests/game/runstate_tables.h"
#include "tests/support/KeptFigureTemplate.h"

using namespace runstate_test;
using namespace KelmDefine;
using engine::FigureLook;
using engine::FigureRig;
using engine::Sprite;
using engine::WeaponKind;

// Pins the slot lookups of EquipData_Manager. Positions 0 to 2 are helmet, body and cape, and
// every hand kind gives the pair 3 and 4, while None and Weapon give an empty list. Slots with no
// picture of their own, such as Hand_Left, share the helmet's icon.
TEST(SlotsTest, PositionsIconsAndGradeFramesOfEverySlotKind) {
    struct Case {
        EquipSlot slot;
        // Compared as a whole list, so the order counts: the main hand's 3 has to come before the
        // left hand's 4.
        std::vector<int> positions;
        const char* icon;
    } cases[] = {
        {EquipSlot::Helmet, {0}, "ItemSlot_Helmet"},       {EquipSlot::Body, {1}, "ItemSlot_Armor"},
        {EquipSlot::Cape, {2}, "ItemSlot_Cape"},           {EquipSlot::Hand_Right, {3, 4}, "ItemSlot_Helmet"},
        {EquipSlot::Hand_Left, {3, 4}, "ItemSlot_Helmet"}, {EquipSlot::None, {}, "ItemSlot_Helmet"},
        {EquipSlot::OneHand, {3, 4}, "ItemSlot_OneHand"},  {EquipSlot::TwoHand, {3, 4}, "ItemSlot_TwoHand"},
        {EquipSlot::Weapon, {}, "ItemSlot_Helmet"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EquipData_Manager::GetSlotIndex(c.slot), c.positions) << ToString(c.slot);
        EXPECT_EQ(EquipData_Manager::GetSlotIcon(c.slot), c.icon) << ToString(c.slot);
    }
    // The first entry has to spell out std::pair, since a bare brace list gives the compiler
    // nothing to deduce the element type from. Grades 5 and -1 lie outside the coloured ones and
    // get the same frame as grade 0.
    for (auto [grade, frame] : {std::pair{0, "skill_frame_sliver"},
                                {1, "skill_frame_blue"},
                                {2, "skill_frame_yellow"},
                                {5, "skill_frame_sliver"},
                                {-1, "skill_frame_sliver"}}) {
        EXPECT_EQ(EquipData_Manager::GetSlotGrade(grade), frame) << grade;
    }
}

namespace {

// Builds a figure whose default look shares no sprite with the test items, so a single pointer
// comparison tells whether a part came from the item, from the default look or was emptied.
class DressingTest : public RunStateTest {
protected:
    void SetUp() override {
        RunStateTest::SetUp();
        FigureLook hero;
        hero.helmet = Sprites("Hair");
        // Three different sprites, so the default armour can't be mistaken for an item's, which
        // puts one sprite on all three pieces.
        hero.armour = {Sprites("Shirt"), Sprites("Sleeves"), Sprites("Trousers")};
        hero.primaryWeapon = Sprites("Stick");
        FigureRig::RegisterTemplate("Hero/Knight", hero); // Character row 2
        FigureRig::RegisterItemTemplate("Items/Cap", WeaponKind::OneHanded);
        FigureRig::RegisterItemTemplate("Items/Mail", WeaponKind::OneHanded);
        FigureRig::RegisterItemTemplate("Items/Cloak", WeaponKind::OneHanded);
        FigureRig::RegisterItemTemplate("Items/Sword", WeaponKind::OneHanded);
        FigureRig::RegisterItemTemplate("Items/Axe", WeaponKind::OneHanded);
        // The only two-handed item. Sword and Axe are one-handed, so a Paired result in the tests
        // comes from how the hands are filled and not from the item.
        FigureRig::RegisterItemTemplate("Items/Greatsword", WeaponKind::TwoHanded);
        Run().Init();
        stick = hero.primaryWeapon;
        sword = Item("Sword");
        axe = Item("Axe");
        great = Item("Greatsword");
        // The same look that was registered as the template is handed to the rig, so SetDefault
        // has Hair and Stick to go back to.
        rig = FigureRig::Build(*Make("Hero"), "Characters/Hero", "Knight", hero);
    }
    // The tests compare the addresses these two loaders return, which relies on Load giving the
    // same object for the same folder and name.
    static const Sprite* Sprites(const char* name) { return engine::Sprites::Load("Characters/Hero", name); }
    static const Sprite* Item(const char* name) { return engine::Sprites::Load("Characters/Items", name); }

    // A member is constructed before SetUp runs and destroyed after TearDown, so it spans the
    // whole time the test's own "Hero/Knight" template is registered.
    kelm::test::KeptFigureTemplate shippedHero{"Hero/Knight"}; // before SetUp dresses it
    const Sprite *stick = nullptr, *sword = nullptr, *axe = nullptr, *great = nullptr;
    FigureRig* rig = nullptr;
};

} // namespace

// Each row sets both hands, makes one call and checks both hands and the kind. The rule behind the
// rows: with a left weapon the kind is Paired, even when the main hand is empty or holds the
// Greatsword; without one it is the main weapon's own kind.
TEST_F(DressingTest, HandsFollowTheCopyingRules) {
    const Sprite* none = nullptr;
    struct Hands {
        const Sprite* primary;
        const Sprite* secondary;
        WeaponKind kind;
    };
    // source nullptr: the default look (SetDefault).
    struct Case {
        const char* name;
        Hands before;
        const char* item;
        // 3 is the main hand and 4 the left, the same numbers GetSlotIndex gives for the hand
        // slots.
        int position;
        Hands after;
    } cases[] = {
        {"sword in the main hand, left empty",
         {stick, none, WeaponKind::OneHanded},
         "Sword",
         3,
         {sword, none, WeaponKind::OneHanded}},
        {"second sword in the left hand pairs them",
         {sword, none, WeaponKind::OneHanded},
         "Axe",
         4,
         {sword, axe, WeaponKind::Paired}},
        {"two-hander in the main hand",
         {stick, none, WeaponKind::OneHanded},
         "Greatsword",
         3,
         {great, none, WeaponKind::TwoHanded}},
        {"left hand beside the default weapon",
         {stick, none, WeaponKind::OneHanded},
         "Sword",
         4,
         {none, sword, WeaponKind::Paired}},
        {"main hand beside a held left weapon",
         {none, axe, WeaponKind::Paired},
         "Sword",
         3,
         {sword, axe, WeaponKind::Paired}},
        {"main hand swapped, left kept",
         {sword, axe, WeaponKind::Paired},
         "Greatsword",
         3,
         {great, axe, WeaponKind::Paired}},
        {"default in the main hand empties it",
         {sword, axe, WeaponKind::Paired},
         nullptr,
         3,
         {none, axe, WeaponKind::Paired}},
        {"default in the left hand leaves the main one",
         {sword, axe, WeaponKind::Paired},
         nullptr,
         4,
         {sword, none, WeaponKind::OneHanded}},
        {"default in the left hand keeps a two-hander",
         {great, none, WeaponKind::TwoHanded},
         nullptr,
         4,
         {great, none, WeaponKind::TwoHanded}},
        {"default in the left hand with an empty main hand",
         {none, sword, WeaponKind::Paired},
         nullptr,
         4,
         {stick, none, WeaponKind::OneHanded}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from the current look so that helmet, armour and cape stay as they are. All three
        // weapon fields are overwritten, which keeps a row independent of the one before it.
        FigureLook look = rig->Look();
        look.primaryWeapon = c.before.primary;
        look.secondaryWeapon = c.before.secondary;
        look.weaponKind = c.before.kind;
        rig->SetLook(look);
        // Works because the position numbers double as the values of the two hand slots in
        // EquipSlot.
        auto slot = static_cast<EquipSlot>(c.position);
        if (c.item) {
            EquipData_Manager::EquipItem(*rig, EquipData_Manager::GetCharacter("Items", c.item), slot);
        } else {
            // The default weapon returns only when both hands would end up empty. From {none,
            // sword}, clearing position 4 gives {stick, none}; from {sword, axe}, clearing
            // position 3 leaves {none, axe} without the stick.
            EquipData_Manager::SetDefault(*rig, slot);
        }
        EXPECT_EQ(rig->PrimaryWeapon(), c.after.primary);
        EXPECT_EQ(rig->SecondaryWeapon(), c.after.secondary);
        EXPECT_EQ(rig->Kind(), c.after.kind);
    }
}

// Covers the positions that simply copy sprites, with equipment rows 1 to 3 as Cap, Mail and
// Cloak.
TEST_F(DressingTest, HelmetArmourAndCapeAreCopiedAndOtherPositionsIgnored) {
    const EquipData& cap = DataManager::EquipData_Manager().GetEquipData(1);
    EquipData_Manager::EquipItem(*rig, cap, EquipSlot::Helmet);
    EquipData_Manager::EquipItem(*rig, DataManager::EquipData_Manager().GetEquipData(2), EquipSlot::Body);
    EquipData_Manager::EquipItem(*rig, DataManager::EquipData_Manager().GetEquipData(3), EquipSlot::Cape);
    EXPECT_EQ(rig->Helmet(), Item("Cap"));
    // One armour item fills body, sleeves and trousers alike, so the same sprite is expected three
    // times.
    EXPECT_EQ(rig->Armour(), (engine::ArmourSet{Item("Mail"), Item("Mail"), Item("Mail")}));
    EXPECT_EQ(rig->Cape(), Item("Cloak"));
    FigureLook before = rig->Look();
    // The slot passed in decides what is dressed. None and Weapon map to no position, so the look
    // has to stay equal in every field.
    EquipData_Manager::EquipItem(*rig, cap, EquipSlot::None);
    EquipData_Manager::EquipItem(*rig, cap, EquipSlot::Weapon);
    EXPECT_EQ(rig->Look(), before);
    EquipData_Manager::SetDefault(*rig, EquipSlot::Helmet);
    EXPECT_EQ(rig->Helmet(), Sprites("Hair"));
    // An unknown name is an exception and not an empty character, so callers need no null check
    // for it.
    EXPECT_THROW(EquipData_Manager::GetCharacter("Items", "Missing"), engine::ResourceError);
}

// Equip reads the five entries of hero 0's equipHaveIndex, one per position. Each holds the
// haveIndex of an owned item, or 0 for nothing worn.
TEST_F(DressingTest, PlayerEquipDressesWhatHeroZeroWears) {
    FigureLook bare = rig->Look();
    Run().Equip(*rig); // nothing worn: nothing changes
    EXPECT_EQ(rig->Look(), bare);

    Run().AddHaveEquip(1); // cap, haveIndex 1
    Run().AddHaveEquip(4); // sword, haveIndex 2
    // Position 0 wears haveIndex 1, the cap, and position 3 wears haveIndex 2, the sword. The
    // values count owned items and aren't table rows: the sword is row 4.
    Run().HaveCharacterList[0].equipHaveIndex = {1, 0, 0, 2, 0};
    Run().Equip(*rig);
    EXPECT_EQ(rig->Helmet(), Item("Cap"));
    EXPECT_EQ(rig->PrimaryWeapon(), sword);
    // Position 1 holds 0, which leaves the armour alone.
    EXPECT_EQ(rig->Armour(), bare.armour);

    // Only 1 and 2 have been handed out, so 7 has no item behind it and has to throw, unlike 0.
    Run().HaveCharacterList[0].equipHaveIndex[1] = 7; // names nothing owned
    EXPECT_THROW(Run().Equip(*rig), DataError);
}

// Follows a new item from its prompt to the run's record and, when there is one, to the figure in
// the world.
TEST_F(DressingTest, WearingANewItemRedressesTheWorldHero) {
    RunStateHooks::worldHeroCharacter = [this] { return rig; };
    Run().AddHaveEquip(4);
    // Asserted, since the next line indexes the list.
    ASSERT_EQ(prompts.size(), 1u);
    // Answers the prompt by running its callback with the value it carries; the sword is expected
    // in the hand only after this.
    prompts[0].dele(prompts[0].value);
    EXPECT_EQ(rig->PrimaryWeapon(), sword);
    EXPECT_EQ(Run().HaveCharacterList[0].equipHaveIndex[3], 1);
    // No world hero (another screen): the record still changes.
    RunStateHooks::worldHeroCharacter = [] { return static_cast<FigureRig*>(nullptr); };
    Run().AddHaveEquip(5);
    prompts[1].dele(prompts[1].value);
    // The second item owned goes to the left hand, as position 3 is already filled.
    EXPECT_EQ(Run().HaveCharacterList[0].equipHaveIndex[4], 2);
    // The rig still exists but the hook no longer returns it, so the record has changed and the
    // figure hasn't.
    EXPECT_EQ(rig->SecondaryWeapon(), nullptr);
}
