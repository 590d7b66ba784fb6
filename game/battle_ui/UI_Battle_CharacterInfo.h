#pragma once
// A touch area of a fighter (its HP bar, its power icons, its intent, the portraits of its
// targets): a tap shows the fighter's power descriptions.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

class UI_Battle_Character_Card_DropZone;

class UI_Battle_CharacterInfo : public engine::Component {
public:
    engine::Ref<::UI_Battle_Character_Card_DropZone> UI_Battle_Character_Card_DropZone;

    void ClickMe();

    // Makes the object a touch area of that size, drawn at that depth, calling ClickMe.
    static UI_Battle_CharacterInfo* AddTouchArea(engine::Object& o, engine::Vec2 size, int depth = 0);
};
