/*
 * Shows a line of dialogue in a bubble at a figure's place on the screen and hides it again after
 * a set time. ShowDialog sets the text, places the bubble and its back, and starts ShowAndHide,
 * which scales the bubble up, waits and scales it down. showing_ holds the running routine and
 * tweener the running scale, so that a new line can stop both.
 */
#include "game/shell/UI_Dialog_Manager.h"

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UIRoot.h"
#include "engine/world/Camera.h"
#include "game/common/GameManager.h"
#include "game/data/DataManager.h"
#include "game/data/RunStateHooks.h"
#include "game/data/SystemConst.h"
#include "game/text/StringData_Manager.h"

void UI_Dialog_Manager::OnCreate() {
    if (!instance) instance = this;
    if (engine::Panel* panel = panel_MyPanel.Get()) panel->GetObject().SetActive(true);
    // Transparent until the first line's tween starts.
    if (engine::Widget* bubble = widget_Dialog.Get()) bubble->SetAlpha(0);
}

engine::Camera* UI_Dialog_Manager::FigureCamera() {
    // The battle is drawn by the same world camera as the map until the battle screen brings its own.
    return RunStateHooks::worldCamera();
}

void UI_Dialog_Manager::ShowDialog(int dialogIndex, engine::Vec3 CharacterPos, bool isPlayer) {
    engine::Label* label = label_Dialog.Get();
    engine::Widget* bubble = widget_Dialog.Get();
    if (!label || !bubble) return;
    label->SetText(
        DataManager::StringData_Manager().GetString(KelmDefine::StringType::Dialog, dialogIndex, nullptr));

    engine::Camera* figures = FigureCamera();
    engine::UIRoot* root = bubble->GetObject().GetComponentInParent<engine::UIRoot>();
    engine::Camera* ui = root ? root->GetCamera() : nullptr;
    if (figures && ui) {
        // The figure and the bubble may belong to different cameras, so the position passes
        // through viewport coordinates: a figure in the middle of its camera's view puts the
        // bubble in the middle of the UI's.
        engine::Vec3 viewport = figures->WorldToViewportPoint(CharacterPos);
        engine::Vec3 at = ui->ViewportToWorldPoint(viewport);
        // Only x and y follow the figure; the bubble keeps its own depth.
        at.z = bubble->GetTransform().Position().z;
        bubble->GetTransform().SetPosition(at);
    }
    label->pivot = isPlayer ? engine::Pivot::Left : engine::Pivot::Right;
    label->alignment = isPlayer ? engine::Label::Alignment::Left : engine::Label::Alignment::Right;
    label->GetTransform().localPosition = {isPlayer ? -LabelOffset : LabelOffset, 0, 0};
    // The bubble's back sits behind the line on whichever side it runs.
    if (engine::Object* back = bubble->GetObject().FindChild("Back")) {
        // Measured after SetText, since the size depends on the new line. With a LabelOffset of 10
        // and a text 100 wide, half is 60: a player's text runs from -10 to 90 and the back goes
        // to 40, its middle. The other side mirrors this at -40. The back's width is 120, the text
        // plus 10 for each end.
        float half = label->MeasuredSize().x * 0.5f + LabelOffset;
        back->transform.localPosition.x = isPlayer ? half - 2 * LabelOffset : 2 * LabelOffset - half;
        if (auto* sprite = back->GetComponent<engine::Widget>())
            sprite->width = label->MeasuredSize().x + 2 * LabelOffset;
    }

    // A new line replaces the one showing, whose own hide would otherwise cut the new one short.
    showing_.Stop();
    showing_ = StartRoutine(ShowAndHide());
}

engine::Routine UI_Dialog_Manager::ShowAndHide() {
    // The tween callbacks capture this Ref and test it when they run, and the routine tests it
    // again after the wait, because the bubble may be gone by then.
    engine::Ref<engine::Widget> bubble = widget_Dialog;
    if (!bubble) co_return;
    tweener.Kill();
    engine::Transform& t = bubble->GetTransform();
    t.localScale = engine::Vec3::Zero();
    tweener = engine::Tween::Scale(t, engine::Vec3::One(), PopSeconds);
    // The scale is already zero when the alpha goes to 1, so the bubble grows from nothing instead
    // of appearing at its old size.
    tweener.OnStart([bubble] {
        if (bubble) bubble->SetAlpha(1);
    });

    co_await engine::Wait::Seconds(
        static_cast<float>(DataManager::systemConst().GetConst("DialogShowDuration")));

    if (!bubble) co_return;
    tweener.Kill();
    // If the wait was shorter than PopSeconds, Kill stops the growth part-way; setting full size
    // makes the shrink start from the same scale either way.
    bubble->GetTransform().localScale = engine::Vec3::One();
    tweener = engine::Tween::Scale(bubble->GetTransform(), engine::Vec3::Zero(), PopSeconds);
    // Hidden only once the shrink is complete, so the closing motion stays visible.
    tweener.OnComplete([bubble] {
        if (bubble) bubble->SetAlpha(0);
    });
}
