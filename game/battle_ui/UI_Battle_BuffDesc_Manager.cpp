/*
 * Fills the description panels of one fighter and finds a place on the screen for them.
 * ShowFighterDesc clears the zone's registry, adds an enemy's next card, lets the fighter add its
 * powers, shows the panels and only then calls PlaceClear, which needs their final sizes.
 * ZoneKeywords ties a zone's registry to a text builder owned by zoneTexts_, and AddPowerDesc
 * writes through that same pair. The registries hold plain pointers to the builders, so OnDestroy
 * clears them before zoneTexts_ goes.
 */
#include "game/battle_ui/UI_Battle_BuffDesc_Manager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/WidgetBounds.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/BattlePower.h"
#include "game/battle_ui/ActionDesc.h"
#include "game/battle_ui/UI_Battle_Action.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone.h"
#include "game/battle_ui/UI_Battle_HP.h"
#include "game/battle_ui/UI_KeywordDesc.h"
#include "game/battle_ui/UI_KeywordDesc_Manager.h"

namespace {

// What a fighter shows that another's pop-ups must leave in view: its HP bar with the number, the
// armour badge and the power icons under it (`bars`), and an enemy's intent over its head.
void AddObstacles(const BattleCharacter& c, std::vector<engine::Rect>& bars, std::vector<engine::Rect>& all) {
    engine::Rect box;
    if (UI_Battle_HP* bar = c.UI_Battle_HP.Get()) {
        const engine::Object* parts[] = {bar->hpSlider_Current ? &bar->hpSlider_Current->GetObject()
                                                               : nullptr,
                                         bar->label_HP ? &bar->label_HP->GetObject() : nullptr,
                                         bar->sprite_Armor ? &bar->sprite_Armor->GetObject() : nullptr,
                                         bar->grid_Buff ? &bar->grid_Buff->GetObject() : nullptr};
        for (const engine::Object* part : parts) {
            if (part && engine::ShownBounds(*part, box)) {
                bars.push_back(box);
                all.push_back(box);
            }
        }
    }
    // The intent joins only `all`: it hangs over the head, and counting it in `bars` would lift
    // PlaceClear's second height above it.
    UI_Battle_Character_Card_DropZone* zone = c.UI_Battle_Character_Card_DropZone.Get();
    UI_Battle_Action* intent = zone ? zone->MyAction.Get() : nullptr;
    if (intent && intent->shown && engine::ShownBounds(intent->GetObject(), box)) all.push_back(box);
}

} // namespace

UI_Battle_BuffDesc_Manager::UI_Battle_BuffDesc_Manager() = default;
UI_Battle_BuffDesc_Manager::~UI_Battle_BuffDesc_Manager() = default;

void UI_Battle_BuffDesc_Manager::OnCreate() {
    if (!instance) instance = this;
    PoolObjectManager::OnCreate();
}

void UI_Battle_BuffDesc_Manager::OnDestroy() {
    // The zones' registries point at the builders held here.
    for (ZoneText& text : zoneTexts_) {
        if (UI_Battle_Character_Card_DropZone* zone = text.zone.Get()) {
            if (auto* keywords = zone->GetObject().GetComponent<UI_KeywordDesc_Manager>())
                keywords->actionDesc = nullptr;
        }
    }
}

UI_KeywordDesc_Manager* UI_Battle_BuffDesc_Manager::ZoneKeywords(UI_Battle_Character_Card_DropZone& zone) {
    // Entries of vanished zones go first, before a pointer into the vector is taken, since erasing
    // shifts the entries behind.
    std::erase_if(zoneTexts_, [](const ZoneText& t) { return !t.zone; });
    ZoneText* text = nullptr;
    for (ZoneText& t : zoneTexts_) {
        if (t.zone.Get() == &zone) text = &t;
    }
    if (!text) {
        // Growing the vector may move the entries, yet each ActionDesc stays at its heap address,
        // so the pointers held by other registries remain good.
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
    engine::Object* layer = ObjectParent.Get();
    if (layer) layer->SetActive(true);
    keywords->ShowKeyword(true);
    if (layer)
        PlaceClear(*layer,
                   zone.GetTransform().Position() + (character->IsEnemy() ? EnemyOffset : PlayerOffset),
                   *character);
}

void UI_Battle_BuffDesc_Manager::PlaceClear(engine::Object& layer, engine::Vec3 at,
                                            const BattleCharacter& shown) {
    // The panels' sizes are known now (their backs grow with their texts as they are filled); the
    // stacking a frame later puts each under the one before it.
    const float unit = std::abs(layer.transform.LossyScale().x);
    // Summed in design pixels and turned into world units below: backs of 100 and 60 at scale 1
    // give 160, plus one kStackGap, times `unit`.
    float height = 0;
    int panels = 0;
    for (size_t i = 0; i < layer.ChildCount(); ++i) {
        engine::Object* child = layer.Child(i);
        auto* desc = child ? child->GetComponent<UI_KeywordDesc>() : nullptr;
        if (!desc || !child->ActiveSelf() || !desc->sprite_Back) continue;
        height += desc->sprite_Back->height * std::abs(child->transform.localScale.y);
        ++panels;
    }
    if (panels == 0) {
        layer.transform.SetPosition(at);
        return;
    }
    height = (height + UI_KeywordDesc_Manager::kStackGap * static_cast<float>(panels - 1)) * unit;
    const float width = UI_KeywordDesc::kWidth * unit;
    const float gap = kClearance * unit;

    // Without a UIRoot above the layer the screen counts as running from -1 to 1 on both axes.
    engine::Rect screen{-1, -1, 2, 2};
    if (const engine::UIRoot* root = layer.GetComponentInParent<engine::UIRoot>()) {
        const engine::Transform& t = root->GetTransform();
        engine::Vec3 lo =
            t.TransformPoint({-engine::UIRoot::kDesignSize.x / 2, -engine::UIRoot::kDesignSize.y / 2, 0});
        engine::Vec3 hi =
            t.TransformPoint({engine::UIRoot::kDesignSize.x / 2, engine::UIRoot::kDesignSize.y / 2, 0});
        screen = engine::Rect::FromMinMax({lo.x, lo.y}, {hi.x, hi.y});
    }
    const float screenTop = screen.y + screen.height - gap;
    // Keeps the stack's bottom a gap above the lower edge and its top a gap below the upper one.
    // With a screen from -1 to 1, gap 0.02 and height 0.5, a top of -0.7 becomes -0.48. The outer
    // min wins when the stack is too tall for both, so it runs off the bottom, not the top.
    auto fitTop = [&](float top) { return std::min(std::max(top, screen.y + gap + height), screenTop); };

    std::vector<engine::Rect> bars, obstacles;
    if (const BattleCharacter_Manager* sides = BattleCharacter_Manager::instance.Get()) {
        auto add = [&](const auto& list) {
            for (const auto& ref : list) {
                const BattleCharacter* c = ref.Get();
                // The shown fighter's own bar and intent are no obstacles; its panels may cover
                // them.
                if (c && c != &shown) AddObstacles(*c, bars, obstacles);
            }
        };
        add(sides->PlayerCharacterList);
        add(sides->EnemyCharacterList);
    }
    // The first place, moving one way from `left`, where the stack under `top` meets nothing;
    // none when the screen's edge comes first. The stack is tested with half the clearance around
    // it, and a step past an obstacle leaves the whole.
    auto clearFrom = [&](float left, float top, int step) -> std::optional<float> {
        // A step clears the obstacle met for good, as the stack never turns back, so one test more
        // than there are obstacles is enough. Going left with width 0.5 and gap 0.02, an obstacle
        // starting at 0.1 puts `left` at -0.42; the tested edge is then 0.09, which leaves room
        // for rounding.
        for (size_t tries = 0; tries <= obstacles.size(); ++tries) {
            if (left < screen.x + gap || left + width > screen.x + screen.width - gap) return std::nullopt;
            const engine::Rect r{left - gap / 2, top - height - gap / 2, width + gap, height + gap};
            const engine::Rect* met = nullptr;
            for (const engine::Rect& o : obstacles) {
                if (!r.Overlaps(o)) continue;
                // The one furthest along the way: the stack moves past it in one step.
                if (!met || (step < 0 ? o.x < met->x : o.x + o.width > met->x + met->width)) met = &o;
            }
            if (!met) return left;
            left = step < 0 ? met->x - gap - width : met->x + met->width + gap;
        }
        return std::nullopt;
    };
    // Under the fighter's feet first; where no place there is clear (a crowded field), standing on
    // the bars.
    float barsTop = at.y;
    for (const engine::Rect& b : bars)
        barsTop = std::max(barsTop, b.y + b.height);
    // These are upper edges, so the second adds the height to put the stack's bottom one gap above
    // the highest bar.
    const float tops[] = {fitTop(at.y), fitTop(barsTop + gap + height)};
    const float start = std::clamp(at.x, screen.x + gap, screen.x + screen.width - gap - width);
    // Kept when neither height has a clear place: the panels then stand at the first height and
    // may cover something.
    float left = start, top = tops[0];
    for (float t : tops) {
        // Both directions are tried at one height before the next height, and left wins over right
        // even when right is nearer.
        std::optional<float> x = clearFrom(start, t, -1);
        if (!x) x = clearFrom(start, t, 1);
        if (x) {
            left = *x;
            top = t;
            break;
        }
    }
    layer.transform.SetPosition({left, top, at.z});
}

void UI_Battle_BuffDesc_Manager::AddPowerDesc(BattleCharacter& character, BattlePower& battlePower) {
    UI_Battle_Character_Card_DropZone* zone = character.UI_Battle_Character_Card_DropZone.Get();
    if (!zone) return;
    // Going through ZoneKeywords makes the registry and its builder on the zone's first use, so a
    // power can be added before the fighter was ever tapped.
    UI_KeywordDesc_Manager* keywords = ZoneKeywords(*zone);
    if (ActionDesc* desc = keywords->actionDesc) desc->AddPowerDesc(battlePower);
}
