// The three current records of the data holder.
#include "game/data/DataManager.h"

PlayerData DataManager::playerData;
SettingData DataManager::settingData;
CommonData DataManager::commonData;
