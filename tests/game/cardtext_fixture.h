#pragma once
// Shared set-up of the card-text tests: the card-text fixture tables, a keyword manager bound to
// a builder, empty battle hooks, and the colour tags the texts are wrapped in.
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "game/battle_ui/ActionDesc.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/UI_KeywordDesc_Manager.h"
#include "game/common/PoolObjectManager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"
#include "game/scenes/CardTemplates.h"
#include "tests/support/UITest.h"

namespace kelm::test {

class CardTextTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        engine::Resources::SetRoot(std::string(KELM_FIXTURE_DIR) + "/cardtext");
        DataManager::Reset();
        SetLanguage(1);
        owner = Make("CardText");
        manager = owner->AddComponent<UI_KeywordDesc_Manager>();
        desc.UI_KeywordDesc_Manager = manager;
    }
    void TearDown() override {
        UITest::TearDown();
        DataManager::Reset();
        engine::Resources::ResetRoot();
    }

    static void SetLanguage(int language) {
        DataManager::SetLanguageIndex(language);
        DataManager::settingData.LanguageIndex = language;
    }
    static BattleCard NewCard(int index) { return DataManager::CardData_Manager().GetBattleCard(index); }
    std::string Text(int cardIndex) { return desc.Init(NewCard(cardIndex), false); }

    // A pool of keyword pop-up panels under the widget root, reached through the hook the way the
    // battle screen's card manager is.
    PoolObjectManager* MakeKeywordPool() {
        CardTemplates::Register();
        engine::Object* o = root->CreateChild("KeywordPool");
        auto* pool = o->AddComponent<PoolObjectManager>();
        pool->DefaultCount = 2;
        pool->PoolParent = o->CreateChild("Parked");
        pool->ObjectList = {std::string(CardTemplates::KeywordDesc)};
        pool->MakePool();
        BattleUIHooks::keywordDescPool = [ref = engine::Ref<PoolObjectManager>(pool)] {
            return std::optional<BattleUIHooks::PoolSlot>(BattleUIHooks::PoolSlot{ref.Get(), 0});
        };
        return pool;
    }
    // A view template made under the widget root.
    template <class T> T* MakeView(std::string_view path, engine::Vec3 at = {}) {
        CardTemplates::Register();
        engine::Object* o = engine::Templates::Instantiate(path, root);
        o->SetActive(true);
        o->transform.localPosition = at;
        return o->GetComponent<T>();
    }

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
