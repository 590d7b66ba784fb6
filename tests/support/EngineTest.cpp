#include "tests/support/EngineTest.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

namespace kelm::test {

void EngineTest::SetUp() {
    engine::Runtime::Reset();
    engine::Random::Seed(12345);
}

void EngineTest::TearDown() {
    engine::Runtime::Reset();
}

engine::Scene& EngineTest::TestScene() {
    if (engine::Scene* scene = engine::SceneManager::Get("Test")) return *scene;
    return engine::SceneManager::CreateScene("Test");
}

} // namespace kelm::test
