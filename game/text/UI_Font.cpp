/*
 * Writes a language's own name into a label once, at creation, by reading one row of the UI string
 * table directly.
 */
#include "game/text/UI_Font.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "game/data/DataManager.h"
#include "game/text/StringData_Manager.h"

std::string UI_Font::LanguageName(int langaugeIndex) {
    const StringData_Manager& strings = DataManager::StringData_Manager();
    auto it = strings.Dic_UIIndex.find(LanguageNameIndex);
    if (it != strings.Dic_UIIndex.end() && langaugeIndex >= 0) {
        // The dictionary gives a position in UIList, not the row's key, so the row is fetched in a
        // second step.
        const StringData_Manager::StringRow& row = strings.UIList[static_cast<size_t>(it->second)];
        if (static_cast<size_t>(langaugeIndex) < row.size())
            return std::string(row[static_cast<size_t>(langaugeIndex)]);
    }
    // A missing row, a negative column and a column past the row's end all come here; the error
    // names row 44, not the column.
    return StringData_Manager::ErrorText("UI", std::to_string(LanguageNameIndex));
}

void UI_Font::OnCreate() {
    engine::Label* l = label ? label.Get() : GetObject().GetComponent<engine::Label>();
    if (l) l->SetText(LanguageName(langaugeIndex));
}
