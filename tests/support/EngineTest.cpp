#include "tests/support/EngineTest.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

namespace kelm::test {

void EngineTest::SetUp() {
    engine::Runtime::Reset();
    engine::Random::Seed(12345);
    scene_ = nullptr;
}

void EngineTest::TearDown() {
    engine::Runtime::Reset();
    scene_ = nullptr;
}

engine::Scene& EngineTest::TestScene() {
    if (!scene_) scene_ = &engine::SceneManager::CreateScene("Test");
    return *scene_;
}

} // namespace kelm::test
