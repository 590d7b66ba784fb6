// The three current records of the data holder.
#include "game/data/DataManager.h"
#include "game/data/GameReset.h"

PlayerData DataManager::playerData;
SettingData DataManager::settingData;
CommonData DataManager::commonData;

namespace {

// At every runtime reset the tables are dropped (the next touch builds them again, reading the
// settings and common saves then present) and the records start as in a new process.
[[maybe_unused]] const bool resetRegistered = GameReset::Add([] {
    DataManager::Reset();
    DataManager::playerData = PlayerData();
    DataManager::settingData = SettingData();
    DataManager::commonData = CommonData();
});

} // namespace
