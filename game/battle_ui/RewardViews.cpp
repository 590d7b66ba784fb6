/*
 * Hands out card and equipment faces, trying the battle card manager's pool first and the panel's
 * own second. Both public functions run the same template, which checks that the slot exists, pops
 * an object, confirms its component and places it. A popped object of the wrong kind is pushed
 * back before the next source is tried.
 */
#include "game/battle_ui/RewardViews.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_Battle_Card_Manager.h"
#include "game/battle_ui/UI_EquipCard.h"
#include "game/battle_ui/UI_Reward_Card_Manager.h"
#include "game/battle_ui/UI_Reward_EquipCard_Manager.h"

namespace {

// Covers a null pool as well. A negative slot turns into a huge size_t and fails the comparison,
// so it never reaches PopObject.
bool HasSlot(const PoolObjectManager* pool, int slot) {
    return pool && static_cast<size_t>(slot) < pool->ObjectList.size();
}

// A pooled face may still carry the place, turn and size of its last use, so all three are set
// after the re-parenting.
void Place(engine::Object& face, engine::Object& parent, float scale) {
    face.SetParent(&parent, false);
    face.transform.localPosition = {0, 0, 0};
    face.transform.localEulerAngles = {0, 0, 0};
    face.transform.localScale = {scale, scale, scale};
}

// A face of kind T from the battle card manager's slot; without it (no battle screen in the scene,
// or a slot holding something else) from the panel's own.
template <class T> T* Pop(int battleSlot, PoolObjectManager* panel, engine::Object& parent, float scale) {
    PoolObjectManager* battle = UI_Battle_Card_Manager::instance.Get();
    if (HasSlot(battle, battleSlot)) {
        engine::Object* o = battle->PopObject(battleSlot);
        if (T* face = o->GetComponent<T>()) {
            Place(*o, parent, scale);
            return face;
        }
        if (auto* pooled = o->GetComponent<PoolableObject>()) pooled->PushObject();
    }
    // Reached when the battle pool lacks the slot or gave an object without a T. The panel's face
    // slot is fixed, so battleSlot plays no part here.
    if (HasSlot(panel, RewardViews::PanelFaceSlot)) {
        engine::Object* o = panel->PopObject(RewardViews::PanelFaceSlot);
        if (T* face = o->GetComponent<T>()) {
            Place(*o, parent, scale);
            return face;
        }
        if (auto* pooled = o->GetComponent<PoolableObject>()) pooled->PushObject();
    }
    engine::Log::Error("RewardViews: no pool holds the faces of battle card slot " +
                       std::to_string(battleSlot));
    return nullptr;
}

} // namespace

namespace RewardViews {

Card* PopCardFace(engine::Object& parent, float scale) {
    return Pop<Card>(CardFaceSlot, UI_Reward_Card_Manager::instance.Get(), parent, scale);
}

UI_EquipCard* PopEquipFace(engine::Object& parent, float scale) {
    return Pop<UI_EquipCard>(EquipFaceSlot, UI_Reward_EquipCard_Manager::instance.Get(), parent, scale);
}

} // namespace RewardViews
