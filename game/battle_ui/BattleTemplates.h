#pragma once
// The view templates of the battle's pools: card views, hand slots, HP bars, power icons, added-
// power pop-ups, damage numbers, intent widgets and the two card-flight effects. A template the
// screen registers first (a face with art, say) is left as it is.
class BattleTemplates {
public:
    static constexpr const char* Card = "Battle/Card";
    static constexpr const char* BattleCardView = "Battle/UI_Battle_Card";
    static constexpr const char* HandSlot = "Battle/UI_Battle_TransformHandCard";
    static constexpr const char* HPBar = "Battle/UI_Battle_HP";
    static constexpr const char* Buff = "Battle/UI_Battle_Buff";
    static constexpr const char* AddPower = "Battle/UI_Battle_AddPower";
    static constexpr const char* DamageHUD = "Battle/UI_DamageHUD";
    static constexpr const char* Action = "Battle/UI_Battle_Action";
    static constexpr const char* FXCardMove = "FXs/FX_CardMove";
    static constexpr const char* FXCardSeal = "FXs/FX_CardSeal";

    static void Register();
};
