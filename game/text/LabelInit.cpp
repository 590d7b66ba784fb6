/*
 * Colours the label on its own object; without one, nothing happens.
 */
#include "game/text/LabelInit.h"

#include "engine/core/Object.h"
#include "engine/ui/Label.h"

void LabelInit::OnCreate() {
    if (auto* label = GetObject().GetComponent<engine::Label>()) label->color = UIData::SetColor(labelColor);
}
