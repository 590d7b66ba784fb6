#include "game/battle_ui/BattleFX.h"

void BattleFX::Init(engine::Object* transform_parent, bool isEnemy) {
    engine::Object& self = GetObject();
    if (transform_parent) self.SetParent(transform_parent, false);
    self.transform.localPosition = {};
    if (isEnemy) {
        self.transform.localEulerAngles = {0, 180, 0};
        self.transform.localScale = {-1, 1, 1};
    } else {
        self.transform.localEulerAngles = {};
        self.transform.localScale = {1, 1, 1};
    }
    // A return still pending from an earlier use would pull this new use off the screen early.
    CancelInvokes();
    Invoke(LifeSeconds, [this] { PushObject(); });
}

void BattleFX::PushDelay(float delay) {
    StartRoutine(CoroutinePush(delay));
}

engine::Routine BattleFX::CoroutinePush(float delay) {
    co_await engine::Wait::Seconds(delay);
    PushObject();
}

void BattleFX::ReturnAllUnder(engine::Object& holder) {
    for (size_t i = holder.ChildCount(); i-- > 0;) {
        engine::Object* child = holder.Child(i);
        BattleFX* fx = child ? child->GetComponent<BattleFX>() : nullptr;
        if (fx && fx->Tran_Pool) fx->PushObject(); // a pool that is gone takes nothing back
    }
}
