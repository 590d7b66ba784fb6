#include "game/battle_ui/UI_Battle_CardSelect_Manager.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/DropContainer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/Widget.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider.h"
#include "game/battle/Action.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/UI_Battle_Card.h"
#include "game/battle_ui/UI_Battle_Card_Manager.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone_Manager.h"
#include "game/battle_ui/UI_Battle_Manager.h"
#include "game/battle_ui/UI_Battle_SelectCard_DragPad.h"
#include "game/battle_ui/UI_Battle_TransformHandCard.h"
#include "game/common/GameManager.h"
#include "game/common/UI_Button.h"
#include "game/data/ActionTypes.h"
#include "game/data/DataManager.h"
#include "game/data/SystemConst.h"
#include "game/text/Eulrlega.h"
#include "game/text/StringData_Manager.h"
#include "game/text/UIData.h"

using ActionTypes::Picks;
using KelmDefine::ActionType;
using KelmDefine::CardType;
using KelmDefine::StringType;

namespace {

int CandidateCount(ActionType type) {
    UI_Battle_Card_Manager* cards = UI_Battle_Card_Manager::instance.Get();
    if (!cards) return 0;
    switch (ActionTypes::Of(type).picks) {
    case Picks::AttackOrPower:
        return static_cast<int>(
            std::count_if(cards->HandCardList.begin(), cards->HandCardList.end(), [](auto& ref) {
                const UI_Battle_Card* view = ref.Get();
                return view && view->cardData &&
                       (view->cardData->cardType == CardType::Attack ||
                        view->cardData->cardType == CardType::Power);
            }));
    case Picks::Used:
        return static_cast<int>(cards->UsedDummyList.size());
    case Picks::HandToSeal:
    case Picks::HandToPile:
        return static_cast<int>(cards->HandCardList.size());
    case Picks::Sealed:
        return static_cast<int>(cards->SealDummyList.size());
    case Picks::Nothing:
        break;
    }
    return 0;
}

std::string Message(std::string_view key) {
    return DataManager::StringData_Manager().GetString(StringType::Message, key, nullptr);
}

std::string Keyword(std::string_view key) {
    return DataManager::StringData_Manager().GetString(StringType::Keyword, key, nullptr);
}

std::string Format(std::string_view pattern, std::string arg) {
    const FormatArg args[] = {std::move(arg)};
    return Eulrlega::FormatK(pattern, args);
}

// Shows or hides what the fighters' drop zones take dropped cards into, so a card let go over a
// fighter while the panel is open is never played.
void SetDropTargets(bool value) {
    auto* zones = UI_Battle_Character_Card_DropZone_Manager::instance.Get();
    if (!zones) return;
    for (auto faction : {KelmDefine::Faction::Player, KelmDefine::Faction::Enemy}) {
        for (int i = 0; i < 3; ++i) {
            UI_Battle_Character_Card_DropZone* zone = zones->Zone(faction, i);
            if (!zone) continue;
            engine::Object& target = zone->Target();
            if (&target != &zone->GetObject()) target.SetActive(value);
            zone->SetEnabled(value);
        }
    }
}

bool BattleRunning() {
    return GameManager::gameState == KelmDefine::GameState::Battle && BattleUIHooks::isBattleRunning();
}

} // namespace

void UI_Battle_CardSelect_Manager::OnCreate() {
    if (!instance) instance = this;
    if (auto* main = OBJ_Main.Get()) main->SetActive(false);
    selectType = SelectType::None;
    if (auto* ok = button_OK.Get()) ok->InitActive(false);
    isSelect = false;
    selectCardList.reserve(8);
    if (instance.Get() != this) return;
    engine::Ref<UI_Battle_CardSelect_Manager> self(this);
    BattleUIHooks::isSelectPanelOpen = [self] { return self && self->IsOpen(); };
}

void UI_Battle_CardSelect_Manager::OnDestroy() {
    if (instance.Get() == this) BattleUIHooks::isSelectPanelOpen = nullptr;
}

int UI_Battle_CardSelect_Manager::CheckSelectAble(const Action& action) const {
    return action.actionData ? CandidateCount(action.actionData->actionType) : 0;
}

void UI_Battle_CardSelect_Manager::Init(SelectType sType, std::shared_ptr<const ActionData> actionData) {
    if (!actionData) actionData = std::make_shared<ActionData>();
    currentActionData = actionData;
    selectType = sType;
    // Never ask for more cards than there are to choose from, or the panel could not be closed.
    selectCount = std::clamp(actionData->value[0], 0, CandidateCount(actionData->actionType));
    isSelect = false;
    isSelectComplete = false;
    openedInBattle_ = BattleRunning();
    if (auto* ok = button_OK.Get()) ok->InitActive(false);
    if (selectCount == 0) {
        // Nothing to choose: the selection ends at once with no card, and no panel is shown.
        isSelectComplete = true;
        return;
    }
    if (auto* main = OBJ_Main.Get()) main->SetActive(true);
    open_ = true;

    if (auto* comment = label_comment.Get()) {
        switch (sType) {
        case SelectType::MoveToSeal:
            comment->SetText(Format(Message("Select_SealCard"), {}));
            break;
        case SelectType::MoveToDeckTop:
        case SelectType::MoveToDeck:
        case SelectType::MoveToUse:
            comment->SetText(Format(Message("Select_MoveCardToDummy"),
                                    Keyword(KelmDefine::ToString(actionData->targetType))));
            break;
        case SelectType::Copy:
            comment->SetText(Format(Message("Select_CopyCard"), Keyword("Attack")));
            break;
        case SelectType::None:
            // A move to the hand: the same line, with the hand's name.
            if (ActionTypes::Of(actionData->actionType).picks == Picks::HandToPile &&
                actionData->targetType == KelmDefine::TargetType::Hand)
                comment->SetText(Format(Message("Select_MoveCardToDummy"),
                                        Keyword(KelmDefine::ToString(actionData->targetType))));
            break;
        case SelectType::Enchant:
            break;
        }
    }
    UpdateLabelCount();
    SetSelectDropZone();
    SetDropTargets(false);
}

engine::Routine UI_Battle_CardSelect_Manager::CoroutineSelectCard() {
    engine::Ref<UI_Battle_CardSelect_Manager> self(this);
    if (!isSelectComplete) {
        co_await engine::Wait::Until([self] {
            // A battle that ends while the panel is open closes it: no wait outlives the battle.
            return !self || self->isSelectComplete || (self->openedInBattle_ && !BattleRunning());
        });
    }
    if (!self) co_return;
    if (!self->isSelectComplete)
        self->GiveBackPicks();
    else
        self->TakePicksOffThePanel();
    self->Reset();
    engine::Log::Info("CardSelect End");
    self->currentActionData = nullptr;
}

void UI_Battle_CardSelect_Manager::Reset() {
    if (auto* main = OBJ_Main.Get()) main->SetActive(false);
    selectType = SelectType::None;
    isSelect = false;
    openedInBattle_ = false;
    open_ = false;
    SetDropTargets(true);
}

void UI_Battle_CardSelect_Manager::UpdateLabelCount() {
    auto* label = label_Count.Get();
    if (!label) return;
    int chosen = static_cast<int>(selectCardList.size());
    std::string count = UIData::SetStrColor(
        std::to_string(chosen), chosen == selectCount ? UIData::LabelColor::Normal : UIData::LabelColor::Red);
    label->SetText("(" + count + "/" + std::to_string(selectCount) + ")");
}

void UI_Battle_CardSelect_Manager::ClickOK() {
    if (static_cast<int>(selectCardList.size()) == selectCount)
        isSelectComplete = true;
    else
        UI_Battle_Manager::Notice("NotEnoughSelectCardCount");
}

void UI_Battle_CardSelect_Manager::SetSelectDropZone() {
    auto* zone = sprite_dropZone.Get();
    if (!zone) return;
    engine::Color c = isSelect ? UIData::SetColor(UIData::LabelColor::Yellow) : engine::Color::White();
    c.a = 0.4f;
    zone->color = c;
}

void UI_Battle_CardSelect_Manager::GetSelectDropZone(const UI_Battle_Card& card) {
    bool was = isSelect;
    engine::UIRoot* uiRoot = engine::UIRoot::Main();
    const engine::Camera* camera = uiRoot ? uiRoot->GetCamera() : nullptr;
    // Looked through: the held card itself, what the panel lays over its own area (the pad that
    // takes chosen cards back, the chosen cards), and the row of played cards, where the card
    // whose action opened the panel waits in the middle of the area.
    if (!selectPad_) {
        if (auto* main = OBJ_Main.Get())
            selectPad_ = main->GetComponentInChildren<UI_Battle_SelectCard_DragPad>();
    }
    const engine::Object* padObject = selectPad_ ? &selectPad_->GetObject() : nullptr;
    const engine::Object* gridObject = grid_selectCards ? &grid_selectCards->GetObject() : nullptr;
    const UI_Battle_Card_Manager* cards = UI_Battle_Card_Manager::instance.Get();
    const engine::Object* rowObject =
        cards && cards->grid_UseCard ? &cards->grid_UseCard->GetObject() : nullptr;
    const std::array<const engine::Object*, 4> passOver{&card.GetObject(), padObject, gridObject, rowObject};
    // The drop area's collider when it is what a touch at the corner would reach; one that
    // something else covers does not count (it runs every frame of a drag: nothing allocates).
    auto areaAt = [camera, &passOver](engine::Vec3 corner) -> const engine::Collider* {
        if (!camera) return nullptr;
        engine::HitResult top =
            engine::EventSystem::HitTestUI(camera->WorldToScreenPoint(corner).XY(), passOver);
        if (!top) return nullptr;
        const engine::Object* parent = top.object->Parent();
        return parent && parent->CompareTag(DropZoneTag) ? top.collider : nullptr;
    };
    const engine::Collider* hit = nullptr;
    bool anyCorner = false;
    for (const auto& ref : card.transform_BorderList) {
        const engine::Object* o = ref.Get();
        if (!o) continue;
        anyCorner = true;
        if ((hit = areaAt(o->transform.Position()))) break;
    }
    if (!anyCorner) {
        // A view without corner markers: the corners of its widget.
        if (const engine::Widget* w = card.myWidget.Get()) {
            for (const engine::Vec3& corner : w->WorldCorners()) {
                if ((hit = areaAt(corner))) break;
            }
        } else {
            hit = areaAt(card.GetTransform().Position());
        }
    }
    isSelect = hit != nullptr;
    // Logged when the held card comes onto the area, not on every frame it stays there.
    if (isSelect && !was)
        engine::Log::Info("SelectDropZone hit: ", std::string_view(hit->GetObject().Name()));
    SetSelectDropZone();
}

bool UI_Battle_CardSelect_Manager::DropHandCard(UI_Battle_Card& card) {
    if (!isSelect) return false;
    UI_Battle_Card_Manager* cards = UI_Battle_Card_Manager::instance.Get();
    if (!selectCardList.empty() && static_cast<int>(selectCardList.size()) >= selectCount) {
        // A full panel gives its first pick back to the hand to make room.
        engine::Ref<UI_Battle_Card> first = selectCardList.front();
        selectCardList.erase(selectCardList.begin());
        if (UI_Battle_Card* view = first.Get()) {
            view->isAble = false;
            ReturnCardToHand(*view);
        }
    }
    engine::Object* grid = grid_selectCards ? &grid_selectCards->GetObject() : &GetObject();
    card.GetObject().SetParent(grid);
    selectCardList.push_back(&card);
    // Over the panel's own back (the hand layout gives the depth back when it returns).
    if (auto* face = card.panel_CardParent.Get()) {
        const engine::Panel* back = OBJ_Main ? OBJ_Main->GetComponent<engine::Panel>() : nullptr;
        face->depth = (back ? back->depth : 0) + static_cast<int>(selectCardList.size());
    }
    if (auto* g = grid_selectCards.Get()) g->Reposition();
    UpdateLabelCount();

    if (cards) {
        // The card leaves the hand: its slot back to the pool, the hand fanned again.
        if (UI_Battle_TransformHandCard* slot = card.UI_Battle_TransformHandCard.Get()) {
            std::erase(cards->transform_HandCardList, engine::Ref<UI_Battle_TransformHandCard>(slot));
            slot->PushObject();
        }
        std::erase(cards->HandCardList, engine::Ref<UI_Battle_Card>(&card));
        cards->SetHandCardPosition();
        cards->SetSelectCardPosition(false, 0);
    }
    card.GetTransform().localScale = {card.handCardScale, card.handCardScale, card.handCardScale};
    // Upright on the panel, whatever its angle in the fan was.
    card.GetTransform().localEulerAngles = {};
    card.UI_Battle_TransformHandCard = nullptr;
    card.isAble = false;
    return true;
}

void UI_Battle_CardSelect_Manager::TakePicksOffThePanel() {
    // The panel's grid is hidden with the panel, and a hidden card starts no flight: the picks
    // stay where they lie on the screen until the action sends them on.
    UI_Battle_Card_Manager* cards = UI_Battle_Card_Manager::instance.Get();
    if (!cards) return;
    for (const auto& ref : selectCardList) {
        if (UI_Battle_Card* view = ref.Get()) view->GetObject().SetParent(&cards->GetObject());
    }
}

void UI_Battle_CardSelect_Manager::GiveBackPicks() {
    std::vector<engine::Ref<UI_Battle_Card>> picks;
    picks.swap(selectCardList);
    for (auto& ref : picks) {
        if (UI_Battle_Card* view = ref.Get()) ReturnCardToHand(*view);
    }
}

void UI_Battle_CardSelect_Manager::ReturnCardToHand(UI_Battle_Card& card) {
    UI_Battle_Card_Manager* cards = UI_Battle_Card_Manager::instance.Get();
    if (!cards) return;
    if (static_cast<int>(cards->HandCardList.size()) >=
        DataManager::systemConst().GetConst("MaxHandCardCount")) {
        UI_Battle_Manager::Notice("MaxHandCardCount");
        card.StartRoutine(card.CoroutineMoveToDummy(UI_Battle_Dummy_Manager::DummyType::Used));
        return;
    }
    // Where the card is now, so it flies from the panel into its new slot.
    engine::Vec3 from = card.GetTransform().Position();
    UI_Battle_TransformHandCard* slot = cards->GetTransform_HandCard();
    cards->SetHandCardPosition();
    card.UI_Battle_TransformHandCard = slot;
    engine::Object* holder =
        slot->transform_CardParent ? slot->transform_CardParent.Get() : &slot->GetObject();
    card.GetObject().SetParent(holder);
    engine::Transform& t = card.GetTransform();
    t.SetPosition(from);
    t.SetEulerAngles({});
    if (auto* collider = card.boxCollider.Get()) collider->SetEnabled(true);
    cards->HandCardList.push_back(&card);
    cards->MoveEachCardtoHand();
}
