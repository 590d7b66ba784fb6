/*
 * Handles touches that land on the fighters' pop-ups by hit-testing the UI again with those
 * pop-ups left out. If the hand's pad lies beneath, they close and the same touch is handed to it;
 * otherwise nothing happens until the release closes them.
 */
#include "game/battle_ui/UI_Battle_DescTouch.h"

#include <array>

#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "game/battle_ui/UI_Battle_DragPad.h"
#include "game/battle_ui/UI_Battle_Manager.h"
#include "game/battle_ui/UI_KeywordDesc.h"

// Compares object identity with the HUD's current list, so without a HUD the answer is false.
bool UI_Battle_DescTouch::IsFighterPopup(const engine::Object& panel) {
    const UI_Battle_Manager* hud = UI_Battle_Manager::instance.Get();
    if (!hud) return false;
    for (const auto& ref : hud->uI_KeywordDescsList)
        if (const UI_KeywordDesc* shown = ref.Get(); shown && &shown->GetObject() == &panel) return true;
    return false;
}

void UI_Battle_DescTouch::Press(bool pressed, const engine::Touch& t) {
    UI_Battle_Manager* hud = UI_Battle_Manager::instance.Get();
    if (!hud) return;
    if (!pressed) {
        hud->ClickCharacterUIBuffDesc();
        return;
    }
    // What lies under the pop-ups and their backdrop at the press.
    std::array<const engine::Object*, 17> over{};
    // With the layer present, 16 of the 17 places remain for panels; count keeps the unused null
    // places out of the span.
    size_t count = 0;
    if (const engine::Object* layer = hud->OBJ_CharacterUIDescMain.Get()) over[count++] = layer;
    for (const auto& ref : hud->uI_KeywordDescsList)
        if (const UI_KeywordDesc* panel = ref.Get(); panel && count < over.size())
            over[count++] = &panel->GetObject();
    const engine::HitResult under = engine::EventSystem::HitTestUI(
        t.position, std::span<const engine::Object* const>(over.data(), count));
    UI_Battle_DragPad* pad = under ? under.object->GetComponent<UI_Battle_DragPad>() : nullptr;
    if (!pad) return; // elsewhere they close as the touch ends
    hud->ClickCharacterUIBuffDesc();
    engine::EventSystem::HandOver(t, pad->GetObject());
}
