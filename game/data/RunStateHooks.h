#pragma once
// The run state tells later screens about its changes through these slots. Each screen fills its
// slots when its manager is created and empties them when it is destroyed (or fills them with a
// call that checks its own instance). An empty slot means the screen is not there, and the run
// state skips the call.
#include <functional>
#include <string>

namespace engine {
class FigureRig;
}

struct RunStateHooks {
    // The world screen (UI_World_Manager).
    static inline std::function<void()> worldUpdateHaveCardDummy;
    static inline std::function<void()> worldUpdateMoney;
    static inline std::function<void(bool)> worldUpdateCastleHP;
    // The top bar (UI_Top_Manager).
    static inline std::function<void()> topUpdateHaveCardDummy;
    static inline std::function<void()> topUpdateMoney;
    // The battle notice line (UI_Battle_Manager::ShowNotice), given a Message key.
    static inline std::function<void(const std::string&)> battleShowNotice;
    // The main scene's shared message window (UI_Common_Manager::PopMessageWindow), int form of
    // its Yes/No prompt: InitYesNo(isWarning, titleIndex, messageIndex, dele, value).
    using PopYesNoInt = std::function<void(bool isWarning, int titleIndex, const std::string& messageIndex,
                                           std::function<void(int)> dele, int value)>;
    static inline PopYesNoInt popMessageYesNoInt;
    // The world hero's figure (WorldCharacter_Manager's playerCharacter), or nullptr.
    static inline std::function<engine::FigureRig*()> worldHeroCharacter;
    // The shop's marks of what can still be worn (UI_Shop_Manager::UpdateEquipAble); filled only
    // while the "Shop" scene is loaded.
    static inline std::function<void()> shopUpdateEquipAble;

    // Empties every slot (tests, and a screen torn down without its own clean-up).
    static void Clear() {
        worldUpdateHaveCardDummy = nullptr;
        worldUpdateMoney = nullptr;
        worldUpdateCastleHP = nullptr;
        topUpdateHaveCardDummy = nullptr;
        topUpdateMoney = nullptr;
        battleShowNotice = nullptr;
        popMessageYesNoInt = nullptr;
        worldHeroCharacter = nullptr;
        shopUpdateEquipAble = nullptr;
    }
};
