#pragma once
// The pop-up that announces a power just added to a fighter (pooled; returns by itself).
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/common/PoolableObject.h"
#include "game/data/PowerData_Manager.h"

namespace engine {
class AudioClip;
class AudioSource;
class Label;
class SpriteWidget;
class TweenAlpha;
class Widget;
} // namespace engine

class UI_Battle_AddPower : public PoolableObject {
public:
    engine::Ref<engine::Widget> widget_Main;
    engine::Ref<engine::SpriteWidget> sprite_Icon;
    engine::Ref<engine::Label> label_Name;
    engine::Ref<engine::TweenAlpha> tweenAlpha;
    engine::TweenHandle tweener_Move;
    engine::Ref<engine::AudioSource> audioSource;
    // 0 the buff sound, 1 the debuff sound.
    std::vector<const engine::AudioClip*> audioClips;

    void Init(const PowerData& powerData, int lifeCount, engine::Object* transform_parent);
    // A power's name as the pop-up shows it. The names of the whole power table are built at once
    // and kept for the current language and load of the tables, so a pop-up in play builds none;
    // a change of either builds them anew at the next call.
    static const std::string& PowerName(int powerIndex);
    // Builds the kept names now if they are out of date: at a battle's start, before any pop-up.
    static void KeepPowerNames();
    // Room for the icon's name and the shown text, given at the pop-up's build, so that showing it
    // in play builds no new string for them.
    void ReserveRoom();
    void MovePos(float posY);

    // The text shown and whether the debuff look was chosen, for readers without a label.
    std::string text;
    bool isDebuffLook = false;
};
