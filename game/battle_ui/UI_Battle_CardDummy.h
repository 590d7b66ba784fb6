#pragma once
// A pile counter: the number of cards in a pile, with a pulse when it changes; a tap opens the pile.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/battle_ui/UI_Battle_Dummy_Manager.h"

namespace engine {
class Label;
}

class UI_Battle_CardDummy : public engine::Component {
public:
    engine::Ref<engine::Label> label_Count;
    UI_Battle_Dummy_Manager::DummyType dummyType = UI_Battle_Dummy_Manager::DummyType::Deck;
    engine::TweenHandle tweener;

    void UpdateDummy(int value);
    void ClickMe();

    // The number shown, for readers without a label.
    int count = 0;
};
