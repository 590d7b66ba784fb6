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
    const int language = DataManager::LanguageIndex();
    const unsigned generation = DataManager::Generation();
    if (str != shownKey_ || language != shownLanguage_ || generation != shownGeneration_ ||
        shownKey_.empty()) {
        shownText_ =
            DataManager::StringData_Manager().GetString(KelmDefine::StringType::Message, str, nullptr);
        shownKey_.assign(str);
        shownLanguage_ = language;
        shownGeneration_ = generation;
    }
    if (engine::Label* label = label_Notice.Get()) label->SetText(shownText_);
    for (engine::Tweener* tween :
         {static_cast<engine::Tweener*>(tweenAlpha.Get()), static_cast<engine::Tweener*>(tweenScale.Get())}) {
        if (!tween) continue;
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}
