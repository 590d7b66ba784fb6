// The figure rig: templates under "Characters/", the dressing operations, armour shown or hidden,
// sorting, and copies.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/world/Animator.h"
#include "engine/world/FigureRig.h"
#include "engine/world/SpriteRenderer.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Dresses figure rigs made from named templates and checks that what the rig reports agrees with
// the sprites on its part renderers. The fixture registers a hero and a two-handed item, and each
// test instantiates its own hero to equip, hide, sort or copy. Sprites are compared by pointer,
// which works because loading the same name again gives the same sprite.
const Sprite* S(const char* name) {
    return Sprites::Load("Characters/Test", name);
}

class RigEquip : public kelm::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FigureLook hero;
        // Only the weapon is set here; the test below expects the head to be the sprite named
        // after the template, Hero_Head.
        hero.primaryWeapon = S("Fist");
        FigureRig::RegisterTemplate("Test/Hero", hero);
        FigureRig::RegisterItemTemplate("Test/Greatsword", WeaponKind::TwoHanded);
        TestScene();
    }
    FigureRig* MakeHero() {
        // Templates are registered as "Test/Hero" but asked for with "Characters/" in front.
        Object* o = Templates::Instantiate("Characters/Test/Hero", nullptr);
        return o->GetComponent<FigureRig>();
    }
};

} // namespace

TEST_F(RigEquip, TemplatesAreMadeByNameAndReadWithoutAFigure) {
    FigureRig* rig = MakeHero();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->GetObject().Name(), "Hero");
    EXPECT_NE(rig->GetObject().GetComponent<Animator>(), nullptr);
    EXPECT_EQ(rig->PrimaryWeapon(), S("Fist"));
    EXPECT_EQ(rig->Part(FigurePart::PrimaryWeapon)->sprite, S("Fist"));
    EXPECT_EQ(rig->Part(FigurePart::Head)->sprite, S("Hero_Head"));
    ASSERT_FALSE(rig->expressions.empty());
    EXPECT_EQ(rig->expressions[0].eyes, rig->Part(FigurePart::Eyes)->sprite);

    const FigureLook& sword = FigureRig::TemplateLook("Characters/Test/Greatsword");
    EXPECT_EQ(sword.primaryWeapon, S("Greatsword"));
    // An item template offers its own sprite for the helmet as well as the weapon, so the caller
    // picks the field that suits the item.
    EXPECT_EQ(sword.helmet, S("Greatsword"));
    EXPECT_EQ(sword.weaponKind, WeaponKind::TwoHanded);
    EXPECT_THROW(FigureRig::TemplateLook("Characters/Test/Nobody"), ResourceError);
    EXPECT_THROW(Templates::Instantiate("Characters/Test/Nobody", nullptr), ResourceError);
}

TEST_F(RigEquip, DressingOperations) {
    FigureRig* rig = MakeHero();
    rig->EquipHelmet(S("Helm"));
    // The pieces go by position: the first is the body armour and the third the legs.
    rig->EquipArmour({S("Mail"), S("Bracers"), S("Greaves")});
    rig->EquipCape(S("Cloak"));
    EXPECT_EQ(rig->Helmet(), S("Helm"));
    EXPECT_EQ(rig->Armour(), (ArmourSet{S("Mail"), S("Bracers"), S("Greaves")}));
    EXPECT_EQ(rig->Cape(), S("Cloak"));
    EXPECT_EQ(rig->Part(FigurePart::Helmet)->sprite, S("Helm"));
    EXPECT_EQ(rig->Part(FigurePart::ArmourLegs)->sprite, S("Greaves"));
    EXPECT_EQ(rig->Part(FigurePart::Cape)->sprite, S("Cloak"));

    struct Step {
        const char* what;
        std::function<void(FigureRig&)> act;
        const Sprite* primary;
        const Sprite* secondary;
        WeaponKind kind;
    };
    // The steps run in order on one rig, so each expectation depends on the steps before it. For
    // example, Mace still has Dagger as its secondary only because the pair was equipped just
    // before; moving or removing a row changes the later results.
    const Step steps[] = {
        {"one-handed", [](FigureRig& r) { r.EquipMeleeWeapon(S("Sword"), false); }, S("Sword"), nullptr,
         WeaponKind::OneHanded},
        {"two-handed", [](FigureRig& r) { r.EquipMeleeWeapon(S("Axe"), true); }, S("Axe"), nullptr,
         WeaponKind::TwoHanded},
        {"paired", [](FigureRig& r) { r.EquipPairedMeleeWeapons(S("Sword"), S("Dagger")); }, S("Sword"),
         S("Dagger"), WeaponKind::Paired},
        // One weapon keeps the secondary until it is cleared.
        {"single over pair", [](FigureRig& r) { r.EquipMeleeWeapon(S("Mace"), false); }, S("Mace"),
         S("Dagger"), WeaponKind::OneHanded},
        {"clear secondary", [](FigureRig& r) { r.ClearSecondaryWeapon(); }, S("Mace"), nullptr,
         WeaponKind::OneHanded},
        {"pair, empty main hand", [](FigureRig& r) { r.EquipPairedMeleeWeapons(nullptr, S("Dagger")); },
         nullptr, S("Dagger"), WeaponKind::Paired},
        {"clear a pair", [](FigureRig& r) { r.ClearSecondaryWeapon(); }, nullptr, nullptr,
         WeaponKind::OneHanded},
    };
    for (const Step& s : steps) {
        // Each step is checked twice, in the rig's own record and in the part renderers, so a
        // change that updates just one of them fails.
        s.act(*rig);
        EXPECT_EQ(rig->PrimaryWeapon(), s.primary) << s.what;
        EXPECT_EQ(rig->SecondaryWeapon(), s.secondary) << s.what;
        EXPECT_EQ(rig->Kind(), s.kind) << s.what;
        EXPECT_EQ(rig->Part(FigurePart::PrimaryWeapon)->sprite, s.primary) << s.what;
        EXPECT_EQ(rig->Part(FigurePart::SecondaryWeapon)->sprite, s.secondary) << s.what;
    }
    // The helmet, armour and cape were not touched by any weapon change.
    EXPECT_EQ(rig->Helmet(), S("Helm"));
}

TEST_F(RigEquip, ArmourHidesSortingAppliesAndCopiesMatch) {
    FigureRig* rig = MakeHero();
    rig->EquipHelmet(S("Helm"));
    rig->EquipArmour({S("Mail"), nullptr, nullptr});
    // Hiding turns off the renderers of the helmet, armour and cape but leaves their sprites in
    // place; the head and weapon stay visible.
    rig->SetArmourShown(false);
    EXPECT_FALSE(rig->Part(FigurePart::Helmet)->Enabled());
    EXPECT_FALSE(rig->Part(FigurePart::ArmourBody)->Enabled());
    EXPECT_FALSE(rig->Part(FigurePart::Cape)->Enabled());
    EXPECT_TRUE(rig->Part(FigurePart::Head)->Enabled());
    EXPECT_TRUE(rig->Part(FigurePart::PrimaryWeapon)->Enabled());
    rig->EquipHelmet(S("Crown")); // dressing keeps the armour hidden
    EXPECT_FALSE(rig->Part(FigurePart::Helmet)->Enabled());
    rig->SetArmourShown(true);
    EXPECT_TRUE(rig->Part(FigurePart::Helmet)->Enabled());

    rig->sortingOffset = 1;
    rig->sortingStep = 1;
    rig->ApplySorting();
    // Each part's order is the offset plus its index times the step: with both at 1, part 0 gets 1
    // and part 3 gets 4. The cast relies on the part values running from 0 without gaps.
    for (int i = 0; i < kFigurePartCount; ++i)
        EXPECT_EQ(rig->Part(static_cast<FigurePart>(i))->sortingOrder, 1 + i)
            << FigurePartName(static_cast<FigurePart>(i));
    // These two comparisons fix the order of the parts themselves: the cape is drawn behind the
    // body and the helmet over the head.
    EXPECT_LT(rig->Part(FigurePart::Cape)->sortingOrder, rig->Part(FigurePart::Body)->sortingOrder);
    EXPECT_LT(rig->Part(FigurePart::Head)->sortingOrder, rig->Part(FigurePart::Helmet)->sortingOrder);

    FigureRig* copy = MakeHero();
    // The head is changed directly on its renderer, not through an equip call, to show that
    // copying replaces the part sprites too.
    copy->Part(FigurePart::Head)->sprite = S("Other_Head");
    // Hidden before the copy, so that the copy has to take over the hidden state as well as the
    // look.
    rig->SetArmourShown(false);
    copy->CopyFrom(*rig);
    EXPECT_EQ(copy->Look(), rig->Look());
    EXPECT_EQ(copy->Part(FigurePart::Head)->sprite, S("Hero_Head"));
    EXPECT_FALSE(copy->Part(FigurePart::Helmet)->Enabled());
    // The hidden helmet still carries its sprite in the copy, so showing the armour again has
    // something to draw.
    EXPECT_EQ(copy->Part(FigurePart::Helmet)->sprite, S("Crown"));
}
