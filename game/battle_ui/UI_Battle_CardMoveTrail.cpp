/*
 * Init hides the ribbon, attaches the effect to the card, then colours it through JobColor and
 * shows it again.
 */
#include "game/battle_ui/UI_Battle_CardMoveTrail.h"

#include "engine/world/TrailRenderer.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"

engine::Color UI_Battle_CardMoveTrail::JobColor(KelmDefine::Job job) {
    using J = KelmDefine::Job;
    switch (job) {
    case J::Red:
        return {1, 0, 0};
    case J::Blue:
        return {0, 0, 1};
    case J::Yellow:
        return {1, 0.92f, 0.016f};
    case J::Green:
        return {0, 1, 0};
    case J::White:
        return {0.5f, 0.5f, 0.5f};
    case J::Black:
        return {0, 0, 0};
    default:
        return {0, 1, 1};
    }
}

void UI_Battle_CardMoveTrail::Init(int cardDataIndex, engine::Object* transform_Parent, float duration) {
    engine::TrailRenderer* trail = trailRenderer.Get();
    if (trail) trail->GetObject().SetActive(false);
    // Parented at the card's centre, and back to its pool by itself should the flight be cut short.
    BattleFX::Init(transform_Parent, false);
    // Without a renderer the effect stays attached to its parent, just with no ribbon.
    if (!trail) return;
    const auto& table = DataManager::CardData_Manager();
    auto at = table.Dic_CardDataIndex.find(cardDataIndex);
    // An index missing from the dictionary gets job -1, so the list is never read at a missing
    // entry's position.
    const engine::Color color =
        JobColor(at != table.Dic_CardDataIndex.end() ? table.cardDataList[static_cast<size_t>(at->second)].job
                                                     : KelmDefine::Job{-1});
    trail->time = duration;
    // Both keys hold the same colour, so the ribbon has one flat hue along its length.
    trail->colorGradient.colorKeys = {{color, 0.f}, {color, 0.f}};
    // Points left from an earlier flight must go before the ribbon shows, or it would streak from
    // there.
    trail->Clear();
    trail->GetObject().SetActive(true);
}
