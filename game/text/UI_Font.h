#pragma once
// A label that always shows the name of one fixed language, in that language (the language
// list of the settings window).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Label;
}

class UI_Font : public engine::Component {
public:
    // The label on the same object when unset.
    engine::Ref<engine::Label> label;
    // The language column to read (a KelmDefine::Language value).
    int langaugeIndex = 0;

    // The UI text row that names each language.
    static constexpr int LanguageNameIndex = 44;

    void OnCreate() override;
    // Row 44 of the UI table in column langaugeIndex, read straight from the table (no token
    // expansion); the string table's error line when the row or the column is missing.
    static std::string LanguageName(int langaugeIndex);
};
