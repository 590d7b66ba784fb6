#pragma once
// The face of an equipment item: icon, slot mark, grade tint, name and the action lines of the
// card the item plays, shrunk to fit their plate as a card's text is. Pooled; Init fills it anew
// on every use.
#include "engine/core/Ref.h"
#include "game/battle_ui/ActionDesc.h"
#include "game/common/PoolableObject.h"
#include "game/data/EquipData_Manager.h"

namespace engine {
class Label;
class SpriteWidget;
class Widget;
} // namespace engine

class UI_EquipCard : public PoolableObject {
public:
    engine::Ref<engine::Widget> widget_main;
    EquipData equipData;
    engine::Ref<engine::SpriteWidget> sprite_Back;
    engine::Ref<engine::SpriteWidget> sprite_Icon;
    engine::Ref<engine::SpriteWidget> sprite_SlotBack;
    engine::Ref<engine::SpriteWidget> sprite_SlotIcon;
    engine::Ref<engine::Label> label_Name;
    engine::Ref<engine::Label> label_Desc;
    ActionDesc actionDesc;

    void Init(const EquipData& data);

private:
    float descSize_ = 0; // the template's size, kept before the first shrink
};
