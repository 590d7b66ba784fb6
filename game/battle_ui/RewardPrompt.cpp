/*
 * Finds the message window through the common manager and passes the callback on; a missing
 * manager and a missing window are both refused with a logged error.
 */
#include "game/battle_ui/RewardPrompt.h"

#include "engine/core/Log.h"
#include "game/common/UI_Common_Manager.h"
#include "game/common/UI_PopMessageWindow.h"

namespace RewardPrompt {

bool AskYesNo(const std::string& messageKey, std::function<void()> onYes) {
    UI_Common_Manager* common = UI_Common_Manager::instance.Get();
    UI_PopMessageWindow* window = common ? common->PopMessageWindow.Get() : nullptr;
    if (!window) {
        engine::Log::Error("RewardPrompt: no message window to ask \"" + messageKey + "\" in");
        return false;
    }
    window->InitYesNo(true, WarningTitleIndex, messageKey, std::move(onYes));
    // True means the question was handed over, not that yes was chosen.
    return true;
}

} // namespace RewardPrompt
