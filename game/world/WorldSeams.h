#pragma once
// Where the world map hands work to the battle screen and its views. Each slot is filled by the
// main scene once those screens exist; an empty slot falls back to what the run state alone can
// do (a card joins the deck without a flight) or, for a battle, logs that no battle can start.
#include <functional>
#include <vector>

#include "game/data/GameReset.h"
#include "game/data/HookSlot.h"
#include <vector>

#include "engine/math/Vector.h"
#include "game/data/BattleCard.h"

struct WorldSeams {
    // Sets the enemy sides from the group and starts the battle; false when no battle can start.
    static inline HookSlot<bool(int enemyGroupIndex)> startBattle;
    // The battle screen's reward panel: the cards, the gold offered instead, and what to run once
    // a card, the gold or nothing was taken.
    static inline HookSlot<void(const std::vector<int>& cards, int gold, std::function<void()> onEnd)>
        openCardReward;
    // A new card view flies to the world's owned-card pile; the card joins the run at once.
    static inline HookSlot<void(const BattleCard& card)> flyCardToWorld;
    // The game-over screen.
    static inline HookSlot<void()> showGameOver;
    // One of the battle effects (effect pool slot) at a world point.
    static inline HookSlot<void(int slot, engine::Vec3 position)> playEffect;
    // The owned-card viewer in removal mode, with its prompt, and its close.
    static inline HookSlot<void()> openCardRemoval;
    static inline HookSlot<void()> closeCardViewer;
    // The card picked in the owned-card viewer (nullptr when none).
    static inline HookSlot<const BattleCard*()> viewerSelectedCard;

    // The battle screen shown or hidden (hiding it stops game time), and the reward choice panel.
    static inline HookSlot<void(bool value)> battleSetView;
    static inline HookSlot<void(bool value)> rewardPanelSetView;
    // The settings window.
    static inline HookSlot<void()> openSettings;

    static void Reset() {
        battleSetView = nullptr;
        rewardPanelSetView = nullptr;
        openSettings = nullptr;
        startBattle = nullptr;
        openCardReward = nullptr;
        flyCardToWorld = nullptr;
        showGameOver = nullptr;
        playEffect = nullptr;
        openCardRemoval = nullptr;
        closeCardViewer = nullptr;
        viewerSelectedCard = nullptr;
    }
    static inline const bool resetRegistered = GameReset::Add(&Reset);
};
