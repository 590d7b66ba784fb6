#pragma once
// Fixture for widget tests: a 1920 x 1080 screen (a design pixel is a screen pixel, and design
// (0, 0) is screen kCentre) and a widget root to build under.
#include "engine/math/Vector.h"
#include "engine/ui/SpriteWidget.h"
#include "tests/support/EngineTest.h"

namespace kelm::test {

class UITest : public EngineTest {
protected:
    static constexpr engine::Vec2 kCentre{960, 540};

    void SetUp() override;

    // A widget of kind W on a new object at `at` (design pixels) under `parent` (the root when null).
    template <class W> W* Add(const char* name, engine::Vec2 at = {}, engine::Object* parent = nullptr) {
        engine::Object* o = (parent ? parent : root)->CreateChild(name);
        o->transform.localPosition = engine::Vec3(at, 0);
        return o->AddComponent<W>();
    }
    // A 100 x 100 sprite that takes touches.
    engine::SpriteWidget* Box(const char* name, engine::Vec2 at, int depth = 0,
                              engine::Object* parent = nullptr);

    engine::Object* root = nullptr;
};

} // namespace kelm::test
