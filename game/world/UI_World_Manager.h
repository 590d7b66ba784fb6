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

    // The castle badge's size when a shot hits it, and how much each hit's pulse adds.
    static constexpr float CastleHitScale = 3.0f;
    static constexpr float CastlePulse = 1.2f;
    // Design pixels the badge keeps from the HUD's bottom row at its largest.
    static constexpr float CastleClearance = 12;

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
    // At a phase end the badge stands over the castle tile at three times its size, pulsing larger
    // at each hit: it stands as high over the tile as that takes to stay clear of the HUD's bottom
    // row (the money first), its caption hidden meanwhile.
    void SetCastleHPPosition();
    // Back to its place in the HUD and to its size, both in 0.2 s: across first, then down, so its
    // way passes over nothing of that row; the caption shows again once it is there.
    void ReturnCastleHPPosition(engine::Vec3 localRest);
    void ViewWorld(bool value);
    void ClickCenterPlayer();
    // The map's way back to the title asks first (it deletes the saved run); the ending's, with
    // the run won and over, goes at once.
    void ClickGoToTitle();
    void ClickEndingToTitle();
    static void GoToTitle();
    void ClickTest();
};
