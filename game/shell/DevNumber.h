#pragma once
// The developer windows' number labels: read as a decimal integer (0 when the text is not one)
// and written back after a step.
#include <string>

namespace engine {
class Label;
}

struct DevNumber {
    static int Read(const engine::Label* label);
    static void Write(engine::Label* label, int value);
    // Adds step to the label's number and writes it back; gives the new number.
    static int Step(engine::Label* label, int step);
    static int Parse(const std::string& text);
};
