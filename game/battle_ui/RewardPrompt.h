#pragma once
// The reward screens' yes/no questions, asked in the main scene's shared message window: warning
// styled, titled by UI text 1004; yes runs the callback, no leaves everything as it was.
#include <functional>
#include <string>

namespace RewardPrompt {

inline constexpr int WarningTitleIndex = 1004;

// False (and an error in the log) when there is no message window to ask in.
bool AskYesNo(const std::string& messageKey, std::function<void()> onYes);

} // namespace RewardPrompt
