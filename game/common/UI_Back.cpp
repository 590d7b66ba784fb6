#include "game/common/UI_Back.h"

#include "engine/ui/Widget.h"

void UI_Back::Init(Delegate_void dele) {
    delegate_Void = std::move(dele);
    if (engine::Widget* w = widget_myWidget.Get()) w->SetAlpha(1);
}

void UI_Back::ClickMe() {
    if (engine::Widget* w = widget_myWidget.Get()) w->SetAlpha(0);
    // A copy: the handler may Init this button again with a new one.
    if (Delegate_void run = delegate_Void) run();
}
