#include "game/battle_ui/UI_Battle_HP.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TweenProgress.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle_ui/UI_Battle_Buff.h"
#include "game/battle_ui/UI_Battle_CharacterInfo.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone.h"
#include "game/battle_ui/UI_Battle_HP_Manager.h"
#include "game/text/UIData.h"

namespace {

void SetBar(engine::SpriteWidget* sprite, engine::ProgressBar* bar, int depth, const char* spriteName,
            float value) {
    if (sprite) {
        sprite->depth = depth;
        sprite->spriteName = spriteName;
    }
    if (bar) bar->SetValue(std::clamp(value, 0.f, 1.f));
}

} // namespace

void UI_Battle_HP::Init(BattleCharacter* target) {
    character = target;
    engine::Object& self = GetObject();
    // Built in one kept buffer: a bar is named again for every fighter it shows.
    static std::string name;
    name.assign(target && target->IsEnemy() ? "Enemy " : "Player ");
    if (target) name += target->GetObject().Name();
    self.AssignName(name);
    const bool enemy = target && target->IsEnemy();
    if (auto* grid = grid_Buff.Get()) {
        grid->maxPerLine = enemy ? 5 : 10;
        grid->GetObject().transform.localPosition.y = enemy ? kEnemyBuffRowY : kPlayerBuffRowY;
        // Given now, with the fighter: an icon that joins the row mid-turn grows nothing.
        grid->GetObject().ReserveChildren(kBuffRoom);
    }
    if (auto* pool = UI_Battle_HP_Manager::instance.Get()) {
        if (engine::Object* parent = pool->ObjectParent.Get()) self.SetParent(parent, false);
    }
    self.transform.localScale = {1, 1, 1};
    if (auto* armor = sprite_Armor.Get()) {
        armor->color = UIData::SetColor(UIData::LabelColor::Button_Blue);
        armor->SetAlpha(0);
    }
    // The hidden badge takes its least size and lays its number out now: the fighter's first
    // armour, in the middle of a turn, then makes no lines for it.
    SetArmorLabel(0);
    if (auto* bar = hpSlider_Current.Get()) bar->SetValue(1);
    UpdateHP(0);
    self.SetActive(false);
    if (auto* info = ui_Battle_CharacterInfo.Get())
        info->UI_Battle_Character_Card_DropZone =
            target ? target->UI_Battle_Character_Card_DropZone : nullptr;
}

void UI_Battle_HP::UpdateHP(int damage) {
    BattleCharacter* c = character.Get();
    if (!c) return;
    int hp = c->CurrentHP();
    int max = c->MaxHP();
    float fmax = max > 0 ? static_cast<float>(max) : 1.f;
    float now = hp <= 0 ? 0.f : static_cast<float>(hp) / fmax;
    float before = static_cast<float>(hp + damage) / fmax;
    if (damage > 0) {
        SetBar(sprite_Current.Get(), hpSlider_Current.Get(), 2, "skill_bar_red", now);
        SetBar(sprite_Next.Get(), hpSlider_Next.Get(), 1, "skill_bar_yellow", before);
    } else {
        SetBar(sprite_Current.Get(), hpSlider_Current.Get(), 1, "skill_bar_gray", now);
        SetBar(sprite_Next.Get(), hpSlider_Next.Get(), 2, "skill_bar_red", before);
    }
    if (auto* label = label_HP.Get()) label->SetText(std::to_string(hp) + "/" + std::to_string(max));
    TweenHP(hpSlider_Current ? hpSlider_Current->Value() : now);
}

void UI_Battle_HP::TweenHP(float value) {
    float from = hpSlider_Next ? hpSlider_Next->Value() : value;
    for (auto* tw : {TweenSlider_Current.Get(), TweenSlider_Next.Get()}) {
        if (!tw) continue;
        tw->from = from;
        tw->to = value;
        tw->ResetToBeginning();
        tw->PlayForward();
    }
    // Only the latest change sets the look back once its own slide is over.
    depthReset_.Stop();
    if (GetObject().ActiveInHierarchy()) depthReset_ = StartRoutine(DepthReset());
}

engine::Routine UI_Battle_HP::DepthReset() {
    float wait = 0;
    if (auto* tw = TweenSlider_Next.Get()) wait = tw->delay + tw->duration;
    co_await engine::Wait::Seconds(wait);
    if (auto* s = sprite_Current.Get()) {
        s->depth = 2;
        s->spriteName = "skill_bar_red";
    }
    if (auto* s = sprite_Next.Get()) {
        s->depth = 1;
        s->spriteName = "skill_bar_yellow";
    }
}

void UI_Battle_HP::SetPos(engine::Vec3 startPos, engine::Vec3 endPos, float moveDuration) {
    engine::Object& self = GetObject();
    self.transform.SetPosition(startPos);
    self.SetActive(true);
    engine::Tween::Move(self.transform, endPos, moveDuration).SetEase(engine::Ease::Default);
}

engine::Routine UI_Battle_HP::ShowArmor(int value) {
    // Bone Plating halves the armour at a turn start and shows what is left, which may be none:
    // no armour shows no badge, as when a hit eats it all.
    SetArmorAlpha(value > 0 ? 1 : 0);
    SetArmorLabel(value);
    co_await engine::Wait::Frame();
}

engine::Routine UI_Battle_HP::RemoveArmor() {
    SetArmorAlpha(0);
    co_await engine::Wait::Frame();
}

void UI_Battle_HP::SetArmorLabel(int value) {
    engine::Label* label = label_Armor.Get();
    if (!label) return;
    label->SetText(std::to_string(value));
    // Two digits and more are wider than the shield's middle at its least size: the shield grows,
    // its right edge kept beside the bar.
    if (engine::SpriteWidget* armor = sprite_Armor.Get()) {
        float size =
            std::max(kArmorSize, (label->MeasuredSize().x + 2 * kArmorNumberMargin) / kShieldWidthAtNumber);
        armor->width = size;
        armor->height = size;
        armor->GetObject().transform.localPosition.x = kArmorRight - size / 2;
    }
}

void UI_Battle_HP::SetArmorAlpha(float alpha) {
    if (auto* armor = sprite_Armor.Get()) armor->SetAlpha(alpha);
}

void UI_Battle_HP::AttachBuff(UI_Battle_Buff& icon) {
    engine::Object* row = grid_Buff ? &grid_Buff->GetObject() : &GetObject();
    icon.GetObject().SetParent(row, false);
    if (auto* touch = icon.GetObject().GetComponent<UI_Battle_CharacterInfo>())
        touch->UI_Battle_Character_Card_DropZone =
            ui_Battle_CharacterInfo ? ui_Battle_CharacterInfo->UI_Battle_Character_Card_DropZone : nullptr;
    RelayoutBuffs();
}

void UI_Battle_HP::RelayoutBuffs() {
    if (auto* grid = grid_Buff.Get()) grid->Reposition();
}

void UI_Battle_HP::SetCharacterInfo(UI_Battle_Character_Card_DropZone* zone) {
    if (auto* info = ui_Battle_CharacterInfo.Get()) info->UI_Battle_Character_Card_DropZone = zone;
    // And the power icons' areas under the bar.
    if (engine::Object* row = grid_Buff ? &grid_Buff->GetObject() : nullptr) {
        for (size_t i = 0; i < row->ChildCount(); ++i) {
            if (auto* touch = row->Child(i)->GetComponent<UI_Battle_CharacterInfo>())
                touch->UI_Battle_Character_Card_DropZone = zone;
        }
    }
}
