#include "game/common/UI_PushButton.h"

#include "engine/core/Object.h"
#include "game/common/GameManager.h"

void UI_PushButton::OnClick(const engine::Touch& t) {
    if (GameManager::isButtonClick) return;
    if (current || !IsEnabled() || t.id == -2 || t.id == -3) return;
    if (!isClickScale) {
        RunHandlers();
        return;
    }
    // The lock is taken with the tap itself, so a second finger in the same frame cannot start a
    // second press before the punch has begun.
    lockToken_ = GameManager::LockButtonClick(PressSeconds);
    engine::Transform& tr = GetTransform();
    restScale_ = tr.localScale;
    pressing_ = true;
    press_ = engine::Tween::Scale(tr, engine::Vec3{-0.1f, -0.1f, -0.1f}, PunchSeconds);
    press_.SetRelative().SetLoops(2, engine::LoopType::Yoyo).SetRealTime().OnComplete([this] { Hold(); });
}

void UI_PushButton::Hold() {
    press_ = engine::Tween::Scale(GetTransform(), engine::Vec3::Zero(), HoldSeconds);
    press_.SetRelative().SetRealTime().OnComplete([this] { EndPress(); });
}

void UI_PushButton::EndPress() {
    GameManager::ReleaseButtonClick(lockToken_);
    lockToken_ = 0;
    pressing_ = false;
    // A button destroyed during its press (still alive until the frame ends) runs nothing.
    if (GetObject().IsDestroyed()) return;
    RunHandlers();
}

void UI_PushButton::RunHandlers() {
    // Cleared however the handlers end: a handler that throws (logged by the toolkit) must not
    // leave this button "running" and every other push button dead.
    struct ClearCurrent {
        ~ClearCurrent() { current.Reset(); }
    } clear;
    current = this;
    RunClickHandlers();
}

void UI_PushButton::OnDisable() {
    Button::OnDisable();
    // Deactivated or destroyed mid-press: the tween dies with the object, so free the lock now.
    press_.Kill();
    GameManager::ReleaseButtonClick(lockToken_);
    lockToken_ = 0;
    // The punch died with it mid-way; a pooled or re-shown button comes back at its own size.
    if (pressing_) GetTransform().localScale = restScale_;
    pressing_ = false;
}
