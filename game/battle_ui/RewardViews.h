#pragma once
// Where the reward screens take their faces: card faces from pool slot 0 and equipment faces from
// pool slot 6 of the battle card manager. The world's card tiles open the card panel outside any
// battle, so while the scene has no battle card manager (or it lacks the slot) the faces come from
// slot 1 of the card panel's and the equipment panel's own pools. Each face goes back to the pool
// it came from.
namespace engine {
class Object;
}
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

} // namespace RewardViews
