#pragma once
// The tutorial pages: one text per row of the Tutorial string table, paged forward and back in
// a loop.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Label;
}
class FontManager;

class TutorialManager : public engine::Component {
public:
    engine::Ref<engine::Label> label_Index;
    engine::Ref<engine::Label> label_Tutorial;
    // The page shown, from 1.
    int index = 1;
    engine::TweenHandle tweener;
    engine::Ref<engine::Object> transform_UIRoot;
    // The font holder of this scene.
    engine::Ref<FontManager> fontManager;

    static constexpr float PopSeconds = 0.2f;
    // How this screen names itself among the world map's tile-click blockers.
    static constexpr const char* ClickBlocker = "Tutorial";

    void OnCreate() override;

    void ClickPrev();
    void ClickNext();
    void ClickBack();
    void UpdateLabel();

    // Rows of the Tutorial table.
    static int PageCount();
};
