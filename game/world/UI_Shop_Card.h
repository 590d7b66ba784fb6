#pragma once
// One offer of the shop: a card or an equipment item with its price, sale badge and buy button.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/data/BattleCard.h"
#include "game/data/KelmDefine.h"

namespace engine {
class Label;
class Object;
class Widget;
} // namespace engine

class UI_Shop_Card : public engine::Component {
public:
    static constexpr float FaceScale = 0.75f;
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
};
