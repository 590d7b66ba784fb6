#pragma once
// The battle screen's last panel. After a victory: a banner, the reward items dealt one by one
// (gold, cards to choose from, equipment to choose from) and an OK button that grants what was
// taken and hands back to the battle's clean-up. After a defeat: the game-over screen.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/data/GameReset.h"

namespace engine {
class Grid;
class Label;
class Panel;
class Widget;
} // namespace engine
class FontManager;
class UI_Reward_Item;

class UI_Battle_Result_Manager : public engine::Component {
public:
    static inline engine::Ref<UI_Battle_Result_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    engine::Ref<engine::Panel> panel_Main;
    engine::Ref<engine::Object> OBJ_Back;
    engine::Ref<engine::Widget> widget_Victory;
    engine::Ref<engine::Widget> widget_Defeat;
    engine::Ref<engine::Widget> widget_ButtonOK;
    engine::Ref<engine::Label> label_ButtonOK;
    bool isVictory = false;
    std::string template_Reward_Item;
    engine::Ref<engine::Grid> grid_Reward;
    std::vector<engine::Ref<UI_Reward_Item>> rewardList;
    std::vector<engine::Ref<engine::Object>> Fx_ConfettiBlastList;
    engine::Ref<FontManager> fontManager;

    // UI text row of the OK caption, and the reward row of the second card choice.
    static constexpr int OKTextIndex = 1000;
    static constexpr int EliteRewardIndex = 7;

    void OnCreate() override;
    void OnDestroy() override;

    void SetView(bool value);
    void ViewResult(bool isWin);
    engine::Routine CoroutineViewResult();
    engine::Routine ShowVictory();
    engine::Routine ShowConfettiBlastList();
    engine::Routine ShowReward();
    void SetButtonOK();
    void ClickOK();
    void ClearBattleResultNoneRewardCard();
    void ClearBattleResult();

private:
    UI_Reward_Item* MakeItem();
};
