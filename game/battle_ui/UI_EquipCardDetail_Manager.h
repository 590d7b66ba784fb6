#pragma once
// The equipment detail window: an item shown large with its keyword pop-ups, and a select button
// that takes it as a reward.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/GameReset.h"

namespace engine {
class Panel;
class Widget;
} // namespace engine
class UI_EquipCard;
struct EquipData;

class UI_EquipCardDetail_Manager : public engine::Component {
public:
    static inline engine::Ref<UI_EquipCardDetail_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    engine::Ref<engine::Panel> panel_Main;
    engine::Ref<UI_EquipCard> equipCard;
    engine::Ref<engine::Widget> Widget_Buttons;

    void OnCreate() override;

    void Init(const EquipData& equipData, bool isSelect);
    void SetVeiw(bool value);
    void Click_ButtonSelect();
    void Click_ButtonCancel();
    void ClickSelectCardBack();
};
