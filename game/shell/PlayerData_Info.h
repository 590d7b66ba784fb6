#pragma once
// Points at the run state for a developer to inspect.
#include "engine/core/Component.h"
#include "game/data/DataManager.h"

class PlayerData_Info : public engine::Component {
public:
    PlayerData* playerData = nullptr;
    void OnCreate() override { playerData = &DataManager::playerData; }
};
