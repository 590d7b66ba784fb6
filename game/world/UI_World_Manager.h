#pragma once
// The world HUD: money, owned deck, the castle HP badge, the action counter, the warning, the
// enemy stars, the return to the title and the ending objects.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/data/GameReset.h"

namespace engine {
class Label;
class Object;
class Panel;
class SpriteWidget;
} // namespace engine
class UI_Battle_CardDummy;
class UI_World_EnemyStar;

class UI_World_Manager : public engine::Component {
public:
    static inline engine::Ref<UI_World_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    engine::Ref<engine::Panel> panel_World;
    // The owned-deck pile: the target of card flights; a tap opens the run's cards.
    engine::Ref<UI_Battle_CardDummy> dummy_HaveCard;
    engine::Ref<engine::Label> label_Money;
    engine::Ref<engine::SpriteWidget> sprite_CastleHP;
    engine::Ref<engine::Label> label_CastleHP;
    engine::Ref<engine::SpriteWidget> sprite_ActionCount;
    engine::Ref<engine::Label> label_ActionCount;
    engine::TweenHandle tweener_CastleHP;
    engine::TweenHandle tweener_ActionCount;
    std::vector<engine::Ref<UI_World_EnemyStar>> uI_World_EnemyStarDownList;
    std::vector<engine::Ref<UI_World_EnemyStar>> uI_World_EnemyStarUpList;
    engine::Ref<engine::Object> OBJ_Warning;
    engine::Ref<engine::Object> OBJ_FX_Fireworks;
    engine::Ref<engine::Object> OBJ_Ending;
    engine::Ref<engine::Object> transform_UIRoot;

    // UI text row of the warning's title; the message key of the question before the title.
    static constexpr int WarningTitleIndex = 1004;
    static constexpr const char* WarningGoToTitleKey = "WarningGoToTitle";

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void UpdateMoney();
    void UpdateHaveCardDummy();
    void UpdateCastleHP(bool isAttack);
    void UpdateActionCount();
    void CheckWarning();
    void SetCastleHPPosition();
    void ViewWorld(bool value);
    void ClickCenterPlayer();
    // The map's way back to the title asks first (it deletes the saved run); the ending's, with
    // the run won and over, goes at once.
    void ClickGoToTitle();
    void ClickEndingToTitle();
    static void GoToTitle();
    void ClickTest();
};
