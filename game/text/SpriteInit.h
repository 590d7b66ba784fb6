#pragma once
// Gives its sprite a palette colour when created.
#include "engine/core/Component.h"
#include "game/text/UIData.h"

class SpriteInit : public engine::Component {
public:
    UIData::LabelColor spriteColor = UIData::LabelColor::Normal;
    void OnCreate() override;
};
