#include "game/battle_ui/UI_Battle_Notice.h"

#include "engine/ui/Label.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"
#include "game/data/DataManager.h"
#include "game/text/StringData_Manager.h"

void UI_Battle_Notice::OnCreate() {
    if (engine::Label* label = label_Notice.Get()) label->SetAlpha(0);
}

void UI_Battle_Notice::Show(const std::string& str) {
    if (engine::Label* label = label_Notice.Get())
        label->SetText(
            DataManager::StringData_Manager().GetString(KelmDefine::StringType::Message, str, nullptr));
    for (engine::Tweener* tween :
         {static_cast<engine::Tweener*>(tweenAlpha.Get()), static_cast<engine::Tweener*>(tweenScale.Get())}) {
        if (!tween) continue;
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}
