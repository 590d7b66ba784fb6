#pragma once
// Everything one run remembers. One instance lives in DataManager::playerData; every subsystem
// changes it in place and the world map saves it whole.
#include <array>
#include <vector>

#include "game/data/BattleCard.h"
#include "game/data/KelmDefine.h"

namespace engine {
class FigureRig;
}

class PlayerData {
public:
    // Equipment positions: 0 helmet, 1 body, 2 cape, 3 right hand, 4 left hand.
    static constexpr int EquipPositionCount = 5;
    static constexpr int WorldTileCount = 4;
    static constexpr int EnemySlotCount = 3;

    struct HaveCard {
        // The deck size when the card was added. Removals do not renumber, so two cards may share
        // a value; nothing looks a card up by it.
        int haveIndex = 0;
        BattleCard battleCard;

        template <class V> void Visit(V& v) {
            v("haveIndex", haveIndex);
            v("battleCard", battleCard);
        }
    };

    struct HaveCharacter {
        int haveIndex = 0;
        int characterDataIndex = 0;
        int currentHP = 0;
        int maxHP = 0;
        // Per position the haveIndex of the HaveEquip worn there; 0 for none.
        std::array<int, EquipPositionCount> equipHaveIndex{};
        int skillTurn = 0;

        template <class V> void Visit(V& v) {
            v("haveIndex", haveIndex);
            v("characterDataIndex", characterDataIndex);
            v("currentHP", currentHP);
            v("maxHP", maxHP);
            v("equipHaveIndex", equipHaveIndex);
            v("skillTurn", skillTurn);
        }
    };

    struct HaveEquip {
        // 1, 2, 3, ... in order of gaining; never 0, which marks an empty position.
        int haveIndex = 0;
        int equipDataIndex = 0;

        template <class V> void Visit(V& v) {
            v("haveIndex", haveIndex);
            v("equipDataIndex", equipDataIndex);
        }
    };

    struct WorldTile {
        KelmDefine::TileEventType tileEventType = KelmDefine::TileEventType::Castle;
        bool isUsed = false;
        // The EnemyGroup row of an enemy tile; 0 for a tile without enemies.
        int enemyGroupIndex = 0;
        std::array<int, EnemySlotCount> enemyHPs{};

        template <class V> void Visit(V& v) {
            v("tileEventType", tileEventType);
            v("isUsed", isUsed);
            v("enemyGroupIndex", enemyGroupIndex);
            v("enemyHPs", enemyHPs);
        }
    };

    static constexpr int MoneyMax = 99999;

    bool isNewGame = false;
    int Money = 0;
    std::vector<HaveCard> HaveCardList;
    std::vector<HaveCharacter> HaveCharacterList;
    std::array<WorldTile, WorldTileCount> worldTileUpList{};
    std::array<WorldTile, WorldTileCount> worldTileDownList{};
    std::vector<int> EnemyNormalGroupList;
    std::vector<int> EnemyEliteGroupList;
    std::vector<HaveEquip> HaveEquipItemList;
    int act = 0;
    int turnCount = 0;
    int totalTurnCount = 0;
    int actionCount = 0;
    int equipCount = 0;
    int castleHP = 0;

    template <class V> void Visit(V& v) {
        v("isNewGame", isNewGame);
        v("Money", Money);
        v("HaveCardList", HaveCardList);
        v("HaveCharacterList", HaveCharacterList);
        v("worldTileUpList", worldTileUpList);
        v("worldTileDownList", worldTileDownList);
        v("EnemyNormalGroupList", EnemyNormalGroupList);
        v("EnemyEliteGroupList", EnemyEliteGroupList);
        v("HaveEquipItemList", HaveEquipItemList);
        v("act", act);
        v("turnCount", turnCount);
        v("totalTurnCount", totalTurnCount);
        v("actionCount", actionCount);
        v("equipCount", equipCount);
        v("castleHP", castleHP);
    }

    // Starts a new run: hero 2 with its start deck, act 1, no money of its own beyond the hero's.
    void Init();
    // Adds the Character row i as an owned hero (only rows of the Player side join).
    // Throws DataError for an index the table lacks.
    void AddHaveCharacter(int i);
    void AddHaveCard(BattleCard battleCard);
    // Removes that very instance (by identity, not by card index): pass a reference to the
    // battleCard of one of HaveCardList's records. Anything else changes nothing.
    void RemoveHaveCard(const BattleCard& battleCard);
    void UpdateMoney(int value);
    bool CheckMoney(int value);
    void InitCastleHP();
    // Throws DataError for an index the Equip table lacks, before anything is changed.
    void AddHaveEquip(int equipDataIndex);
    // Wears an owned item in the first free position it fits; an item that is not owned or has no
    // free position left is logged and changes nothing.
    void Equip(int haveEquipIndex);
    // Dresses a figure with everything hero 0 wears; empty positions keep the figure's own look.
    // Throws DataError when a position names an item the run does not own.
    void Equip(engine::FigureRig& character);

    // The owned item of that haveIndex, or nullptr.
    const HaveEquip* FindHaveEquip(int haveIndex) const;
};
