/*
 * Routes the run state's yes/no prompts to this scene's message window through a global hook,
 * which the instance holder installs and removes.
 */
#include "game/common/UI_Common_Manager.h"

#include "game/common/UI_PopMessageWindow.h"
#include "game/data/RunStateHooks.h"

void UI_Common_Manager::OnCreate() {
    if (!instance) instance = this;
    if (UI_PopMessageWindow* window = PopMessageWindow.Get()) window->SetView(false, false);
    // A later duplicate hides its own window but leaves the hook alone.
    if (instance == this) {
        RunStateHooks::popMessageYesNoInt = [](bool isWarning, int titleIndex,
                                               const std::string& messageIndex, std::function<void(int)> dele,
                                               int value) {
            // Looked up at each call, not captured: with either reference empty the prompt is
            // dropped and dele never runs.
            UI_Common_Manager* manager = instance.Get();
            UI_PopMessageWindow* window = manager ? manager->PopMessageWindow.Get() : nullptr;
            if (window) window->InitYesNo(isWarning, titleIndex, messageIndex, std::move(dele), value);
        };
    }
}

void UI_Common_Manager::OnDestroy() {
    // A duplicate going away must not unhook the holder.
    if (instance == this) RunStateHooks::popMessageYesNoInt = nullptr;
}
