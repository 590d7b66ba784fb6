#pragma once
// A button with two looks (sprite and caption colour), e.g. the Yes button of a warning.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/text/UIData.h"

namespace engine {
class Label;
class SpriteWidget;
} // namespace engine

class UI_Button : public engine::Component {
public:
    engine::Ref<engine::Label> label_Comment;
    engine::Ref<engine::SpriteWidget> sprite_Button;
    std::string activeSpriteName;
    std::string InactiveSpriteName;
    UIData::LabelColor activeLabelColor = UIData::LabelColor::Normal;
    UIData::LabelColor inactiveLabelColor = UIData::LabelColor::Normal;

    void InitActive(bool value);
};
