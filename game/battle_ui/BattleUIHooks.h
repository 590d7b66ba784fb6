#pragma once
// The card texts, faces and detail windows reach other screens and the running battle through
// these slots. Each screen fills its slots when its manager is created and empties them when it
// goes; an empty slot means that screen is not there, and the call does nothing. The slots of the
// running battle read the battle's objects (BattleUIHooks.cpp) unless a test puts its own there;
// with no battle they give nothing and the texts show the tables' values.
#include <optional>

#include "game/data/BattleCard.h"
#include "game/data/GameReset.h"
#include "game/data/HookSlot.h"

namespace engine {
class Object;
}

class BattleCharacter;
class PoolObjectManager;
struct ActionData;

// A slot of the running battle. Every call is counted, so whoever keeps a text for later (the card
// faces do) can tell that the text read a live value and must be built again when next shown.
template <class Signature> class LiveHookSlot;
struct LiveReads {
    static inline long count = 0;
};
template <class R, class... Args> class LiveHookSlot<R(Args...)> : public HookSlot<R(Args...)> {
public:
    using HookSlot<R(Args...)>::operator=;
    R operator()(Args... args) const {
        ++LiveReads::count;
        return HookSlot<R(Args...)>::operator()(std::forward<Args>(args)...);
    }
};

struct BattleUIHooks {
    // --- The running battle (live slots: a text that reads one is never kept) --------------
    // The live damage of an enemy's attack row against the hero
    // (ActionUtil::GetAttackValue(actionData, actionCharacter, hero, battleCard)); nothing outside
    // a battle, and the text then shows the row's value.
    static inline LiveHookSlot<std::optional<int>(
        const ActionData& actionData, const BattleCharacter* actionCharacter, const BattleCard& battleCard)>
        attackValue;
    // The first power of that INDEX that the fighter holds: its lives left and at start.
    struct PowerLives {
        int lifeCount = 0;
        int startLifeCount = 0;
    };
    static inline LiveHookSlot<std::optional<PowerLives>(const BattleCharacter& character, int powerIndex)>
        findPower;
    // The fighter of the character drop zone that the object lies under (UI_Battle_Character_Card_DropZone),
    // or nothing when it lies under none.
    static inline LiveHookSlot<std::optional<const BattleCharacter*>(const engine::Object& object)>
        dropZoneCharacter;
    // Whether a battle is running (game state Battle and battle state not Result).
    static inline LiveHookSlot<bool()> isBattleRunning;
    // Entries in the hero's battle-long real-damage list.
    static inline LiveHookSlot<int()> heroRealDamageCount;
    // The card in steal slot i (0 to 9) of the battle piles, or nothing.
    static inline LiveHookSlot<std::optional<BattleCard>(int slot)> stealCard;

    // --- Screens the detail windows' select buttons complete -------------------------------
    // The shop removes the pile viewer's picked card (UI_Shop_Manager::RemoveCard with
    // UI_Battle_Dummy_Manager::selectBattleCard).
    static inline HookSlot<void()> shopRemoveCard;
    // The reward panels' choice (UI_Reward_Card_Manager::ClickSelectOK,
    // UI_Reward_EquipCard_Manager::ClickSelectOK).
    static inline HookSlot<void()> rewardCardSelectOK;
    static inline HookSlot<void()> rewardEquipSelectOK;
    // The pile viewer: mark its pick confirmed (isSelect) and close it (ClickClose).
    static inline HookSlot<void()> dummyConfirmSelect;
    // Whether the card selection panel is open (its selectType is not None): the hand pad then
    // drags cards into it, and the turn-end button waits.
    static inline HookSlot<bool()> isSelectPanelOpen;
    // The world map's click guard (World_Manager::OBJ_ClickGuard) shown or hidden while the owned
    // cards are viewed on the map.
    static inline HookSlot<void(bool)> worldClickGuard;

    // --- Where keyword pop-up panels come from -------------------------------------------
    // The battle's card manager gives the panels while it exists; otherwise this slot names the
    // pool and slot (the card dictionary's), and without either no panel is shown.
    struct PoolSlot {
        PoolObjectManager* pool = nullptr;
        int slot = 0;
    };
    static inline HookSlot<std::optional<PoolSlot>()> keywordDescPool;
    // Character pop-ups are kept, and closed, by the battle HUD (its uI_KeywordDescsList); while
    // it is not there the drop zone's manager keeps them.
    static inline HookSlot<void(engine::Object& panel)> keepCharacterKeywordDesc;

    // The battle's own answers, which the battle slots hold after Reset.
    static std::optional<int> BattleAttackValue(const ActionData& actionData,
                                                const BattleCharacter* actionCharacter,
                                                const BattleCard& battleCard);
    static std::optional<PowerLives> BattleFindPower(const BattleCharacter& character, int powerIndex);
    static std::optional<const BattleCharacter*> BattleDropZoneCharacter(const engine::Object& object);
    static bool BattleIsRunning();
    static int BattleHeroRealDamageCount();
    static std::optional<BattleCard> BattleStealCard(int slot);
    // The battle card manager's keyword pop-up pool, while it exists.
    static std::optional<PoolSlot> BattleKeywordDescPool();

    // The battle slots back to the battle's answers, every other slot emptied.
    static void Reset() {
        attackValue = &BattleAttackValue;
        findPower = &BattleFindPower;
        dropZoneCharacter = &BattleDropZoneCharacter;
        isBattleRunning = &BattleIsRunning;
        heroRealDamageCount = &BattleHeroRealDamageCount;
        stealCard = &BattleStealCard;
        shopRemoveCard = nullptr;
        rewardCardSelectOK = nullptr;
        rewardEquipSelectOK = nullptr;
        dummyConfirmSelect = nullptr;
        isSelectPanelOpen = nullptr;
        worldClickGuard = nullptr;
        keywordDescPool = nullptr;
        keepCharacterKeywordDesc = nullptr;
    }
    static inline const bool resetRegistered = GameReset::Add(&Reset);

private:
    static inline const bool installed_ = (Reset(), true);
};
