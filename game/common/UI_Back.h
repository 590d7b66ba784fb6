#pragma once
// The back button of the world bar's peek and of the shop: shown by Init, hidden by its press,
// which then runs what Init gave it.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Widget;
}

class UI_Back : public engine::Component {
public:
    using Delegate_void = std::function<void()>;

    engine::Ref<engine::Widget> widget_myWidget;
    Delegate_void delegate_Void;

    void Init(Delegate_void dele);
    void ClickMe();
};
