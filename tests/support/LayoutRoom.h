#pragma once
// The room a text layout holds: its line and run lists and the runs' texts, spares included. It
// only grows when laying out a text allocates, so tests compare it before and after.
#include <cstddef>
#include <vector>

#include "engine/ui/TextLayout.h"

namespace kelm::test {

inline size_t LayoutRoom(const engine::TextLayout& layout) {
    size_t n = layout.lines.capacity() + layout.spareLines.capacity() + layout.spareRuns.capacity();
    auto runs = [&n](const std::vector<engine::TextRun>& list) {
        n += list.capacity();
        for (const engine::TextRun& run : list)
            n += run.text.capacity();
    };
    for (const auto* lines : {&layout.lines, &layout.spareLines})
        for (const engine::TextLine& line : *lines)
            runs(line.runs);
    runs(layout.spareRuns);
    return n;
}

} // namespace kelm::test
