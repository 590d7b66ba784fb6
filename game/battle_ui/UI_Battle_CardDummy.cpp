/*
 * Keeps the shown number in count even without a label, and replays the pulse on each update,
 * unchanged values included.
 */
#include "game/battle_ui/UI_Battle_CardDummy.h"

#include "engine/ui/Label.h"
#include "game/battle_ui/UI_Battle_Card_Manager.h"

void UI_Battle_CardDummy::UpdateDummy(int value) {
    count = value;
    if (auto* label = label_Count.Get()) label->SetText(std::to_string(value));
    // A pulse cut short leaves the counter enlarged; without this reset the next would start from
    // that size.
    tweener.Kill();
    GetTransform().localScale = {1, 1, 1};
    tweener = engine::Tween::Scale(GetTransform(), 1.2f, 0.1f).SetLoops(2, engine::LoopType::Yoyo);
}

void UI_Battle_CardDummy::ClickMe() {
    auto* cards = UI_Battle_Card_Manager::instance.Get();
    if (cards && cards->IsCardHeld()) return;
    if (auto* viewer = UI_Battle_Dummy_Manager::instance.Get())
        viewer->Active(dummyType, false, UI_CardDetail_Manager::SelectType::Select);
}
