// The three save files on the engine's save store. A damaged file never stops the game: the store
// keeps it aside and the load gives the default record; a run save that loads but names rows the
// tables lack is treated the same way, so no run starts from it.
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "game/data/CardData_Manager.h"
#include "game/data/CharacterData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/EnemyGroupData_Manager.h"
#include "game/data/EquipData_Manager.h"
#include "game/data/TileEventData_Manager.h"

using namespace KelmDefine;

namespace {

template <class Map> bool Has(const Map& dic, int key) {
    return dic.find(key) != dic.end();
}

// Why the run cannot be continued, or empty when it can.
std::string CheckRun(const PlayerData& run) {
    if (run.HaveCharacterList.empty()) return "it has no hero";
    const auto& characters = DataManager::CharacterData_Manager().Dic_CharacterDataIndex;
    const auto& cards = DataManager::CardData_Manager().Dic_CardDataIndex;
    const auto& equips = DataManager::EquipData_Manager().Dic_EquipDataIndex;
    const auto& groups = DataManager::EnemyGroupData_Manager().Dic_EnemeyGroupDataIndex;
    for (const auto& have : run.HaveCardList) {
        if (!Has(cards, have.battleCard.cardDataIndex))
            return "card " + std::to_string(have.battleCard.cardDataIndex) + " is not in the Card table";
    }
    for (const auto& have : run.HaveEquipItemList) {
        if (!Has(equips, have.equipDataIndex))
            return "equipment " + std::to_string(have.equipDataIndex) + " is not in the Equip table";
    }
    for (const auto& hero : run.HaveCharacterList) {
        if (!Has(characters, hero.characterDataIndex))
            return "hero " + std::to_string(hero.characterDataIndex) + " is not in the Character table";
        for (int worn : hero.equipHaveIndex) {
            if (worn < 0 || (worn > 0 && !run.FindHaveEquip(worn)))
                return "a hero wears equipment " + std::to_string(worn) + ", which is not owned";
        }
    }
    for (const auto* line : {&run.worldTileUpList, &run.worldTileDownList}) {
        for (const auto& tile : *line) {
            if (!IsMember(tile.tileEventType))
                return "a tile has the unknown event " + ToString(tile.tileEventType);
            if (tile.enemyGroupIndex < 0 || (tile.enemyGroupIndex > 0 && !Has(groups, tile.enemyGroupIndex)))
                return "enemy group " + std::to_string(tile.enemyGroupIndex) +
                       " is not in the EnemyGroup table";
        }
    }
    return {};
}

// Loads a record; any failure of the store gives the default record and is logged.
template <class Record> Record LoadOrDefault(std::string_view name) {
    Record record;
    try {
        engine::SaveStore::Load(name, record, Record());
    } catch (const std::exception& e) {
        engine::Log::Error("Save \"" + std::string(name) + "\" could not be read: " + e.what());
        record = Record();
    }
    return record;
}

} // namespace

bool DataManager::LoadPlayer() {
    PlayerData loaded;
    bool found = false;
    try {
        found = engine::SaveStore::Load(PlayerFile, loaded, PlayerData());
    } catch (const std::exception& e) {
        engine::Log::Error("Save \"" + std::string(PlayerFile) + "\" could not be read: " + e.what());
        loaded = PlayerData();
    }
    if (found) {
        std::string why = CheckRun(loaded);
        if (!why.empty()) {
            // Aside like a damaged file, so the title stops offering it and nothing is lost.
            engine::SaveStore::SetAside(PlayerFile, "it cannot be continued: " + why, "unusable");
            loaded = PlayerData();
            found = false;
        }
    }
    playerData = std::move(loaded);
    return found;
}

void DataManager::SavePlayer() {
    engine::SaveStore::Save(PlayerFile, playerData);
}

void DataManager::DeletePlayer() {
    if (engine::SaveStore::Exists(PlayerFile)) engine::SaveStore::Delete(PlayerFile);
}

void DataManager::LoadSetting() {
    settingData = LoadOrDefault<SettingData>(SettingFile);
    if (settingData.Sanitize())
        engine::Log::Warning("Save \"SettingData\" held values out of range; defaults used");
}

void DataManager::SaveSetting() {
    engine::SaveStore::Save(SettingFile, settingData);
}

void DataManager::LoadCommon() {
    commonData = LoadOrDefault<CommonData>(CommonFile);
}

void DataManager::SaveCommon() {
    engine::SaveStore::Save(CommonFile, commonData);
}
