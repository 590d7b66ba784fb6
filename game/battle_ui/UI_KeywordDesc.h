#pragma once
// One pop-up panel: a term's name in orange over its description, with the power's icon when it
// has one. The back grows with the text, and the stack below it is placed by that height.
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/battle_ui/UI_KeywordDesc_Manager.h"
#include "game/common/PoolableObject.h"

namespace engine {
class Label;
class Object;
class SpriteWidget;
class Widget;
} // namespace engine

class UI_KeywordDesc : public PoolableObject {
public:
    engine::Ref<engine::Widget> myWidget;
    engine::Ref<engine::Label> label_Name;
    engine::Ref<engine::Label> label_Desc;
    engine::Ref<engine::SpriteWidget> sprite_Back;
    engine::Ref<engine::SpriteWidget> sprite_Icon;
    // Touch area, active only for character pop-ups.
    engine::Ref<engine::Object> OBJ_boxCollider;
    engine::Vec3 pos;

    void Init(const UI_KeywordDesc_Manager::KeywordInfo& keywordInfo, bool isCharacterUIDesc);
    void Update() override;

    // Panel layout, design pixels: the back's width and the padding around the two labels.
    static constexpr float kWidth = 380;
    static constexpr float kPadding = 18;
    static constexpr float kNameSize = 27;
    static constexpr float kDescSize = 23;
    static constexpr float kIconSize = 44;
};
