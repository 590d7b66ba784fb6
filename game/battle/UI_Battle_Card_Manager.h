#pragma once
// The battle's card piles (deck, deck top, used, sealed, steal slots), the hand with its fan of
// slots and the row of played cards being resolved; also the pools of the card views.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/battle/UI_Battle_Dummy_Manager.h"
#include "game/common/PoolObjectManager.h"
#include "game/data/BattleCard.h"
#include "game/data/CardData_Manager.h"
#include "game/data/EquipData_Manager.h"
#include "game/data/GameReset.h"
#include "game/data/PlayerData.h"

namespace engine {
class Grid;
class Widget;
} // namespace engine
class UI_Battle_Card;
class UI_Battle_CardDummy;
class UI_Battle_TransformHandCard;

class UI_Battle_Card_Manager : public PoolObjectManager {
public:
    using CardRef = std::shared_ptr<BattleCard>;
    static constexpr int StealSlotCount = 10;
    // Pool slots.
    static constexpr int PoolCard = 0;
    static constexpr int PoolBattleCard = 1;
    static constexpr int PoolHandSlot = 2;

    static inline engine::Ref<UI_Battle_Card_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    engine::Ref<engine::Object> transform_Hand;
    std::vector<engine::Ref<UI_Battle_TransformHandCard>> transform_HandCardList;
    std::vector<engine::Ref<UI_Battle_Card>> HandCardList;
    std::vector<CardRef> DeckTopList;
    std::vector<CardRef> DeckDummyList;
    std::vector<CardRef> UsedDummyList;
    std::vector<CardRef> SealDummyList;
    std::array<CardRef, StealSlotCount> stealDummyList{};
    engine::Ref<engine::Widget> widget_CardDragCancel;
    engine::Ref<UI_Battle_CardDummy> Dummy_Deck;
    engine::Ref<UI_Battle_CardDummy> Dummy_Used;
    engine::Ref<UI_Battle_CardDummy> Dummy_Seal;
    engine::Ref<engine::Grid> grid_UseCard;
    std::vector<engine::Ref<UI_Battle_Card>> UseCardList;
    engine::Ref<engine::Grid> grid_AddCard;

    void OnCreate() override;

    void Init();
    void InitDeck();
    void AddDeckFromPlayerData(const PlayerData::HaveCard& haveCard);
    void InitStealCardList();
    static CardRef CopyBattleCard(const BattleCard& battleCard);
    int AddStealCard(CardRef battleCard);
    int CheckHandCardAble(bool isReset);
    int GetCardTypeCount(KelmDefine::CardType cardType) const;
    static int GetCardTypeCount(KelmDefine::CardType cardType, const std::vector<CardRef>& cardList);
    engine::Routine HandInit();
    engine::Routine DrawCards(int cardCount);
    // runDrawAction false: a card given back to the hand (not drawn) runs no draw action.
    engine::Routine MoveToHand(engine::Ref<UI_Battle_Card> uI_Battle_Card, engine::Vec3 startPos,
                               bool runDrawAction = true);
    void MoveEachCardtoHand();
    UI_Battle_TransformHandCard* GetTransform_HandCard();
    void SetHandCardPosition();
    void SetSelectCardPosition(bool isSelect, int selectHandIndex);
    engine::Routine MoveCardUsedToDeck();
    engine::Routine RemoveAllHandCard();
    engine::Routine RemoveHandCard(engine::Ref<UI_Battle_Card> uI_Battle_Card);
    void MoveCardToDummy(const std::vector<engine::Ref<UI_Battle_Card>>& cards,
                         UI_Battle_Dummy_Manager::DummyType dummyType);
    // Sends the row's cards from position `from` on to their piles (a card already on its way
    // to a pile is not sent again); the row itself is left as it is.
    void MoveUseCardToDummy(size_t from = 0);
    void ArrayGridUseCard();
    UI_Battle_Card* MakeUIBattleCardfromCardIndex(int cardIndex);
    static int SetMana(const CardData& cardData);
    UI_Battle_Card* MakeUIBattleCardfromBattleCard(CardRef battleCard);
    // A card gained on the world map (bought, a stat tile's, a card tile's pick): a new view of
    // it flies into the run's owned cards (`MoveToWorldCard`, which adds the card as it starts).
    // With no card manager in the scene the card joins the run at once, without a flight.
    static void FlyCardToWorld(const BattleCard& battleCard);
    void InitUIBattleCardInit(UI_Battle_Card& ui_battle_Card);
    void GetCard(UI_Battle_Card& uI_Battle_Card);
    UI_Battle_Card* MakeUIBattleCardFromEquipCard(const EquipData& equipData);
    void UpdateDeckDummy();
    void UpdateUsedDummy();
    void UpdateSealDummy();
    void ClearUICardManager();

    // The world position a flight to a pile aims at (its counter, or this object).
    engine::Vec3 DummyPosition(UI_Battle_Dummy_Manager::DummyType dummyType) const;
    // Whether the drag pad holds a card.
    bool IsCardHeld() const;
    // The card views now flying between piles (their records are in no list).
    int FlyingCount() const { return flying_; }
    int& FlyingCounter() { return flying_; }

private:
    friend class UI_Battle_Card;
    int flying_ = 0;
};
