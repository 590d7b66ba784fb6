#pragma once
// The touch area on a fighter's HP bar: a tap shows the fighter's power descriptions.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UI_Battle_Character_Card_DropZone;

class UI_Battle_CharacterInfo : public engine::Component {
public:
    engine::Ref<::UI_Battle_Character_Card_DropZone> UI_Battle_Character_Card_DropZone;

    void ClickMe();
};
