/*
 * Builds a dictionary entry around a face from the dictionary's pool. Each DicInit pops a card or
 * item face, fills it and hands it to SetObject, which hangs the entry in the grid and fits the
 * face inside it. A later tap reaches ClickMe, which opens the large view for whichever face
 * reference is set. Without a GameDic_Manager instance, filling and tapping do nothing.
 */
#include "game/world/DicCard.h"

#include "engine/ui/Grid.h"
#include "engine/ui/Widget.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_EquipCard.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/EquipData_Manager.h"
#include "game/world/GameDic_Manager.h"

void DicCard::DicInit(const CardData& cardData) {
    GameDic_Manager* dic = GameDic_Manager::instance.Get();
    if (!dic) return;
    engine::Object* face = dic->PopObject(GameDic_Manager::CardSlot);
    // Kept in the entry so that the small face and the large view opened by ClickMe are filled
    // from the same instance.
    battleCard = DataManager::CardData_Manager().GetBattleCard(cardData.index);
    card = face->GetComponent<Card>();
    if (Card* c = card.Get()) c->Init(battleCard);
    SetObject(face);
}

void DicCard::DicInit(const EquipData& equipData) {
    GameDic_Manager* dic = GameDic_Manager::instance.Get();
    if (!dic) return;
    engine::Object* face = dic->PopObject(GameDic_Manager::EquipCardSlot);
    equipCard = face->GetComponent<UI_EquipCard>();
    if (UI_EquipCard* e = equipCard.Get()) e->Init(equipData);
    SetObject(face);
}

void DicCard::SetObject(engine::Object* OBJ) {
    GameDic_Manager* dic = GameDic_Manager::instance.Get();
    engine::Grid* grid = dic ? dic->grid_DicCard.Get() : nullptr;
    if (grid) GetObject().SetParent(&grid->GetObject(), false);
    GetObject().transform.localScale = engine::Vec3::One();
    // Off to the side until the grid places it.
    GetObject().transform.localPosition = {2000, 0, 0};
    if (OBJ) {
        OBJ->SetParent(&GetObject(), false);
        OBJ->transform.localPosition = engine::Vec3::Zero();
        float scale = FaceScale;
        // An item's face is smaller than a card's: it fills the entry's height as a card does.
        const auto* area = GetObject().GetComponent<engine::Widget>();
        const UI_EquipCard* equip = OBJ->GetComponent<UI_EquipCard>();
        // An entry 400 high with an item face 200 high gives a scale of 2. If a widget is missing
        // or the face's height is not positive, FaceScale stays, which also rules out a division
        // by zero.
        if (area && equip && equip->widget_main && equip->widget_main->height > 0)
            scale = area->height / equip->widget_main->height;
        OBJ->transform.localScale = engine::Vec3::One() * scale;
    }
    GetObject().SetActive(false);
    GetObject().SetActive(true);
}

void DicCard::ClickMe() {
    GameDic_Manager* dic = GameDic_Manager::instance.Get();
    if (!dic) return;
    // RemoveDic clears both references before an entry returns to the pool, so a reused entry has
    // only its new face set here.
    if (card) {
        dic->ShowCardDetail(battleCard);
    } else if (UI_EquipCard* e = equipCard.Get()) {
        dic->ShowEquipCardDetail(e->equipData);
    }
}
