#pragma once
// The card shop's removal service: pay the price, pick an owned card, and it leaves the deck.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Label;
class Widget;
} // namespace engine

class UI_ButtonRemoveCard : public engine::Component {
public:
    engine::Ref<engine::Widget> widget_Main;
    engine::Ref<engine::Label> label_Price;
    int price = 0;

    void Init();
    void Click();
    void UpdatePriceColor();
};
