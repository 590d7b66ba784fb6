#pragma once
// Where the reward screens take their faces: card faces from pool slot 0 and equipment faces from
// pool slot 6 of the battle card manager; each goes back to that pool when its user is done.
namespace engine {
class Object;
}
class Card;
class UI_EquipCard;

namespace RewardViews {

inline constexpr int CardFaceSlot = 0;
inline constexpr int EquipFaceSlot = 6;

// A face from the pool, re-parented under parent at local zero, identity rotation and the given
// uniform scale; nullptr (and an error in the log) while there is no battle card manager.
Card* PopCardFace(engine::Object& parent, float scale);
UI_EquipCard* PopEquipFace(engine::Object& parent, float scale);

} // namespace RewardViews
