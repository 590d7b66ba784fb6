#include "game/battle_ui/UI_Battle_BuffDesc_Manager.h"

#include "engine/core/Object.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/BattlePower.h"
#include "game/battle_ui/ActionDesc.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone.h"
#include "game/battle_ui/UI_KeywordDesc_Manager.h"

UI_Battle_BuffDesc_Manager::UI_Battle_BuffDesc_Manager() = default;
UI_Battle_BuffDesc_Manager::~UI_Battle_BuffDesc_Manager() = default;

void UI_Battle_BuffDesc_Manager::OnCreate() {
    if (!instance) instance = this;
    PoolObjectManager::OnCreate();
    if (instance.Get() != this) return;
    engine::Ref<UI_Battle_BuffDesc_Manager> self(this);
    BattleHooks::showFighterDesc = [self](UI_Battle_Character_Card_DropZone& zone) {
        if (self) self->ShowFighterDesc(zone);
    };
    BattleHooks::addPowerDesc = [self](BattleCharacter& character, BattlePower& power) {
        if (self) self->AddPowerDesc(character, power);
    };
}

void UI_Battle_BuffDesc_Manager::OnDestroy() {
    // The zones' registries point at the builders held here.
    for (ZoneText& text : zoneTexts_) {
        if (UI_Battle_Character_Card_DropZone* zone = text.zone.Get()) {
            if (auto* keywords = zone->GetObject().GetComponent<UI_KeywordDesc_Manager>())
                keywords->actionDesc = nullptr;
        }
    }
    if (instance.Get() != this) return;
    BattleHooks::showFighterDesc = nullptr;
    BattleHooks::addPowerDesc = nullptr;
}

UI_KeywordDesc_Manager* UI_Battle_BuffDesc_Manager::ZoneKeywords(UI_Battle_Character_Card_DropZone& zone) {
    std::erase_if(zoneTexts_, [](const ZoneText& t) { return !t.zone; });
    ZoneText* text = nullptr;
    for (ZoneText& t : zoneTexts_) {
        if (t.zone.Get() == &zone) text = &t;
    }
    if (!text) {
        zoneTexts_.push_back({&zone, std::make_unique<ActionDesc>()});
        text = &zoneTexts_.back();
    }
    engine::Object& o = zone.GetObject();
    auto* keywords = o.GetComponent<UI_KeywordDesc_Manager>();
    if (!keywords) keywords = o.AddComponent<UI_KeywordDesc_Manager>();
    if (engine::Object* layer = ObjectParent.Get()) keywords->transform_KeywordDescParent = layer;
    keywords->actionDesc = text->actionDesc.get();
    text->actionDesc->UI_KeywordDesc_Manager = keywords;
    return keywords;
}

void UI_Battle_BuffDesc_Manager::ShowFighterDesc(UI_Battle_Character_Card_DropZone& zone) {
    BattleCharacter* character = zone.BattleCharacter.Get();
    if (!character) return;
    UI_KeywordDesc_Manager* keywords = ZoneKeywords(zone);
    keywords->DisShowKeyword();
    keywords->Init(false);
    if (character->IsEnemy()) {
        if (const EnemyCardData* next = character->BattleCharacter_Enemy.GetUseEnemyCardData())
            keywords->AddEnemeyCard(character, *next, "");
    }
    character->SetUIBuffDesc();
    if (engine::Object* layer = ObjectParent.Get()) {
        layer->SetActive(true);
        layer->transform.SetPosition(zone.GetTransform().Position() +
                                     (character->IsEnemy() ? EnemyOffset : PlayerOffset));
    }
    keywords->ShowKeyword(true);
}

void UI_Battle_BuffDesc_Manager::AddPowerDesc(BattleCharacter& character, BattlePower& battlePower) {
    UI_Battle_Character_Card_DropZone* zone = character.UI_Battle_Character_Card_DropZone.Get();
    if (!zone) return;
    UI_KeywordDesc_Manager* keywords = ZoneKeywords(*zone);
    if (ActionDesc* desc = keywords->actionDesc) desc->AddPowerDesc(battlePower);
}
