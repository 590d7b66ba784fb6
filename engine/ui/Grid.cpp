/*
 * Places child objects in rows and columns by setting their local x and y.
 */
#include "engine/ui/Grid.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

void Grid::Reposition() {
    repositionNow = false;
    Object& self = GetObject();
    int count = 0;
    for (size_t i = 0; i < self.ChildCount(); ++i) {
        if (!hideInactive || self.Child(i)->ActiveSelf()) ++count;
    }
    if (count == 0) return;
    int perLine = maxPerLine > 0 ? maxPerLine : count;
    // Rounds up: 7 children at 3 per line give (7 + 2) / 3 = 3 lines.
    int lines = (count + perLine - 1) / perLine;
    int cols = arrangement == Arrangement::Horizontal ? std::min(count, perLine) : lines;
    int rows = arrangement == Arrangement::Horizontal ? lines : std::min(count, perLine);
    Vec2 f = PivotFraction(pivot);
    // Only the steps between cells count: 3 columns of width 200 with f.x 0.5 start at -200, then
    // 0 and 200.
    float offsetX = -f.x * static_cast<float>(cols - 1) * cellWidth;
    float offsetY = (1 - f.y) * static_cast<float>(rows - 1) * cellHeight;
    int n = 0;
    for (size_t i = 0; i < self.ChildCount(); ++i) {
        Object* child = self.Child(i);
        if (hideInactive && !child->ActiveSelf()) continue;
        // n counts only the children laid out, so hidden ones leave no gap. The filter must match
        // the counting loop above.
        int along = n % perLine, line = n / perLine;
        int col = arrangement == Arrangement::Horizontal ? along : line;
        int row = arrangement == Arrangement::Horizontal ? line : along;
        Vec3& p = child->transform.localPosition;
        p = {offsetX + static_cast<float>(col) * cellWidth, offsetY - static_cast<float>(row) * cellHeight,
             p.z};
        ++n;
    }
}

void Grid::Update() {
    if (repositionNow) Reposition();
}

} // namespace engine
