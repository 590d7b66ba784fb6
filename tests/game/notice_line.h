#pragma once
// The battle HUD with its notice line and nothing else, for the views that show notices in tests
// without the whole battle screen: the line shows what they tell the HUD.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "game/battle_ui/UI_Battle_Manager.h"
#include "game/battle_ui/UI_Battle_Notice.h"
#include "game/data/DataManager.h"
#include "game/text/StringData_Manager.h"

namespace kelm::test {

inline UI_Battle_Notice& MakeNoticeLine(engine::Object& parent) {
    engine::Object* hudObject = parent.CreateChild("UI_Battle_Manager");
    hudObject->SetActive(false);
    auto* hud = hudObject->AddComponent<UI_Battle_Manager>();
    engine::Object* line = hudObject->CreateChild("UI_Battle_Notice");
    auto* notice = line->AddComponent<UI_Battle_Notice>();
    notice->label_Notice = line->AddComponent<engine::Label>();
    hud->battle_Notice = notice;
    hudObject->SetActive(true);
    return *notice;
}

// The text the notice of a Message key shows.
inline std::string NoticeText(std::string_view key) {
    return DataManager::StringData_Manager().GetString(KelmDefine::StringType::Message, key, nullptr);
}

// Whether the line has shown one notice in all, that of the key.
inline ::testing::AssertionResult ShowsOnly(const UI_Battle_Notice& line, std::string_view key) {
    const std::string shown = line.label_Notice ? line.label_Notice->Text() : std::string();
    if (line.ShownCount() == 1 && shown == NoticeText(key)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << line.ShownCount() << " notices shown, the last \"" << shown
                                         << "\", not one \"" << NoticeText(key) << "\"";
}

} // namespace kelm::test
