// The held card's search for the fighter it would be played on: rays through the card's corners
// find highlighted drop zones, and the nearest one previews the card.
#include <vector>

#include "engine/ui/UIRoot.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider.h"
#include "engine/world/Raycast.h"
#include "game/battle_ui/UI_Battle_Action.h"
#include "game/battle_ui/UI_Battle_Card.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone_Manager.h"

namespace {

using Zone = UI_Battle_Character_Card_DropZone;

// The zone a collider stands for: on its object or, as the zones are built, on its parent.
Zone* ZoneOf(engine::Collider& collider) {
    engine::Object& o = collider.GetObject();
    if (auto* zone = o.GetComponent<Zone>()) return zone;
    engine::Object* parent = o.Parent();
    return parent ? parent->GetComponent<Zone>() : nullptr;
}

bool IsPartOf(const engine::Object& o, const engine::Object& root) {
    for (const engine::Object* p = &o; p; p = p->Parent()) {
        if (p == &root) return true;
    }
    return false;
}

void PreviewAll(const std::vector<engine::Ref<Zone>>& list, const BattleCard& card) {
    for (const auto& ref : list) {
        Zone* zone = ref.Get();
        if (zone && zone->isActive) zone->SetAction(card);
    }
}

} // namespace

void UI_Battle_Card::ReserveDropSearch() {
    // A corner's ray meets a few colliders at most (the card, a card under it, a zone); past
    // these the lists grow once and keep their room.
    rayHits_.reserve(16);
    candidates_.reserve(transform_BorderList.size());
}

void UI_Battle_Card::GetNearDropZone() {
    auto* zones = UI_Battle_Character_Card_DropZone_Manager::instance.Get();
    engine::UIRoot* root = engine::UIRoot::Main();
    const engine::Camera* camera = root ? root->GetCamera() : nullptr;
    if (!zones || !camera) return;
    std::vector<engine::RaycastHit>& hits = rayHits_;
    std::vector<Zone*>& candidates = candidates_;
    candidates.clear();
    // The first thing each ray meets, looking past the held card itself: its own collider is off
    // for the search; anything else of the card that a ray meets is passed over.
    engine::Collider* own = boxCollider.Get();
    const bool ownOn = own && own->Enabled();
    if (ownOn) own->SetEnabled(false);
    {
        // The corners' rays only look: each part of the trees they meet is checked once for all.
        const engine::Transform::SteadyScope steady;
        for (const auto& corner : transform_BorderList) {
            const engine::Object* point = corner.Get();
            if (!point) continue;
            engine::Vec3 screen = camera->WorldToScreenPoint(point->transform.Position());
            engine::Ray ray = camera->ScreenPointToRay(screen.XY());
            engine::RaycastHit first;
            if (!engine::Raycast::First(ray, first, engine::Raycast::kInfinity, engine::Layers::UI)) continue;
            const engine::RaycastHit* hit = &first;
            if (IsPartOf(first.collider->GetObject(), GetObject())) {
                hit = nullptr;
                engine::Raycast::All(ray, hits, engine::Raycast::kInfinity, engine::Layers::UI);
                for (const engine::RaycastHit& h : hits) {
                    if (!IsPartOf(h.collider->GetObject(), GetObject())) {
                        hit = &h;
                        break;
                    }
                }
            }
            if (!hit) continue;
            Zone* zone = ZoneOf(*hit->collider);
            if (zone && zone->isActive) candidates.push_back(zone);
        }
    }
    if (ownOn) own->SetEnabled(true);
    Zone* found = nullptr;
    if (candidates.size() == 1)
        found = candidates.front();
    else if (candidates.size() > 1)
        found = SetSelectDropZones(candidates);

    Zone* previous = zones->select_dropZone.Get();
    if (!found) {
        if (previous) zones->DisShowAction();
        zones->select_dropZone = nullptr;
        return;
    }
    if (found == previous) return;
    if (previous) {
        if (auto* preview = previous->Battle_Action.Get()) preview->DisShow();
    }
    zones->select_dropZone = found;
    if (!cardData || !battleCard) return;
    switch (cardData->targetFaction) {
    case KelmDefine::Faction::Enemy:
        if (cardData->isSplash)
            PreviewAll(zones->EnemyCardDropZoneList, *battleCard);
        else
            found->SetAction(*battleCard);
        break;
    case KelmDefine::Faction::Player:
        if (cardData->isSplash)
            PreviewAll(zones->PlayerCardDropZoneList, *battleCard);
        else
            found->SetAction(*battleCard);
        break;
    default:
        break;
    }
}

UI_Battle_Character_Card_DropZone*
UI_Battle_Card::SetSelectDropZones(const std::vector<UI_Battle_Character_Card_DropZone*>& list) {
    Zone* best = nullptr;
    float bestDistance = 0;
    engine::Vec3 here = GetTransform().Position();
    for (Zone* zone : list) {
        engine::Vec3 d = zone->GetTransform().Position() - here;
        float distance = d.x * d.x + d.y * d.y + d.z * d.z;
        // Only a strictly nearer zone replaces the best, so the earlier corner wins a tie.
        if (!best || distance < bestDistance) {
            best = zone;
            bestDistance = distance;
        }
    }
    return best;
}
