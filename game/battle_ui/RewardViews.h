#pragma once
// Where the reward screens take their faces: card faces and equipment faces from the battle card
// manager's pools. The world's card tiles open the card panel outside any battle, so while the
// scene has no battle card manager (or it lacks the slot) the faces come from the face slot of the
// card panel's and the equipment panel's own pools. Each face goes back to the pool
// it came from.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widget.h"
#include "game/battle_ui/UI_Battle_Card_Manager.h"
#include "game/battle_ui/UI_Reward_Panel.h"

class Card;
class UI_EquipCard;

namespace RewardViews {

inline constexpr int CardFaceSlot = UI_Battle_Card_Manager::PoolCard;
inline constexpr int EquipFaceSlot = UI_Battle_Card_Manager::PoolEquipCard;
inline constexpr int PanelFaceSlot = UI_Reward_Panel::PoolFace;

// A face from the pool, re-parented under parent at local zero, identity rotation and the given
// uniform scale; nullptr (and an error in the log) when no pool holds such faces.
Card* PopCardFace(engine::Object& parent, float scale);
UI_EquipCard* PopEquipFace(engine::Object& parent, float scale);

// What both choice panels share. The fan-out of a new offer: each view starts at the grid's
// centre, shows, and moves to the place the grid gave it.
template <class View> void FanOut(const std::vector<engine::Ref<View>>& views) {
    for (const auto& ref : views) {
        View* view = ref.Get();
        if (!view) continue;
        engine::Transform& t = view->GetObject().transform;
        engine::Vec3 at = t.localPosition;
        t.localPosition = {0, 0, 0};
        if (view->widget_myWidget) view->widget_myWidget->SetAlpha(1);
        engine::Tween::MoveLocal(t, at, 0.25f);
    }
}
// Every offer back to its pool, its face first, in order.
template <class View> void ReturnViews(std::vector<engine::Ref<View>>& views) {
    for (auto& ref : views) {
        if (View* view = ref.Get()) {
            view->ReturnCard();
            view->PushObject();
        }
    }
    views.clear();
}
} // namespace RewardViews
