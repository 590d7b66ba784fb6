#pragma once
// The battle's one-line notice (not enough mana, a full hand, ...): a Message text that pops in
// and fades out by the scene's tweeners.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Label;
class TweenAlpha;
class TweenScale;
} // namespace engine

class UI_Battle_Notice : public engine::Component {
public:
    engine::Ref<engine::Label> label_Notice;
    engine::Ref<engine::TweenAlpha> tweenAlpha;
    engine::Ref<engine::TweenScale> tweenScale;

    void OnCreate() override;
    // Shows the notice of a Message key.
    void Show(std::string_view key);
    // Builds the texts of these notices now (a battle's start), and gives the label room for the
    // longest: the first of them shown in play builds nothing either.
    void WarmUp(std::initializer_list<std::string_view> keys);
    // The notices shown since the line was made, one shown again counted again: for whoever reads
    // the screen (a notice given once reads the same as one given twice).
    int ShownCount() const { return shownCount_; }

private:
    // Every notice shown so far, key and text, for one language and load of the tables: a notice
    // shown again (a full hand, an empty deck, turn after turn) builds no text. A change of either
    // drops them all.
    std::vector<std::pair<std::string, std::string>> shown_;
    int shownLanguage_ = -1;
    unsigned shownGeneration_ = 0;
    int shownCount_ = 0;

    const std::string& TextOf(std::string_view key);
};
