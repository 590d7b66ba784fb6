/*
 * Looks up one offered card by index, shows it on a pooled face and passes the same card data to
 * the choice panel on a click.
 */
#include "game/battle_ui/UI_Reward_Card.h"

#include "game/battle_ui/Card.h"
#include "game/battle_ui/RewardViews.h"
#include "game/battle_ui/UI_Reward_Card_Manager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"

void UI_Reward_Card::Init(int cardIndex) {
    // A reused view may still hold a face, which must go back before its reference is overwritten.
    ReturnCard();
    battleCard = DataManager::CardData_Manager().GetBattleCard(cardIndex);
    Card* face = RewardViews::PopCardFace(GetObject(), cardScale);
    card = face;
    if (face) face->Init(battleCard);
}

void UI_Reward_Card::ClickMe() {
    if (UI_Reward_Card_Manager* panel = UI_Reward_Card_Manager::instance.Get()) panel->ClickCard(battleCard);
}

void UI_Reward_Card::ReturnCard() {
    if (Card* face = card.Get()) face->PushObject();
    card = nullptr;
}
