#include "game/battle_ui/UI_Battle_Character_Card_DropZone_Manager.h"

#include "game/battle_ui/FighterViews.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/WidgetBounds.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_Battle_Action.h"
#include "game/battle_ui/UI_Battle_Card.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone.h"
#include "game/battle_ui/UI_Battle_DragPad.h"
#include "game/data/DataManager.h"

void UI_Battle_Character_Card_DropZone_Manager::OnCreate() {
    if (!instance) {
        instance = this;
        FighterViews::Fill();
    }
}

void UI_Battle_Character_Card_DropZone_Manager::Init() {
    auto* sides = BattleCharacter_Manager::instance.Get();
    for (size_t i = 0; i < PlayerCardDropZoneList.size(); ++i) {
        auto* zone = PlayerCardDropZoneList[i].Get();
        if (!zone) continue;
        bool filled = sides && i < sides->PlayerCharacterList.size() && sides->PlayerCharacterList[i];
        zone->GetObject().SetActive(filled);
    }
    for (size_t i = 0; i < EnemyCardDropZoneList.size(); ++i) {
        auto* zone = EnemyCardDropZoneList[i].Get();
        if (!zone) continue;
        bool filled = sides && i < sides->EnemyCharacterList.size() && sides->EnemyCharacterList[i];
        zone->GetObject().SetActive(filled);
        if (auto* intent = zone->MyAction.Get()) intent->GetObject().SetActive(false);
    }
}

void UI_Battle_Character_Card_DropZone_Manager::ShowDropZone(const CardData& cardData) {
    DisShowDropZone();
    const ActionData* main = cardData.GetMainAction() > 0
                                 ? DataManager::ActionData_Manager().GetActionData(cardData.GetMainAction())
                                 : nullptr;
    auto highlight = [](const std::vector<engine::Ref<UI_Battle_Character_Card_DropZone>>& list) {
        for (auto& ref : list) {
            auto* zone = ref.Get();
            if (zone && zone->GetObject().ActiveInHierarchy()) zone->SetActive(true);
        }
    };
    if (!main) {
        // A card without a main action still goes where its target faction says.
        if (cardData.targetFaction == KelmDefine::Faction::Player) highlight(PlayerCardDropZoneList);
        if (cardData.targetFaction == KelmDefine::Faction::Enemy) highlight(EnemyCardDropZoneList);
        return;
    }
    if (cardData.targetFaction == KelmDefine::Faction::Enemy) {
        highlight(EnemyCardDropZoneList);
    } else if (main->targetType == KelmDefine::TargetType::SelectCharacter) {
        highlight(PlayerCardDropZoneList);
    } else if (auto* hero = Zone(KelmDefine::Faction::Player, 0)) {
        hero->SetActive(true);
    }
}

void UI_Battle_Character_Card_DropZone_Manager::DisShowDropZone() {
    for (auto* list : {&PlayerCardDropZoneList, &EnemyCardDropZoneList}) {
        for (auto& ref : *list) {
            if (auto* zone = ref.Get()) zone->SetActive(false);
        }
    }
}

void UI_Battle_Character_Card_DropZone_Manager::DisShowAction() {
    for (auto* list : {&EnemyCardDropZoneList, &PlayerCardDropZoneList}) {
        for (auto& ref : *list) {
            auto* zone = ref.Get();
            if (zone && zone->GetObject().ActiveInHierarchy()) {
                if (auto* preview = zone->Battle_Action.Get()) preview->DisShow();
            }
        }
    }
}

UI_Battle_Character_Card_DropZone*
UI_Battle_Character_Card_DropZone_Manager::Zone(KelmDefine::Faction faction, int i) const {
    const auto& list = faction == KelmDefine::Faction::Enemy ? EnemyCardDropZoneList : PlayerCardDropZoneList;
    if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(i)].Get();
}

void UI_Battle_Character_Card_DropZone_Manager::OnDestroy() {
    if (instance.Get() != this) return;
    // Let go at once: the managers of one subtree are told before any of them is freed.
    instance = nullptr;
    FighterViews::EmptyUnlessHeld(this);
}

void UI_Battle_Character_Card_DropZone_Manager::LateUpdate() {
    const UI_Battle_DragPad* pad = UI_Battle_DragPad::instance.Get();
    const UI_Battle_Card* held = pad ? pad->SelectCard.Get() : nullptr;
    for (auto* list : {&EnemyCardDropZoneList, &PlayerCardDropZoneList}) {
        for (auto& ref : *list) {
            UI_Battle_Character_Card_DropZone* zone = ref.Get();
            UI_Battle_Action* preview = zone ? zone->Battle_Action.Get() : nullptr;
            if (preview && preview->shown && zone->GetObject().ActiveInHierarchy())
                PlacePreview(*zone, *preview, held);
        }
    }
}

void UI_Battle_Character_Card_DropZone_Manager::PlacePreview(UI_Battle_Character_Card_DropZone& zone,
                                                             UI_Battle_Action& preview,
                                                             const UI_Battle_Card* held) const {
    engine::Transform& t = preview.GetTransform();
    const engine::Vec3 at = zone.GetTransform().TransformPoint(UI_Battle_Character_Card_DropZone::PreviewAt);
    t.SetPosition({at.x, at.y, 0});
    const engine::Object* faceObject = held ? held->card.Get() : nullptr;
    const Card* face = faceObject ? faceObject->GetComponent<Card>() : nullptr;
    engine::Rect shown;
    if (!face || !face->sprite_Board || !engine::ShownBounds(preview.GetObject(), shown)) return;

    // What of the card a player reads: the cost, the name plate, the type strip and the text.
    const engine::Object* parts[] = {face->sprite_Cost ? &face->sprite_Cost->GetObject() : nullptr,
                                     face->sprite_Name ? &face->sprite_Name->GetObject() : nullptr,
                                     face->label_CardType ? face->label_CardType->GetObject().Parent()
                                                          : nullptr,
                                     face->label_Desc ? face->label_Desc->GetObject().Parent() : nullptr};
    bool covers = false;
    for (const engine::Object* part : parts) {
        engine::Rect box;
        if (part && engine::ShownBounds(*part, box) && box.Overlaps(shown)) covers = true;
    }
    if (!covers) return;
    engine::Vec2 move{};
    if (&zone == select_dropZone.Get() && face->sprite_Image) {
        // On the card it shows at its size at once: growing in from twice its size it would
        // cover the name over the picture.
        if (t.localScale.x != 1.f) {
            engine::Tween::KillAll(preview.GetObject(), true);
            if (!engine::ShownBounds(preview.GetObject(), shown)) return;
        }
        const engine::Vec3 picture = face->sprite_Image->WorldCenter();
        move = engine::Vec2{picture.x, picture.y} - shown.Center();
    } else {
        engine::Rect card;
        if (!engine::ShownBounds(face->sprite_Board->GetObject(), card)) return;
        const engine::Object* layer = preview.GetObject().Parent();
        const float gap = PreviewClearance * (layer ? std::abs(layer->transform.LossyScale().x) : 1.f);
        move.x = at.x >= card.Center().x ? card.Max().x + gap - shown.x : card.x - gap - shown.Max().x;
    }
    t.SetPosition({at.x + move.x, at.y + move.y, 0});
}
