/*
 * Shows one reusable card face as a large preview. Each showing clears the previous keyword
 * entries, fills the face, then adjusts the cost colour, glow and pop-ups; hiding clears the
 * entries again.
 */
#include "game/battle_ui/UI_SelectBigCard.h"

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_KeywordDesc_Manager.h"
#include "game/text/UIData.h"

namespace {

UI_KeywordDesc_Manager* Keywords(Card* face) {
    return face ? face->actionDesc.UI_KeywordDesc_Manager.Get() : nullptr;
}

void ClearKeywords(Card* face) {
    if (UI_KeywordDesc_Manager* m = Keywords(face)) {
        m->DisShowKeyword();
        m->ClearEntries();
    }
}

} // namespace

void UI_SelectBigCard::ShowBigCard(const BattleCard& battleCard, bool isAble) {
    GetObject().SetActive(true);
    Card* face = card.Get();
    if (!face) return;
    ClearKeywords(face);
    face->Init(battleCard);
    face->PlaySound(KelmDefine::CardSound::Hand);
    // Must come after Init, which fills the face. Red for an unplayable card wins over green for a
    // reduced cost: turnMana 1 against mana 2 is green only if isAble. Otherwise the colour is
    // left alone.
    if (engine::Label* cost = face->label_Cost.Get()) {
        const BattleCard& shown = face->ShownCard();
        if (!isAble)
            cost->color = UIData::SetColor(UIData::LabelColor::Red);
        else if (shown.turnMana < shown.mana)
            cost->color = UIData::SetColor(UIData::LabelColor::Green);
    }
    if (engine::Object* glow = OBJ_AbleEffect.Get()) glow->SetActive(isAble);
    if (UI_KeywordDesc_Manager* m = Keywords(face)) m->ShowKeyword(false);
}

void UI_SelectBigCard::DisShowBigCard() {
    ClearKeywords(card.Get());
    GetObject().SetActive(false);
}

void UI_SelectBigCard::WarmUp(const BattleCard& battleCard, UI_KeywordDesc_Manager::EntryRoom& room) {
    Card* face = card.Get();
    // A visible preview is left untouched, since filling the face here would replace the card
    // being shown.
    if (!face || GetObject().ActiveSelf()) return;
    ClearKeywords(face);
    face->Init(battleCard);
    face->LayOut();
    if (UI_KeywordDesc_Manager* m = Keywords(face)) {
        room.Take(m->keywordInfoList);
        m->WarmPanels(m->keywordInfoList);
    }
    // Leaves no entries of the warm-up card behind.
    ClearKeywords(face);
}
