/*
 * Draws text as a widget, with one draw command for each run of each line. The setters only mark
 * the layout as stale; Layout rebuilds it when next asked, and Size and Draw both go through it.
 * Layout is const yet writes cached members, so one label must not be read from several threads at
 * once.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"
#include "engine/world/Camera.h"

namespace engine {
namespace {
constexpr size_t kLineRoom = 64; // bytes: most labels' lines, in any of the languages

const Font*& DefaultFontSlot() {
    static const Font* font = nullptr;
    return font;
}
} // namespace

const Font& Label::DefaultFont() {
    const Font*& slot = DefaultFontSlot();
    if (!slot) {
        // Looked up on first use and then kept. If the lookup throws, the fixed font takes the
        // slot, so the lookup is not repeated on later calls.
        try {
            slot = &FontLibrary::Get(FontLibrary::LatinFamily);
        } catch (const std::exception&) {
            static FixedFont fallback;
            slot = &fallback;
        }
    }
    return *slot;
}

void Label::SetDefaultFont(const Font* font) {
    // Only the pointer is kept, so the font must outlive its use. Null makes the next DefaultFont
    // call look one up again.
    DefaultFontSlot() = font;
}

void Label::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
}

void Label::AssignText(std::string_view text) {
    if (text == text_) return;
    // Copies into the storage the label already has, where SetText takes over the caller's string.
    text_.assign(text);
    dirty_ = true;
}

void Label::SetFont(const Font* font) {
    if (font == font_) return;
    font_ = font;
    dirty_ = true;
}

void Label::SetFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    dirty_ = true;
}

void Label::SetMaxWidth(float width) {
    if (width == maxWidth_) return;
    maxWidth_ = width;
    dirty_ = true;
}

const TextLayout& Label::Layout() const {
    // The colour only tints text outside markup; alpha is applied when drawing.
    Color base = color.WithAlpha(1);
    const Font* font = GetFont();
    // Colour and font are compared with those of the last build, so changing either is noticed
    // without dirty_. Since base has alpha 1, a fade alone does not rebuild.
    if (dirty_ || base != layoutColor_ || font != layoutFont_) {
        TextLayoutOptions o;
        o.font = font;
        o.fontSize = fontSize_;
        o.maxWidth = maxWidth_;
        o.baseColor = base;
        LayoutText(text_, o, layout_);
        layoutColor_ = base;
        layoutFont_ = font;
        dirty_ = false;
    }
    return layout_;
}

Vec2 Label::Size() const {
    const TextLayout& l = Layout();
    // A maximum width is reported in full even for shorter text: 300 set with 120 of text gives
    // 300.
    return {maxWidth_ > 0 ? maxWidth_ : l.size.x, l.size.y};
}

void Label::Draw(const WidgetDrawContext& ctx, DrawList& list) const {
    const TextLayout& l = Layout();
    if (l.lines.empty()) return;
    Rect box = LocalRect();
    // The absolute value keeps the font size positive on a flipped label.
    float scaleY = std::abs(GetTransform().LossyScale().y);
    float pixelSize = fontSize_ * scaleY * ctx.camera->PixelsPerUnit();
    float top = box.y + box.height;
    Placement placement = MakePlacement(ctx);
    for (size_t i = 0; i < l.lines.size(); ++i) {
        const TextLine& line = l.lines[i];
        // In a box 200 wide, a line of 140 starts at 0, 60 or 30 for left, right or centre.
        float offset = alignment == Alignment::Left    ? 0
                       : alignment == Alignment::Right ? box.width - line.width
                                                       : (box.width - line.width) / 2;
        // This is the line's lower edge: top 100 and line height 30 give 70, then 40.
        float y = top - l.lineHeight * static_cast<float>(i + 1);
        for (const TextRun& run : line.runs) {
            DrawCommand& cmd = list.Add();
            cmd.kind = DrawCommand::Kind::Text;
            Place(ctx, placement, Rect(box.x + offset + run.x, y, run.width, l.lineHeight), cmd);
            cmd.color = run.color.WithAlpha(ctx.alpha);
            // A place in the list that held a shorter line (or none) grows once to room for most
            // lines, not again at each longer one it is given as the screen's order changes.
            if (cmd.text.capacity() < run.text.size()) cmd.text.reserve(std::max(run.text.size(), kLineRoom));
            cmd.text = run.text;
            cmd.font = GetFont();
            cmd.fontSize = pixelSize;
        }
    }
}

} // namespace engine
