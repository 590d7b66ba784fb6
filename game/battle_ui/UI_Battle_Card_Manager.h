#pragma once
// The battle's card piles (deck, deck top, used, sealed, steal slots), the hand with its fan of
// slots and the row of played cards being resolved; also the pools of the card views. The battle
// rules reach all of it through BattleCardViews, which this manager implements
// (UI_Battle_Card_Manager_Views.cpp holds the parts that serve only the rules).
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/battle/BattleHooks.h"
#include "game/battle_ui/UI_Battle_Dummy_Manager.h"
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

class UI_Battle_Card_Manager : public PoolObjectManager, public BattleCardViews {
public:
    // Pool slots: the position of each template in ObjectList (the battle screen lists them by
    // these names). Besides the battle's own views, the pile viewer takes its cells, the keyword
    // pop-ups their panels, the shop its offers and holders, and the reward panels their faces.
    enum PoolSlot : int {
        PoolCard,           // card faces
        PoolBattleCard,     // battle card views
        PoolHandSlot,       // hand slots
        PoolDummyCard,      // pile viewer cells
        PoolKeywordDesc,    // keyword pop-up panels
        PoolShopCard,       // shop offers
        PoolEquipCard,      // equipment faces
        PoolDummyEquipCard, // equipment holders
        PoolSlotCount
    };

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
    void OnDestroy() override;

    void Init() override;
    void InitDeck();
    void AddDeckFromPlayerData(const PlayerData::HaveCard& haveCard);
    void InitStealCardList();
    // The big card's face and keyword pop-ups built for every card of the deck, one card a frame,
    // then the room their keyword entries need given to the pool's `faces` card faces: the first
    // press or draw of a deck card builds nothing.
    // The cards the battle's actions may make (`newCards`: card rows, BattleActions::NewCards)
    // get the same, a row a frame, and their texts are laid out on every parked face, a few faces
    // a frame: a card made in a turn builds no text and grows no label.
    engine::Routine WarmUpFaces(int faces, std::vector<std::pair<int, int>> newCards = {});
    // The record of a new card of that row made inside the battle, as MakeUIBattleCardfromCardIndex
    // fills it.
    static BattleCard NewCardRecord(int cardIndex);
    // Records kept for the cards made inside the battle (taken before the heap is asked).
    size_t SpareRecordCount() const { return spareRecords_.size(); }
    // View lists kept for the cards the battle's actions make (taken before the heap is asked,
    // given back once the cards are on their way).
    size_t SpareViewListCount() const { return spareViewLists_.size(); }
    // A new record copying a card's: its row, cost, seal and volatile marks, nothing of its use.
    static CardRef CopyBattleCard(const BattleCard& battleCard);
    // The same copy made by a card action inside the battle, on a kept record while one is left.
    CardRef KeptCopy(const BattleCard& battleCard);
    // Records kept for the copies the battle's cards may make: four plays' worth of each card of
    // the deck (`deckCards`, CardData rows) and of each card the battle adds (`newCards`,
    // BattleActions::NewCards) whose actions copy a card.
    static size_t CopyRecords(const std::vector<int>& deckCards,
                              const std::vector<std::pair<int, int>>& newCards);
    int AddStealCard(CardRef battleCard) override;
    int CheckHandCardAble(bool isReset) override;
    int GetCardTypeCount(KelmDefine::CardType cardType) const override;
    static int GetCardTypeCount(KelmDefine::CardType cardType, const std::vector<CardRef>& cardList);
    engine::Routine HandInit() override;
    engine::Routine DrawCards(int cardCount) override;
    // runDrawAction false: a card given back to the hand (not drawn) runs no draw action.
    engine::Routine MoveToHand(engine::Ref<UI_Battle_Card> uI_Battle_Card, engine::Vec3 startPos,
                               bool runDrawAction = true) override;
    void MoveEachCardtoHand();
    UI_Battle_TransformHandCard* GetTransform_HandCard();
    void SetHandCardPosition();
    void SetSelectCardPosition(bool isSelect, int selectHandIndex);
    engine::Routine MoveCardUsedToDeck() override;
    engine::Routine RemoveAllHandCard() override;
    engine::Routine RemoveHandCard(engine::Ref<UI_Battle_Card> uI_Battle_Card);
    void MoveCardToDummy(const std::vector<engine::Ref<UI_Battle_Card>>& cards,
                         UI_Battle_Dummy_Manager::DummyType dummyType) override;
    // Sends the row's cards from position `from` on to their piles (a card already on its way
    // to a pile is not sent again); the row itself is left as it is.
    void MoveUseCardToDummy(size_t from = 0) override;
    void ArrayGridUseCard();
    // A new card of a table row made inside the battle: the run's card record
    // (CardData_Manager::GetBattleCard) with the cost SetMana gives it.
    UI_Battle_Card* MakeUIBattleCardfromCardIndex(int cardIndex);
    // The cost a card made inside the battle starts with: none for an X card, for a
    // MinusRealDamageCount card the printed cost less the hero's hits so far, else the printed
    // cost (the run's cards keep their printed cost).
    static int SetMana(const CardData& cardData);
    UI_Battle_Card* MakeUIBattleCardfromBattleCard(CardRef battleCard);
    // A card gained on the world map (bought, a stat tile's, a card tile's pick): a new view of
    // it flies into the run's owned cards (`MoveToWorldCard`, which adds the card as it starts).
    // With no card manager in the scene the card joins the run at once, without a flight.
    static void FlyCardToWorld(const BattleCard& battleCard);
    void InitUIBattleCardInit(UI_Battle_Card& ui_battle_Card);
    void GetCard(UI_Battle_Card& uI_Battle_Card);
    UI_Battle_Card* MakeUIBattleCardFromEquipCard(const EquipData& equipData);
    void UpdateDeckDummy() override;
    void UpdateUsedDummy() override;
    void UpdateSealDummy() override;
    void ClearUICardManager() override;

    // The world position a flight to a pile aims at (its counter, or this object).
    engine::Vec3 DummyPosition(UI_Battle_Dummy_Manager::DummyType dummyType) const override;
    // Whether the drag pad holds a card.
    bool IsCardHeld() const;
    // The card views now flying between piles (their records are in no list).
    int FlyingCount() const { return flying_; }
    int& FlyingCounter() { return flying_; }

    // The rest of BattleCardViews (UI_Battle_Card_Manager_Views.cpp).
    std::vector<CardRef>& Pile(BattleDummyType dummyType) override;
    std::array<CardRef, StealSlotCount>& StealSlots() override { return stealDummyList; }
    size_t HandCount() const override { return HandCardList.size(); }
    const BattleCard* HandRecord(size_t index) const override;
    const CardData* HandRow(size_t index) const override;
    size_t UseCardCount() const override { return UseCardList.size(); }
    const CardData* UseCardRow(size_t index, CardRef& record,
                               engine::Ref<BattleCharacter>& selectCharacter) override;
    void ClearUseCards() override { UseCardList.clear(); }
    void UsePowerCardCopy(const BattleCard& owned) override;
    bool TakeFirstUseCard(CardView& view) override;
    engine::Vec3 PositionOf(const CardView& view) const override;
    void FlyUseCard(const CardView& view, engine::Vec3 target, float seconds) override;
    const CardData* LandedRow(const CardView& view, CardRef& record) const override;
    BattleCard* RecordOf(const CardView& view) const override;
    const CardData* RowOf(const CardView& view) override;
    void SetAble(const CardView& view) override;
    void RenewCardText(const CardView& view) override;
    void Release(const CardView& view) override;
    engine::RoutineHandle StartOnCards(engine::Routine routine) override;
    void ClearBattleCards() override;
    void TakeHandTargets(const Action& action, const CardView& lastUse,
                         std::vector<CardView>& targets) override;
    engine::Routine SelectCards(const Action& action) override;
    void GetPicks(std::vector<CardView>& picks) const override;
    void ClearPicks(bool action) override;
    void MakeNewCards(int cardDataIndex, int count, std::vector<CardView>& views) override;
    void MakeCloneCards(std::span<const CardRef> records, std::vector<CardView>& views) override;
    CardView MakeCard(CardRef record) override;
    CardView MakeCardAt(CardRef record, BattleDummyType from) override;
    engine::Routine DeliverNewCards(const std::vector<CardView>& views, BattleDummyType dummyType) override;
    engine::Routine MoveCardToHand(const std::vector<CardView>& views) override;
    void KeepViewList(std::vector<CardView>& views) override;
    engine::Routine GiveBackToHand(std::vector<CardView> views, std::vector<CardRef>* records) override;
    engine::Routine MoveSelectFromDummy(Action action, BattleDummyType source) override;
    void SealCards(const std::vector<CardView>& targets) override;
    void ArrangeHand() override;
    void PlayCopyOf(const CardView& current) override;
    engine::Routine FlyAwayTo(CardView view, engine::Vec3 target) override;

private:
    friend class UI_Battle_Card;
    int flying_ = 0;
    std::vector<CardRef> spareRecords_;
    static constexpr size_t kSpareViewLists = 4;
    std::vector<std::vector<CardView>> spareViewLists_;
    // Keeps the buffer of a view list whose cards are delivered (emptied; one without room, or
    // one past the kept ones, is left as it is).
};
