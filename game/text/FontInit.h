#pragma once
// Marks a label that follows the current language's font.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Label;
}

class FontInit : public engine::Component {
public:
    // The label to re-font; the label on the same object when unset.
    engine::Ref<engine::Label> label;

    engine::Label* GetLabel() const;
};
