#pragma once
// The battle's one-line notice (not enough mana, a full hand, ...): a Message text that pops in
// and fades out by the scene's tweeners.
#include <string>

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
    void Show(const std::string& str);

private:
    // The last notice's key and text, kept per language and load of the tables: the same notice
    // again (a full hand, card after card) builds no text.
    std::string shownKey_;
    std::string shownText_;
    int shownLanguage_ = -1;
    unsigned shownGeneration_ = 0;
};
