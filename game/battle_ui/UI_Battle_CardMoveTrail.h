#pragma once
// The coloured ribbon behind a card flying between piles: a pooled battle effect bound to the card
// for the length of the flight, coloured by the card's job.
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/battle_ui/BattleFX.h"
#include "game/data/KelmDefine.h"

namespace engine {
class TrailRenderer;
}

class UI_Battle_CardMoveTrail : public BattleFX {
public:
    // On a child object, so that it can be hidden while the trail is moved to its card.
    engine::Ref<engine::TrailRenderer> trailRenderer;

    void Init(int cardDataIndex, engine::Object* transform_Parent, float duration);

    static engine::Color JobColor(KelmDefine::Job job);
};
