#include "game/battle_ui/UI_Battle_Dummy_Manager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PopupList.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/Widget.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_Battle_Card_Manager.h"
#include "game/battle_ui/UI_Battle_DummyCard.h"
#include "game/battle_ui/UI_KeywordDesc_Manager.h"
#include "game/common/GameManager.h"
#include "game/data/DataManager.h"
#include "game/text/Eulrlega.h"
#include "game/text/FontManager.h"
#include "game/text/StringData_Manager.h"
#include "game/text/TextFormat.h"

using KelmDefine::CardType;
using KelmDefine::StringType;

namespace {

std::string KeywordText(std::string_view key) {
    return DataManager::StringData_Manager().GetString(StringType::Keyword, key, nullptr);
}

// A pile's name as a title. The keyword is written to sit inside a card's text ("from the used
// pile"), so in a language with capitals it starts with a small letter; a title starts with a
// capital.
std::string PileTitle(std::string_view key) {
    std::string text = KeywordText(key);
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// The viewer's titles and pick lines, built once per language (and load of the tables) and kept:
// an opening in play builds no text. A text handed out stays put while texts are added, but not
// once a full list is emptied (only reloaded tables fill it): every caller copies it at once.
struct ViewerText {
    unsigned generation;
    int language;
    int key; // a pile's title: -1 - its type; a pick line: its target type
    std::string text;
};
constexpr size_t kMaxViewerTexts = 256;

template <class Build> const std::string& Kept(int key, Build build) {
    static std::vector<ViewerText> texts = [] {
        std::vector<ViewerText> v;
        v.reserve(kMaxViewerTexts); // room for all: adding one never moves the others
        return v;
    }();
    const unsigned generation = DataManager::Generation();
    const int language = DataManager::LanguageIndex();
    for (const ViewerText& t : texts)
        if (t.key == key && t.language == language && t.generation == generation) return t.text;
    if (texts.size() == kMaxViewerTexts) texts.clear(); // only reloaded tables get here
    texts.push_back({generation, language, key, build()});
    return texts.back().text;
}

const std::string& TitleOf(BattleDummyType type) {
    return Kept(-1 - static_cast<int>(type), [type] {
        switch (type) {
        case BattleDummyType::Used:
            return PileTitle("UsedDummy");
        case BattleDummyType::Deck:
            return PileTitle("DeckDummy");
        case BattleDummyType::Seal:
            return PileTitle("SealDummy");
        case BattleDummyType::HaveCard:
            return DataManager::StringData_Manager().GetString(StringType::UI, 4, nullptr);
        default:
            return std::string();
        }
    });
}

const std::string& SelectConditionOf(KelmDefine::TargetType target) {
    return Kept(static_cast<int>(target), [target] {
        const auto& strings = DataManager::StringData_Manager();
        const FormatArg shown = strings.GetString(StringType::Keyword, KelmDefine::ToString(target), nullptr);
        return Eulrlega::FormatK(strings.GetString(StringType::Message, "SelectCardMoveToDeck", nullptr),
                                 std::span(&shown, 1));
    });
}

void SetShown(engine::Object* o, bool value) {
    if (o) o->SetActive(value);
}

template <class T> engine::Object* ObjectOf(const engine::Ref<T>& ref) {
    T* c = ref.Get();
    return c ? &c->GetObject() : nullptr;
}

// The cells come from the battle card manager's pools (cells in slot 3, faces in slot 0).
UI_Battle_Card_Manager* Pools() {
    return UI_Battle_Card_Manager::instance.Get();
}

bool OnWorldMap() {
    return GameManager::gameState == KelmDefine::GameState::World;
}

} // namespace

void UI_Battle_Dummy_Manager::OnCreate() {
    if (!instance) instance = this;
    SetShown(ObjectOf(panel_DummyMain), false);
    SetShown(ObjectOf(panel_SelectCard), false);
    AddPopupList();
    if (instance.Get() != this) return;
    engine::Ref<UI_Battle_Dummy_Manager> self(this);
    BattleUIHooks::dummyConfirmSelect = [self] {
        if (!self) return;
        self->isSelect = true;
        self->ClickClose();
    };
}

void UI_Battle_Dummy_Manager::OnDestroy() {
    if (instance.Get() != this) return;
    BattleUIHooks::dummyConfirmSelect = nullptr;
}

void UI_Battle_Dummy_Manager::Active(DummyType dummyType, bool selectMode,
                                     UI_CardDetail_Manager::SelectType selectType) {
    isSelectMode = selectMode;
    if (UI_CardDetail_Manager* detail = UI_CardDetail_Manager::instance.Get())
        detail->selectType = selectType;
    // Each opening starts clean: a viewer opened for viewing or for the shop must not leave a pick
    // behind for the next card action that waits on isSelect.
    isSelect = false;
    selectBattleCard = nullptr;
    if (auto* filter = label_Filter.Get(); filter && !cardTypeStrList.empty())
        filter->SetText(cardTypeStrList.front());
    if (auto* popup = popupList.Get(); popup && !cardTypeStrList.empty())
        popup->SetValue(cardTypeStrList.front(), false);
    SetShown(ObjectOf(panel_DummyMain), true);
    selectDummyType = dummyType;
    RemoveDummyCards();

    // Every select mode tells the player what to pick. The shop's removal keeps OK, which closes
    // the viewer without removing a card; the other picks are made only in the detail window.
    const bool showCondition = selectMode;
    const bool showOK = !selectMode || selectType == UI_CardDetail_Manager::SelectType::Remove;
    if (auto* ok = Button_OK.Get()) ok->SetAlpha(showOK ? 1.f : 0.f);
    SetShown(ObjectOf(label_SelectCondition), showCondition);

    isActive = true;
    // Only a battle's own piles close with the battle; the owned cards stay open on the map.
    openedInBattle_ = dummyType != DummyType::HaveCard &&
                      GameManager::gameState == KelmDefine::GameState::Battle &&
                      BattleUIHooks::isBattleRunning();
    InitShowCard();
}

void UI_Battle_Dummy_Manager::ShowSelectCondition(KelmDefine::TargetType target) {
    if (engine::Label* label = label_SelectCondition.Get()) label->AssignText(SelectConditionOf(target));
}

void UI_Battle_Dummy_Manager::WarmUp(size_t cells) {
    if (isActive) return;
    DummyCardList.reserve(cells);
    listed_.reserve(cells);
    // Each label lays out every text it may show once: its buffers then hold the longest.
    auto warm = [](engine::Label* label, const std::string& text) {
        if (!label) return;
        label->AssignText(text);
        (void)label->Layout();
    };
    for (auto type : {DummyType::Used, DummyType::Deck, DummyType::Seal, DummyType::HaveCard})
        warm(label_Name.Get(), TitleOf(type));
    for (size_t i = 0; i < MemberNames(KelmDefine::TargetType{}).size(); ++i)
        warm(label_SelectCondition.Get(), SelectConditionOf(static_cast<KelmDefine::TargetType>(i)));
}

void UI_Battle_Dummy_Manager::Update() {
    if (isActive && openedInBattle_ && !BattleUIHooks::isBattleRunning()) ClickClose();
}

void UI_Battle_Dummy_Manager::InitShowCard() {
    // A new fill replaces one still running, so no cell of the old one is added afterwards.
    fill_.Stop();
    fill_ = StartRoutine(Init().Named("UI_Battle_Dummy_Manager::Init"));
}

engine::Routine UI_Battle_Dummy_Manager::Init() {
    engine::Ref<UI_Battle_Dummy_Manager> self(this);
    SetShown(ObjectOf(sprite_Loading), true);
    RemoveDummyCards();
    if (engine::Object* scroll = transform_Scroll.Get()) {
        scroll->SetActive(false);
        scroll->transform.localPosition = {};
    }

    struct Title {
        const char* frame;
        engine::Color color;
    };
    UI_Battle_Card_Manager* piles = Pools();
    std::vector<std::shared_ptr<BattleCard>>& cards = listed_;
    cards.clear();
    bool listed = true;
    Title look{"stage_frame_default", engine::Color::White()};
    switch (selectDummyType) {
    case DummyType::Used:
        break;
    case DummyType::Deck:
        look.frame = "stage_frame_complete";
        break;
    case DummyType::Seal:
        look.color = engine::Color(1, 0, 1, 1);
        break;
    case DummyType::HaveCard:
        look.frame = "stage_frame_complete";
        if (OnWorldMap()) BattleUIHooks::worldClickGuard(true);
        break;
    default:
        listed = false;
        break;
    }
    if (listed) {
        if (auto* frame = sprite_Name.Get()) {
            frame->spriteName = look.frame;
            frame->color = look.color;
        }
        if (auto* name = label_Name.Get()) name->AssignText(TitleOf(selectDummyType));
        co_await engine::Wait::Frame();
        if (!self) co_return;
        // The lists are copied now: cards that land while the grid fills show at the next opening.
        switch (selectDummyType) {
        case DummyType::Used:
            if (piles) cards = piles->UsedDummyList;
            break;
        case DummyType::Deck:
            if (piles) {
                cards = piles->DeckTopList;
                cards.insert(cards.end(), piles->DeckDummyList.begin(), piles->DeckDummyList.end());
            }
            break;
        case DummyType::Seal:
            if (piles) cards = piles->SealDummyList;
            break;
        case DummyType::HaveCard:
            // The run's own records, held without ownership: the shop removes that very record.
            for (auto& have : DataManager::playerData.HaveCardList)
                cards.emplace_back(std::shared_ptr<BattleCard>(), &have.battleCard);
            break;
        default:
            break;
        }
    }
    std::erase(cards, nullptr);
    const CardData_Manager& table = DataManager::CardData_Manager();
    auto before = [&table](const auto& a, const auto& b) {
        const CardData& x = table.GetCardData(a->cardDataIndex);
        const CardData& y = table.GetCardData(b->cardDataIndex);
        if (x.cardType != y.cardType) return x.cardType < y.cardType;
        if (x.cardGrade != y.cardGrade) return x.cardGrade < y.cardGrade;
        return x.index < y.index;
    };
    // Stable, in place: a pile is a few dozen cards, and a stable sort of the library would take
    // a buffer at every opening.
    for (size_t i = 1; i < cards.size(); ++i)
        for (size_t k = i; k > 0 && before(cards[k], cards[k - 1]); --k)
            std::swap(cards[k], cards[k - 1]);

    CardType filter = CardType::All;
    if (auto* label = label_Filter.Get()) {
        auto it = std::find(cardTypeStrList.begin(), cardTypeStrList.end(), label->Text());
        if (it != cardTypeStrList.end())
            filter = cardTypeList[static_cast<size_t>(it - cardTypeStrList.begin())];
    }
    for (size_t i = 0; i < cards.size(); ++i) {
        if (filter == CardType::All || table.GetCardData(cards[i]->cardDataIndex).cardType == filter) {
            AddCard(cards[i]);
            if (i % FillStep == 0) {
                co_await engine::Wait::Frame();
                if (!self) co_return;
            }
        }
    }
    cards.clear(); // the cells hold what they show
    if (DummyCardList.size() % 2 == 1) AddCardEmpty();
    SetShown(ObjectOf(sprite_Loading), false);
    if (auto* grid = grid_Cards.Get()) grid->Reposition();
    SetShown(transform_Scroll.Get(), true);
}

void UI_Battle_Dummy_Manager::AddCard(std::shared_ptr<BattleCard> battleCard) {
    UI_Battle_Card_Manager* pools = Pools();
    if (!pools || !battleCard) return;
    engine::Object* cellObject = pools->PopObject(UI_Battle_Card_Manager::PoolDummyCard);
    auto* cell = cellObject->GetComponent<UI_Battle_DummyCard>();
    engine::Object* parent = grid_Cards ? &grid_Cards->GetObject() : &GetObject();
    cellObject->SetParent(parent, false);
    cellObject->transform.localScale = {1, 1, 1};
    cellObject->transform.localPosition = {};
    engine::Object* face = pools->PopObject(UI_Battle_Card_Manager::PoolCard);
    face->SetParent(cellObject, false);
    face->transform.localPosition = {};
    face->transform.localEulerAngles = {};
    face->transform.localScale = {dummyCardScale, dummyCardScale, dummyCardScale};
    if (Card* c = face->GetComponent<Card>()) c->Init(*battleCard);
    if (cell) {
        cell->battleCard = std::move(battleCard);
        cell->card = face->GetComponent<Card>();
        cell->face = face;
        DummyCardList.push_back(cell);
    }
}

void UI_Battle_Dummy_Manager::AddCardEmpty() {
    UI_Battle_Card_Manager* pools = Pools();
    if (!pools) return;
    engine::Object* cellObject = pools->PopObject(UI_Battle_Card_Manager::PoolDummyCard);
    engine::Object* parent = grid_Cards ? &grid_Cards->GetObject() : &GetObject();
    cellObject->SetParent(parent, false);
    cellObject->transform.localPosition = {};
    cellObject->transform.localScale = {1, 1, 1};
    if (auto* cell = cellObject->GetComponent<UI_Battle_DummyCard>()) {
        cell->battleCard = nullptr;
        cell->card = nullptr;
        cell->face = nullptr;
        DummyCardList.push_back(cell);
    }
}

void UI_Battle_Dummy_Manager::RemoveDummyCards() {
    for (auto& ref : DummyCardList) {
        UI_Battle_DummyCard* cell = ref.Get();
        if (!cell) continue;
        if (engine::Object* face = cell->face.Get()) {
            if (auto* pooled = face->GetComponent<PoolableObject>()) pooled->PushObject();
        }
        cell->battleCard = nullptr;
        cell->card = nullptr;
        cell->face = nullptr;
        cell->PushObject();
    }
    DummyCardList.clear();
}

void UI_Battle_Dummy_Manager::ClickCard(std::shared_ptr<BattleCard> battleCard) {
    if (!battleCard) return;
    if (UI_CardDetail_Manager* detail = UI_CardDetail_Manager::instance.Get())
        detail->Init(*battleCard, isSelectMode);
    selectBattleCard = std::move(battleCard);
}

void UI_Battle_Dummy_Manager::ClickSelectOK() {
    // Only a real pick counts: OK in view mode (or before any tap) closes without one.
    isSelect = isSelectMode && selectBattleCard != nullptr;
    ClickClose();
}

void UI_Battle_Dummy_Manager::ClickClose() {
    fill_.Stop();
    listed_.clear();
    RemoveDummyCards();
    isActive = false;
    openedInBattle_ = false;
    if (selectDummyType == DummyType::HaveCard && OnWorldMap()) BattleUIHooks::worldClickGuard(false);
    SetShown(ObjectOf(sprite_Loading), false);
    SetShown(ObjectOf(panel_DummyMain), false);
}

void UI_Battle_Dummy_Manager::ClickSelectCardBack() {
    if (Card* face = selectCard.Get()) {
        if (UI_KeywordDesc_Manager* m = face->actionDesc.UI_KeywordDesc_Manager.Get()) m->DisShowKeyword();
    }
    SetShown(ObjectOf(panel_SelectCard), false);
    selectBattleCard = nullptr;
}

void UI_Battle_Dummy_Manager::AddPopupList() {
    cardTypeList.clear();
    cardTypeStrList.clear();
    engine::PopupList* popup = popupList.Get();
    if (popup) popup->Clear();
    for (size_t i = 0; i < MemberNames(CardType{}).size(); ++i) {
        auto type = static_cast<CardType>(i);
        cardTypeList.push_back(type);
        cardTypeStrList.push_back(KeywordText(KelmDefine::ToString(type)));
        if (popup) popup->AddItem(cardTypeStrList.back());
    }
    if (popup) {
        if (fontManager) popup->font = fontManager->CurrentFont();
        popup->SetValue(cardTypeStrList.front(), true);
    }
}
