#pragma once
// The powers that the battle rules act on by index (every other power is pure data). The numbers
// are the Power table's indexes; the names are its own ("Power_Shackles" is Shackles).
namespace PowerId {
// Drawing cards does nothing.
inline constexpr int Shackles = 3;
// Armour is not lost at the holder's turn start.
inline constexpr int Entrench = 5;
// Armour gained by the GetArmor action is multiplied by the power's first action value in percent.
inline constexpr int IronWill = 6;
// The turn-start draw is lowered by the power's life.
inline constexpr int Daze = 8;
// A debuff aimed at the holder is not gained; one life is spent instead.
inline constexpr int Ward = 111;
// Lowers once more an attack's method value counted by its life.
inline constexpr int Fury = 117;
// Armour gained by the GetArmor action is raised by the power's life.
inline constexpr int Agility = 118;
// A spawned pawn: no gold on death, not counted for victory, runs when the battle is won.
inline constexpr int Pawn = 119;
// A hit that gets through armour is absorbed whole; one life is spent.
inline constexpr int DivineShield = 124;
// Armour is halved instead of lost at the holder's turn start.
inline constexpr int BonePlating = 125;
// Keeps a stolen card; its life is the steal slot.
inline constexpr int Thief = 139;
// At every player turn start the maximum mana is added to the current mana.
inline constexpr int ManaSpring = 1002208;
// The hand is not discarded at the end of the player turn.
inline constexpr int Composure = 1002304;
} // namespace PowerId
