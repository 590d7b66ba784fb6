#pragma once
// The card detail window: a card shown large with its keyword pop-ups, and a select button that
// completes whatever opened it (a pile pick, a reward choice, a shop removal).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/BattleCard.h"
#include "game/data/GameReset.h"

namespace engine {
class Panel;
class Widget;
} // namespace engine
class Card;

class UI_CardDetail_Manager : public engine::Component {
public:
    enum class SelectType : int32_t { Dummy, Reward, Select, Remove };

    static inline engine::Ref<UI_CardDetail_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    engine::Ref<engine::Panel> panel_Main;
    engine::Ref<Card> card;
    engine::Ref<engine::Widget> Widget_Buttons;
    SelectType selectType = SelectType::Dummy;

    void OnCreate() override;

    void Init(const BattleCard& battleCard, bool isSelect);
    void SetVeiw(bool value);
    void Click_ButtonSelect();
    void Click_ButtonCancel();
    void ClickSelectCardBack();
};
