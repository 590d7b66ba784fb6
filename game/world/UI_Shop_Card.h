#pragma once
// One offer of the shop: a card or an equipment item with its price, sale badge and buy button.
// A pooled view (the battle card pools' offer slot) whose holder and face come from the same
// pools; without those pools (a shop on its own) they are made from their templates.
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/battle_ui/UI_Battle_Card_Manager.h"
#include "game/common/PoolableObject.h"
#include "game/data/BattleCard.h"
#include "game/data/KelmDefine.h"

namespace engine {
class Label;
class Object;
class Widget;
} // namespace engine

class UI_Battle_Card_Manager;

class UI_Shop_Card : public PoolableObject {
public:
    static constexpr float FaceScale = 0.75f;
    // An item's card is drawn larger than a card's: its text must read on a small window.
    static constexpr float EquipFaceScale = 0.9f;
    static constexpr engine::Vec3 FacePosition{0, 70, 0};

    // The offered card's holder (its face) and the card itself (card shop).
    engine::Ref<engine::Object> dummyCard;
    BattleCard battleCard;
    // The offered equipment's holder and row (equipment shop).
    engine::Ref<engine::Object> dummyEquipCard;
    int equipDataIndex = 0;
    engine::Ref<engine::Widget> widget_ButtonBuy;
    engine::Ref<engine::Label> label_Price;
    engine::Ref<engine::Label> label_Buyed;
    engine::Ref<engine::Object> OBJ_Sale;
    int price = 0;
    bool isSale = false;
    engine::Ref<engine::Widget> widget_EquipAble;

    void Init(int cardIndex, bool Sale);
    void SetCardInit(int cardDataIndex);
    void SetEquipCardInit(int equipDataIndex);
    void SetPrice(int grade, int product);
    void SetPriceColor();
    void SetEquipAble(KelmDefine::EquipSlot equipSlot);
    void Click();
    void Push();

    // The price drawn for a grade before the product and the sale (0 for a grade without a rule).
    static int DrawGradePrice(int grade);
    // The battle card manager when its pools hold every slot the shop takes from, else nullptr.
    static UI_Battle_Card_Manager* Pools();

    // Pool slots of the battle card manager the shop takes its views from.
    static constexpr int PoolFace = UI_Battle_Card_Manager::PoolCard;
    static constexpr int PoolCardHolder = UI_Battle_Card_Manager::PoolDummyCard;
    static constexpr int PoolOffer = UI_Battle_Card_Manager::PoolShopCard;
    static constexpr int PoolEquipCard = UI_Battle_Card_Manager::PoolEquipCard;
    static constexpr int PoolEquipHolder = UI_Battle_Card_Manager::PoolDummyEquipCard;

private:
    // The face (card or equipment) under the holder; the holder itself when made from a template.
    engine::Ref<engine::Object> face_;
    // Gives a view back: to its pool when it came from one, else destroyed.
    static void Release(engine::Object* view);
};
