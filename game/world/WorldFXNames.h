#pragma once
// The template names of the world map's effects, which the world plays from the battle's effect
// pool; game/scenes builds them under these names (FXTemplates).
#include <string_view>

struct WorldFXNames {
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
};
