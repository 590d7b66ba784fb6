/*
 * Writes a table text and its colour to the object's label; SetContent can run again later, once
 * OnCreate has found that label.
 */
#include "game/text/LabelLoad.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "game/data/DataManager.h"
#include "game/text/StringData_Manager.h"

void LabelLoad::OnCreate() {
    uILabel = GetObject().GetComponent<engine::Label>();
    SetContent();
}

void LabelLoad::SetContent() {
    engine::Label* label = uILabel.Get();
    if (!label) return;
    // An index of 5 wins over a text key; 0 or less falls through to the key.
    if (stringIndex > 0) {
        label->SetText(DataManager::StringData_Manager().GetString(stringType, stringIndex, nullptr));
    } else if (!stringIndexStr.empty()) {
        label->SetText(DataManager::StringData_Manager().GetString(
            stringType, std::string_view(stringIndexStr), nullptr));
    } else {
        label->SetText("Error");
    }
    label->color = UIData::SetColor(labelColor);
    if (label->Text().empty()) engine::Log::Info("string 읽기 실패");
}
