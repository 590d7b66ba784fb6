/*
 * Turns a label's text into an int and back, so the label itself holds the number that Step moves
 * up or down.
 */
#include "game/shell/DevNumber.h"

#include <charconv>

#include "engine/ui/Label.h"

int DevNumber::Parse(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be one number: "12a" stops short of end, while "+5", an empty text or a
    // value too big for int fails, and each gives 0.
    return ec == std::errc() && ptr == end ? value : 0;
}

int DevNumber::Read(const engine::Label* label) {
    return label ? Parse(label->Text()) : 0;
}

void DevNumber::Write(engine::Label* label, int value) {
    if (label) label->SetText(std::to_string(value));
}

int DevNumber::Step(engine::Label* label, int step) {
    int value = Read(label) + step;
    Write(label, value);
    return value;
}
