#pragma once
// Gives its label a palette colour when created.
#include "engine/core/Component.h"
#include "game/text/UIData.h"

class LabelInit : public engine::Component {
public:
    UIData::LabelColor labelColor = UIData::LabelColor::Normal;
    void OnCreate() override;
};
