/*
 * Carries the figures chosen by model name into the battle set-up's index lists, then opens the
 * loading screen. SetCharacterModel pairs label i with slot i, finds the table row whose model
 * matches the label's text and stores an index. The two sides store different things: a hero slot
 * takes a position in the owned characters, an enemy slot the row's own index.
 */
#include "game/shell/TestSetting_Manager.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Label.h"
#include "game/battle/BattleInit_Manager.h"
#include "game/data/CharacterData_Manager.h"
#include "game/data/DataError.h"
#include "game/data/DataManager.h"
#include "game/data/EnemyData_Manager.h"
#include "game/shell/ShellSceneNames.h"

namespace {

// A table's MODEL column: the part after the folder.
bool SameModel(const std::string& model, const std::string& text) {
    // Only the last slash counts: "A/B/C" matches "C" or the whole text, but not "B/C". A model
    // without a slash has to match in full.
    size_t slash = model.rfind('/');
    return model == text ||
           (slash != std::string::npos && model.compare(slash + 1, std::string::npos, text) == 0);
}

} // namespace

void TestSetting_Manager::ClickStart() {
    // Goes first, because a model that no row has throws here, before the scene change is asked
    // for.
    SetCharacterModel();
    engine::SceneManager::Load(ShellSceneNames::Loading);
}

void TestSetting_Manager::SetCharacterModel() {
    auto& players = BattleInit_Manager::PlayerCharacterHaveIndex;
    auto& enemies = BattleInit_Manager::EnemyCharacterIndex;
    // Stops at the shorter of the two, so spare labels or slots are left alone.
    for (size_t i = 0; i < Label_PlayerList.size() && i < players.size(); ++i) {
        engine::Label* label = Label_PlayerList[i].Get();
        // A label still on its placeholder text keeps whatever the slot already held.
        if (!label || label->Text() == EmptyLabel) continue;
        const CharacterData* row = nullptr;
        for (const CharacterData& c : DataManager::CharacterData_Manager().characterDataList)
            if (SameModel(c.model, label->Text())) row = &c;
        if (!row) throw DataError("TestSetting_Manager: no Character row has the model " + label->Text());
        // The battle set-up reads a hero slot as a position in the run's owned characters.
        const auto& owned = DataManager::playerData.HaveCharacterList;
        // A character the run does not own leaves players[i] unchanged.
        for (size_t k = 0; k < owned.size(); ++k)
            if (owned[k].characterDataIndex == row->index) players[i] = static_cast<int>(k);
    }
    for (size_t i = 0; i < Label_EnemyList.size() && i < enemies.size(); ++i) {
        engine::Label* label = Label_EnemyList[i].Get();
        if (!label || label->Text() == EmptyLabel) continue;
        const EnemyData* row = nullptr;
        for (const EnemyData& e : DataManager::EnemyData_Manager().enemyDataList)
            if (SameModel(e.model, label->Text())) row = &e;
        if (!row) throw DataError("TestSetting_Manager: no Enemy row has the model " + label->Text());
        enemies[i] = row->index;
    }
}
