#pragma once
// The pool of battle effects: the templates placed in the scene's list, then every effect that the
// action table names, loaded from "FXs/FX_BattleAction/". Users find an effect by name.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "game/common/PoolObjectManager.h"
#include "game/data/GameReset.h"

class BattleFX;

class BattleFX_Manager : public PoolObjectManager {
public:
    static inline engine::Ref<BattleFX_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);
    static constexpr std::string_view ActionFXFolder = "FXs/FX_BattleAction/";
    // The slots the scene lists, in the order of ObjectList: the two card-flight effects, then the
    // world map's five effects. The action table's effects follow them (found by name).
    enum PoolSlot : int {
        PoolCardMove,
        PoolCardSeal,
        PoolCastleShot,
        PoolCastleHit,
        PoolCastleRecovery,
        PoolHeroRecovery,
        PoolTileUsed,
        PoolSceneSlotCount
    };

    void OnCreate() override;
    void OnDestroy() override;
    // Appends the action table's effects to the list and builds the pools. An effect without a
    // resource is logged and left out, so the other effects still work.
    void AddObject();
    // An effect of that name from its pool, or nullptr when the pool has no such name.
    BattleFX* Take(std::string_view name);
    // Makes copies of that effect, one a frame, until its pool holds count: for effects a turn
    // may show many of at once, so their first burst does not build them mid-turn.
    void WarmUp(std::string_view name, int count);
    // Makes copies, one a frame, until the pool holds, of every effect that a battle's actions may
    // show, as many as the battle may show at once (BattleEffects), and at least count. Draws no
    // random number and shows nothing.
    void WarmBattle(const std::vector<int>& deckCards, const std::array<int, 3>& enemies, int count);
    // The effects a battle may show and how many copies of each may play at once, in the order
    // first met: the actions of the deck's cards (CardData rows), of the opening (the hero's
    // equipment and the run's stat and power cards, played together), of every card and phase
    // start of the enemies (all their phases, and the enemies they summon) and of the action each
    // enemy's type runs as it enters, and of the powers
    // these give and the cards they add; the sealing effect of cards sent to the sealed pile. An effect
    // counts once per fighter it lands on and once per hit (no more hits than one effect's life holds), for
    // each fighter that may run its list at the same moment (all enemies at a phase's start, every holder of
    // a power), plus one more list's worth still playing out when the next list shows it. Reads the run's
    // equipment and cards; draws no random number.
    static std::vector<std::pair<std::string, int>> BattleEffects(const std::vector<int>& deckCards,
                                                                  const std::array<int, 3>& enemies);
    // The card rows that the same actions may make inside the battle (an added card's row), each
    // with the most one action makes at once, in the order first met. Draws no random number.
    static std::vector<std::pair<int, int>> BattleNewCards(const std::vector<int>& deckCards,
                                                           const std::array<int, 3>& enemies);
    // The most damage, guard and healing numbers the same actions may have up at once, counted as
    // BattleEffects counts a target's effect (once per fighter reached and per hit within a
    // number's life). Draws no random number.
    static int BattleDamageNumbers(const std::vector<int>& deckCards, const std::array<int, 3>& enemies);
    // The most power icons the same actions may have up at once: each power they give, once on
    // every fighter of the battle. Draws no random number.
    static int BattlePowerIcons(const std::vector<int>& deckCards, const std::array<int, 3>& enemies);
};
