#pragma once
// Where the reward screens take their faces: card faces from pool slot 0 and equipment faces from
// pool slot 6 of the battle card manager. The world's card tiles open the card panel outside any
// battle, so while the scene has no battle card manager (or it lacks the slot) the faces come from
// slot 1 of the card panel's and the equipment panel's own pools. Each face goes back to the pool
// it came from.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widget.h"

class Card;
class UI_EquipCard;

namespace RewardViews {

inline constexpr int CardFaceSlot = 0;
inline constexpr int EquipFaceSlot = 6;
inline constexpr int PanelFaceSlot = 1;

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
