#pragma once
// Shows any card by INDEX and adds it to the run.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Label;
}
class Card;

class CardTestWindow : public engine::Component {
public:
    // The tile-click block the window holds while open.
    static constexpr const char* ClickBlocker = "CardTest";

    engine::Ref<engine::Label> label_CardIndex;
    engine::Ref<Card> card;
    int cardIndex = 0;

    void OnCreate() override;

    void ClickPlus();
    void ClickMinus();
    void UpdateCardIndex();
    void UpdateCard();
    void ClickGetCard();
    void ClickClose();
};
