#include "game/battle_ui/UI_Battle_Buff.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattlePower.h"
#include "game/battle_ui/UI_Battle_HP.h"
#include "game/text/UIData.h"

namespace {

// What an action of a power shows: its life count for a Power action, its amount otherwise.
int ShownValue(const ActionData& a) {
    return a.actionType == KelmDefine::ActionType::Power ? a.value[1] : a.value[0];
}

int HitsOrAmount(const ActionData& a) {
    return a.value[1] >= 1 ? a.value[1] : a.value[0];
}

// "first" in yellow then "second" in green, written into out's own room; scratch holds the second
// half while it is coloured.
void Pair(std::string& out, std::string& scratch, std::string_view first, std::string_view second) {
    UIData::SetStrColor(out, first, UIData::LabelColor::Yellow);
    UIData::SetStrColor(scratch, second, UIData::LabelColor::Green);
    out += scratch;
}

} // namespace

void UI_Battle_Buff::ReserveRoom() {
    // Power image names are short (18 bytes at the most) and a count with its colours is two
    // coloured numbers: room for them now, at the icon's build, so showing it in play allocates nothing.
    countText.reserve(kTextRoom);
    pairScratch_.reserve(kTextRoom);
    if (auto* icon = sprite_Icon.Get()) icon->spriteName.reserve(kTextRoom);
    if (auto* label = label_Count.Get()) {
        label->ReserveText(kTextRoom);
        // Its layout makes its line and runs now, for the longest count (two coloured numbers) and
        // the room its spare run takes when a plain number follows: an icon first shown in an
        // enemy's turn, or measured to place an intent, then makes none.
        Pair(countText, pairScratch_, "99", "99");
        for (std::string_view text : {std::string_view(countText), std::string_view("9")}) {
            label->AssignText(text);
            (void)label->Layout();
        }
        countText.clear();
        label->AssignText(countText);
    }
}

void UI_Battle_Buff::Init(std::shared_ptr<BattlePower> bPower) {
    if (auto* icon = sprite_Icon.Get()) icon->SetAlpha(0);
    uiType = UIType::Power;
    battlePower = std::move(bPower);
    if (!battlePower || !battlePower->powerData) return;
    if (auto* icon = sprite_Icon.Get()) icon->spriteName = battlePower->powerData->image;
    conditionType = battlePower->powerData->conditionType;
    UpdateLabel();
    Show();
}

void UI_Battle_Buff::UpdateLabel() {
    if (!battlePower || !battlePower->powerData) return;
    const PowerData& row = *battlePower->powerData;
    const int life = battlePower->lifeCount;
    const auto& actions = battlePower->actionDataList;
    const ActionData* main = row.mainAction >= 0 && row.mainAction < static_cast<int>(actions.size())
                                 ? actions[static_cast<size_t>(row.mainAction)].get()
                                 : nullptr;
    engine::Color color = engine::Color::White();
    countShown = true;
    switch (row.uiBuffLifeType) {
    case KelmDefine::UIBuffLifeType::None:
        countShown = false;
        countText.clear();
        break;
    case KelmDefine::UIBuffLifeType::White:
        countText = std::to_string(life);
        color = UIData::SetColor(UIData::LabelColor::Normal);
        break;
    case KelmDefine::UIBuffLifeType::Green_Life:
        countText = std::to_string(life);
        color = UIData::SetColor(life < 0 ? UIData::LabelColor::Red : UIData::LabelColor::Green);
        break;
    case KelmDefine::UIBuffLifeType::Green_Action:
        countText = main ? std::to_string(ShownValue(*main)) : std::string();
        color = UIData::SetColor(UIData::LabelColor::Green);
        break;
    case KelmDefine::UIBuffLifeType::YellowGreen: {
        int n = static_cast<int>(
            std::count_if(row.action.begin(), row.action.end(), [](int a) { return a > 0; }));
        if (n == 1 && life >= 0 && main) {
            Pair(countText, pairScratch_, std::to_string(life), std::to_string(HitsOrAmount(*main)));
        } else if (n == 2 && life >= 1) {
            Pair(countText, pairScratch_, "?", "?");
        } else if (n == 2 && life == 0 && main) {
            size_t other = row.mainAction == 1 ? 0 : 1;
            std::string first = other < actions.size() ? std::to_string(ShownValue(*actions[other])) : "?";
            Pair(countText, pairScratch_, first, std::to_string(HitsOrAmount(*main)));
        } else {
            // Every other case shows the life alone (never a debug pair to the player).
            UIData::SetStrColor(countText, std::to_string(life), UIData::LabelColor::Yellow);
        }
        break;
    }
    }
    if (auto* label = label_Count.Get()) {
        label->AssignText(countText);
        label->color = color;
        label->SetAlpha(countShown ? 1.f : 0.f);
    }
}

void UI_Battle_Buff::Show() {
    BattleCharacter* owner = battleCharacter.Get();
    if (owner) {
        engine::Ref<UI_Battle_Buff> self(this);
        auto& list = owner->ui_Battle_BuffList;
        if (std::find(list.begin(), list.end(), self) == list.end()) {
            list.push_back(self);
            GetTransform().localPosition = {};
            if (auto* bar = owner->UI_Battle_HP.Get()) bar->RelayoutBuffs();
        }
    }
    if (auto* icon = sprite_Icon.Get()) icon->SetAlpha(1);
    GetTransform().localScale = {2, 2, 2};
    engine::Tween::Scale(GetTransform(), 1.f, 0.5f);
}
