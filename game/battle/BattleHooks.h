#pragma once
// The battle rules reach the battle screen, the card faces, the result
// screen and the world map through these slots. Each later screen fills its slots when its manager
// is created and empties them when it goes; an empty slot means that screen is not there and the
// call does nothing (a routine slot is checked before it is started).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "game/data/GameReset.h"
#include "game/data/HookSlot.h"
#include "game/data/KelmDefine.h"
#include "game/text/UIData.h"

namespace engine {
class Object;
}
struct Action;
class BattleCharacter;
class BattlePower;
struct BattleCard;
struct CardData;
struct ActionData;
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
    // The HUD's top panel (UI_Battle_Manager::panel_OnTop), over a held card: the zones' previews.
    static inline HookSlot<engine::Object*()> topPanel;
    // The top bar's owned-card counter (UI_Top_Manager::dummy_HaveCard), world position.
    static inline HookSlot<engine::Vec3()> haveCardDummyPosition;
    // Fills a card face taken from the card pool (Card::Init with the view's record).
    static inline HookSlot<void(engine::Object& face, const BattleCard&)> initCardFace;
    // The colour of the cost label on a card's face (Card::label_Cost), set by every playability test.
    static inline HookSlot<void(UI_Battle_Card&, UIData::LabelColor)> showCardCost;
    // Renews the text of a card's face after its record changed (ActionDesc::Init).
    static inline HookSlot<void(UI_Battle_Card&)> renewCardText;
    // Plays one of the face's sounds (Card::PlaySound).
    static inline HookSlot<void(UI_Battle_Card&, KelmDefine::CardSound)> playCardSound;
    // The world screen's panel (UI_World_Manager::panel_World), where a card won outside a battle
    // is shown before it flies to the owned cards.
    static inline HookSlot<engine::Object*()> worldPanel;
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
        addPowerDesc = nullptr;
        showFighterDesc = nullptr;
        openPile = nullptr;
        isCardHeld = nullptr;
        initCardFace = nullptr;
        battlePanel = nullptr;
        topPanel = nullptr;
        haveCardDummyPosition = nullptr;
        showBigCard = nullptr;
        showCardCost = nullptr;
        renewCardText = nullptr;
        playCardSound = nullptr;
        worldPanel = nullptr;
        worldSetView = nullptr;
        worldInit = nullptr;
        finishTileEvent = nullptr;
        copyWorldHero = nullptr;
    }
    static inline const bool resetRegistered = GameReset::Add(&Reset);
};
