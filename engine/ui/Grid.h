#pragma once
// Lays out the active children of its object in cells, in child order: along x (or y) for
// `maxPerLine` cells, then on the next line (0: one line). Lays out when enabled, at its first
// frame, and on request (Reposition, or repositionNow for the next frame).
#include "engine/core/Component.h"
#include "engine/ui/Widget.h"

namespace engine {

class Grid : public Component {
public:
    enum class Arrangement : uint8_t { Horizontal, Vertical };

    Arrangement arrangement = Arrangement::Horizontal;
    float cellWidth = 200;
    float cellHeight = 200;
    int maxPerLine = 0;
    // Where the block of cells sits relative to the grid's origin (TopLeft: the first cell at 0).
    Pivot pivot = Pivot::TopLeft;
    bool hideInactive = true;
    bool repositionNow = false;

    void Reposition();

    std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }

    void OnEnable() override { Reposition(); }
    void OnStart() override { Reposition(); }
    void Update() override;
};

} // namespace engine
