#pragma once
// The game's push button: a tap plays a short scale punch and a hold, in real time, and only
// then runs the handlers. From the tap until then every push button ignores taps (the press lock
// in GameManager).
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/data/GameReset.h"

class UI_PushButton : public engine::Button {
public:
    // Press animation and press lock; some buttons switch it off.
    bool isClickScale = true;
    // The button whose handlers are running, else empty.
    static inline engine::Ref<UI_PushButton> current;
    static inline const bool currentReset = GameReset::Clears(current);

    static constexpr float PunchSeconds = 0.08f; // each way; two loops out and back
    static constexpr float HoldSeconds = 0.15f;
    static constexpr float PressSeconds = PunchSeconds * 2 + HoldSeconds;

    // The toolkit's completed tap.
    void OnClick(const engine::Touch& t) override;
    void OnDisable() override;

protected:
    // Runs onClick with this button as `current`.
    void RunHandlers();

private:
    void Hold();
    void EndPress();
    int lockToken_ = 0;
    engine::TweenHandle press_;
    bool pressing_ = false;           // from the tap until the handlers run
    engine::Vec3 restScale_{1, 1, 1}; // the scale the punch started from
};
