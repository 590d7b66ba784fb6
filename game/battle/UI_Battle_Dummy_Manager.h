#pragma once
// The pile kinds (UI_Battle_Dummy_Manager::DummyType) and the pile an action's target type names
// live with the pile viewer screen; the piles include them from here.
#include "game/battle_ui/UI_Battle_Dummy_Manager.h"
