/*
 * Turns a touch on a label into the term drawn under the finger. A click is carried from screen
 * space into the label's own space and matched against the laid-out lines and their runs; a run in
 * the registry's yellow gives its text, which the manager above the label looks up and opens. A
 * click on no such run closes the pop-up around the label.
 */
#include "game/battle_ui/UI_KeywordTouch.h"

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRoot.h"
#include "engine/world/Camera.h"
#include "game/battle_ui/UI_Battle_DescTouch.h"
#include "game/battle_ui/UI_KeywordDesc.h"
#include "game/battle_ui/UI_KeywordDesc_Manager.h"
#include "game/text/UIData.h"

namespace {

// Compares red, green and blue within 0.01, so a small rounding difference still matches; alpha
// takes no part.
bool IsRegisteredColor(engine::Color c) {
    engine::Color yellow = UIData::SetColor(UIData::LabelColor::Yellow);
    auto near = [](float a, float b) { return a > b - 0.01f && a < b + 0.01f; };
    return near(c.r, yellow.r) && near(c.g, yellow.g) && near(c.b, yellow.b);
}

} // namespace

std::optional<std::string> UI_KeywordTouch::TermAt(const engine::Label& label, engine::Vec2 screen) {
    engine::UIRoot* root = label.GetObject().GetComponentInParent<engine::UIRoot>();
    if (!root) return std::nullopt;
    engine::Vec3 world = root->GetCamera()->ScreenToWorldPoint({screen.x, screen.y, 0});
    engine::Vec3 local = label.GetTransform().InverseTransformPoint(world);

    const engine::TextLayout& layout = label.Layout();
    engine::Rect box = label.LocalRect();
    float top = box.y + box.height;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        float lineTop = top - layout.lineHeight * static_cast<float>(i);
        if (local.y > lineTop || local.y < lineTop - layout.lineHeight) continue;
        const engine::TextLine& line = layout.lines[i];
        float offset = label.alignment == engine::Label::Alignment::Left    ? 0
                       : label.alignment == engine::Label::Alignment::Right ? box.width - line.width
                                                                            : (box.width - line.width) / 2;
        for (const engine::TextRun& run : line.runs) {
            float left = box.x + offset + run.x;
            if (local.x >= left && local.x <= left + run.width && IsRegisteredColor(run.color))
                return run.text;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

void UI_KeywordTouch::OnClick(const engine::Touch& t) {
    auto* label = GetObject().GetComponent<engine::Label>();
    UI_KeywordDesc_Manager* manager = GetObject().GetComponentInParent<UI_KeywordDesc_Manager>();
    if (!label || !manager) return;
    // A yellow run without an entry still ends here, so it neither opens nor closes a pop-up.
    if (auto term = TermAt(*label, t.position)) {
        if (auto entry = manager->FindByName(*term)) manager->ShowKeywordOf(*entry);
        return;
    }
    // Not on a term: a pop-up's text closes that pop-up and the ones after it.
    if (auto* panel = GetObject().GetComponentInParent<UI_KeywordDesc>()) manager->CloseFrom(*panel);
}

void UI_KeywordTouch::OnPress(bool pressed, const engine::Touch& t) {
    // A fighter's pop-up opens no pop-ups from the names in its text (no registry holds it): a
    // touch on its text is a touch on the pop-up.
    const auto* panel = GetObject().GetComponentInParent<UI_KeywordDesc>();
    if (!panel || GetObject().GetComponentInParent<UI_KeywordDesc_Manager>() ||
        !UI_Battle_DescTouch::IsFighterPopup(panel->GetObject()))
        return;
    UI_Battle_DescTouch::Press(pressed, t);
}
