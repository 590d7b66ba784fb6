#pragma once
// The battle HUD: the battle panel with the turn-end button, the mana counter, the notice line,
// the turn banner, the big card preview and the holder of the fighters' power pop-ups. It fills
// the battle's screen hooks while it is the instance.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/data/GameReset.h"

namespace engine {
class Panel;
}
class UI_Battle_Card;
class UI_Battle_CharacterSkill;
class UI_Battle_Mana;
class UI_Battle_Notice;
class UI_Battle_NoticeTurn;
class UI_Button;
class UI_KeywordDesc;
class UI_SelectBigCard;

class UI_Battle_Manager : public engine::Component {
public:
    static inline engine::Ref<UI_Battle_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);
    // Added-power pop-ups made at a battle's start (as many as the longest battles of seeded runs
    // show at once), and the fewest power icons it makes whatever it counts.
    static constexpr size_t kWarmIcons = 12;
    static constexpr size_t kWarmPopUps = 4;

    engine::Ref<::UI_Battle_Mana> UI_Mana;
    engine::Ref<UI_Button> button_TurnEnd;
    engine::Ref<UI_Battle_Notice> battle_Notice;
    engine::Ref<engine::Panel> panel_Battle;
    engine::Ref<engine::Panel> panel_OnTop;
    engine::Ref<engine::Object> OBJ_CharacterUIDescMain;
    std::vector<engine::Ref<UI_KeywordDesc>> uI_KeywordDescsList;
    engine::Ref<engine::Object> transform_BaseUI;
    engine::Ref<UI_Battle_NoticeTurn> ui_Battle_NoticeTurn;
    engine::Ref<UI_SelectBigCard> ui_SelectBigCard;
    // The hero's skill icon: hidden at a battle's start, set to the first hero and refreshed with
    // every state check (its turn start among them).
    engine::Ref<UI_Battle_CharacterSkill> ui_CharacterSkill;

    void OnCreate() override;
    void OnDestroy() override;

    void SetBattleStart();
    void CheckState();
    void ClickTurnEnd();
    void SetUIBlock(bool isUse);
    void ShowNotice(std::string_view key);
    void ClickCharacterUIBuffDesc();

    // What the views beside the HUD ask of it, through its instance: nothing (or none) while
    // there is no HUD. The notice of a Message key; the battle panel, parent of cards flying over
    // the screen; the top panel, over a held card; the big card over a touched hand card.
    static void Notice(std::string_view key);
    static engine::Object* BattlePanel();
    static engine::Object* TopPanel();
    static void ShowBigCard(const UI_Battle_Card& view);
    static void HideBigCard();

    // Whether the turn-end press would be taken now (the guards of ClickTurnEnd).
    bool CanEndTurn() const;

private:
    void SetButtonGrey();
    void UpdateSkillIcon();
    void FillHooks();
};
