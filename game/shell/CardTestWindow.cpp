/*
 * Previews a card by INDEX and can add it to the player's cards. cardIndex follows the number
 * label: each step or re-read stores the label's number there, then UpdateCard redraws the face
 * from it. Tile clicks stay blocked from creation until ClickClose destroys the window.
 */
#include "game/shell/CardTestWindow.h"

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"
#include "game/battle_ui/Card.h"
#include "game/common/WorldHooks.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"
#include "game/shell/DevNumber.h"

void CardTestWindow::OnCreate() {
    WorldHooks::blockTileClick(ClickBlocker, true);
    const auto& rows = DataManager::CardData_Manager().cardDataList;
    // Starts on the table's first row, whose INDEX need not be 0; an empty table falls back to 0.
    cardIndex = rows.empty() ? 0 : rows.front().index;
    DevNumber::Write(label_CardIndex.Get(), cardIndex);
    UpdateCard();
}

void CardTestWindow::ClickPlus() {
    cardIndex = DevNumber::Step(label_CardIndex.Get(), 1);
    UpdateCard();
}

void CardTestWindow::ClickMinus() {
    cardIndex = DevNumber::Step(label_CardIndex.Get(), -1);
    UpdateCard();
}

void CardTestWindow::UpdateCardIndex() {
    cardIndex = DevNumber::Read(label_CardIndex.Get());
    UpdateCard();
}

void CardTestWindow::UpdateCard() {
    Card* face = card.Get();
    if (!face) return;
    const auto& dic = DataManager::CardData_Manager().Dic_CardDataIndex;
    bool exists = dic.find(cardIndex) != dic.end();
    // A missing INDEX hides the face through alpha and skips Init, since GetBattleCard would raise
    // the lookup error; stepping on to an existing one shows it again.
    if (engine::SpriteWidget* board = face->sprite_Board.Get()) board->SetAlpha(exists ? 1.0f : 0.0f);
    if (engine::Widget* main = face->widget_Main.Get()) main->SetAlpha(exists ? 1.0f : 0.0f);
    if (exists) face->Init(DataManager::CardData_Manager().GetBattleCard(cardIndex));
}

void CardTestWindow::ClickGetCard() {
    // An INDEX the table lacks stops here with the table's lookup error.
    DataManager::playerData.AddHaveCard(DataManager::CardData_Manager().GetBattleCard(cardIndex));
}

void CardTestWindow::ClickClose() {
    WorldHooks::blockTileClick(ClickBlocker, false);
    engine::Object::Destroy(&GetObject());
}
