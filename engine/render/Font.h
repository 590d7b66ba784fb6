#pragma once
// A font face as text layout sees it. The SDL back end measures with the real face (SDL_ttf);
// headless runs use fixed metrics. Layout goes through the same function either way.
#include <string>

namespace engine {

class Font {
public:
    virtual ~Font() = default;
    // Name as shown in the UI and in errors, e.g. "Noto Sans CJK KR".
    virtual const std::string& Name() const = 0;
    // Horizontal advance of one code point at the given pixel size.
    virtual float Advance(char32_t codepoint, float size) const = 0;
    // Distance between baselines at the given pixel size.
    virtual float LineHeight(float size) const = 0;
};

// Metrics with no face behind them: every code point advances size * 0.5, wide (CJK) ones size * 1,
// line height size * 1.25. Used headless and as a fallback.
class FixedFont : public Font {
public:
    explicit FixedFont(std::string name = "Fixed") : name_(std::move(name)) {}
    const std::string& Name() const override { return name_; }
    float Advance(char32_t cp, float size) const override;
    float LineHeight(float size) const override { return size * 1.25f; }
    static bool IsWide(char32_t cp);

private:
    std::string name_;
};

} // namespace engine
