// The battle effects of the shipped action table and the world map's: every one is a drawn effect
// (shipped sprites, a motion), the effect pool loads each once, and a shown effect plays its
// motion on the fighter and goes back to its pool by itself.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/world/SpriteRenderer.h"
#include "game/battle/BattleActions.h"
#include "game/battle_ui/BattleFX.h"
#include "game/battle_ui/BattleFX_Manager.h"
#include "game/data/ActionData_Manager.h"
#include "game/data/DataManager.h"
#include "game/fx/FX_GetArmor.h"
#include "game/fx/FX_SpriteMotion.h"
#include "game/scenes/FXTemplates.h"
#include "tests/support/EngineTest.h"

namespace {

class ContentFX : public kelm::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::ResetRoot();
        engine::Sprites::Reload();
        DataManager::Reset();
        DataManager::Build();
        FXTemplates::Register();
    }
    void TearDown() override {
        EngineTest::TearDown();
        DataManager::Reset();
    }

    static std::set<std::string> NamesInTable() {
        std::set<std::string> names;
        for (const ActionData& row : DataManager::ActionData_Manager().actionDataList)
            for (const std::string* n : {&row.activeFX, &row.actionFX, &row.targetFX, &row.worldFX})
                if (*n != "0") names.insert(*n);
        return names;
    }

    BattleFX_Manager* MakePool() {
        engine::Object* o = Make("BattleFX_Manager");
        o->SetActive(false);
        auto* pool = o->AddComponent<BattleFX_Manager>();
        o->SetActive(true);
        return pool;
    }
};

TEST_F(ContentFX, EveryEffectTheTableOrTheWorldNamesIsDrawnFromShippedArt) {
    std::set<std::string> names = NamesInTable();
    for (std::string_view n : {FXTemplates::Slash, FXTemplates::GetArmor, FXTemplates::Heal,
                               FXTemplates::Buff, FXTemplates::Debuff})
        EXPECT_TRUE(names.count(std::string(n))) << n << " is used by no action row";
    std::vector<std::string> paths;
    for (const std::string& name : names)
        paths.push_back(std::string(FXTemplates::Folder) + name);
    for (std::string_view path : FXTemplates::WorldEffects)
        paths.emplace_back(path); // the world map's, listed by the effect pool itself
    for (const std::string& name : paths) {
        engine::Object* fx = engine::Templates::Instantiate(name, Make("Holder"));
        ASSERT_NE(fx, nullptr) << name;
        EXPECT_NE(fx->GetComponent<BattleFX>(), nullptr) << name << " is not a pooled effect";
        EXPECT_TRUE(fx->GetComponent<FX_SpriteMotion>() || fx->GetComponent<FX_GetArmor>())
            << name << " has no motion";
        auto renderers = fx->GetComponentsInChildren<engine::SpriteRenderer>();
        ASSERT_FALSE(renderers.empty()) << name;
        for (engine::SpriteRenderer* r : renderers) {
            ASSERT_NE(r->sprite, nullptr) << name;
            EXPECT_TRUE(r->sprite->HasImage() && r->sprite->Surface())
                << name << ": its sprite is no shipped image";
        }
    }
}

TEST_F(ContentFX, ThePoolLoadsEachEffectOnceAndAShownEffectPlaysAndReturns) {
    BattleFX_Manager* pool = MakePool();
    std::set<std::string> names = NamesInTable();
    EXPECT_EQ(pool->ObjectList.size(), names.size()); // one template per name, however many rows use it
    for (const std::string& name : names)
        EXPECT_TRUE(pool->Dic_Index.count(name)) << name;

    engine::Object* enemy = Make("Enemy");
    BattleFX* slash = pool->Take(FXTemplates::Slash);
    ASSERT_NE(slash, nullptr);
    slash->Init(enemy, true);
    EXPECT_EQ(slash->GetObject().Parent(), enemy);
    EXPECT_FLOAT_EQ(slash->GetObject().transform.localScale.x, -1); // mirrored for an enemy
    auto* motion = slash->GetObject().GetComponent<FX_SpriteMotion>();
    ASSERT_NE(motion, nullptr);
    engine::Object* sprite = motion->transform_Sprite.Get();
    engine::Vec3 start = sprite->transform.localPosition;
    driver.RunFor(0.5);
    EXPECT_NE(sprite->transform.localPosition.x, start.x); // it swept
    EXPECT_LT(motion->spriteRenderer->color.a, 1.f);       // and is fading
    driver.RunFor(1.7);
    EXPECT_FALSE(slash->GetObject().ActiveSelf()); // back in its pool after 2 s
    EXPECT_NE(slash->GetObject().Parent(), enemy);

    // Shown again, the motion starts over from the start.
    BattleFX* again = pool->Take(FXTemplates::Slash);
    ASSERT_EQ(again, slash);
    again->Init(enemy, false);
    EXPECT_FLOAT_EQ(sprite->transform.localPosition.x, start.x);
    EXPECT_FLOAT_EQ(motion->spriteRenderer->color.a, 1.f);
}

TEST_F(ContentFX, TheArmourEffectSlidesInGrowsAndFades) {
    BattleFX_Manager* pool = MakePool();
    // A parked copy's shield already holds what its first tweens attach.
    engine::Object* parked = pool->MakePoolObject(pool->Dic_Index.at(std::string(FXTemplates::GetArmor)));
    engine::Object* shield = parked->GetComponent<FX_GetArmor>()->transform_Sprite.Get();
    const size_t parts = shield->ComponentCount();
    BattleFX* fx = pool->Take(FXTemplates::GetArmor);
    ASSERT_NE(fx, nullptr);
    fx->Init(Make("Hero"), false);
    auto* armor = fx->GetObject().GetComponent<FX_GetArmor>();
    engine::Object* sprite = armor->transform_Sprite.Get();
    EXPECT_EQ(sprite, shield);
    EXPECT_EQ(sprite->ComponentCount(), parts);
    EXPECT_FLOAT_EQ(sprite->transform.localPosition.x, -1);
    EXPECT_FLOAT_EQ(armor->spriteRenderer->color.a, 0);
    driver.RunFor(0.45);
    EXPECT_NEAR(sprite->transform.localPosition.x, 0.3f, 0.05f);
    EXPECT_NEAR(sprite->transform.localScale.x, 1, 0.05f);
    EXPECT_FLOAT_EQ(armor->spriteRenderer->color.a, 1);
    driver.RunFor(0.6);
    EXPECT_NEAR(armor->spriteRenderer->color.a, 0, 0.01f);
}

// Copies a battle may show at once: per fighter reached and per hit, and one list more still
// playing out; a power fires on every fighter that holds it, the powers of an enemy's kind too.
TEST_F(ContentFX, ABattleWarmsAsManyCopiesAsItsActionsShowAtOnce) {
    const std::array<int, 3> nobody{};
    const std::array<int, 3> threeServants{1201, 1201, 1201};
    struct Case {
        const char* what;
        std::vector<int> deck;
        std::array<int, 3> enemies;
        std::string_view effect;
        int copies;
    } cases[] = {
        {"a strike", {1004000}, nobody, FXTemplates::Slash, 2},
        {"a strike that hits twice", {1010001}, nobody, FXTemplates::Slash, 4},
        {"three mana's hits on each of three enemies", {1011003}, threeServants, FXTemplates::Slash, 18},
        // A summoner fills the front row: its lone start counts as three enemies.
        {"three mana's hits on a lone summoner", {1011003}, {0, 1107, 0}, FXTemplates::Slash, 18},
        {"three mana's hits on one enemy", {1011003}, {0, 1101, 0}, FXTemplates::Slash, 6},
        {"a card that goes to the sealed pile when played", {1020002}, nobody, "FX_CardSeal", 2},
        {"a curse that marks itself for the sealed pile when drawn", {1050002}, nobody, "FX_CardSeal", 2},
        {"a healing power on the hero and three enemies", {1031000}, threeServants, FXTemplates::Heal, 5},
        // Zombies take their kind's power as they enter, and it armours each of them at every turn start.
        {"three zombies' armour at a turn's start", {}, {1102, 1102, 1102}, FXTemplates::GetArmor, 5},
    };
    for (const Case& c : cases) {
        int copies = 0;
        for (const auto& [name, n] : BattleFX_Manager::BattleEffects(BattleActions(c.deck, c.enemies)))
            if (name == c.effect) copies = n;
        EXPECT_EQ(copies, c.copies) << c.what;
    }

    // Warmed for a whirlwind on three enemies, the pool hands out what one such card shows at once
    // without making a copy.
    BattleFX_Manager* pool = MakePool();
    const int slot = pool->Dic_Index.at(std::string(FXTemplates::Slash));
    pool->WarmBattle(BattleActions({1011003}, threeServants), 2);
    driver.Step(40);
    const int made = pool->MadeCount(slot);
    engine::Object* enemy = Make("Enemy");
    for (int i = 0; i < 9; ++i) {
        BattleFX* slash = pool->Take(FXTemplates::Slash);
        ASSERT_NE(slash, nullptr);
        slash->Init(enemy, true);
    }
    EXPECT_EQ(pool->MadeCount(slot), made);
}

} // namespace
