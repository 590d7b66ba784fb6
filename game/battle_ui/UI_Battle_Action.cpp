/*
 * Shows what an action will do, as icon marks and a number such as "6x3". InitEnemyAction builds
 * an enemy's intent from the marks, while Init previews a held card with a single sprite; both get
 * their number from SetLabelAction. That method writes labelText first and copies it to the label,
 * so the text can be read even without a label. Visibility is kept in the widget's alpha and in
 * the shown flag, which are changed together.
 */
#include "game/battle_ui/UI_Battle_Action.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/Widget.h"
#include "game/battle/ActionUtil.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle/Method.h"
#include "game/battle_ui/UI_Battle_Card.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"
#include "game/text/UIData.h"

using KelmDefine::ActionIcon;

namespace {

// The marks are optional in a template; an empty reference is passed over.
void Show(const engine::Ref<engine::Object>& o, bool active) {
    if (auto* obj = o.Get()) obj->SetActive(active);
}

} // namespace

void UI_Battle_Action::OnCreate() {
    ResetEnemyActionIcon();
}

// Turns all seven marks off. SetActionIcon relies on this, since it only ever switches marks on.
void UI_Battle_Action::ResetEnemyActionIcon() {
    for (auto* o : {&OBJ_Attack, &OBJ_Armor, &OBJ_Run, &OBJ_Debuff, &OBJ_Buff, &OBJ_Spawn, &OBJ_Wait})
        Show(*o, false);
}

// Clears the marks and the card preview's sprite, then lights one or two marks: AttackBuff, for
// instance, shows both the attack and the buff mark. A value without a case leaves every mark
// hidden.
void UI_Battle_Action::SetActionIcon(ActionIcon actionIcon) {
    ResetEnemyActionIcon();
    if (auto* icon = sprite_Icon.Get()) icon->SetAlpha(0);
    switch (actionIcon) {
    case ActionIcon::Buff:
        Show(OBJ_Buff, true);
        break;
    case ActionIcon::DeBuff:
        Show(OBJ_Debuff, true);
        break;
    case ActionIcon::BuffDeBuff:
        Show(OBJ_Debuff, true);
        Show(OBJ_Buff, true);
        break;
    case ActionIcon::Attack:
        Show(OBJ_Attack, true);
        break;
    case ActionIcon::AttackBuff:
        Show(OBJ_Attack, true);
        Show(OBJ_Buff, true);
        break;
    case ActionIcon::AttackDeBuff:
        Show(OBJ_Attack, true);
        Show(OBJ_Debuff, true);
        break;
    case ActionIcon::AttackArmor:
        Show(OBJ_Attack, true);
        Show(OBJ_Armor, true);
        break;
    case ActionIcon::Armor:
        Show(OBJ_Armor, true);
        break;
    case ActionIcon::ArmorBuff:
        Show(OBJ_Armor, true);
        Show(OBJ_Buff, true);
        break;
    case ActionIcon::ArmorDeBuff:
        Show(OBJ_Armor, true);
        Show(OBJ_Debuff, true);
        break;
    case ActionIcon::Run:
        Show(OBJ_Run, true);
        break;
    case ActionIcon::Etc:
        Show(OBJ_Spawn, true);
        break;
    case ActionIcon::Stun:
        Show(OBJ_Wait, true);
        break;
    }
    // A template that keeps the marks in a row lays out the ones now shown side by side.
    if (engine::Object* mark = OBJ_Attack.Get(); mark && mark->Parent()) {
        if (auto* row = mark->Parent()->GetComponent<engine::Grid>()) row->Reposition();
    }
}

// Builds "damage" or "damage x hits". With damage 6, value[1] at 2 and a method bonus of 1, the
// text is "6x3", and a random target or a random count makes it "6x3?". With no hits, methodTarget
// 1 still gives "6x0", while any other methodTarget gives a plain "6".
void UI_Battle_Action::SetLabelAction(const ActionData& actionData, BattleCharacter* actionCharacter,
                                      BattleCharacter* targetCharacter, const BattleCard* battleCard) {
    using KelmDefine::MethodType;
    int hits = actionData.value[1];
    // The method's result counts as extra hits only when methodTarget is 1; otherwise CheckMethod
    // is not called.
    int bonus =
        actionData.methodTarget == 1
            ? Method::CheckMethod(actionData.methodType, actionData.methodCondition, actionData.methodValue,
                                  actionCharacter, targetCharacter, battleCard)
            : 0;
    // An enemy's number is its intent: what it deals when it acts.
    int damage = actionCharacter && actionCharacter->IsEnemy()
                     ? ActionUtil::GetIntentValue(actionData, actionCharacter, targetCharacter, battleCard)
                     : ActionUtil::GetAttackValue(actionData, actionCharacter, targetCharacter, battleCard);
    // Here the current mana is the whole hit count: value[1] and the bonus are both dropped. With
    // no battle manager the count is 0.
    if (actionData.methodType == MethodType::ThisCardUseMana) {
        Battle_Manager* bm = Battle_Manager::instance.Get();
        hits = bm ? bm->current_Mana : 0;
    } else {
        hits += bonus;
    }
    if (hits > 0 || actionData.methodTarget == 1) {
        bool unsure = actionData.targetType == KelmDefine::TargetType::RandomEnemy ||
                      actionData.methodType == MethodType::ThisCardSealedCardCount ||
                      actionData.methodType == MethodType::AddRandom;
        labelText = std::to_string(damage) + "x" + std::to_string(hits) + (unsure ? "?" : "");
    } else {
        labelText = std::to_string(damage);
    }
    if (auto* label = label_Action.Get()) {
        label->SetText(labelText);
        if (auto* back = sprite_ActionBack.Get()) {
            constexpr float kPad = 14;
            float width = label->MeasuredSize().x;
            // Measured after SetText, so the badge fits the new number. A text 40 wide gives a
            // badge 68 wide, moved right by 20, half the text's width.
            back->width = width + 2 * kPad;
            back->GetTransform().localPosition = {width / 2, 0, 0};
        }
    }
}

// SetLabelAction runs for every kind of intent that has a main action, but the number stays only
// for the four attack icons. For the others the label is made transparent and labelText emptied,
// so it has to be done after that call.
void UI_Battle_Action::InitEnemyAction(const EnemyCardData& enemyCardData, BattleCharacter* actionCharacter,
                                       BattleCharacter* targetCharacter, const BattleCard* battleCard) {
    const ActionData* main = DataManager::ActionData_Manager().GetActionData(enemyCardData.GetMainAction());
    SetActionIcon(enemyCardData.actionIcon);
    if (main)
        SetLabelAction(*main, actionCharacter, targetCharacter, battleCard);
    else
        labelText.clear();
    ActionIcon i = enemyCardData.actionIcon;
    bool attack = i == ActionIcon::Attack || i == ActionIcon::AttackBuff || i == ActionIcon::AttackDeBuff ||
                  i == ActionIcon::AttackArmor;
    if (auto* label = label_Action.Get()) label->SetAlpha(attack ? 1.f : 0.f);
    if (!attack) labelText.clear();
    if (auto* w = myWidget.Get()) w->SetAlpha(1);
    shown = true;
    // DisShow leaves the object active, but it may have been switched off elsewhere, so a new
    // intent activates it as well as restoring the alpha.
    GetObject().SetActive(true);
}

void UI_Battle_Action::Init(const BattleCard& battleCard, BattleCharacter* actionCharacter,
                            BattleCharacter* targetCharacter) {
    if (auto* w = myWidget.Get()) w->SetAlpha(1);
    shown = true;
    const CardData& row = DataManager::CardData_Manager().GetCardData(battleCard.cardDataIndex);
    // An index of 0 or less means that the card has no main action. The lookup itself can also
    // give null, so main is tested before use.
    const ActionData* main = row.GetMainAction() > 0
                                 ? DataManager::ActionData_Manager().GetActionData(row.GetMainAction())
                                 : nullptr;
    // Hides the number in both places: the label for the player and labelText for code that reads
    // it.
    auto hideLabel = [this] {
        if (auto* label = label_Action.Get()) label->SetAlpha(0);
        labelText.clear();
    };
    auto setIcon = [this](const char* name) {
        if (auto* icon = sprite_Icon.Get()) {
            icon->spriteName = name;
            icon->SetAlpha(1);
        }
    };
    switch (row.cardType) {
    case KelmDefine::CardType::Attack: {
        setIcon("icon_sword_B");
        if (!main) {
            // A card without a main action has nothing to preview: the sword alone.
            hideLabel();
            break;
        }
        const BattleCard* playing = nullptr;
        if (auto* am = Action_Manager::instance.Get()) {
            if (auto* view = am->currentBattleCard.Get()) playing = view->battleCard.get();
        }
        int damage = ActionUtil::GetAttackValue(*main, actionCharacter, targetCharacter, playing);
        SetLabelAction(*main, actionCharacter, targetCharacter, &battleCard);
        if (auto* label = label_Action.Get()) {
            // Compares the computed damage with the card's base value[0]. With a base of 6, a
            // result of 8 is green, 4 is red and 6 is white.
            engine::Color c = damage > main->value[0]   ? UIData::SetColor(UIData::LabelColor::Green)
                              : damage < main->value[0] ? UIData::SetColor(UIData::LabelColor::Red)
                                                        : engine::Color::White();
            // An earlier card or intent may have left the label transparent; full alpha brings the
            // number back.
            c.a = 1;
            label->color = c;
        }
        break;
    }
    case KelmDefine::CardType::Skill:
        setIcon("icon_shield_D");
        hideLabel();
        break;
    case KelmDefine::CardType::Power:
        setIcon("icon_laurel");
        hideLabel();
        break;
    case KelmDefine::CardType::Abnormal:
        setIcon("icon_skull");
        hideLabel();
        break;
    default:
        break;
    }
    // The preview pops in at double size and shrinks to normal within 0.3 seconds. Setting the
    // scale first restarts the effect for each new preview.
    GetTransform().localScale = {2, 2, 2};
    engine::Tween::Scale(GetTransform(), 1.f, 0.3f);
}

// Hides through alpha only. The object stays active and labelText keeps its last text, so readers
// must check shown before they trust it.
void UI_Battle_Action::DisShow() {
    if (auto* w = myWidget.Get()) w->SetAlpha(0);
    shown = false;
}
