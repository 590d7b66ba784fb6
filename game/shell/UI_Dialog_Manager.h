#pragma once
// A speech bubble beside a figure of the world map or of a battle: one line of the Dialog table,
// grown in, shown for "DialogShowDuration" seconds and shrunk out.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "game/data/GameReset.h"

namespace engine {
class Camera;
class Label;
class Panel;
class Widget;
} // namespace engine

class UI_Dialog_Manager : public engine::Component {
public:
    // Set by the first one created while empty.
    static inline engine::Ref<UI_Dialog_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    engine::Ref<engine::Panel> panel_MyPanel;
    engine::Ref<engine::Label> label_Dialog;
    engine::Ref<engine::Widget> widget_Dialog; // the bubble; alpha 0 while hidden
    engine::TweenHandle tweener;

    static constexpr float PopSeconds = 0.1f;
    static constexpr float LabelOffset = 50;

    void OnCreate() override;

    // The Dialog text dialogIndex at the figure standing at CharacterPos (world point); isPlayer
    // puts the text on the hero's side.
    void ShowDialog(int dialogIndex, engine::Vec3 CharacterPos, bool isPlayer);

    // The camera that shows the figures now: the world map's, or the battle's during a battle.
    static engine::Camera* FigureCamera();

private:
    engine::Routine ShowAndHide();
    engine::RoutineHandle showing_;
};
