/*
 * Resolves the label to re-font: the assigned reference first, then the object's own.
 */
#include "game/text/FontInit.h"

#include "engine/core/Object.h"
#include "engine/ui/Label.h"

engine::Label* FontInit::GetLabel() const {
    if (engine::Label* l = label.Get()) return l;
    return GetObject().GetComponent<engine::Label>();
}
