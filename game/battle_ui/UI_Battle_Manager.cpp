#include "game/battle_ui/UI_Battle_Manager.h"

#include <algorithm>

#include "engine/ui/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/UIRoot.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_Battle_AddPower.h"
#include "game/battle_ui/UI_Battle_Buff_Manager.h"
#include "game/battle_ui/UI_Battle_Card.h"
#include "game/battle_ui/UI_Battle_Card_Manager.h"
#include "game/battle_ui/UI_Battle_CharacterSkill.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone_Manager.h"
#include "game/battle_ui/UI_Battle_DescTouch.h"
#include "game/battle_ui/UI_Battle_Mana.h"
#include "game/battle_ui/UI_Battle_Notice.h"
#include "game/battle_ui/UI_Battle_NoticeTurn.h"
#include "game/battle_ui/UI_DamageHUD_Manager.h"
#include "game/battle_ui/UI_KeywordDesc.h"
#include "game/battle_ui/UI_SelectBigCard.h"
#include "game/common/UI_Button.h"
#include "game/data/CharacterData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/RunStateHooks.h"

namespace {

const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

} // namespace

void UI_Battle_Manager::OnCreate() {
    if (instance) return;
    instance = this;
    if (engine::Panel* panel = panel_Battle.Get()) panel->GetObject().SetActive(false);
    FillHooks();
}

void UI_Battle_Manager::OnDestroy() {
    if (instance.Get() != this) return;
    BattleHooks::setBattleStart = nullptr;
    BattleHooks::checkState = nullptr;
    BattleHooks::setUIBlock = nullptr;
    BattleHooks::showTurn = nullptr;
    BattleHooks::updateMana = nullptr;
    BattleHooks::hideBigCard = nullptr;
    BattleHooks::setPanelActive = nullptr;
    RunStateHooks::battleShowNotice = nullptr;
    BattleUIHooks::keepCharacterKeywordDesc = nullptr;
}

void UI_Battle_Manager::FillHooks() {
    // Each slot asks for the instance again, so a call after the HUD has gone does nothing.
    BattleHooks::setBattleStart = [] {
        if (auto* hud = instance.Get()) hud->SetBattleStart();
    };
    BattleHooks::checkState = [] {
        if (auto* hud = instance.Get()) hud->CheckState();
    };
    BattleHooks::setUIBlock = [](bool isUse) {
        if (auto* hud = instance.Get()) hud->SetUIBlock(isUse);
    };
    RunStateHooks::battleShowNotice = [](const std::string& key) { Notice(key); };
    BattleHooks::showTurn = [](bool isPlayerTurn) {
        auto* hud = instance.Get();
        if (auto* banner = hud ? hud->ui_Battle_NoticeTurn.Get() : nullptr) banner->ShowTurn(isPlayerTurn);
    };
    BattleHooks::updateMana = [] {
        auto* hud = instance.Get();
        if (auto* mana = hud ? hud->UI_Mana.Get() : nullptr) mana->UpdateMana();
    };
    BattleHooks::hideBigCard = [] { HideBigCard(); };
    BattleHooks::setPanelActive = [](bool value) {
        auto* hud = instance.Get();
        if (auto* panel = hud ? hud->panel_Battle.Get() : nullptr) panel->GetObject().SetActive(value);
    };
    BattleUIHooks::keepCharacterKeywordDesc = [](engine::Object& panel) {
        auto* hud = instance.Get();
        if (!hud) return;
        auto* desc = panel.GetComponent<UI_KeywordDesc>();
        if (!desc) return;
        hud->uI_KeywordDescsList.push_back(desc);
        // A touch anywhere closes the pop-ups, on the holder's backdrop or on a pop-up's own touch
        // area (which lies over the backdrop): when it ends, or at once for a press on the hand.
        if (engine::Object* holder = hud->OBJ_CharacterUIDescMain.Get()) holder->SetActive(true);
        engine::Object* touch = desc->OBJ_boxCollider.Get();
        if (touch && !touch->GetComponent<UI_Battle_DescTouch>()) touch->AddComponent<UI_Battle_DescTouch>();
    };
}

void UI_Battle_Manager::SetButtonGrey() {
    UI_Button* button = button_TurnEnd.Get();
    if (!button) return;
    button->InitActive(false);
    if (auto* sprite = button->sprite_Button.Get()) sprite->color = kGrey;
    if (auto* label = button->label_Comment.Get()) label->color = kGrey;
}

void UI_Battle_Manager::SetBattleStart() {
    SetButtonGrey();
    if (auto* mana = UI_Mana.Get()) mana->UpdateMana();
    if (auto* banner = ui_Battle_NoticeTurn.Get()) {
        if (auto* widget = banner->widget_Turn.Get()) widget->SetAlpha(0);
    }
    // The fighters are made after this: the icon waits for the first state check.
    if (auto* skill = ui_CharacterSkill.Get()) {
        skill->battleCharacter = nullptr;
        if (auto* widget = skill->widget_Main.Get()) widget->SetAlpha(0);
    }
    // The piles are set up by the battle's start itself, whether or not a HUD is there.
    // Added-power pop-ups, as many as the longest battles of seeded runs show at once, are made
    // now, one a frame, rather than in the middle of a turn. The power icons and damage numbers are
    // counted from the battle's cards, with its effects, and their layer given room for them and
    // the pop-ups (UI_Battle_Card_Manager::Init); a fighter's pop-ups gather on its zone's anchor.
    if (auto* buffs = UI_Battle_Buff_Manager::instance.Get())
        buffs->StartRoutine(buffs->WarmUp({{UI_Battle_Buff_Manager::PoolAddPower, kWarmPopUps}}));
    if (auto* zones = UI_Battle_Character_Card_DropZone_Manager::instance.Get())
        for (const auto* side : {&zones->PlayerCardDropZoneList, &zones->EnemyCardDropZoneList})
            for (const auto& zone : *side)
                if (engine::Object* anchor = zone ? zone->transform_AddPower.Get() : nullptr)
                    anchor->ReserveChildren(kWarmPopUps);
    // The pop-ups' power names, for the language now set.
    UI_Battle_AddPower::KeepPowerNames();
}

void UI_Battle_Manager::CheckState() {
    if (auto* mana = UI_Mana.Get()) mana->UpdateMana();
    UpdateSkillIcon();
    auto* cards = UI_Battle_Card_Manager::instance.Get();
    int playable = cards ? cards->CheckHandCardAble(false) : 0;
    UI_Button* button = button_TurnEnd.Get();
    if (!button) return;
    // Outside the player's turn (mana gained while the next turn starts and its hand is drawn, or
    // in the enemies' turn) the button keeps the grey it took when the last turn ended: it lights
    // up only once the turn is the player's.
    const Battle_Manager* battle = Battle_Manager::instance.Get();
    if (battle && battle->battleState != Battle_Manager::BattleState::MyTurn) return;
    if (auto* sprite = button->sprite_Button.Get()) sprite->color = engine::Color::White();
    // Only a hint: the button takes presses in both looks.
    button->InitActive(playable == 0);
}

void UI_Battle_Manager::UpdateSkillIcon() {
    UI_Battle_CharacterSkill* skill = ui_CharacterSkill.Get();
    if (!skill) return;
    auto* sides = BattleCharacter_Manager::instance.Get();
    BattleCharacter* hero = sides ? sides->FirstPlayer() : nullptr;
    engine::Widget* widget = skill->widget_Main.Get();
    // A hero whose row names no skill card shows no icon.
    bool hasSkill = hero && hero->haveCharacter &&
                    DataManager::CharacterData_Manager()
                            .GetCharacterData(hero->haveCharacter->characterDataIndex)
                            .skillCardIndex > 0;
    if (!hasSkill) {
        skill->battleCharacter = nullptr;
        if (widget) widget->SetAlpha(0);
        return;
    }
    if (skill->battleCharacter.Get() != hero) skill->Init(hero);
    skill->UpdateIcon();
    if (widget) widget->SetAlpha(1);
}

bool UI_Battle_Manager::CanEndTurn() const {
    auto* cards = UI_Battle_Card_Manager::instance.Get();
    if (cards && cards->IsCardHeld()) return false;
    Battle_Manager* battle = Battle_Manager::instance.Get();
    if (!battle || battle->battleState != Battle_Manager::BattleState::MyTurn) return false;
    if (BattleUIHooks::isSelectPanelOpen()) return false;
    Action_Manager* runner = Action_Manager::instance.Get();
    if (runner && runner->isAction) return false;
    return true;
}

void UI_Battle_Manager::ClickTurnEnd() {
    if (!CanEndTurn()) return;
    SetButtonGrey();
    Battle_Manager::instance->MyTurnEnd();
}

void UI_Battle_Manager::SetUIBlock(bool isUse) {
    engine::Input::SetUIInputEnabled(isUse);
}

void UI_Battle_Manager::ShowNotice(std::string_view key) {
    if (auto* line = battle_Notice.Get()) line->Show(key);
}

void UI_Battle_Manager::Notice(std::string_view key) {
    if (auto* hud = instance.Get()) hud->ShowNotice(key);
}

engine::Object* UI_Battle_Manager::BattlePanel() {
    auto* hud = instance.Get();
    auto* panel = hud ? hud->panel_Battle.Get() : nullptr;
    return panel ? &panel->GetObject() : nullptr;
}

engine::Object* UI_Battle_Manager::TopPanel() {
    auto* hud = instance.Get();
    auto* panel = hud ? hud->panel_OnTop.Get() : nullptr;
    return panel ? &panel->GetObject() : nullptr;
}

void UI_Battle_Manager::ShowBigCard(const UI_Battle_Card& view) {
    auto* hud = instance.Get();
    auto* big = hud ? hud->ui_SelectBigCard.Get() : nullptr;
    if (!big || !view.battleCard) return;
    // Over the touched card, kept inside the screen.
    engine::Transform& t = big->GetTransform();
    engine::Vec3 at = t.Position();
    float width = 0;
    if (Card* face = big->card.Get(); face && face->widget_Main)
        width = face->widget_Main->width * face->GetTransform().localScale.x;
    const float limit = ((engine::UIRoot::kDesignSize.x - width) / 2 - 20) * engine::UIRoot::kUnitsPerPixel;
    at.x = std::clamp(view.GetTransform().Position().x, -limit, limit);
    t.SetPosition(at);
    big->ShowBigCard(*view.battleCard, view.isAble);
}

void UI_Battle_Manager::HideBigCard() {
    auto* hud = instance.Get();
    if (auto* big = hud ? hud->ui_SelectBigCard.Get() : nullptr) big->DisShowBigCard();
}

void UI_Battle_Manager::ClickCharacterUIBuffDesc() {
    for (auto& ref : uI_KeywordDescsList) {
        if (UI_KeywordDesc* panel = ref.Get()) panel->PushObject();
    }
    uI_KeywordDescsList.clear();
    if (engine::Object* holder = OBJ_CharacterUIDescMain.Get()) holder->SetActive(false);
}
