// Every figure the tables name is drawn: each body part of each hero, enemy and townsperson model
// and the worn look of each item is shipped art that decodes, so no figure falls back to
// placeholder boxes. With KELM_SCREENSHOT_DIR set the figures are kept as one PNG, the hero
// bare and dressed.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/world/Camera.h"
#include "engine/world/FigureRig.h"
#include "engine/world/SpriteRenderer.h"
#include "game/data/CharacterData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/EnemyData_Manager.h"
#include "game/data/EnemyGroupData_Manager.h"
#include "game/data/EquipData_Manager.h"
#include "game/scenes/WorldScenes.h"
#include "game/world/FigureWarmup.h"
#include "tests/support/EngineTest.h"

using engine::FigurePart;
using KelmDefine::EquipSlot;

namespace {

class FigureSprites : public kelm::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::ResetRoot();
        engine::Sprites::Reload();
        DataManager::Reset();
        DataManager::Build();
        DataManager::DeletePlayer();
        DataManager::playerData.Init(); // the hero's default look comes from the run's hero
        WorldScenes::RegisterFigures();
    }
    void TearDown() override {
        DataManager::DeletePlayer();
        DataManager::Reset();
        EngineTest::TearDown();
    }

    // Every model the tables and the ending name.
    static std::vector<std::string> Models() {
        std::vector<std::string> models;
        for (const CharacterData& row : DataManager::CharacterData_Manager().characterDataList)
            models.push_back(row.model);
        for (const EnemyData& row : DataManager::EnemyData_Manager().enemyDataList)
            models.push_back(row.model);
        for (int i = 0; i < 4; ++i)
            models.push_back("Players/Citizen_" + std::to_string(i));
        return models;
    }
    // "" when the sprite is shipped art that decodes, else what is wrong with it.
    static std::string Fault(const engine::Sprite* s) {
        if (!s) return "no sprite";
        if (!s->HasImage()) return "no file for " + s->Atlas() + "/" + s->Name();
        if (!s->Surface()) return s->Atlas() + "/" + s->Name() + " does not decode";
        return "";
    }
    engine::FigureRig* Figure(const std::string& model) {
        engine::Object* o = engine::Templates::Instantiate("Characters/" + model, Make(model));
        return o->GetComponent<engine::FigureRig>();
    }
};

TEST_F(FigureSprites, EveryModelHasEveryBodyPartDrawn) {
    const FigurePart body[] = {FigurePart::Legs, FigurePart::Body,     FigurePart::Ears, FigurePart::Head,
                               FigurePart::Hair, FigurePart::Eyebrows, FigurePart::Eyes, FigurePart::Mouth};
    for (const std::string& model : Models()) {
        engine::FigureRig* rig = Figure(model);
        ASSERT_NE(rig, nullptr) << model;
        for (FigurePart part : body) {
            engine::SpriteRenderer* r = rig->Part(part);
            ASSERT_NE(r, nullptr) << model << " " << engine::FigurePartName(part);
            EXPECT_EQ(Fault(r->sprite), "") << model << " " << engine::FigurePartName(part);
        }
    }
}

// Wearing each item shows its own drawing in the positions it takes: the helmet, the armour's
// body, shoulders and leg guards, the cape, the weapon in the main hand (and a shield beside it).
TEST_F(FigureSprites, EveryItemIsDrawnWhereItIsWorn) {
    for (const EquipData& row : DataManager::EquipData_Manager().equipDataList) {
        SCOPED_TRACE(row.model);
        engine::FigureRig* rig = Figure(DataManager::CharacterData_Manager().characterDataList.at(0).model);
        int position = EquipData_Manager::GetSlotIndex(row.equipSlot).at(0);
        ASSERT_NO_THROW(EquipData_Manager::EquipItem(*rig, row, static_cast<EquipSlot>(position)));
        std::vector<FigurePart> shown;
        switch (row.equipSlot) {
        case EquipSlot::Helmet:
            shown = {FigurePart::Helmet};
            break;
        case EquipSlot::Body:
            shown = {FigurePart::ArmourBody, FigurePart::ArmourArms, FigurePart::ArmourLegs};
            break;
        case EquipSlot::Cape:
            shown = {FigurePart::Cape};
            break;
        default:
            shown = {FigurePart::PrimaryWeapon};
            break;
        }
        for (FigurePart part : shown)
            EXPECT_EQ(Fault(rig->Part(part)->sprite), "") << engine::FigurePartName(part);
        if (row.equipSlot == EquipSlot::Body) {
            // Shoulders and leg guards are drawings of their own, not the chest squeezed.
            EXPECT_NE(rig->Armour().arms, rig->Armour().body);
            EXPECT_NE(rig->Armour().legs, rig->Armour().body);
        }
        if (row.equipSlot == EquipSlot::TwoHand) {
            EXPECT_EQ(rig->Kind(), engine::WeaponKind::TwoHanded);
        }
    }
}

// The window rasterises the warm-up's list before the board shows: every drawing a figure can
// show, bare or wearing any item, is on it, so no figure's first draw rasterises anything.
TEST_F(FigureSprites, TheWarmUpCoversEveryDrawingAFigureShows) {
    // By name: templates registered before the sprites were reloaded hold the older objects.
    auto key = [](const engine::Sprite* s) { return s->Atlas() + "/" + s->Name(); };
    std::unordered_set<std::string> listed;
    for (const engine::Sprite* s : FigureWarmup::Sprites())
        EXPECT_TRUE(listed.insert(key(s)).second) << key(s) << " is listed twice";
    auto check = [&](engine::FigureRig& rig, const std::string& what) {
        for (int p = 0; p < engine::kFigurePartCount; ++p) {
            engine::SpriteRenderer* r = rig.Part(static_cast<FigurePart>(p));
            if (!r || !r->sprite || !r->sprite->HasImage()) continue;
            EXPECT_TRUE(listed.count(key(r->sprite))) << what << ": " << key(r->sprite) << " is not warmed";
        }
    };
    for (const std::string& model : Models())
        check(*Figure(model), model);
    const std::string hero = DataManager::CharacterData_Manager().characterDataList.at(0).model;
    for (const EquipData& row : DataManager::EquipData_Manager().equipDataList) {
        engine::FigureRig* rig = Figure(hero);
        for (int position : EquipData_Manager::GetSlotIndex(row.equipSlot))
            EquipData_Manager::EquipItem(*rig, row, static_cast<EquipSlot>(position));
        check(*rig, row.model);
    }
}

// Not a check: the figures side by side for a person to look at.
// An act warms what it can show and no more: the drawings of every enemy its groups field and of
// the enemies a battle summons, beside the heroes, townsfolk and worn looks; moving to another
// act lets go of the last act's own enemies (later), keeps what both show and warms nothing twice.
TEST_F(FigureSprites, AnActWarmsItsOwnEnemiesAndLetsTheLastActsGo) {
    struct Recorder : engine::RenderBackend {
        std::map<const engine::Sprite*, int> prepared; // times prepared since last let go
        std::unordered_set<const engine::Sprite*> released;
        const char* Name() const override { return "recorder"; }
        engine::Vec2 ScreenSize() const override { return {1280, 720}; }
        void Present(const engine::DrawList&, engine::Color) override {}
        void Prepare(const engine::Sprite& s) override { ++prepared[&s]; }
        void Release(const engine::Sprite& s) override {
            released.insert(&s);
            prepared.erase(&s);
        }
    };
    auto owned = std::make_unique<Recorder>();
    Recorder& backend = *owned;
    engine::Renderer::SetBackend(std::move(owned));
    FigureWarmup::Forget();

    auto enemyParts = [](int act) {
        std::unordered_set<const engine::Sprite*> parts;
        for (const EnemyGroupData& group : DataManager::EnemyGroupData_Manager().enemyGroupDataList) {
            if (act && group.act != act) continue;
            for (int index : group.enemyList) {
                const EnemyData* enemy = DataManager::EnemyData_Manager().GetEnemyData(index);
                if (!enemy) continue;
                size_t slash = enemy->model.rfind('/');
                for (const char* part : {"Head", "Body", "Legs"})
                    parts.insert(engine::Sprites::Load("Characters/" + enemy->model.substr(0, slash),
                                                       enemy->model.substr(slash + 1) + "_" + part));
            }
        }
        return parts;
    };
    auto set = [](const std::vector<const engine::Sprite*>& v) {
        return std::unordered_set<const engine::Sprite*>(v.begin(), v.end());
    };
    const auto first = set(FigureWarmup::Sprites(1)), last = set(FigureWarmup::Sprites(3));
    for (const engine::Sprite* s : enemyParts(1))
        EXPECT_TRUE(first.count(s)) << s->Atlas() << "/" << s->Name();
    size_t elsewhere = 0; // drawings of act 3's enemies that act 1 does not warm
    for (const engine::Sprite* s : enemyParts(3)) {
        EXPECT_TRUE(last.count(s)) << s->Atlas() << "/" << s->Name();
        elsewhere += first.count(s) == 0;
    }
    EXPECT_GT(elsewhere, 0u);
    EXPECT_LT(first.size(), FigureWarmup::Sprites().size());
    const engine::Sprite* hero = FigureWarmup::Sprites().front();
    EXPECT_TRUE(first.count(hero) && last.count(hero));

    DataManager::playerData.act = 1;
    FigureWarmup::Start();
    FigureWarmup::Finish();
    EXPECT_EQ(FigureWarmup::Pending(), 0u);
    EXPECT_EQ(backend.prepared.size(), first.size());
    for (const auto& [sprite, times] : backend.prepared) {
        EXPECT_TRUE(first.count(sprite)) << sprite->Atlas() << "/" << sprite->Name();
        EXPECT_EQ(times, 1);
    }
    EXPECT_TRUE(backend.released.empty());

    DataManager::playerData.act = 3;
    FigureWarmup::Start();
    EXPECT_GT(FigureWarmup::Pending(), 0u);
    FigureWarmup::Finish();
    EXPECT_TRUE(backend.released.empty()); // the last act's board is still leaving the screen
    FigureWarmup::LetGoOfTheLastAct();
    EXPECT_EQ(backend.prepared.size(), last.size());
    for (const auto& [sprite, times] : backend.prepared) {
        EXPECT_TRUE(last.count(sprite)) << sprite->Atlas() << "/" << sprite->Name();
        EXPECT_EQ(times, 1) << sprite->Atlas() << "/" << sprite->Name();
    }
    for (const engine::Sprite* s : backend.released)
        EXPECT_TRUE(first.count(s) && !last.count(s)) << s->Atlas() << "/" << s->Name();
    size_t onlyFirst = 0;
    for (const engine::Sprite* s : first)
        onlyFirst += last.count(s) == 0;
    EXPECT_EQ(backend.released.size(), onlyFirst);

    FigureWarmup::Forget();
    engine::Renderer::SetBackend(nullptr);
}

TEST_F(FigureSprites, SheetOfFigures) {
    if (!std::getenv("KELM_SCREENSHOT_DIR")) GTEST_SKIP() << "KELM_SCREENSHOT_DIR is not set";
    engine::Object* cam = Make("Camera");
    cam->transform.localPosition = {0, 0, -10};
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = 2.2f;
    camera->backgroundColor = engine::Color{0.16f, 0.22f, 0.18f, 1};
    std::vector<std::string> models = Models();
    const std::string hero = models.front();
    for (int i = 0; i < 3; ++i)
        models.push_back(hero);
    const int columns = 11;
    for (size_t i = 0; i < models.size(); ++i) {
        engine::FigureRig* rig = Figure(models[i]);
        engine::Object& root = *rig->GetObject().Parent();
        root.transform.localPosition = {-3.5f + 0.7f * static_cast<float>(i % columns),
                                        0.95f - 1.5f * static_cast<float>(i / columns), 0};
        root.transform.localScale = {0.8f, 0.8f, 0.8f};
        size_t dressed = i + 3 - models.size();
        auto wear = [&](int index, int position) {
            EquipData_Manager::EquipItem(*rig, DataManager::EquipData_Manager().GetEquipData(index),
                                         static_cast<EquipSlot>(position));
        };
        if (dressed == 0) {
            for (auto [index, position] : {std::pair{5002, 0}, {5004, 1}, {5006, 2}, {5008, 3}, {5010, 4}})
                wear(index, position);
        } else if (dressed == 1) {
            for (auto [index, position] : {std::pair{5001, 0}, {5003, 1}, {5005, 2}, {5009, 3}})
                wear(index, position);
        } else if (dressed == 2) {
            for (auto [index, position] : {std::pair{5007, 3}, {5007, 4}})
                wear(index, position);
        }
    }
    EXPECT_NE(engine::Renderer::ScreenshotIfEnabled("figures", 1920, 1080), "");
}

} // namespace
