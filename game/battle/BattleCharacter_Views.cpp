#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/BattlePower.h"

// What a fighter shows: its HP bar, power icons, added-power pop-ups, damage numbers, effects, drop
// zone and target portraits, all asked of the battle screen through BattleHooks (nothing without
// a screen).

void BattleCharacter::InitHP() {
    BattleHooks::takeHPBar(*this);
}

void BattleCharacter::SetCharacterOut() {
    isDead = true;
    BattleHooks::hideDropZone(*this);
    RemoveBuffIcon();
    BattleHooks::releaseHPBar(*this);
    UI_Battle_HP = nullptr;
    if (IsEnemy()) BattleHooks::hideTargetIcons(SpawnIndex);
}

void BattleCharacter::RemoveBuffIcon() {
    BattleHooks::releasePowerIcons(*this);
    ui_Battle_BuffList.clear();
}

void BattleCharacter::ShowFX(const std::string& fxName) {
    if (fxName.empty() || fxName == "0") return;
    BattleHooks::playEffect(*this, fxName);
}

void BattleCharacter::ShowDamageHud(int value) {
    BattleHooks::showHit(*this, value);
}

void BattleCharacter::ShowGuardHud() {
    BattleHooks::showGuard(*this);
}

void BattleCharacter::ShowAddPower(const PowerData& powerData, int lifeCount) {
    BattleHooks::showAddedPower(*this, powerData, lifeCount);
}

void BattleCharacter::UpdateUIBuff(::UI_Battle_Buff& icon) {
    BattleHooks::addPowerIcon(*this, icon);
}

void BattleCharacter::SetUIBuffDesc() {
    BattleHooks::describeShownPowers(*this);
}

void BattleCharacter::OnDestroy() {
    RemoveBuffIcon();
    for (auto& power : PowerList)
        BattlePower::Recycle(std::move(power));
    PowerList.clear();
    BattleHooks::releaseHPBar(*this);
    UI_Battle_HP = nullptr;
}
