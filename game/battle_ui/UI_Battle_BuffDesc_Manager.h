#pragma once
// The layer of the fighters' pop-ups (ObjectParent: the panels of a tapped fighter are placed
// under it), and the texts they show: for an enemy its announced card first, then one entry per
// power icon the fighter shows. Fills the battle's addPowerDesc and showFighterDesc slots.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/common/PoolObjectManager.h"
#include "game/data/GameReset.h"

class ActionDesc;
class BattleCharacter;
class BattlePower;
class UI_Battle_Character_Card_DropZone;
class UI_KeywordDesc_Manager;

class UI_Battle_BuffDesc_Manager : public PoolObjectManager {
public:
    // Where the panels would stand beside their fighter (world units): left of an enemy, right of
    // a hero. From there they move aside (PlaceClear) until they meet no other fighter's HP bar or
    // intent.
    static constexpr engine::Vec3 EnemyOffset{-1.01f, 0, 0};
    static constexpr engine::Vec3 PlayerOffset{0.73f, 0, 0};
    // Design pixels kept between the panels and what they stand clear of, and the screen's edge.
    static constexpr float kClearance = 12;

    static inline engine::Ref<UI_Battle_BuffDesc_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    UI_Battle_BuffDesc_Manager();
    ~UI_Battle_BuffDesc_Manager() override;

    void OnCreate() override;
    void OnDestroy() override;

    // The zone's fighter pop-ups: entries rebuilt, panels shown as character pop-ups.
    void ShowFighterDesc(UI_Battle_Character_Card_DropZone& zone);
    // One active power's entry in its fighter's pop-ups.
    void AddPowerDesc(BattleCharacter& character, BattlePower& battlePower);
    // The pop-up registry of a zone, made on its first use with a text builder of its own.
    UI_KeywordDesc_Manager* ZoneKeywords(UI_Battle_Character_Card_DropZone& zone);

private:
    // Moves the layer so that its stack of panels, top-left at `at`, meets no HP bar or intent of
    // a fighter other than `shown` and stays on the screen: up from the bottom edge when it is too
    // tall, then leftwards (into the open ground between the sides), else rightwards.
    void PlaceClear(engine::Object& layer, engine::Vec3 at, const BattleCharacter& shown);

    struct ZoneText {
        engine::Ref<UI_Battle_Character_Card_DropZone> zone;
        std::unique_ptr<ActionDesc> actionDesc;
    };
    std::vector<ZoneText> zoneTexts_;
};
