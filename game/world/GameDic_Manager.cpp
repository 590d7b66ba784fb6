/*
 * Runs the card dictionary: two choosers, one for card types and one for item positions, fill a
 * shared grid with pooled entries, and a tapped entry opens a large face. OnStart builds the
 * captions and their values side by side, so a chosen caption leads back to its value by position.
 * A choice goes through StartFill, which stops the running fill and empties the grid, then starts
 * a routine that adds entries over several frames and finishes in EndFill. That routine and
 * dicCardList are the shared state, and whoever empties the list must stop the routine first.
 */
#include "game/world/GameDic_Manager.h"

#include <algorithm>

#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PopupList.h"
#include "engine/ui/SpriteWidget.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_EquipCard.h"
#include "game/battle_ui/UI_KeywordDesc_Manager.h"
#include "game/data/ActionData_Manager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/DataUtil.h"
#include "game/data/EquipData_Manager.h"
#include "game/data/StartCardData_Manager.h"
#include "game/data/TileEventData_Manager.h"
#include "game/text/FontManager.h"
#include "game/text/StringData_Manager.h"
#include "game/world/DicCard.h"

using KelmDefine::CardType;
using KelmDefine::EquipSlot;

namespace {

void SetShown(engine::Object* o, bool shown) {
    if (o) o->SetActive(shown);
}

std::string KeywordText(std::string_view key) {
    return DataManager::StringData_Manager().GetString(KelmDefine::StringType::Keyword, key, nullptr);
}

std::string UIText(int key) {
    return DataManager::StringData_Manager().GetString(KelmDefine::StringType::UI, key, nullptr);
}

// The cards of a type that a run can put in the player's hands, by grade then INDEX: what the
// rewards and shops offer (the valid cards), the start decks, the stat tiles' cards and the cards
// that actions add to the piles (the wounds enemies hand out).
std::vector<const CardData*> GivenCards(CardType cardType) {
    const CardData_Manager& cards = DataManager::CardData_Manager();
    std::vector<int> given;
    for (const CardData& row : cards.cardDataList)
        if (row.VALIDCARD) given.push_back(row.index);
    for (const StartCardData& deck : DataManager::StartCardData_Manager().startCardDataList)
        given.insert(given.end(), deck.cardIndexList.begin(), deck.cardIndexList.end());
    for (const TileEventData& tile : DataManager::TileEventData_Manager().tileEventDataList) {
        using KelmDefine::TileEventType;
        // Only for these three kinds of tile is the value taken as a card index; the same goes for
        // value[0] of an AddCard action below.
        if (tile.isUse &&
            (tile.tileEventType == TileEventType::GetStr || tile.tileEventType == TileEventType::GetDex ||
             tile.tileEventType == TileEventType::GetInt))
            given.push_back(tile.value);
    }
    for (const ActionData& action : DataManager::ActionData_Manager().actionDataList)
        if (action.actionType == KelmDefine::ActionType::AddCard) given.push_back(action.value[0]);
    // The sources overlap, and std::unique drops only neighbouring duplicates, so sorting comes
    // first: 7, 3, 7 becomes 3, 7, 7 and then 3, 7.
    std::sort(given.begin(), given.end());
    given.erase(std::unique(given.begin(), given.end()), given.end());

    std::vector<const CardData*> rows;
    for (int index : given) {
        auto it = cards.Dic_CardDataIndex.find(index);
        // A deck, tile or action may name an index that has no card row; it is left out without a
        // message.
        if (it == cards.Dic_CardDataIndex.end()) continue;
        const CardData& row = cards.cardDataList[static_cast<size_t>(it->second)];
        // These pointers lead into cardDataList itself, and AddCard holds them across frames, so
        // the table must not change while a fill runs.
        if (row.cardType == cardType) rows.push_back(&row);
    }
    // No index occurs twice by now, so the tie-break leaves no equal rows and the order is the
    // same on every call, although std::sort is not stable.
    std::sort(rows.begin(), rows.end(), [](const CardData* a, const CardData* b) {
        if (a->cardGrade != b->cardGrade) return a->cardGrade < b->cardGrade;
        return a->index < b->index;
    });
    return rows;
}

// The usable items of a position, by grade.
std::vector<const EquipData*> UsableItems(EquipSlot equipSlot) {
    std::vector<const EquipData*> rows;
    for (const EquipData& row : DataManager::EquipData_Manager().equipDataList)
        if (row.isUse && row.equipSlot == equipSlot) rows.push_back(&row);
    // The stable sort keeps items of equal grade in table order, so no second key is needed.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const EquipData* a, const EquipData* b) { return a->grade < b->grade; });
    return rows;
}

} // namespace

void GameDic_Manager::OnCreate() {
    // The first manager created keeps the role; a later one leaves it alone while that instance is
    // set.
    if (!instance) instance = this;
    if (panel_Dic) SetShown(&panel_Dic->GetObject(), false);
    if (panel_DetailCard) SetShown(&panel_DetailCard->GetObject(), false);
    if (card_Detail) SetShown(&card_Detail->GetObject(), false);
    if (equipCard_Detail) SetShown(&equipCard_Detail->GetObject(), false);
    PoolObjectManager::OnCreate();
    // The keyword pop-ups of the faces come from here while there is no battle.
    engine::Ref<GameDic_Manager> self(this);
    // A hook that is already set is left in place. The function holds a Ref instead of a bare
    // this, so once the manager is gone it can answer with no slot.
    if (!BattleUIHooks::keywordDescPool)
        BattleUIHooks::keywordDescPool = [self]() -> std::optional<BattleUIHooks::PoolSlot> {
            if (!self) return std::nullopt;
            return BattleUIHooks::PoolSlot{self.Get(), KeywordDescSlot};
        };
}

void GameDic_Manager::OnDestroy() {
    // Only the manager holding the role clears the hook, so destroying a spare one does not cut
    // off the pop-ups.
    if (instance.Get() == this) BattleUIHooks::keywordDescPool = nullptr;
}

void GameDic_Manager::OnStart() {
    // Only the kinds that hold something are offered: a choice never opens an empty grid.
    cardTypeList.clear();
    // Both lists and the chooser are emptied together, since a repeated call would otherwise offer
    // each kind twice and put captions and types out of step.
    cardTypeStrList.clear();
    if (engine::PopupList* list = popupList_CardJob.Get()) list->Clear();
    // Starting at 1 keeps the card type with value 0 out of the chooser.
    for (int v = 1; v < DataUtil<CardType>::Count(); ++v) {
        auto type = static_cast<CardType>(v);
        if (GivenCards(type).empty()) continue;
        cardTypeList.push_back(type);
        cardTypeStrList.push_back(KeywordText(KelmDefine::ToString(type)));
        if (engine::PopupList* list = popupList_CardJob.Get()) list->AddItem(cardTypeStrList.back());
    }

    // Every position an item can be made for, two-handed and left-hand ones too.
    equipSlotList.clear();
    equipSlotStrList.clear();
    if (engine::PopupList* list = popupList_Equip.Get()) list->Clear();
    for (int v = 0; v < DataUtil<EquipSlot>::Count(); ++v) {
        auto slot = static_cast<EquipSlot>(v);
        // This loop starts at 0 and drops None by name, so it does not depend on where None stands
        // in the enumeration.
        if (slot == EquipSlot::None || UsableItems(slot).empty()) continue;
        equipSlotList.push_back(slot);
        equipSlotStrList.push_back(KeywordText(KelmDefine::ToString(slot)));
        if (engine::PopupList* list = popupList_Equip.Get()) list->AddItem(equipSlotStrList.back());
    }

    if (FontManager* fonts = fontManager.Get()) {
        const engine::Font* font = fonts->CurrentFont();
        if (engine::PopupList* list = popupList_CardJob.Get()) list->font = font;
        if (engine::PopupList* list = popupList_Equip.Get()) list->font = font;
    }
    // OnCreate has hidden the panel, so if this choice reaches ShowDicCard before the dictionary
    // is opened, PanelShown turns it away and no fill starts.
    if (engine::PopupList* list = popupList_CardJob.Get())
        if (!cardTypeStrList.empty()) list->SetValue(cardTypeStrList.front(), true);
    ShowCaption(popupList_Equip.Get(), EquipCaptionIndex);
}

void GameDic_Manager::ShowCaption(engine::PopupList* list, int textIndex) {
    // What the chooser picks, while the grid shows the other chooser's choice.
    if (list) list->SetValue(UIText(textIndex), false);
}

bool GameDic_Manager::PanelShown() const {
    engine::Panel* panel = panel_Dic.Get();
    return panel && panel->GetObject().ActiveInHierarchy();
}

bool GameDic_Manager::IsFilling() const {
    return !fill_.IsDone();
}

void GameDic_Manager::ClickShowDic() {
    // Set before the panel is shown: when the dictionary opens from hidden, a choice passed on
    // from here is refused by ShowDicCard, and the direct call below starts the one fill.
    if (engine::PopupList* list = popupList_CardJob.Get())
        if (!cardTypeStrList.empty()) list->SetValue(cardTypeStrList.front(), true);
    if (panel_Dic) SetShown(&panel_Dic->GetObject(), true);
    if (!cardTypeStrList.empty()) ShowDicCard(cardTypeStrList.front());
}

void GameDic_Manager::StartFill(engine::Routine fill) {
    // A new choice replaces a fill still running, so the grid holds the last choice only.
    fill_.Stop();
    // Has to come after the stop, or the old routine could add entries to the emptied grid, and
    // before the new routine starts, because a fill only appends to dicCardList.
    RemoveDic();
    // Undoes the scrolling done in the previous choice, so the new one is seen from its start.
    if (engine::Panel* scroll = panel_Scroll.Get())
        scroll->GetTransform().localPosition = engine::Vec3::Zero();
    fill_ = StartRoutine(std::move(fill));
}

void GameDic_Manager::ShowDicCard(const std::string& str) {
    if (!PanelShown()) return;
    auto it = std::find(cardTypeStrList.begin(), cardTypeStrList.end(), str);
    // A text that is not among the captions leaves the grid and the other chooser as they are.
    if (it == cardTypeStrList.end()) return;
    ShowCaption(popupList_Equip.Get(), EquipCaptionIndex);
    // The offset in the caption list is the offset in the type list: the third caption, offset 2,
    // picks cardTypeList[2]. If two types shared a caption, the first would be taken.
    StartFill(AddCard(cardTypeList[static_cast<size_t>(it - cardTypeStrList.begin())]));
}

void GameDic_Manager::ShowDicEquipCard(const std::string& str) {
    if (!PanelShown()) return;
    auto it = std::find(equipSlotStrList.begin(), equipSlotStrList.end(), str);
    if (it == equipSlotStrList.end()) return;
    ShowCaption(popupList_CardJob.Get(), CardCaptionIndex);
    StartFill(AddEquipCard(equipSlotList[static_cast<size_t>(it - equipSlotStrList.begin())]));
}

// Reached only by a fill that runs to its end; after a stopped one, the fill that replaces it
// hides the loading sprite. The grid is laid out here once for the whole choice, not after each
// entry.
void GameDic_Manager::EndFill() {
    if (engine::SpriteWidget* loading = sprite_Loading.Get()) loading->SetAlpha(0);
    if (engine::Grid* grid = grid_DicCard.Get()) grid->Reposition();
}

engine::Routine GameDic_Manager::AddCard(CardType cardType) {
    if (engine::SpriteWidget* loading = sprite_Loading.Get()) loading->SetAlpha(1);
    // Lets a frame pass with the loading sprite on before the rows are gathered and the first
    // entries made.
    co_await engine::Wait::Frame();
    std::vector<const CardData*> rows = GivenCards(cardType);
    int made = 0;
    for (const CardData* row : rows) {
        // The slot must give an object that carries a DicCard, as both are used directly.
        engine::Object* entry = PopObject(DicCardSlot);
        auto* dic = entry->GetComponent<DicCard>();
        dic->DicInit(*row);
        dicCardList.push_back(dic);
        // Counting before the test puts the first pause after a full batch: with a batch of 4, ten
        // cards are made as 4, 4 and 2.
        if (++made % EntriesPerFrame == 0) co_await engine::Wait::Frame();
    }
    EndFill();
}

// Takes the same steps as AddCard with the items of one position; its entries join the same
// dicCardList, so RemoveDic clears either kind.
engine::Routine GameDic_Manager::AddEquipCard(EquipSlot equipSlot) {
    if (engine::SpriteWidget* loading = sprite_Loading.Get()) loading->SetAlpha(1);
    co_await engine::Wait::Frame();
    std::vector<const EquipData*> rows = UsableItems(equipSlot);
    int made = 0;
    for (const EquipData* row : rows) {
        engine::Object* entry = PopObject(DicCardSlot);
        auto* dic = entry->GetComponent<DicCard>();
        dic->DicInit(*row);
        dicCardList.push_back(dic);
        if (++made % EntriesPerFrame == 0) co_await engine::Wait::Frame();
    }
    EndFill();
}

void GameDic_Manager::RemoveDic() {
    while (!dicCardList.empty()) {
        engine::Ref<DicCard> entry = dicCardList.front();
        dicCardList.erase(dicCardList.begin());
        // An empty reference is skipped only after it has left the list, so the loop still comes
        // to an end.
        if (!entry) continue;
        // The face is a pool object of its own, so it goes back separately, ahead of its entry.
        // Both references are then cleared because ClickMe tests the card first: an entry reused
        // for an item would otherwise open its former card.
        if (Card* face = entry->card.Get()) face->PushObject();
        entry->card = nullptr;
        if (UI_EquipCard* face = entry->equipCard.Get()) face->PushObject();
        entry->equipCard = nullptr;
        entry->PushObject();
    }
}

void GameDic_Manager::ClickOK() {
    // Stopped before the grid is emptied, since a routine waiting for its next frame would go on
    // adding entries behind the hidden panel.
    fill_.Stop();
    RemoveDic();
    if (panel_Dic) SetShown(&panel_Dic->GetObject(), false);
}

void GameDic_Manager::ShowCardDetail(const BattleCard& battleCard) {
    Card* face = card_Detail.Get();
    // Without a detail face the panel stays closed too, so no empty panel is opened.
    if (!face) return;
    if (panel_DetailCard) SetShown(&panel_DetailCard->GetObject(), true);
    SetShown(&face->GetObject(), true);
    face->Init(battleCard);
    if (UI_KeywordDesc_Manager* keywords = face->actionDesc.UI_KeywordDesc_Manager.Get())
        keywords->ShowKeyword(false);
}

void GameDic_Manager::ShowEquipCardDetail(const EquipData& equipData) {
    UI_EquipCard* face = equipCard_Detail.Get();
    if (!face) return;
    if (panel_DetailCard) SetShown(&panel_DetailCard->GetObject(), true);
    SetShown(&face->GetObject(), true);
    face->Init(equipData);
    if (UI_KeywordDesc_Manager* keywords = face->actionDesc.UI_KeywordDesc_Manager.Get())
        keywords->ShowKeyword(false);
}

void GameDic_Manager::ClickCloseCardDetail() {
    Card* card = card_Detail.Get();
    UI_EquipCard* equip = equipCard_Detail.Get();
    // Closes one face per call, the card first, and so counts on at most one being open at a time.
    if (card && card->GetObject().ActiveSelf()) {
        // Keyword pop-ups are dismissed while their face is still active, before it is hidden.
        if (UI_KeywordDesc_Manager* keywords = card->actionDesc.UI_KeywordDesc_Manager.Get())
            keywords->DisShowKeyword();
        SetShown(&card->GetObject(), false);
    } else if (equip && equip->GetObject().ActiveSelf()) {
        if (UI_KeywordDesc_Manager* keywords = equip->actionDesc.UI_KeywordDesc_Manager.Get())
            keywords->DisShowKeyword();
        SetShown(&equip->GetObject(), false);
    }
    // Runs even when neither face was active, so the detail panel does not stay open with nothing
    // in it.
    if (panel_DetailCard) SetShown(&panel_DetailCard->GetObject(), false);
}
