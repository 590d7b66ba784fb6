/*
 * Turns an object into a tappable area that passes its clicks on to a fighter's drop zone, which
 * shows the power descriptions; taps do nothing until the caller sets that zone on the returned
 * component.
 */
#include "game/battle_ui/UI_Battle_CharacterInfo.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone.h"

void UI_Battle_CharacterInfo::ClickMe() {
    if (auto* zone = UI_Battle_Character_Card_DropZone.Get()) zone->ShowBuffDesc();
}

UI_Battle_CharacterInfo* UI_Battle_CharacterInfo::AddTouchArea(engine::Object& o, engine::Vec2 size,
                                                               int depth) {
    auto* info = o.AddComponent<UI_Battle_CharacterInfo>();
    auto* area = o.AddComponent<engine::Widget>();
    area->SetSize(size);
    area->depth = depth;
    area->AddCollider();
    // The handler tests this Ref on each click, so a click does nothing once the component is
    // gone.
    engine::Ref<UI_Battle_CharacterInfo> ref(info);
    o.AddComponent<engine::Button>()->onClick.push_back([ref] {
        if (ref) ref->ClickMe();
    });
    return info;
}
