#pragma once
// The battle rules reach the battle screen, the result screen and the world
// map through these slots; the screen's views call one another directly. Each later screen fills its slots
// when its manager is created and empties them when it goes; an empty slot means that screen is not there and
// the call does nothing (a routine slot is checked before it is started).
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "game/battle/BattleDummyType.h"
#include "game/data/GameReset.h"
#include "game/data/HookSlot.h"
#include "game/data/KelmDefine.h"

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
class UI_Battle_Buff;

// ---- The cards' views: filled by the battle screen ----
// Everything the battle rules ask of the cards on the screen: the hand, the row of played cards,
// the piles (whose records the card manager keeps), the flights between them, the selection panel
// and the pile viewer. The battle screen's card manager (UI_Battle_Card_Manager) implements it and
// sets BattleHooks::cardViews when it takes its instance; with none set a battle runs without
// cards on the screen. A view is named by its reference (`CardView`), read empty once it is gone.
// The calls of the card-play loop and of the hand's counts allocate nothing.
class BattleCardViews {
public:
    using CardRef = std::shared_ptr<BattleCard>;
    using CardView = engine::Ref<UI_Battle_Card>;
    static constexpr int StealSlotCount = 10;

    // The battle's piles (Deck, DeckTop, Used, Seal) and the steal slots.
    virtual std::vector<CardRef>& Pile(BattleDummyType dummyType) = 0;
    virtual std::array<CardRef, StealSlotCount>& StealSlots() = 0;
    virtual int AddStealCard(CardRef battleCard) = 0;
    // Cards of a type in the deck, the deck top and the used pile.
    virtual int GetCardTypeCount(KelmDefine::CardType cardType) const = 0;
    virtual void UpdateDeckDummy() = 0;
    virtual void UpdateUsedDummy() = 0;
    virtual void UpdateSealDummy() = 0;
    // The world position a flight to a pile aims at.
    virtual engine::Vec3 DummyPosition(BattleDummyType dummyType) const = 0;

    // The hand: its cards' records and table rows (a row the view has looked up, else null).
    virtual size_t HandCount() const = 0;
    virtual const BattleCard* HandRecord(size_t index) const = 0;
    virtual const CardData* HandRow(size_t index) const = 0;
    // Tests the hand's cards for playability (isReset: from scratch); the number playable.
    virtual int CheckHandCardAble(bool isReset) = 0;

    // The row of played cards: its length, and a card's row (looked up once), record and the
    // fighter it was played on; a card whose view or record is gone gives null.
    virtual size_t UseCardCount() const = 0;
    virtual const CardData* UseCardRow(size_t index, CardRef& record,
                                       engine::Ref<BattleCharacter>& selectCharacter) = 0;
    // Sends the row's cards from `from` on to their piles; empties the row.
    virtual void MoveUseCardToDummy(size_t from) = 0;
    virtual void ClearUseCards() = 0;
    // The battle start's power and stat cards: a copy of an owned card joins the row; the row's
    // first card leaves it (false: its view is gone) and flies to `target` in `seconds`; a landed
    // card's row and record (null without both), then the view goes back to its pool.
    virtual void UsePowerCardCopy(const BattleCard& owned) = 0;
    virtual bool TakeFirstUseCard(CardView& view) = 0;
    virtual engine::Vec3 PositionOf(const CardView& view) const = 0;
    virtual void FlyUseCard(const CardView& view, engine::Vec3 target, float seconds) = 0;
    virtual const CardData* LandedRow(const CardView& view, CardRef& record) const = 0;

    // A card marked by an action (the one last put into the hand, the one being resolved).
    virtual BattleCard* RecordOf(const CardView& view) const = 0;
    virtual const CardData* RowOf(const CardView& view) = 0;
    virtual void SetAble(const CardView& view) = 0;
    virtual void RenewCardText(const CardView& view) = 0;
    virtual void Release(const CardView& view) = 0;

    // Battle set-up and end.
    virtual void Init() = 0;
    virtual engine::Routine HandInit() = 0;
    virtual engine::Routine RemoveAllHandCard() = 0;
    virtual engine::Routine DrawCards(int cardCount) = 0;
    virtual engine::Routine MoveCardUsedToDeck() = 0;
    // Runs a routine under the card manager (ended with it).
    virtual engine::RoutineHandle StartOnCards(engine::Routine routine) = 0;
    virtual void ClearUICardManager() = 0;
    // The battle's end: a pick being waited for is given up, a pile left open for a pick closes,
    // the card routines end and the piles and views are cleared.
    virtual void ClearBattleCards() = 0;

    // The card actions' targets: the hand cards an action names (every card, every card but
    // attacks, `value[0]` at random; `lastUse` for the last played), taken out of the fan.
    virtual void TakeHandTargets(const Action& action, const CardView& lastUse,
                                 std::vector<CardView>& targets) = 0;
    // The selection panel: opened for the action and awaited (nothing when no card can be
    // picked), its picks, and emptying them (with the action it served).
    virtual engine::Routine SelectCards(const Action& action) = 0;
    virtual void GetPicks(std::vector<CardView>& picks) const = 0;
    virtual void ClearPicks(bool action) = 0;
    // New views: `count` of a table row (none, with a warning, for a row the table lacks), or
    // copies of records; shown where new cards appear.
    virtual void MakeNewCards(int cardDataIndex, int count, std::vector<CardView>& views) = 0;
    virtual void MakeCloneCards(std::span<const CardRef> records, std::vector<CardView>& views) = 0;
    // A view of a record; one standing at a pile's counter.
    virtual CardView MakeCard(CardRef record) = 0;
    virtual CardView MakeCardAt(CardRef record, BattleDummyType from) = 0;
    // Sends new views on: into the hand one after another, each awaited; to the other piles at
    // once, not awaited. The caller keeps the list (and its room) until the routine ends.
    virtual engine::Routine DeliverNewCards(const std::vector<CardView>& views,
                                            BattleDummyType dummyType) = 0;
    virtual engine::Routine MoveCardToHand(const std::vector<CardView>& views) = 0;
    // Takes back a list of new views that MakeNewCards filled, once its routine is done with it,
    // for the next action that makes cards.
    virtual void KeepViewList(std::vector<CardView>& views) { (void)views; }
    virtual engine::Routine MoveToHand(CardView view, engine::Vec3 startPos, bool runDrawAction = true) = 0;
    // Gives picks back to the hand (not drawn: no draw action); with `records`, only picks with a
    // record, whose records it collects.
    virtual engine::Routine GiveBackToHand(std::vector<CardView> views, std::vector<CardRef>* records) = 0;
    virtual void MoveCardToDummy(const std::vector<CardView>& views, BattleDummyType dummyType) = 0;
    // One card of the used or sealed pile, the player's pick in the pile viewer when there are
    // several, to the action's pile.
    virtual engine::Routine MoveSelectFromDummy(Action action, BattleDummyType source) = 0;
    // Seals the targets: out of the hand and the row, on their way to the sealed pile; then the
    // hand closes up.
    virtual void SealCards(const std::vector<CardView>& targets) = 0;
    virtual void ArrangeHand() = 0;
    // A double use: a free copy of the card being resolved joins the row.
    virtual void PlayCopyOf(const CardView& current) = 0;
    // Flies a view to a point and gives it back to its pool.
    virtual engine::Routine FlyAwayTo(CardView view, engine::Vec3 target) = 0;

protected:
    ~BattleCardViews() = default;
};

struct BattleHooks {
    // The battle screen (UI_Battle_Manager and its widgets).
    static inline HookSlot<void()> setBattleStart;
    static inline HookSlot<void()> checkState;
    static inline HookSlot<void(bool)> setUIBlock;
    static inline HookSlot<void(bool isPlayerTurn)> showTurn;
    static inline HookSlot<void()> updateMana;
    static inline HookSlot<void()> hideBigCard;
    // Shows or hides the battle panel (SetView).
    static inline HookSlot<void(bool)> setPanelActive;
    // The result screen: UI_Battle_Result_Manager::ViewResult.
    static inline HookSlot<void(bool isWin)> viewResult;

    // The world map: World_Manager::SetView / Init, TileEvent_Manager::FinishTileEvent, and a copy
    // of the world hero's figure made under the given parent (nullptr when there is none).
    static inline HookSlot<void(bool)> worldSetView;
    static inline HookSlot<void()> worldInit;
    static inline HookSlot<void()> finishTileEvent;
    static inline HookSlot<engine::Object*(engine::Object& parent)> copyWorldHero;
    // A battle of the run won (a developer's test battle is none), told as it ends, before its
    // result shows: the world map ends the run that this victory wins (World_Manager::BattleWon).
    static inline HookSlot<void()> battleWon;

    // The cards' views (see BattleCardViews), set by the battle screen's card manager.
    static inline BattleCardViews* cardViews = nullptr;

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
    // Effects still playing under holder go back to their pool, before the holder is destroyed.
    static inline HookSlot<void(engine::Object& holder)> returnEffects;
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
        returnEffects = nullptr;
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
        showTurn = nullptr;
        updateMana = nullptr;
        hideBigCard = nullptr;
        setPanelActive = nullptr;
        viewResult = nullptr;
        worldSetView = nullptr;
        worldInit = nullptr;
        finishTileEvent = nullptr;
        copyWorldHero = nullptr;
        battleWon = nullptr;
        cardViews = nullptr;
        ResetFighterViews();
    }
    static inline const bool resetRegistered = GameReset::Add(&Reset);
};
