/*
 * Looks up a notice's text by its key and plays it on the label. WarmUp and Show both get their
 * text from TextOf, which keeps built texts for one language and one load of the tables. A text
 * warmed up earlier is therefore found ready when Show asks for it, unless either has changed
 * since.
 */
#include "game/battle_ui/UI_Battle_Notice.h"

#include <algorithm>

#include "engine/ui/Label.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"
#include "game/data/DataManager.h"
#include "game/text/StringData_Manager.h"

void UI_Battle_Notice::OnCreate() {
    if (engine::Label* label = label_Notice.Get()) label->SetAlpha(0);
    shown_.reserve(16);
}

void UI_Battle_Notice::WarmUp(std::initializer_list<std::string_view> keys) {
    size_t longest = 0;
    for (std::string_view key : keys)
        longest = std::max(longest, TextOf(key).size());
    if (engine::Label* label = label_Notice.Get()) label->ReserveText(longest);
}

// The reference points into shown_, so it holds only until the next call, which may clear the list
// or move its entries. Both callers finish with the text before asking for another.
const std::string& UI_Battle_Notice::TextOf(std::string_view key) {
    const int language = DataManager::LanguageIndex();
    const unsigned generation = DataManager::Generation();
    if (language != shownLanguage_ || generation != shownGeneration_) {
        shown_.clear();
        shownLanguage_ = language;
        shownGeneration_ = generation;
    }
    for (const auto& [shownKey, text] : shown_)
        if (shownKey == key) return text;
    shown_.emplace_back(
        key, DataManager::StringData_Manager().GetString(KelmDefine::StringType::Message, key, nullptr));
    return shown_.back().second;
}

void UI_Battle_Notice::Show(std::string_view key) {
    const std::string& text = TextOf(key);
    ++shownCount_;
    // Into the label's own text, which keeps its room: two notices taking turns allocate nothing.
    if (engine::Label* label = label_Notice.Get()) label->AssignText(text);
    // Rewinding before playing lets a notice shown in mid-fade start over from the beginning.
    for (engine::Tweener* tween :
         {static_cast<engine::Tweener*>(tweenAlpha.Get()), static_cast<engine::Tweener*>(tweenScale.Get())}) {
        if (!tween) continue;
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}
