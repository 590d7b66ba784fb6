#pragma once
// The view templates of the fighters' pools (HP bars, power icons, added-power pop-ups, damage
// numbers) and the two card-flight effects. The battle screen (game/scenes/BattleScenes) registers
// them with its card views and hand slots.
class BattleTemplates {
public:
    static constexpr const char* HPBar = "Battle/UI_Battle_HP";
    static constexpr const char* Buff = "Battle/UI_Battle_Buff";
    static constexpr const char* AddPower = "Battle/UI_Battle_AddPower";
    static constexpr const char* DamageHUD = "Battle/UI_DamageHUD";
    static constexpr const char* FXCardMove = "FXs/FX_CardMove";
    static constexpr const char* FXCardSeal = "FXs/FX_CardSeal";

    static void Register();
};
