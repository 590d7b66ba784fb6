#include "game/battle_ui/UI_GameOver.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widget.h"
#include "game/common/GameManager.h"
#include "game/common/WorldHooks.h"
#include "game/data/DataManager.h"

void UI_GameOver::OnCreate() {
    if (engine::Object* main = OBJ_Main.Get()) main->SetActive(false);
    if (!instance) instance = this;
}

void UI_GameOver::ShowGameOver() {
    StartRoutine(GameOver());
}

engine::Routine UI_GameOver::GameOver() {
    if (engine::Widget* banner = widget_Defeat.Get()) banner->SetAlpha(0);
    if (engine::Widget* button = widget_ButtonGoTitle.Get()) button->SetAlpha(0);
    co_await engine::Wait::Seconds(0.5f);
    if (engine::Object* main = OBJ_Main.Get()) main->SetActive(true);
    engine::Widget* banner = widget_Defeat.Get();
    if (!banner) {
        StartRoutine(ShowButton());
        co_return;
    }
    engine::Transform& t = banner->GetObject().transform;
    t.localPosition = {0, 500, 0};
    banner->SetAlpha(1);
    engine::Ref<UI_GameOver> self(this);
    engine::Tween::MoveLocalY(t, 100, 0.5f).OnComplete([self] {
        if (self) self->StartRoutine(self->ShowButton());
    });
}

engine::Routine UI_GameOver::ShowButton() {
    WorldHooks::blockTileClick(ClickBlocker, true);
    co_await engine::Wait::Seconds(0.5f);
    engine::Widget* button = widget_ButtonGoTitle.Get();
    if (!button) co_return;
    engine::Ref<engine::Widget> ref(button);
    engine::Tween::MoveLocalY(button->GetObject().transform, 30, 0.1f)
        .SetRelative()
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetDelay(0.15f)
        .OnStart([ref] {
            if (ref) ref->SetAlpha(1);
        });
}

void UI_GameOver::ClickButtonGoTitle() {
    // The saved run is left as the world map last wrote it, so the title can continue it.
    engine::SceneManager::Load(TitleScene);
}

void UI_GameOver::ClickButtonGoLastSave() {
    // Without a usable save there is no run to go back to (a damaged file was put aside by the
    // load); the title is the one safe place then.
    if (!DataManager::LoadPlayer()) {
        engine::Log::Error("UI_GameOver: no saved run to reload; back to the title");
        engine::SceneManager::Load(TitleScene);
        return;
    }
    GameManager::gameState = KelmDefine::GameState::World;
    engine::SceneManager::Load(LoadingScene);
}
