#pragma once
// The main scene's shared widgets: the message window that the run state and the battle and
// reward screens ask their questions in.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/GameReset.h"

class UI_PopMessageWindow;

class UI_Common_Manager : public engine::Component {
public:
    // Set by the first one created while empty.
    static inline engine::Ref<UI_Common_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    engine::Ref<UI_PopMessageWindow> PopMessageWindow;

    // Takes the instance, hides the window, and offers it to the run state's prompts.
    void OnCreate() override;
    void OnDestroy() override;
};
