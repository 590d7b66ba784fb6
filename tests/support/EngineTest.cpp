#include "tests/support/EngineTest.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Label.h"

namespace kelm::test {

void EngineTest::SetUp() {
    engine::Runtime::Reset();
    engine::Random::Seed(12345);
    // A label's default face is taken once, real or fixed as the faces were switched then: each
    // test takes it again, so one that drew with real faces leaves no real metrics behind.
    engine::Label::SetDefaultFont(nullptr);
}

void EngineTest::TearDown() {
    engine::Runtime::Reset();
}

engine::Scene& EngineTest::TestScene() {
    if (engine::Scene* scene = engine::SceneManager::Get("Test")) return *scene;
    return engine::SceneManager::CreateScene("Test");
}

} // namespace kelm::test
