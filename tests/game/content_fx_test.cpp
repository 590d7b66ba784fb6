// The battle effects of the shipped action table and the world map's: every one is a drawn effect
// (shipped sprites, a motion), the effect pool loads each once, and a shown effect plays its
// motion on the fighter and goes back to its pool by itself.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/world/SpriteRenderer.h"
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
    BattleFX* fx = pool->Take(FXTemplates::GetArmor);
    ASSERT_NE(fx, nullptr);
    fx->Init(Make("Hero"), false);
    auto* armor = fx->GetObject().GetComponent<FX_GetArmor>();
    engine::Object* sprite = armor->transform_Sprite.Get();
    EXPECT_FLOAT_EQ(sprite->transform.localPosition.x, -1);
    EXPECT_FLOAT_EQ(armor->spriteRenderer->color.a, 0);
    driver.RunFor(0.45);
    EXPECT_NEAR(sprite->transform.localPosition.x, 0.3f, 0.05f);
    EXPECT_NEAR(sprite->transform.localScale.x, 1, 0.05f);
    EXPECT_FLOAT_EQ(armor->spriteRenderer->color.a, 1);
    driver.RunFor(0.6);
    EXPECT_NEAR(armor->spriteRenderer->color.a, 0, 0.01f);
}

} // namespace
