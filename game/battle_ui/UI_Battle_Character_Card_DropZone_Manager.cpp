/*
 * Lights the drop zones a card may go to and keeps the shown previews clear of the held card's
 * text. Init switches zones on by which fighter slots are filled, so the fighter lists must be
 * ready before it runs; most later steps skip inactive zones. Each frame LateUpdate measures the
 * held card's face once through ReadHeldText and passes the result to PlacePreview for the active
 * zones with a shown preview.
 */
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

// The first manager becomes the shared instance; another one created while it lives neither
// replaces it nor runs Fill.
void UI_Battle_Character_Card_DropZone_Manager::OnCreate() {
    if (!instance) {
        instance = this;
        FighterViews::Fill();
    }
}

// Zones and fighters are matched by index: with fighters in slots 0 and 2 only, zone 1 and those
// from 3 up go off. Without a fighter manager all zones go off.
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
    // Clearing first means that highlights from the previous card cannot remain, as the branches
    // below only switch zones on.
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
    // An enemy card lights all active enemy zones, whatever its target type. Otherwise the main
    // action decides: a chosen target lights all active player zones, anything else just the
    // player zone in slot 0.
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

// An index outside the list gives null, and so does a slot whose zone is gone, so callers must
// test the result.
UI_Battle_Character_Card_DropZone*
UI_Battle_Character_Card_DropZone_Manager::Zone(KelmDefine::Faction faction, int i) const {
    const auto& list = faction == KelmDefine::Faction::Enemy ? EnemyCardDropZoneList : PlayerCardDropZoneList;
    if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(i)].Get();
}

void UI_Battle_Character_Card_DropZone_Manager::OnDestroy() {
    // A manager that never became the instance must leave the shared pointer and the views alone
    // when it goes.
    if (instance.Get() != this) return;
    // Let go at once: the managers of one subtree are told before any of them is freed.
    instance = nullptr;
    FighterViews::EmptyUnlessHeld(this);
}

void UI_Battle_Character_Card_DropZone_Manager::LateUpdate() {
    const UI_Battle_DragPad* pad = UI_Battle_DragPad::instance.Get();
    const UI_Battle_Card* held = pad ? pad->SelectCard.Get() : nullptr;
    const engine::Object* faceObject = held ? held->card.Get() : nullptr;
    const Card* face = faceObject ? faceObject->GetComponent<Card>() : nullptr;
    HeldText text;
    // ReadHeldText can fill part of the struct and still fail, so the text is passed on only when
    // it returned true; otherwise previews just stand at their usual place.
    const bool read = face && ReadHeldText(*face, text);
    for (auto* list : {&EnemyCardDropZoneList, &PlayerCardDropZoneList}) {
        for (auto& ref : *list) {
            UI_Battle_Character_Card_DropZone* zone = ref.Get();
            UI_Battle_Action* preview = zone ? zone->Battle_Action.Get() : nullptr;
            if (preview && preview->shown && zone->GetObject().ActiveInHierarchy())
                PlacePreview(*zone, *preview, read ? &text : nullptr);
        }
    }
}

bool UI_Battle_Character_Card_DropZone_Manager::ReadHeldText(const Card& face, HeldText& out) {
    // In the face's own space, from the parts' local places: this runs every frame a card is held,
    // and a held card and its parts are never turned.
    const engine::Object& root = face.GetObject();
    auto local = [&root](const engine::Widget& w) {
        engine::Rect r = w.LocalRect();
        // Climbs from the widget to just below the face's root, scaling and then shifting at each
        // parent. A rect with x -10 and width 20 under scale 2 and offset 5 becomes x -15, width
        // 40. The root's own place and scale are left out here and returned separately as at and
        // scale.
        for (const engine::Object* o = &w.GetObject(); o && o != &root; o = o->Parent()) {
            const engine::Transform& t = o->transform;
            r = {r.x * t.localScale.x + t.localPosition.x, r.y * t.localScale.y + t.localPosition.y,
                 r.width * t.localScale.x, r.height * t.localScale.y};
        }
        return r;
    };
    auto plateOf = [](const engine::Ref<engine::Label>& label) -> const engine::SpriteWidget* {
        const engine::Object* plate = label ? label->GetObject().Parent() : nullptr;
        return plate ? plate->GetComponent<engine::SpriteWidget>() : nullptr;
    };
    // The board gives the card's box and the picture gives the spot for the selected preview, so
    // both are required; the text parts below may each be missing.
    if (!face.sprite_Board || !face.sprite_Image) return false;
    out.count = 0;
    // A card with no cost hides its cost badge by the badge's own alpha.
    const engine::SpriteWidget* cost = face.sprite_Cost.Get();
    // Up to four parts are written, so HeldText::parts must have room for four. The type and
    // description count by the plate behind the label, not by the label itself.
    const engine::SpriteWidget* parts[] = {
        cost && cost->Alpha() >= engine::Widget::kMinVisibleAlpha ? cost : nullptr, face.sprite_Name.Get(),
        plateOf(face.label_CardType), plateOf(face.label_Desc)};
    for (const engine::SpriteWidget* part : parts) {
        if (part) out.parts[out.count++] = local(*part);
    }
    out.card = local(*face.sprite_Board);
    out.picture = local(*face.sprite_Image).Center();
    const engine::Transform& t = root.transform;
    const engine::Vec3 at = t.Position(), scale = t.LossyScale();
    out.at = {at.x, at.y};
    out.scale = {scale.x, scale.y};
    // PlacePreview divides by this scale, so a face shrunk to zero or mirrored is reported as
    // unreadable.
    return out.scale.x > 0 && out.scale.y > 0;
}

void UI_Battle_Character_Card_DropZone_Manager::PlacePreview(UI_Battle_Character_Card_DropZone& zone,
                                                             UI_Battle_Action& preview,
                                                             const HeldText* held) const {
    engine::Transform& t = preview.GetTransform();
    const engine::Vec3 at = zone.GetTransform().TransformPoint(UI_Battle_Character_Card_DropZone::PreviewAt);
    // Starts from the zone's anchor every frame, so the shift added at the end never builds up and
    // the preview goes back once the card no longer covers it.
    t.SetPosition({at.x, at.y, 0});
    engine::Rect local;
    if (!held || !engine::ShownLocalBounds(preview.GetObject(), local)) return;
    // The preview's box on the screen's plane, then in the held face's space.
    auto worldBox = [&](const engine::Rect& l) {
        const engine::Vec3 s = t.LossyScale();
        return engine::Rect{at.x + l.x * s.x, at.y + l.y * s.y, l.width * s.x, l.height * s.y};
    };
    engine::Rect shown = worldBox(local);
    // Undoes the face's place and scale: a preview edge at 30 with the face at 10 and scale 2 lies
    // at 10 in the face's space, where the parts were measured.
    const engine::Rect inFace{(shown.x - held->at.x) / held->scale.x, (shown.y - held->at.y) / held->scale.y,
                              shown.width / held->scale.x, shown.height / held->scale.y};
    bool covers = false;
    for (int i = 0; i < held->count; ++i)
        covers = covers || held->parts[i].Overlaps(inFace);
    // Overlapping only the picture or bare board is allowed; just the listed text parts make the
    // preview move.
    if (!covers) return;
    engine::Vec2 move{};
    // The selected zone's preview is centred on the card's picture, while the others are pushed
    // sideways off the whole card.
    if (&zone == select_dropZone.Get()) {
        // On the card it shows at its size at once: growing in from twice its size it would
        // cover the name over the picture.
        if (t.localScale.x != 1.f) {
            engine::Tween::KillAll(preview.GetObject(), true);
            shown = worldBox(local);
        }
        const engine::Vec2 picture{held->at.x + held->picture.x * held->scale.x,
                                   held->at.y + held->picture.y * held->scale.y};
        move = picture - shown.Center();
    } else {
        const engine::Rect card{held->at.x + held->card.x * held->scale.x,
                                held->at.y + held->card.y * held->scale.y, held->card.width * held->scale.x,
                                held->card.height * held->scale.y};
        const engine::Object* layer = preview.GetObject().Parent();
        // The clearance is in the units of the preview's parent, so it is scaled to world units:
        // 10 at a parent scale of 0.5 gives a gap of 5.
        const float gap = PreviewClearance * (layer ? std::abs(layer->transform.LossyScale().x) : 1.f);
        // Leaves by the side its zone is on. For a card from 100 to 200, a zone at 160, a preview
        // whose left edge is at 140 and a gap of 5, the move is 200 + 5 - 140 = 65, which puts
        // that edge at 205. The height stays as it was.
        move.x = at.x >= card.Center().x ? card.Max().x + gap - shown.x : card.x - gap - shown.Max().x;
    }
    t.SetPosition({at.x + move.x, at.y + move.y, 0});
}
