#pragma once
// One hero's HP in the world's icon bar.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Label;
class Slider;
} // namespace engine

class HeroIcon : public engine::Component {
public:
    int haveCharacterIndex = 0;
    engine::Ref<engine::Slider> slider_HP;
    engine::Ref<engine::Label> label_HP;

    void Init(int i);
    void UpdateHP();
};
