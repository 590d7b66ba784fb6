#pragma once
// The "Shop" scene over the world map: five goods (cards, at times six, or equipment), one on
// sale; the card shop also sells the removal of an owned card. Closing it marks the tile used.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/BattleCard.h"
#include "game/data/GameReset.h"

namespace engine {
class Grid;
class Object;
} // namespace engine
class UI_ButtonRemoveCard;
class UI_Shop_Card;

class UI_Shop_Manager : public engine::Component {
public:
    enum class ShopType { Card = 0, Equip = 1 };

    static inline engine::Ref<UI_Shop_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);
    static constexpr const char* SceneName = "Shop";
    static constexpr const char* ClickBlocker = "Shop";
    // The offer view: slot 5 of the battle card pools is made from this template.
    static constexpr const char* OfferTemplate = "Battle/UI_Shop_Card";

    engine::Ref<engine::Grid> grid_Card;
    std::vector<engine::Ref<UI_Shop_Card>> shopCardList;
    engine::Ref<UI_ButtonRemoveCard> buttonRemoveCard;
    engine::Ref<engine::Object> transform_UIRoot;
    ShopType shopType = ShopType::Card;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void SetShopCard();
    void CloseShop();
    void UpdateCardPrice();
    void UpdateEquipAble();
    void RemoveCard(const BattleCard& battleCard);

private:
    bool closed_ = false;
};
