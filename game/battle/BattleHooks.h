#pragma once
// The battle rules reach the battle screen, the card faces, the result
// screen and the world map through these slots. Each later screen fills its slots when its manager
// is created and empties them when it goes; an empty slot means that screen is not there and the
// call does nothing (a routine slot is checked before it is started).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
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
struct EnemyCardData;
struct PowerData;
class UI_Battle_Card;
class UI_Battle_Character_Card_DropZone;
class UI_Battle_Buff;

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

    // The description panel of a fighter's powers, one call per shown power icon.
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

    // ---- The fighters' views: filled by the battle screen ----
    // HP bars, power icons, added-power pop-ups, damage numbers, effects, drop zones, intents and
    // target portraits (game/battle_ui/FighterViews fills these while any of their managers
    // exists). Each slot checks its own view or pool, so a fighter without one is left alone.
    // The fighter's HP bar, taken from its pool (sets BattleCharacter::UI_Battle_HP) and put back.
    static inline HookSlot<void(BattleCharacter&)> takeHPBar;
    static inline HookSlot<void(BattleCharacter&)> releaseHPBar;
    // The bar and the drop zone follow the fighter in from its start place, over moveDuration.
    static inline HookSlot<void(BattleCharacter&, float moveDuration)> moveInFighterViews;
    // The armour badge: shown with a value, changed by a hit (hidden at 0), and taken off (the
    // running routine to wait for; none without a bar).
    static inline HookSlot<void(BattleCharacter&, int armor)> showArmor;
    static inline HookSlot<void(BattleCharacter&, int armor)> setArmorShown;
    static inline HookSlot<std::optional<engine::RoutineHandle>(BattleCharacter&)> removeArmorShown;
    // The bar's HP after a change of damage (negative: healing).
    static inline HookSlot<void(BattleCharacter&, int damage)> showHPChange;
    // Where the fighter's HP bar stands in the world (none without a bar).
    static inline HookSlot<std::optional<engine::Vec3>(BattleCharacter&)> hpBarPosition;
    // A number over the fighter: damage, or healing when negative; and the guard text.
    static inline HookSlot<void(BattleCharacter&, int value)> showHit;
    static inline HookSlot<void(BattleCharacter&)> showGuard;
    // An effect by name on a fighter, or on the battle field (under parent, not mirrored).
    static inline HookSlot<void(BattleCharacter&, const std::string& fxName)> playEffect;
    static inline HookSlot<void(engine::Object& parent, const std::string& fxName)> playFieldEffect;
    // A power's icon: taken from its pool (sets BattlePower::UI_Battle_Buff), put into its
    // fighter's row, refreshed from the power, and put back (one, or all of a fighter's).
    static inline HookSlot<void(BattlePower&)> takePowerIcon;
    static inline HookSlot<UI_Battle_Buff*(BattlePower&)> powerIcon;
    static inline HookSlot<void(BattleCharacter&, UI_Battle_Buff&)> addPowerIcon;
    static inline HookSlot<void(BattlePower&)> updatePowerIcon;
    static inline HookSlot<void(BattleCharacter&, BattlePower&)> releasePowerIcon;
    static inline HookSlot<void(BattleCharacter&)> releasePowerIcons;
    static inline HookSlot<void(BattleCharacter&)> layOutPowerIcons;
    // The fighter's shown power icons, each described in its drop zone's pop-ups (addPowerDesc).
    static inline HookSlot<void(BattleCharacter&)> describeShownPowers;
    // The pop-up that announces a power just added (lifeCount 0: no count shown).
    static inline HookSlot<void(BattleCharacter&, const PowerData&, int lifeCount)> showAddedPower;
    // The fighter's drop zone: taken for its side and slot (sets
    // BattleCharacter::UI_Battle_Character_Card_DropZone), set up, hidden when it is out, and its
    // world position (none without a zone). initDropZones sets up every zone at a battle start.
    static inline HookSlot<void(BattleCharacter&)> takeDropZone;
    static inline HookSlot<void(BattleCharacter&)> initDropZone;
    static inline HookSlot<void(BattleCharacter&)> hideDropZone;
    static inline HookSlot<std::optional<engine::Vec3>(BattleCharacter&)> dropZonePosition;
    static inline HookSlot<void()> initDropZones;
    // An enemy's intent over its head: shown for its next card, its number renewed, hidden.
    static inline HookSlot<void(BattleCharacter& enemy, const EnemyCardData&, BattleCharacter* target,
                                const BattleCard*)>
        showIntent;
    static inline HookSlot<void(BattleCharacter& enemy, const ActionData&, BattleCharacter* target,
                                const BattleCard*)>
        updateIntent;
    static inline HookSlot<void(BattleCharacter& enemy)> hideIntent;
    // The row of target portraits of an enemy slot: made visible, filled with the intent's targets
    // (the old ones hidden first), all hidden.
    static inline HookSlot<void(int enemySlot)> showTargetIcons;
    static inline HookSlot<void(int enemySlot, const std::vector<BattleCharacter*>&)> setTargetIcons;
    static inline HookSlot<void(int enemySlot)> hideTargetIcons;

    static void ResetFighterViews() {
        takeHPBar = nullptr;
        releaseHPBar = nullptr;
        moveInFighterViews = nullptr;
        showArmor = nullptr;
        setArmorShown = nullptr;
        removeArmorShown = nullptr;
        showHPChange = nullptr;
        hpBarPosition = nullptr;
        showHit = nullptr;
        showGuard = nullptr;
        playEffect = nullptr;
        playFieldEffect = nullptr;
        takePowerIcon = nullptr;
        powerIcon = nullptr;
        addPowerIcon = nullptr;
        updatePowerIcon = nullptr;
        releasePowerIcon = nullptr;
        releasePowerIcons = nullptr;
        layOutPowerIcons = nullptr;
        describeShownPowers = nullptr;
        showAddedPower = nullptr;
        takeDropZone = nullptr;
        initDropZone = nullptr;
        hideDropZone = nullptr;
        dropZonePosition = nullptr;
        initDropZones = nullptr;
        showIntent = nullptr;
        updateIntent = nullptr;
        hideIntent = nullptr;
        showTargetIcons = nullptr;
        setTargetIcons = nullptr;
        hideTargetIcons = nullptr;
    }
    // ---- end of the fighters' views ----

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
        ResetFighterViews();
    }
};
