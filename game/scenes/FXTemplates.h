#pragma once
// The battle effects that the action table names: drawn sprites (resources/sprites/FX/) with the
// motion each one plays when it is shown. Each template is the pooled effect itself, hung at a
// fighter's feet; its sprite stands at the middle of the figure.
#include <string_view>

#include "game/world/WorldFXNames.h"

// The world effects' names come from WorldFXNames.
struct FXTemplates : WorldFXNames {
    static constexpr std::string_view Folder = "FXs/FX_BattleAction/";
    static constexpr std::string_view Atlas = "FX";

    // Names used in the action table's effect columns.
    static constexpr std::string_view Slash = "FX_Slash";
    static constexpr std::string_view GetArmor = "FX_GetArmor";
    static constexpr std::string_view Heal = "FX_Heal";
    static constexpr std::string_view Buff = "FX_Buff";
    static constexpr std::string_view Debuff = "FX_Debuff";

    // Registers every effect (idempotent).
    static void Register();
};
