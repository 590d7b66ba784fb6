#pragma once
// Text in the widget layer: colour markup, line feeds and wrapping through the engine's text
// layout. The widget colour is the colour of text outside markup. The label's box is its measured
// size (its width is the wrap width when one is set); the pivot places that box.
#include <string>
#include <string_view>

#include "engine/ui/TextLayout.h"
#include "engine/ui/Widget.h"

namespace engine {

class Font;

class Label : public Widget {
public:
    enum class Alignment : uint8_t { Left, Center, Right };

    Alignment alignment = Alignment::Center;

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    // The same, copying into the label's own buffer, which keeps its room: a label that shows
    // texts in turn stops allocating once it has held the longest.
    void AssignText(std::string_view text);
    // Room for a text of that many bytes, for labels whose texts change in play (AssignText keeps it).
    void ReserveText(size_t bytes) { text_.reserve(bytes); }
    const Font* GetFont() const { return font_ ? font_ : &DefaultFont(); }
    void SetFont(const Font* font);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    // 0: no wrapping.
    float MaxWidth() const { return maxWidth_; }
    void SetMaxWidth(float width);

    // Gives the label's layout even room (TextLayout::evenRoom): texts it has shown come back in
    // any order without allocating.
    void KeepEvenRoom() { layout_.evenRoom = true; }

    const TextLayout& Layout() const;
    // Widest line by the number of lines times the line height, in design pixels.
    Vec2 MeasuredSize() const { return Layout().size; }
    Vec2 Size() const override;

    void Draw(const WidgetDrawContext& ctx, DrawList& list) const override;
    std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }

    // The font of labels that were given none: the Latin face, or fixed metrics headless.
    static const Font& DefaultFont();
    static void SetDefaultFont(const Font* font);

private:
    std::string text_;
    const Font* font_ = nullptr;
    float fontSize_ = 24;
    float maxWidth_ = 0;
    mutable TextLayout layout_;
    mutable bool dirty_ = true;
    mutable Color layoutColor_;
    mutable const Font* layoutFont_ = nullptr;
};

} // namespace engine
