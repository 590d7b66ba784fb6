// Background scene loads with progress and held activation; loaded listeners.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class SceneTest : public kelm::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::Register("Main", [](Scene& s) { s.CreateObject("MainRoot"); });
        SceneManager::Register("Shop", [](Scene& s) { s.CreateObject("ShopRoot"); });
        SceneManager::AddLoadedListener([this](Scene& s) { loaded.push_back(s.Name()); });
    }
    std::vector<std::string> loaded;
};

TEST_F(SceneTest, HeldBackgroundLoadWaitsAtNinetyPercentUntilReleased) {
    SceneManager::Load("Main");
    driver.Step();
    std::shared_ptr<SceneLoad> load = SceneManager::LoadAsync("Shop", true);
    load->SetAllowActivation(false);
    EXPECT_FLOAT_EQ(load->Progress(), 0.0f);
    driver.Step(3);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_FALSE(SceneManager::IsLoaded("Shop"));
    EXPECT_EQ(Object::Find("ShopRoot"), nullptr);

    load->SetAllowActivation(true);
    driver.Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_TRUE(SceneManager::IsLoaded("Shop"));
    EXPECT_TRUE(SceneManager::IsLoaded("Main")) << "additive keeps the loaded scenes";
    EXPECT_EQ(loaded, (std::vector<std::string>{"Main", "Shop"}));

    SceneManager::Unload("Shop");
    driver.Step();
    EXPECT_FALSE(SceneManager::IsLoaded("Shop"));
    EXPECT_TRUE(SceneManager::IsLoaded("Main"));
}

TEST_F(SceneTest, BackgroundReplaceUnloadsTheOthersWhenItActivates) {
    SceneManager::Load("Main");
    driver.Step();
    std::shared_ptr<SceneLoad> load = SceneManager::LoadAsync("Shop", false);
    driver.Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(SceneManager::IsLoaded("Shop"));
    EXPECT_FALSE(SceneManager::IsLoaded("Main"));
    EXPECT_EQ(SceneManager::Active(), SceneManager::Get("Shop"));
}

} // namespace
