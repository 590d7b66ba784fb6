#pragma once
// A group of widgets drawn together: its depth orders the whole group against other panels
// (before any widget depth inside it), and its alpha fades everything below it.
#include "engine/ui/Widget.h"

namespace engine {

class Panel : public Widget {
public:
    Panel() {
        width = 0;
        height = 0;
    }
    bool IsPanel() const override { return true; }
    std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
};

} // namespace engine
