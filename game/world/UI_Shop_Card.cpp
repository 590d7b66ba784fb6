/*
 * Builds one shop offer, prices it and sells it. Init picks the card or the equipment path from
 * the shop's type; either path takes a holder and a face from the battle card pools, or makes them
 * from templates, and then calls SetPrice. Click hands the goods to the run and takes the money,
 * then Push gives the views back and removes the offer from the shop's list. equipDataIndex tells
 * the two kinds apart: 0 means a card.
 */
#include "game/world/UI_Shop_Card.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_Battle_Card_Manager.h"
#include "game/battle_ui/UI_Battle_DummyCard.h"
#include "game/battle_ui/UI_DummyEquipCard.h"
#include "game/battle_ui/UI_EquipCard.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/EquipData_Manager.h"
#include "game/text/StringData_Manager.h"
#include "game/text/UIData.h"
#include "game/world/CardTemplateNames.h"
#include "game/world/UI_Shop_Manager.h"
#include "game/world/WorldSeams.h"

using namespace KelmDefine;

int UI_Shop_Card::DrawGradePrice(int grade) {
    switch (grade) {
    case 0:
        return engine::Random::Range(45, 55);
    case 1:
        return engine::Random::Range(68, 82);
    case 2:
        return engine::Random::Range(135, 165);
    default:
        return 0;
    }
}

void UI_Shop_Card::Init(int cardIndex, bool Sale) {
    // Stored first because SetPrice, reached through both paths below, reads it. The resets that
    // follow are needed because a pooled view may still carry the state of its last use.
    isSale = Sale;
    if (widget_EquipAble) widget_EquipAble->SetAlpha(0);
    GetObject().transform.localScale = {1, 1, 1};
    UI_Shop_Manager* shop = UI_Shop_Manager::instance.Get();
    if (shop && shop->shopType == UI_Shop_Manager::ShopType::Equip)
        SetEquipCardInit(cardIndex);
    else
        SetCardInit(cardIndex);
    if (label_Buyed) label_Buyed->SetAlpha(0);
    if (OBJ_Sale) OBJ_Sale->SetActive(isSale);
    GetObject().SetActive(false);
    GetObject().SetActive(true);
}

UI_Battle_Card_Manager* UI_Shop_Card::Pools() {
    UI_Battle_Card_Manager* cards = UI_Battle_Card_Manager::instance.Get();
    return cards && static_cast<int>(cards->PoolList.size()) > PoolEquipHolder ? cards : nullptr;
}

namespace {

// A view of a pool slot under parent, turned straight, at the given place and size.
engine::Object* Take(UI_Battle_Card_Manager& pools, int slot, engine::Object& parent, engine::Vec3 at,
                     float scale) {
    engine::Object* o = pools.PopObject(slot);
    o->SetParent(&parent, false);
    o->transform.localPosition = at;
    o->transform.localEulerAngles = {0, 0, 0};
    o->transform.localScale = {scale, scale, 1};
    return o;
}

} // namespace

void UI_Shop_Card::SetCardInit(int cardDataIndex) {
    battleCard = DataManager::CardData_Manager().GetBattleCard(cardDataIndex);
    // 0 marks the offer as a card for Click and for the shop's UpdateEquipAble.
    equipDataIndex = 0;
    const CardData& row = DataManager::CardData_Manager().GetCardData(cardDataIndex);
    engine::Object* face = nullptr;
    if (UI_Battle_Card_Manager* pools = Pools()) {
        engine::Object* holder = Take(*pools, PoolCardHolder, GetObject(), FacePosition, FaceScale);
        face = Take(*pools, PoolFace, *holder, {0, 0, 0}, 1);
        if (auto* cell = holder->GetComponent<UI_Battle_DummyCard>()) {
            // The holder gets a copy of its own, separate from the offer's battleCard.
            cell->battleCard = std::make_shared<BattleCard>(battleCard);
            cell->card = face->GetComponent<Card>();
        }
        dummyCard = holder;
    } else {
        face = engine::Templates::Instantiate(CardTemplateNames::CardFace, &GetObject());
        face->transform.localPosition = FacePosition;
        face->transform.localEulerAngles = {0, 0, 0};
        face->transform.localScale = {FaceScale, FaceScale, 1};
        dummyCard = face;
    }
    face_ = face;
    face->GetComponent<Card>()->Init(battleCard);
    SetPrice(row.cardGrade, row.cardType == CardType::Power ? 2 : 1);
}

// The view comes from one of three places: built into a pooled holder, taken from its own pool and
// put under the holder, or built into a template holder. In the first and last case face_ is the
// holder itself, which Push relies on to release it once.
void UI_Shop_Card::SetEquipCardInit(int equipIndex) {
    equipDataIndex = equipIndex;
    const EquipData& row = DataManager::EquipData_Manager().GetEquipData(equipIndex);
    UI_EquipCard* view = nullptr;
    if (UI_Battle_Card_Manager* pools = Pools()) {
        engine::Object* holder = Take(*pools, PoolEquipHolder, GetObject(), FacePosition, EquipFaceScale);
        auto* dummy = holder->GetComponent<UI_DummyEquipCard>();
        if (dummy && dummy->card) {
            // A holder made with its own view shows the item itself.
            view = dummy->card.Get();
            face_ = holder;
        } else {
            engine::Object* face = Take(*pools, PoolEquipCard, *holder, {0, 0, 0}, 1);
            view = face->GetComponent<UI_EquipCard>();
            if (dummy) dummy->card = view;
            face_ = face;
        }
        dummyEquipCard = holder;
    } else {
        engine::Object* holder =
            engine::Templates::Instantiate(CardTemplateNames::DummyEquipCard, &GetObject());
        holder->transform.localPosition = FacePosition;
        holder->transform.localEulerAngles = {0, 0, 0};
        holder->transform.localScale = {EquipFaceScale, EquipFaceScale, 1};
        if (auto* dummy = holder->GetComponent<UI_DummyEquipCard>()) view = dummy->card.Get();
        dummyEquipCard = holder;
        face_ = holder;
    }
    if (view) view->Init(row);
    SetPrice(row.grade, 3);
    SetEquipAble(row.equipSlot);
}

// The factor is 1 for a card, 2 for a Power card and 3 for equipment. Equipment drawn at 51 costs
// 153, and on sale 76, since integer division drops the half.
void UI_Shop_Card::SetPrice(int grade, int product) {
    price = product * DrawGradePrice(grade);
    if (isSale) price /= 2;
    if (label_Price) label_Price->SetText(std::to_string(price));
    SetPriceColor();
}

// Too little money wins over the sale colour, and money equal to the price is enough. The shop
// calls this again after a purchase, when the money has changed.
void UI_Shop_Card::SetPriceColor() {
    if (!label_Price) return;
    UIData::LabelColor c = DataManager::playerData.Money < price ? UIData::LabelColor::Red
                           : isSale                              ? UIData::LabelColor::Green
                                                                 : UIData::LabelColor::Normal;
    label_Price->color = UIData::SetColor(c);
}

// One free position is enough: a kind that fits two positions holding 7 and 0 shows the mark,
// while 7 and 9 hide it. Without a hero it stays hidden.
void UI_Shop_Card::SetEquipAble(EquipSlot equipSlot) {
    if (!widget_EquipAble) return;
    const auto& heroes = DataManager::playerData.HaveCharacterList;
    bool free = false;
    if (!heroes.empty()) {
        for (int p : EquipData_Manager::GetSlotIndex(equipSlot))
            if (heroes[0].equipHaveIndex[static_cast<size_t>(p)] == 0) free = true;
    }
    widget_EquipAble->SetAlpha(free ? 1.0f : 0.0f);
}

// A buyer without the money gets nothing and pays nothing. The goods and the payment are settled
// before Push, because afterwards this offer's view is back in its pool or destroyed; the last
// step goes through the shop and reads no member of the offer.
void UI_Shop_Card::Click() {
    PlayerData& run = DataManager::playerData;
    if (!run.CheckMoney(price)) return;
    if (equipDataIndex != 0) {
        run.AddHaveEquip(equipDataIndex);
    } else if (WorldSeams::flyCardToWorld) {
        // A new card view flies to the world's owned cards; the card joins the run as it starts.
        WorldSeams::flyCardToWorld(battleCard);
    } else {
        run.AddHaveCard(battleCard);
    }
    run.UpdateMoney(-price);
    Push();
    if (UI_Shop_Manager* shop = UI_Shop_Manager::instance.Get()) shop->UpdateCardPrice();
}

void UI_Shop_Card::Release(engine::Object* view) {
    if (!view) return;
    auto* pooled = view->GetComponent<PoolableObject>();
    if (pooled && pooled->Tran_Pool)
        pooled->PushObject();
    else
        engine::Object::Destroy(view);
}

void UI_Shop_Card::Push() {
    // The face, then its holder (a face made from a template is its own holder); a reused offer
    // starts without them.
    engine::Object* holder = dummyCard ? dummyCard.Get() : dummyEquipCard.Get();
    if (face_.Get() != holder) Release(face_.Get());
    Release(holder);
    face_ = {};
    dummyCard = {};
    dummyEquipCard = {};
    // The offer takes itself off the list, along with references whose object is gone. CloseShop
    // loops until the list is empty and depends on this.
    if (UI_Shop_Manager* shop = UI_Shop_Manager::instance.Get()) {
        auto& list = shop->shopCardList;
        list.erase(
            std::remove_if(list.begin(), list.end(),
                           [this](const engine::Ref<UI_Shop_Card>& r) { return !r || r.Get() == this; }),
            list.end());
    }
    // The offer's own view goes last, once its members have been read and cleared.
    Release(&GetObject());
}
