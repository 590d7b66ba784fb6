#include "game/common/UI_PopupCommon.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Widget.h"

void UI_PopupCommon::SetView(engine::Widget& widget, bool isTrue, Delegate_Void dele) {
    Func_PopFinish = std::move(dele);
    // A window shown again before its pop-in ended starts over rather than fight the old tween.
    pop_.Kill();
    engine::Transform& t = widget.GetTransform();
    t.localScale = engine::Vec3::One() * 0.5f;
    pop_ = engine::Tween::Scale(t, engine::Vec3::One(), PopSeconds);
    // Game time, except while it stands still (the look at the world during a battle): a window
    // opened there must still open, or its question could never be answered.
    if (engine::Time::Scale() == 0) pop_.SetRealTime();
    pop_.SetEase(engine::Ease::OutBack).OnComplete([this, isTrue] {
        if (!Func_PopFinish) return;
        Delegate_Void finish = std::move(Func_PopFinish);
        Func_PopFinish = nullptr;
        finish(isTrue);
    });
}
