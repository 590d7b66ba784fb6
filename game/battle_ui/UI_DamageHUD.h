#pragma once
// A floating number over a fighter: damage (red), healing (green) or the guard text.
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/common/PoolableObject.h"

namespace engine {
class Label;
class TweenAlpha;
class Transform;
} // namespace engine
class BattleCharacter;

class UI_DamageHUD : public PoolableObject {
public:
    enum class HudType { Damage, Guard, Heal };

    engine::Ref<engine::Label> label_Value;
    engine::Vec3 offSet;
    engine::Vec3 moveWay{0, 60, 0};
    engine::Vec3 moveWay2{-40, 20, 0};
    // A number rises for RiseSeconds, stays StaySeconds, then goes back to its pool.
    static constexpr float RiseSeconds = 0.6f;
    static constexpr float StaySeconds = 0.4f;
    static constexpr float LifeSeconds = RiseSeconds + StaySeconds;
    float duration = RiseSeconds;
    float duration2 = StaySeconds;
    bool isCri = false;
    engine::Ref<engine::TweenAlpha> tweenAlpha;

    void Init(long value, BattleCharacter* battleCharacter);
    void Init(engine::Transform& characterTransform, bool isRevers);
    void MoveHud(engine::Transform& characterTransform, bool isRevers, HudType hudType);

    // "1,234": the absolute value with thousands separators.
    static std::string FormatNumber(long value);

    // What the number shows, kept for readers without a label.
    std::string text;
    HudType hudType = HudType::Damage;
};
