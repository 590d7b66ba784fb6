#pragma once
// The battle effects that the action table names: drawn sprites (resources/sprites/FX/) with the
// motion each one plays when it is shown. Each template is the pooled effect itself, hung at a
// fighter's feet; its sprite stands at the middle of the figure.
#include <string_view>

struct FXTemplates {
    static constexpr std::string_view Folder = "FXs/FX_BattleAction/";
    static constexpr std::string_view Atlas = "FX";

    // Names used in the action table's effect columns.
    static constexpr std::string_view Slash = "FX_Slash";
    static constexpr std::string_view GetArmor = "FX_GetArmor";
    static constexpr std::string_view Heal = "FX_Heal";
    static constexpr std::string_view Buff = "FX_Buff";
    static constexpr std::string_view Debuff = "FX_Debuff";

    // The world map's effects, listed by the battle's effect pool after the two card-flight
    // effects (slots 2 to 6): the castle shot's fire, the castle hit, the castle's and the hero's
    // recovery, a used tile. Each stands at its own object's place.
    static constexpr std::string_view CastleShot = "FXs/FX_CastleShot";
    static constexpr std::string_view CastleHit = "FXs/FX_CastleHit";
    static constexpr std::string_view CastleRecovery = "FXs/FX_CastleRecovery";
    static constexpr std::string_view HeroRecovery = "FXs/FX_HeroRecovery";
    static constexpr std::string_view TileUsed = "FXs/FX_TileUsed";
    // Slot 2 + i of the effect pool.
    static constexpr std::string_view WorldEffects[5] = {CastleShot, CastleHit, CastleRecovery, HeroRecovery,
                                                         TileUsed};

    // Registers every effect (idempotent).
    static void Register();
};
