#pragma once
// The data layer reaches later screens through these slots: the run state tells them about its
// changes, and the screen utilities ask for the world map's camera. Each screen fills its slots
// when its manager takes its instance and empties them when it is destroyed (or fills them with a
// call that checks its own instance). An empty slot means the screen is not there: the call does
// nothing and gives nullptr.
#include <functional>
#include <string>

#include "game/data/GameReset.h"
#include "game/data/HookSlot.h"

namespace engine {
class Camera;
class FigureRig;
} // namespace engine

struct RunStateHooks {
    // The world screen (UI_World_Manager).
    static inline HookSlot<void()> worldUpdateHaveCardDummy;
    static inline HookSlot<void()> worldUpdateMoney;
    static inline HookSlot<void(bool)> worldUpdateCastleHP;
    // The top bar (UI_Top_Manager).
    static inline HookSlot<void()> topUpdateHaveCardDummy;
    static inline HookSlot<void()> topUpdateMoney;
    // The battle notice line (UI_Battle_Manager::ShowNotice), given a Message key.
    static inline HookSlot<void(const std::string&)> battleShowNotice;
    // The main scene's shared message window (UI_Common_Manager::PopMessageWindow), int form of
    // its Yes/No prompt: InitYesNo(isWarning, titleIndex, messageIndex, dele, value).
    using PopYesNoInt = HookSlot<void(bool isWarning, int titleIndex, const std::string& messageIndex,
                                      std::function<void(int)> dele, int value)>;
    static inline PopYesNoInt popMessageYesNoInt;
    // The world hero's figure (WorldCharacter_Manager's playerCharacter), or nullptr.
    static inline HookSlot<engine::FigureRig*()> worldHeroCharacter;
    // The shop's marks of what can still be worn (UI_Shop_Manager::UpdateEquipAble); filled only
    // while the "Shop" scene is loaded.
    static inline HookSlot<void()> shopUpdateEquipAble;
    // The world map's camera (World_Manager's), for Util::WorldToUIPos; nullptr without a world map.
    static inline HookSlot<engine::Camera*()> worldCamera;

    // Empties every slot (tests, and a screen torn down without its own clean-up).
    static void Reset() {
        worldUpdateHaveCardDummy = nullptr;
        worldUpdateMoney = nullptr;
        worldUpdateCastleHP = nullptr;
        topUpdateHaveCardDummy = nullptr;
        topUpdateMoney = nullptr;
        battleShowNotice = nullptr;
        popMessageYesNoInt = nullptr;
        worldHeroCharacter = nullptr;
        shopUpdateEquipAble = nullptr;
        worldCamera = nullptr;
    }
    static inline const bool resetRegistered = GameReset::Add(&Reset);
};
