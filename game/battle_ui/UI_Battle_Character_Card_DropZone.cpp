#include "game/battle_ui/UI_Battle_Character_Card_DropZone.h"

#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TweenScale.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle_ui/UI_Battle_Action.h"
#include "game/battle_ui/UI_Battle_BuffDesc_Manager.h"
#include "game/battle_ui/UI_Battle_CharacterInfo.h"
#include "game/battle_ui/UI_Battle_Manager.h"
#include "game/battle_ui/UI_Battle_TargetIcon_Manager.h"

namespace {

UI_Battle_Action* MakeWidget(const std::string& path, engine::Object& parent, const char* name,
                             engine::Vec3 at) {
    if (path.empty() || !engine::Templates::Exists(path)) return nullptr;
    engine::Object* o = engine::Templates::Instantiate(path, &parent);
    o->SetName(name);
    o->transform.localPosition = at;
    auto* widget = o->GetComponentInChildren<UI_Battle_Action>(true);
    if (widget) {
        widget->DisShow();
        engine::Tween::Prepare(widget->GetObject()); // its pop-in scale, shown in a drag
        // Its number is laid out once now, hidden: the first drag over its fighter places it by
        // its shown size, which would make the number's lines in the middle of the drag.
        if (engine::Label* number = widget->label_Action.Get()) {
            const std::string shown = number->Text();
            number->AssignText("0");
            (void)number->Layout();
            number->AssignText(shown);
        }
    }
    return widget;
}

} // namespace

void UI_Battle_Character_Card_DropZone::Init(::BattleCharacter* character) {
    BattleCharacter = character;
    if (auto* preview = Battle_Action.Get()) preview->DisShow();
    if (character && character->IsEnemy()) {
        if (auto* intent = MyAction.Get()) intent->DisShow();
    }
}

void UI_Battle_Character_Card_DropZone::SetPos(engine::Vec3 startPos, engine::Vec3 endPos,
                                               float moveDuration) {
    engine::Object& self = GetObject();
    self.transform.SetPosition(startPos);
    self.SetActive(true);
    engine::Ref<UI_Battle_Character_Card_DropZone> ref(this);
    engine::Tween::Move(self.transform, endPos, moveDuration).OnComplete([ref] {
        if (auto* zone = ref.Get()) zone->Arrive();
    });
}

void UI_Battle_Character_Card_DropZone::Arrive() {
    if (!Battle_Action) {
        Battle_Action = MakeWidget(template_BattleAction, GetObject(), "Target Action", PreviewAt);
        // Over the held card, where it stays (a zone's fighters always stand in its place).
        engine::Object* top = UI_Battle_Manager::TopPanel();
        if (UI_Battle_Action* preview = Battle_Action.Get(); preview && top) {
            engine::Transform& t = preview->GetTransform();
            engine::Vec3 at = t.Position();
            preview->GetObject().SetParent(top, true);
            t.SetPosition({at.x, at.y, 0});
        }
    }
    ::BattleCharacter* character = BattleCharacter.Get();
    if (character && character->IsEnemy()) {
        if (!MyAction) {
            MyAction = MakeWidget(template_MyAction, GetObject(), "My Action", {-25, 180, 0});
            if (UI_Battle_Action* intent = MyAction.Get()) {
                if (auto* touch = intent->GetObject().GetComponentInChildren<UI_Battle_CharacterInfo>(true))
                    touch->UI_Battle_Character_Card_DropZone = this;
            }
        } else
            MyAction->DisShow();
        // The place suits a fighter of standard size: a bigger one's intent stands as much higher,
        // so it never covers the head, a smaller one's lower (a zone serves fighters of any size).
        if (auto* intent = MyAction.Get()) {
            engine::Object* model = character->transform_ModelParent.Get();
            float scale = model ? model->transform.localScale.y : 1.f;
            intent->GetTransform().localPosition = {-25, 180 * scale, 0};
        }
        if (auto* icons = UI_Battle_TargetIcon_Manager::Icons(character->SpawnIndex))
            icons->SetPos(character->SpawnIndex);
    }
}

void UI_Battle_Character_Card_DropZone::SetActive(bool isSelect) {
    if (auto* s = sprite_Select.Get()) s->SetAlpha(isSelect ? 1.f : 0.f);
    if (isSelect) {
        if (auto* pulse = tweenScale.Get()) {
            pulse->ResetToBeginning();
            pulse->PlayForward();
        }
    }
    isActive = isSelect;
}

void UI_Battle_Character_Card_DropZone::SetAction(const BattleCard& battleCard) {
    auto* preview = Battle_Action.Get();
    if (!preview) return;
    Action_Manager* am = Action_Manager::instance.Get();
    preview->Init(battleCard, am ? am->currentActionCharacter.Get() : nullptr, BattleCharacter.Get());
}

void UI_Battle_Character_Card_DropZone::ShowBuffDesc() {
    ::BattleCharacter* character = BattleCharacter.Get();
    if (!character) return;
    if (!character->IsEnemy() && character->ui_Battle_BuffList.empty()) return;
    if (auto* descs = UI_Battle_BuffDesc_Manager::instance.Get()) descs->ShowFighterDesc(*this);
}
