#pragma once
// The battle rules reach the battle screen, the card-play loop, the card actions, the result
// screen and the world map through these slots. Each later screen fills its slots when its manager
// is created and empties them when it goes; an empty slot means that screen is not there and the
// call does nothing (a routine slot is checked before it is started).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "game/data/HookSlot.h"

namespace engine {
class Object;
}
struct Action;
class BattleCharacter;
class BattlePower;
struct BattleCard;
struct CardData;
class UI_Battle_Card;
class UI_Battle_Character_Card_DropZone;

struct BattleHooks {
    // The battle screen (UI_Battle_Manager and its widgets).
    static inline HookSlot<void()> setBattleStart;
    static inline HookSlot<void()> checkState;
    static inline HookSlot<void(bool)> setUIBlock;
    static inline HookSlot<void(const std::string&)> showNotice;
    static inline HookSlot<void(bool isPlayerTurn)> showTurn;
    static inline HookSlot<void()> updateMana;
    static inline HookSlot<void()> hideBigCard;
    // Shows or hides the battle panel (SetView).
    static inline HookSlot<void(bool)> setPanelActive;
    // The result screen: UI_Battle_Result_Manager::ViewResult.
    static inline HookSlot<void(bool isWin)> viewResult;

    // The card-play loop: Action_Manager::DoAction_Player and DoAction_UsePlayerCard.
    static inline HookSlot<engine::Routine()> doActionPlayer;
    static inline HookSlot<engine::Routine(const CardData&, std::shared_ptr<BattleCard>)> usePlayerCard;
    // The card actions (copy, move, draw, seal, steal, ...); given the action being run.
    static inline HookSlot<engine::Routine(const Action&)> cardAction;
    // The description panel of a fighter's powers (SetUIBuffDesc), one call per shown power.
    static inline HookSlot<void(BattleCharacter&, BattlePower&)> addPowerDesc;
    // A fighter's keyword pop-ups (intent entry, power entries), shown from its drop zone.
    static inline HookSlot<void(UI_Battle_Character_Card_DropZone&)> showFighterDesc;
    // The pile viewer, opened in view mode on a pile (a counter's tap).
    static inline HookSlot<void(int dummyType)> openPile;
    // Whether the drag pad holds a card (UI_Battle_DragPad::SelectCard is set).
    static inline HookSlot<bool()> isCardHeld;
    // The battle panel (UI_Battle_Manager::panel_Battle), parent of cards flying over the screen.
    static inline HookSlot<engine::Object*()> battlePanel;
    // The top bar's owned-card counter (UI_Top_Manager::dummy_HaveCard), world position.
    static inline HookSlot<engine::Vec3()> haveCardDummyPosition;
    // Fills a card face taken from the card pool (Card::Init with the view's record).
    static inline HookSlot<void(engine::Object& face, const BattleCard&)> initCardFace;
    // The cost label of a card's face after its cost changed (green when it differs from the row).
    static inline HookSlot<void(UI_Battle_Card&, bool changed)> showCardCost;
    // The big card preview over a touched hand card (UI_SelectBigCard::ShowBigCard).
    static inline HookSlot<void(UI_Battle_Card&)> showBigCard;

    // The world map: World_Manager::SetView / Init, TileEvent_Manager::FinishTileEvent, and a copy
    // of the world hero's figure made under the given parent (nullptr when there is none).
    static inline HookSlot<void(bool)> worldSetView;
    static inline HookSlot<void()> worldInit;
    static inline HookSlot<void()> finishTileEvent;
    static inline HookSlot<engine::Object*(engine::Object& parent)> copyWorldHero;

    static void Reset() {
        setBattleStart = nullptr;
        checkState = nullptr;
        setUIBlock = nullptr;
        showNotice = nullptr;
        showTurn = nullptr;
        updateMana = nullptr;
        hideBigCard = nullptr;
        setPanelActive = nullptr;
        viewResult = nullptr;
        doActionPlayer = nullptr;
        usePlayerCard = nullptr;
        cardAction = nullptr;
        addPowerDesc = nullptr;
        showFighterDesc = nullptr;
        openPile = nullptr;
        isCardHeld = nullptr;
        initCardFace = nullptr;
        battlePanel = nullptr;
        haveCardDummyPosition = nullptr;
        showBigCard = nullptr;
        showCardCost = nullptr;
        worldSetView = nullptr;
        worldInit = nullptr;
        finishTileEvent = nullptr;
        copyWorldHero = nullptr;
    }
};
