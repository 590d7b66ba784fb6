#pragma once
// Base fixture for tests that use the engine: a clean runtime before and after each test, a
// seeded generator, a headless driver and an empty scene to build into.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace kelm::test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The scene "Test", made on first use (again after a Reset inside the test).
    engine::Scene& TestScene();
    engine::Object* Make(std::string name) { return TestScene().CreateObject(std::move(name)); }

    engine::HeadlessDriver driver;
};

} // namespace kelm::test
