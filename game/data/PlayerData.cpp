/*
 * Changes the state of one run: its money, deck, heroes, equipment and castle HP. Init builds a
 * new run through the same Add methods that later gains use, and the data managers supply the
 * table rows. After a change, the methods call RunStateHooks so that other subsystems can refresh.
 * Equipment is linked by haveIndex: a hero's worn positions hold that number, and FindHaveEquip
 * leads from it to the owned item and its table row.
 */
#include "game/data/PlayerData.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/world/FigureRig.h"
#include "game/data/CardData_Manager.h"
#include "game/data/CharacterData_Manager.h"
#include "game/data/DataError.h"
#include "game/data/DataManager.h"
#include "game/data/EquipData_Manager.h"
#include "game/data/RunStateHooks.h"
#include "game/data/StartCardData_Manager.h"
#include "game/data/SystemConst.h"

using namespace KelmDefine;

namespace {

void NotifyDeck() {
    RunStateHooks::worldUpdateHaveCardDummy();
    RunStateHooks::topUpdateHaveCardDummy();
}

} // namespace

// The order matters: money is zeroed before the hero's start money is added, and the hero joins
// before the cards because the deck is chosen by owned characters.
void PlayerData::Init() {
    isNewGame = true;
    Money = 0;
    act = 1;
    turnCount = 0;
    totalTurnCount = 0;
    actionCount = 0;
    // Counting starts at 1 because 0 in a worn position means that nothing is worn.
    equipCount = 1;
    // A finished run must not hand its castle to the next one; the new map raises it to
    // "DefaultCastleHP".
    castleHP = 0;
    EnemyNormalGroupList.clear();
    EnemyEliteGroupList.clear();
    HaveEquipItemList.clear();

    HaveCharacterList.clear();
    AddHaveCharacter(CharacterData_Manager::StartHeroIndex);

    HaveCardList.clear();
    for (const StartCardData& start : DataManager::StartCardData_Manager().startCardDataList) {
        // Only start decks of characters that joined above are dealt; the other rows are skipped.
        bool owned =
            std::any_of(HaveCharacterList.begin(), HaveCharacterList.end(),
                        [&](const HaveCharacter& h) { return h.characterDataIndex == start.characterIndex; });
        if (!owned) continue;
        for (int cardIndex : start.cardIndexList)
            AddHaveCard(DataManager::CardData_Manager().GetBattleCard(cardIndex));
    }
}

void PlayerData::AddHaveCharacter(int i) {
    const CharacterData& row = DataManager::CharacterData_Manager().GetCharacterData(i);
    Money += row.startMoney;
    if (row.faction != Faction::Player) return;
    HaveCharacter hero;
    // The list size before the push, so the first hero gets 0.
    hero.haveIndex = static_cast<int>(HaveCharacterList.size());
    hero.characterDataIndex = row.index;
    hero.maxHP = row.hp;
    hero.currentHP = row.hp;
    HaveCharacterList.push_back(hero);
}

// The card is taken by value, so passing one that already lies in HaveCardList still works when
// the push moves the list's storage.
void PlayerData::AddHaveCard(BattleCard battleCard) {
    HaveCard have;
    have.haveIndex = static_cast<int>(HaveCardList.size());
    have.battleCard = battleCard;
    HaveCardList.push_back(have);
    NotifyDeck();
}

void PlayerData::RemoveHaveCard(const BattleCard& battleCard) {
    // Addresses are compared because a deck may hold several equal cards.
    auto it = std::find_if(HaveCardList.begin(), HaveCardList.end(),
                           [&](const HaveCard& have) { return &have.battleCard == &battleCard; });
    // Erasing shifts later cards down, so the caller's reference no longer names the removed card
    // afterwards.
    if (it != HaveCardList.end()) HaveCardList.erase(it);
    NotifyDeck();
}

void PlayerData::UpdateMoney(int value) {
    // Summed in 64 bits so that a large value cannot overflow int before the clamp. From 99990,
    // adding 50 gives 99999; from 30, taking 50 gives 0.
    long long sum = static_cast<long long>(Money) + value;
    Money = static_cast<int>(std::clamp<long long>(sum, 0, MoneyMax));
    RunStateHooks::worldUpdateMoney();
    RunStateHooks::topUpdateMoney();
}

// Only tests and, when money is short, shows a notice; paying is a separate UpdateMoney call.
// Having exactly the price is enough.
bool PlayerData::CheckMoney(int value) {
    if (Money >= value) return true;
    RunStateHooks::battleShowNotice("NotEnoughMoney");
    return false;
}

void PlayerData::InitCastleHP() {
    int least = DataManager::systemConst().GetConst("DefaultCastleHP");
    // Raises but never lowers: with a constant of 50, a castle at 0 goes to 50 and one at 70
    // stays.
    if (castleHP < least) castleHP = least;
    RunStateHooks::worldUpdateCastleHP(false);
}

void PlayerData::AddHaveEquip(int equipDataIndex) {
    // Looked up first, so an absent row leaves the run as it was.
    const EquipData& row = DataManager::EquipData_Manager().GetEquipData(equipDataIndex);
    HaveEquip have;
    have.haveIndex = equipCount;
    have.equipDataIndex = equipDataIndex;
    HaveEquipItemList.push_back(have);
    equipCount += 1;

    // The item is already owned by now; what follows only decides whether to offer wearing it.
    if (HaveCharacterList.empty()) return;
    const auto& worn = HaveCharacterList[0].equipHaveIndex;
    bool free = false;
    for (int p : EquipData_Manager::GetSlotIndex(row.equipSlot)) {
        if (worn[static_cast<size_t>(p)] == 0) free = true;
    }
    if (!free || !RunStateHooks::popMessageYesNoInt) return;
    // Equip runs from the callback and is given the haveIndex, not the table index. The lambda
    // holds this, so the object must still exist when the answer comes.
    RunStateHooks::popMessageYesNoInt(
        false, 1006, "GetEquipAble", [this](int i) { Equip(i); }, have.haveIndex);
}

// The pointer goes into HaveEquipItemList and may dangle once another item is added.
const PlayerData::HaveEquip* PlayerData::FindHaveEquip(int haveIndex) const {
    for (const HaveEquip& have : HaveEquipItemList) {
        if (have.haveIndex == haveIndex) return &have;
    }
    return nullptr;
}

void PlayerData::Equip(int haveEquipIndex) {
    const HaveEquip* item = FindHaveEquip(haveEquipIndex);
    if (!item) {
        engine::Log::Error("PlayerData::Equip: no owned equipment with haveIndex " +
                           std::to_string(haveEquipIndex));
        return;
    }
    if (HaveCharacterList.empty()) {
        engine::Log::Error("PlayerData::Equip: the run has no hero to wear equipment");
        return;
    }
    const EquipData& row = DataManager::EquipData_Manager().GetEquipData(item->equipDataIndex);
    auto& worn = HaveCharacterList[0].equipHaveIndex;
    // The question was asked while a position was free; another item may have taken it since.
    int position = -1;
    // The first free position wins, in the order GetSlotIndex lists them.
    for (int p : EquipData_Manager::GetSlotIndex(row.equipSlot)) {
        if (worn[static_cast<size_t>(p)] == 0) {
            position = p;
            break;
        }
    }
    if (position < 0) {
        engine::Log::Error("PlayerData::Equip: no free position for equipment " + std::to_string(row.index));
        return;
    }
    // Storing the haveIndex keeps two items of the same table row apart.
    worn[static_cast<size_t>(position)] = haveEquipIndex;

    // Without a hero figure in the world only the data changes.
    if (engine::FigureRig* hero = RunStateHooks::worldHeroCharacter()) Equip(*hero);
    RunStateHooks::shopUpdateEquipAble();
}

void PlayerData::Equip(engine::FigureRig& character) {
    if (HaveCharacterList.empty()) return;
    const auto& worn = HaveCharacterList[0].equipHaveIndex;
    for (int p = 0; p < EquipPositionCount; ++p) {
        int haveIndex = worn[static_cast<size_t>(p)];
        if (haveIndex <= 0) continue;
        const HaveEquip* item = FindHaveEquip(haveIndex);
        // Thrown during the loop, so positions before this one are already dressed.
        if (!item)
            throw DataError("PlayerData: position " + std::to_string(p) + " names haveIndex " +
                            std::to_string(haveIndex) + ", which is not owned");
        // The cast relies on EquipSlot's first five members matching the positions: 4 is
        // Hand_Left.
        EquipData_Manager::EquipItem(character,
                                     DataManager::EquipData_Manager().GetEquipData(item->equipDataIndex),
                                     static_cast<EquipSlot>(p));
    }
}
