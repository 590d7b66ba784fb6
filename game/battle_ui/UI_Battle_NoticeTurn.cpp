/*
 * Runs the turn banner in two steps: the caption slides to the centre, and the end of that slide
 * starts the fade. ShowTurn first stops whatever the previous turn left running, so it can be
 * called at any moment. Without a caption label it returns early, with the banner left invisible.
 */
#include "game/battle_ui/UI_Battle_NoticeTurn.h"

#include "engine/core/Object.h"

#include "engine/ui/Label.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/Widget.h"
#include "game/data/DataManager.h"
#include "game/text/StringData_Manager.h"
#include "game/text/UIData.h"

void UI_Battle_NoticeTurn::OnCreate() {
    if (engine::Label* label = label_turn.Get()) label->color = UIData::SetColor(UIData::LabelColor::Yellow);
}

void UI_Battle_NoticeTurn::ShowTurn(bool isPlayerTurn) {
    engine::Widget* banner = widget_Turn.Get();
    engine::Label* label = label_turn.Get();
    if (banner) banner->SetAlpha(0);
    // A fade still running from the last turn would dim the banner while the new caption slides
    // in.
    if (engine::TweenAlpha* fade = tweenAlpha_Turn.Get()) fade->SetEnabled(false);
    if (!label) return;
    label->SetText(DataManager::StringData_Manager().GetString(
        KelmDefine::StringType::UI, isPlayerTurn ? PlayerTurnTextIndex : EnemyTurnTextIndex, nullptr));
    engine::Transform& t = label->GetObject().transform;
    // The player's caption starts at x -2000 and moves right, the enemy's starts at 2000 and moves
    // left; both reach 0 in 0.3 seconds.
    t.localPosition = {isPlayerTurn ? -2000.f : 2000.f, 0, 0};
    if (banner) banner->SetAlpha(1);
    // A banner shown again while the last one still slides starts over.
    slide_.Kill();
    // The callback runs after the slide, when the banner may be gone, so it holds a Ref and checks
    // it.
    engine::Ref<UI_Battle_NoticeTurn> self(this);
    slide_ = engine::Tween::MoveLocal(t, {0, 0, 0}, 0.3f).OnComplete([self] {
        UI_Battle_NoticeTurn* notice = self.Get();
        engine::TweenAlpha* fade = notice ? notice->tweenAlpha_Turn.Get() : nullptr;
        if (!fade) return;
        fade->SetEnabled(true);
        fade->ResetToBeginning();
        fade->PlayForward();
    });
}
