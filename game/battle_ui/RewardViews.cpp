#include "game/battle_ui/RewardViews.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/battle/UI_Battle_Card_Manager.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_EquipCard.h"

namespace {

engine::Object* Pop(int slot, engine::Object& parent, float scale) {
    UI_Battle_Card_Manager* pool = UI_Battle_Card_Manager::instance.Get();
    if (!pool) {
        engine::Log::Error("RewardViews: no battle card manager to take a face of pool slot " +
                           std::to_string(slot) + " from");
        return nullptr;
    }
    if (static_cast<size_t>(slot) >= pool->ObjectList.size()) {
        engine::Log::Error("RewardViews: the battle card manager has no pool slot " + std::to_string(slot));
        return nullptr;
    }
    engine::Object* face = pool->PopObject(slot);
    face->SetParent(&parent, false);
    face->transform.localPosition = {0, 0, 0};
    face->transform.localEulerAngles = {0, 0, 0};
    face->transform.localScale = {scale, scale, scale};
    return face;
}

} // namespace

namespace RewardViews {

Card* PopCardFace(engine::Object& parent, float scale) {
    engine::Object* face = Pop(CardFaceSlot, parent, scale);
    return face ? face->GetComponent<Card>() : nullptr;
}

UI_EquipCard* PopEquipFace(engine::Object& parent, float scale) {
    engine::Object* face = Pop(EquipFaceSlot, parent, scale);
    return face ? face->GetComponent<UI_EquipCard>() : nullptr;
}

} // namespace RewardViews
