#pragma once
// The card texts, faces, detail windows and battle card views reach later screens and the running
// battle through these slots. Each screen fills its slots when its manager is created and empties
// them when it goes; an empty slot means that screen is not there, and the call does nothing. The
// slots of the running battle read the battle's objects (BattleUIHooks.cpp) unless a test puts its
// own there; with no battle they give nothing and the texts show the tables' values.
#include <functional>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/math/Vector.h"
#include "game/data/BattleCard.h"
#include "game/data/GameReset.h"
#include "game/data/HookSlot.h"

namespace engine {
class Object;
}

class BattleCharacter;
class PoolObjectManager;
struct ActionData;

// The reads of live slots made while a text was built, each with its arguments and answer, kept
// with the text: the text still holds while every read, made again, gives the same answer (the
// text is built from the tables, the shown instance and these answers only). Recording costs
// allocations; checking does not.
class LiveReadLog {
public:
    // The log being recorded, and the object of the keyword registry building the text: a read
    // about that object is made, when checked, about the checker's own registry object.
    static inline LiveReadLog* recording = nullptr;
    static inline const engine::Object* self = nullptr;

    // Records into `log` until the scope ends (the log emptied first).
    struct Recording {
        Recording(LiveReadLog& log, const engine::Object* self)
            : lastLog_(recording), lastSelf_(LiveReadLog::self) {
            log.reads_.clear();
            recording = &log;
            LiveReadLog::self = self;
        }
        ~Recording() {
            recording = lastLog_;
            LiveReadLog::self = lastSelf_;
        }
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;

    private:
        LiveReadLog* lastLog_;
        const engine::Object* lastSelf_;
    };

    bool empty() const { return reads_.empty(); }
    // Whether every read, made again in order for a text owned by `self`, answers as before.
    bool Holds(const engine::Object* self) const {
        for (const auto& read : reads_)
            if (!read(self)) return false;
        return true;
    }

    // What an argument is kept as: a value as it is, a card as a copy (the one passed may be a
    // temporary), any other object by its address.
    template <class T> struct At { const T* object; };
    template <class P, class U = std::remove_cvref_t<P>>
    using Kept = std::conditional_t<std::is_reference_v<P> && !std::is_same_v<U, BattleCard>, At<U>, U>;

    template <class P> static Kept<P> Keep(const std::remove_cvref_t<P>& arg) {
        if constexpr (std::is_same_v<Kept<P>, std::remove_cvref_t<P>>) {
            return arg;
        } else if constexpr (std::is_same_v<std::remove_cvref_t<P>, engine::Object>) {
            return {&arg == self ? nullptr : &arg}; // the owner's registry object
        } else {
            return {&arg};
        }
    }
    template <class T> static bool Givable(const T&, const engine::Object*) { return true; }
    static bool Givable(const At<engine::Object>& kept, const engine::Object* owner) {
        return kept.object || owner;
    }
    template <class T> static const T& Give(const T& kept, const engine::Object*) { return kept; }
    template <class T> static const T& Give(const At<T>& kept, const engine::Object*) { return *kept.object; }
    static const engine::Object& Give(const At<engine::Object>& kept, const engine::Object* owner) {
        return kept.object ? *kept.object : *owner;
    }

    // A read of `slot` (parameters Params) with its arguments and answer.
    template <class Slot, class R, class... Params>
    void Add(const Slot& slot, const R& answer, const std::remove_cvref_t<Params>&... args) {
        reads_.push_back([&slot, answer, kept = std::tuple<Kept<Params>...>(Keep<Params>(args)...)](
                             const engine::Object* owner) {
            return std::apply(
                [&](const auto&... a) {
                    return (Givable(a, owner) && ...) && slot.Answer(Give(a, owner)...) == answer;
                },
                kept);
        });
    }

private:
    std::vector<std::function<bool(const engine::Object*)>> reads_;
};

// A slot of the running battle. Every call is counted, and recorded while a text is recorded, so
// whoever keeps a text for later (the card faces do) can tell that it read a live value and check
// it before showing it again.
template <class Signature> class LiveHookSlot;
struct LiveReads {
    static inline long count = 0;
};
template <class R, class... Args> class LiveHookSlot<R(Args...)> : public HookSlot<R(Args...)> {
public:
    using HookSlot<R(Args...)>::operator=;
    R operator()(Args... args) const {
        ++LiveReads::count;
        R answer = Answer(args...);
        if (LiveReadLog::recording)
            LiveReadLog::recording->Add<LiveHookSlot, R, Args...>(*this, answer, args...);
        return answer;
    }
    // The slot's answer, neither counted nor recorded.
    R Answer(Args... args) const { return HookSlot<R(Args...)>::operator()(std::forward<Args>(args)...); }
};

struct BattleUIHooks {
    // --- The running battle (live slots: a text that reads one is never kept) --------------
    // The live damage of an enemy's attack row against the hero, as its intent shows it
    // (ActionUtil::GetIntentValue(actionData, actionCharacter, hero, battleCard)); nothing outside
    // a battle, and the text then shows the row's value.
    static inline LiveHookSlot<std::optional<int>(
        const ActionData& actionData, const BattleCharacter* actionCharacter, const BattleCard& battleCard)>
        attackValue;
    // The first power of that INDEX that the fighter holds: its lives left and at start.
    struct PowerLives {
        int lifeCount = 0;
        int startLifeCount = 0;
        bool operator==(const PowerLives&) const = default;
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

    // --- The world map, where the battle card views fly cards won outside a battle -----------
    // The world screen's panel (UI_World_Manager::panel_World), where such a card is shown before
    // it flies to the owned cards, and the top bar's owned-card counter
    // (UI_Top_Manager::dummy_HaveCard), world position, where it lands.
    static inline HookSlot<engine::Object*()> worldPanel;
    static inline HookSlot<engine::Vec3()> haveCardDummyPosition;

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
        worldPanel = nullptr;
        haveCardDummyPosition = nullptr;
        keywordDescPool = nullptr;
        keepCharacterKeywordDesc = nullptr;
    }
    static inline const bool resetRegistered = GameReset::Add(&Reset);

private:
    static inline const bool installed_ = (Reset(), true);
};
