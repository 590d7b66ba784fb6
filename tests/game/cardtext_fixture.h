#pragma once
// Shared set-up of the card-text tests: the card-text fixture tables, a keyword manager bound to
// a builder, empty battle hooks, and the colour tags the texts are wrapped in.
#include <string>

#include "engine/core/Resources.h"
#include "game/battle_ui/ActionDesc.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/UI_KeywordDesc_Manager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"
#include "tests/support/UITest.h"

namespace kelm::test {

class CardTextTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        engine::Resources::SetRoot(std::string(KELM_FIXTURE_DIR) + "/cardtext");
        DataManager::Reset();
        DataManager::settingData = SettingData{};
        SetLanguage(1);
        BattleUIHooks::Reset();
        owner = Make("CardText");
        manager = owner->AddComponent<UI_KeywordDesc_Manager>();
        desc.UI_KeywordDesc_Manager = manager;
    }
    void TearDown() override {
        BattleUIHooks::Reset();
        UITest::TearDown();
        DataManager::Reset();
        engine::Resources::ResetRoot();
    }

    static void SetLanguage(int language) {
        DataManager::SetLanguageIndex(language);
        DataManager::settingData.LanguageIndex = language;
    }
    static BattleCard Card(int index) { return DataManager::CardData_Manager().GetBattleCard(index); }
    std::string Text(int cardIndex) { return desc.Init(Card(cardIndex), false); }

    // Colour tags: line default, impact, yellow (registered names), red, green.
    static std::string D(const std::string& s) { return "[ECECE5]" + s + "[-]"; }
    static std::string I(const std::string& s) { return "[888BEC]" + s + "[-]"; }
    static std::string Y(const std::string& s) { return "[FFE64B]" + s + "[-]"; }
    static std::string R(const std::string& s) { return "[FD1515]" + s + "[-]"; }
    static std::string G(const std::string& s) { return "[43F52A]" + s + "[-]"; }

    engine::Object* owner = nullptr;
    UI_KeywordDesc_Manager* manager = nullptr;
    ActionDesc desc;
};

} // namespace kelm::test
