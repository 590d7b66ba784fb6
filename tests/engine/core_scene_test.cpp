// Background scene loads with progress and held activation; loaded listeners.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Each test queues scene loads and unloads through SceneManager, then calls the driver's Step to
// run frames and checks what has changed. SetUp registers two scenes whose builders each create
// one named root object, so a test can tell a built scene by finding its root. A loaded listener
// adds scene names to a list shared with the test body, which shows which loads finished and in
// what order.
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
    // The hold has to be set before the next Step: a load left free can finish in a single frame,
    // as the replace test below shows.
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
    // One entry per load, in order: the listener fires for the plain load as well as the
    // background one, and not while Shop is held.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Main", "Shop"}));

    SceneManager::Unload("Shop");
    driver.Step();
    EXPECT_FALSE(SceneManager::IsLoaded("Shop"));
    EXPECT_TRUE(SceneManager::IsLoaded("Main"));
}

// A scene's preparations spread its build over the frames its load is held, one a frame; those
// left run before the builder, and every load prepares again.
TEST_F(SceneTest, PreparationsRunOneAFrameWhileHeldAndTheRestBeforeTheBuild) {
    LogCapture log;
    std::vector<std::string> done;
    // The inner lambda runs frames later, so it copies name and keeps a reference only to done,
    // which outlives it.
    auto step = [&done](const char* name) { return [&done, name] { done.push_back(name); }; };
    // Registering Shop again replaces the fixture's builder.
    SceneManager::Register("Shop", [&done](Scene& s) { done.push_back("build"), s.CreateObject("ShopRoot"); },
                           {step("a"), step("b"), [] { throw std::runtime_error("no tone"); }, step("d")});
    std::shared_ptr<SceneLoad> load = SceneManager::LoadAsync("Shop", true);
    load->SetAllowActivation(false);
    driver.Step();
    EXPECT_EQ(done, (std::vector<std::string>{"a"}));
    driver.Step();
    EXPECT_EQ(done, (std::vector<std::string>{"a", "b"}));
    load->SetAllowActivation(true);
    // Two preparations are left, the throwing one and d; both run in this frame, then the builder.
    driver.Step();
    EXPECT_EQ(done, (std::vector<std::string>{"a", "b", "d", "build"})) << "a failing step stops nothing";
    EXPECT_TRUE(log.Contains("scene \"Shop\" failed to prepare: no tone"));
    EXPECT_TRUE(SceneManager::IsLoaded("Shop"));

    done.clear();
    SceneManager::Unload("Shop");
    SceneManager::LoadAdditive("Shop");
    // With no hold, all four preparations and the build fit in one frame.
    driver.Step();
    EXPECT_EQ(done, (std::vector<std::string>{"a", "b", "d", "build"}));
}

TEST_F(SceneTest, BackgroundReplaceUnloadsTheOthersWhenItActivates) {
    SceneManager::Load("Main");
    driver.Step();
    // Passing false replaces the loaded scenes, where true adds to them.
    std::shared_ptr<SceneLoad> load = SceneManager::LoadAsync("Shop", false);
    driver.Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(SceneManager::IsLoaded("Shop"));
    EXPECT_FALSE(SceneManager::IsLoaded("Main"));
    EXPECT_EQ(SceneManager::Active(), SceneManager::Get("Shop"));
}

} // namespace
