#pragma once
// The end of a lost run: a defeat banner drops in, then two buttons: back to the title (the saved
// run stays as it was) or reload the last save and go on from there.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/data/GameReset.h"

namespace engine {
class Widget;
}

class UI_GameOver : public engine::Component {
public:
    static inline engine::Ref<UI_GameOver> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    engine::Ref<engine::Object> OBJ_Main;
    engine::Ref<engine::Widget> widget_Defeat;
    engine::Ref<engine::Widget> widget_ButtonGoTitle;

    // The tile-click block the game-over screen holds: the board takes no touch after it.
    static constexpr const char* ClickBlocker = "GameOver";
    static constexpr const char* TitleScene = "Title";
    static constexpr const char* LoadingScene = "Loading";

    void OnCreate() override;

    void ShowGameOver();
    engine::Routine GameOver();
    engine::Routine ShowButton();
    void ClickButtonGoTitle();
    void ClickButtonGoLastSave();
};
