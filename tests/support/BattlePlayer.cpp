#include "tests/support/BattlePlayer.h"

#include <algorithm>

#include "engine/ui/InputSimulator.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SpriteWidget.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle_ui/UI_Battle_Card.h"
#include "game/battle_ui/UI_Battle_CardSelect_Manager.h"
#include "game/battle_ui/UI_Battle_Card_Manager.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone_Manager.h"
#include "game/battle_ui/UI_Battle_DummyCard.h"
#include "game/battle_ui/UI_Battle_Dummy_Manager.h"
#include "game/common/GameManager.h"
#include "game/data/ActionData_Manager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/EnemyCardData_Manager.h"
#include "tests/support/RunPlayer.h"

namespace kelm::test {

namespace {

using State = Battle_Manager::BattleState;

constexpr int kMaxTurns = 60;
constexpr int kMaxCardsPerTurn = 25;
// The card hangs above the finger while dragged: the finger aims this far below the target.
constexpr float kFingerBelowCard = 120;

Battle_Manager* Battle() {
    return Battle_Manager::instance.Get();
}
UI_Battle_Card_Manager* Cards() {
    return UI_Battle_Card_Manager::instance.Get();
}
UI_Battle_Character_Card_DropZone_Manager* Zones() {
    return UI_Battle_Character_Card_DropZone_Manager::instance.Get();
}

bool Ended() {
    Battle_Manager* b = Battle();
    return !b || b->battleState == State::Result || GameManager::gameState != KelmDefine::GameState::Battle;
}

bool Lit(const UI_Battle_Character_Card_DropZone* zone) {
    return zone && zone->isActive && zone->sprite_Select && zone->sprite_Select->Alpha() > 0.99f &&
           zone->GetObject().ActiveInHierarchy();
}

// The zones a held card lights up, the weakest enemy first.
std::vector<UI_Battle_Character_Card_DropZone*> LitZones() {
    std::vector<UI_Battle_Character_Card_DropZone*> out;
    UI_Battle_Character_Card_DropZone_Manager* zones = Zones();
    if (!zones) return out;
    for (const auto* list : {&zones->EnemyCardDropZoneList, &zones->PlayerCardDropZoneList})
        for (const auto& z : *list)
            if (Lit(z.Get())) out.push_back(z.Get());
    std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) {
        int ha = a->BattleCharacter ? a->BattleCharacter->CurrentHP() : 0;
        int hb = b->BattleCharacter ? b->BattleCharacter->CurrentHP() : 0;
        return ha < hb;
    });
    return out;
}

// What a card's own rows do, as its text tells the player.
bool Does(const CardData& row, std::initializer_list<KelmDefine::ActionType> types) {
    for (int index : row.action) {
        const ActionData* a = index > 0 ? DataManager::ActionData_Manager().GetActionData(index) : nullptr;
        if (a && std::find(types.begin(), types.end(), a->actionType) != types.end()) return true;
    }
    return false;
}

// How much the player wants to play a card now: powers and free cards first, a guard while the
// shown hits exceed the armour, then attacks, then the rest.
int Want(const UI_Battle_Card& view) {
    if (!view.cardData || !view.battleCard) return 0;
    const CardData& row = *view.cardData;
    using KelmDefine::ActionType;
    if (row.cardType == KelmDefine::CardType::Power || view.battleCard->turnMana == 0) return 3;
    BattleCharacter_Manager* sides = BattleCharacter_Manager::instance.Get();
    BattleCharacter* hero = sides ? sides->FirstPlayer() : nullptr;
    bool threatened = hero && IncomingDamage(*sides) > 2 * hero->battleStatus.armor;
    if (threatened && Does(row, {ActionType::GetArmor, ActionType::Heal})) return 2;
    if (Does(row, {ActionType::Attack, ActionType::AttackPure})) return 1;
    return 0;
}

bool PointOf(const engine::Object& o, engine::Vec2& p) {
    return engine::InputSimulator::ScreenPointOf(o, p);
}

} // namespace

// The damage the enemies' shown intents will deal, before the hero's armour.
int IncomingDamage(const BattleCharacter_Manager& sides) {
    int sum = 0;
    for (const auto& ref : sides.EnemyCharacterList) {
        if (!ref || ref->CurrentHP() <= 0) continue;
        const EnemyCardData* card = ref->BattleCharacter_Enemy.GetUseEnemyCardData();
        if (!card) continue;
        for (int index : card->action) {
            const ActionData* a =
                index > 0 ? DataManager::ActionData_Manager().GetActionData(index) : nullptr;
            if (a && a->actionType == KelmDefine::ActionType::Attack)
                sum += a->value[0] * std::max(1, a->value[1]);
        }
    }
    return sum;
}

bool BattlePlayer::Settled() const {
    Battle_Manager* b = Battle();
    UI_Battle_Card_Manager* cards = Cards();
    Action_Manager* runner = Action_Manager::instance.Get();
    return b && cards && b->battleState == State::MyTurn && cards->UseCardList.empty() &&
           cards->FlyingCount() == 0 && !(runner && runner->isAction);
}

void BattlePlayer::CheckState(const char* when) {
    BattleCharacter_Manager* sides = BattleCharacter_Manager::instance.Get();
    Battle_Manager* b = Battle();
    if (!sides || !b) return;
    auto check = [&](const BattleCharacter* c, const char* side) {
        if (!c) return;
        if (c->CurrentHP() < 0 || c->CurrentHP() > c->MaxHP() || c->battleStatus.armor < 0)
            problems_.push_back(std::string(when) + ": " + side + " HP " + std::to_string(c->CurrentHP()) +
                                "/" + std::to_string(c->MaxHP()) + " armour " +
                                std::to_string(c->battleStatus.armor));
    };
    for (const auto& ref : sides->PlayerCharacterList)
        check(ref.Get(), "hero");
    for (const auto& ref : sides->EnemyCharacterList)
        check(ref.Get(), "enemy");
    if (b->current_Mana < 0)
        problems_.push_back(std::string(when) + ": mana " + std::to_string(b->current_Mana));
}

bool BattlePlayer::AnswerPanels() {
    engine::HeadlessDriver& driver = player_.Driver();
    // A card asks for cards of the hand: drag the first one into the panel's zone, then confirm.
    if (UI_Battle_CardSelect_Manager* select = UI_Battle_CardSelect_Manager::instance.Get();
        select && select->IsOpen() && select->OBJ_Main && select->OBJ_Main->ActiveInHierarchy()) {
        engine::Object* ok = select->OBJ_Main->FindDescendant("ClickOK");
        if (ok && player_.Tap(*ok, 0.6) && !select->IsOpen()) return true;
        UI_Battle_Card_Manager* cards = Cards();
        engine::Object* area = select->OBJ_Main->FindDescendant("DropArea");
        engine::Vec2 from, to;
        if (cards && area && !cards->HandCardList.empty() && cards->HandCardList.front() &&
            PointOf(cards->HandCardList.front()->GetObject(), from) && PointOf(*area, to)) {
            player_.Note("select a hand card");
            driver.Press(from);
            driver.Step(2);
            for (int i = 1; i <= 6; ++i) {
                driver.Move(from + (to - from) * (static_cast<float>(i) / 6.0f));
                driver.Step();
            }
            driver.Release(to);
            driver.Step(3);
            return true;
        }
        return ok && player_.Tap(*ok, 0.6);
    }
    // A card asks for a card of a pile: take the first one shown.
    if (UI_Battle_Dummy_Manager* viewer = UI_Battle_Dummy_Manager::instance.Get();
        viewer && viewer->isSelectMode && viewer->panel_DummyMain &&
        viewer->panel_DummyMain->GetObject().ActiveInHierarchy()) {
        // The card tapped shows large with its select button: take it.
        if (RunPlayer::Shown("Click_ButtonSelect") && player_.Tap("Click_ButtonSelect", 0.6)) return true;
        if (RunPlayer::Shown("ClickSelectOK") && player_.Tap("ClickSelectOK", 0.6)) return true;
        for (const auto& card : viewer->DummyCardList)
            if (card && card->GetObject().ActiveInHierarchy() && player_.Tap(card->GetObject(), 0.6))
                return true;
        return player_.Tap("ClickSelectCardBack", 0.6);
    }
    return false;
}

bool BattlePlayer::PlayOneCard() {
    UI_Battle_Card_Manager* cards = Cards();
    if (!cards) return false;
    std::vector<UI_Battle_Card*> able;
    for (const auto& ref : cards->HandCardList)
        if (ref && ref->isAble && std::find(refused_.begin(), refused_.end(), ref.Get()) == refused_.end())
            able.push_back(ref.Get());
    if (able.empty()) return false;
    // The most wanted card, ties broken by the player's own dice.
    int best = 0;
    for (UI_Battle_Card* c : able)
        best = std::max(best, Want(*c));
    std::vector<UI_Battle_Card*> top;
    for (UI_Battle_Card* c : able)
        if (Want(*c) == best) top.push_back(c);
    UI_Battle_Card* card = top[static_cast<size_t>(player_.Random(static_cast<int>(top.size())))];
    engine::HeadlessDriver& driver = player_.Driver();
    engine::Vec2 touch;
    if (!PointOf(card->GetObject(), touch)) return false;
    driver.Press(touch);
    driver.Step(2);
    std::vector<UI_Battle_Character_Card_DropZone*> targets = LitZones();
    if (targets.empty()) {
        driver.Release(touch);
        driver.Step(2);
        refused_.push_back(card);
        return true;
    }
    // An upward swipe lifts the card off the hand; then it is carried over the target.
    touch.y += 40;
    driver.Move(touch);
    driver.Step(2);
    engine::Object* area = targets.front()->GetObject().FindChild("DropArea");
    engine::Vec2 aim;
    if (!area || !PointOf(*area, aim)) aim = touch;
    aim.y -= kFingerBelowCard;
    engine::Vec2 from = touch;
    for (int i = 1; i <= 6; ++i) {
        touch = from + (aim - from) * (static_cast<float>(i) / 6.0f);
        driver.Move(touch);
        driver.Step();
    }
    driver.Step();
    driver.Release(touch);
    driver.Step(2);
    player_.Note("play card " + std::to_string(card->battleCard ? card->battleCard->cardDataIndex : 0));
    ++played_;
    // The card resolves (a panel it opens is answered), flies to its pile, and the hand is free again.
    for (int i = 0; i < 400 && !Ended() && !Settled(); ++i) {
        if (!AnswerPanels()) driver.RunFor(0.05);
    }
    CheckState("after a card");
    // A card that went back to the hand found no taker: not again this turn.
    if (std::find(cards->HandCardList.begin(), cards->HandCardList.end(),
                  engine::Ref<UI_Battle_Card>(card)) != cards->HandCardList.end())
        refused_.push_back(card);
    return true;
}

bool BattlePlayer::EndTurn() {
    Battle_Manager* b = Battle();
    int turn = b->turnCount;
    if (!player_.Tap("ClickTurnEnd", 0.1)) return false;
    CheckState("after the turn");
    return player_.Driver().RunUntil([&] { return Ended() || (Battle()->turnCount > turn && Settled()); },
                                     30);
}

bool BattlePlayer::Fight() {
    engine::HeadlessDriver& driver = player_.Driver();
    if (!driver.RunUntil([this] { return Ended() || Settled(); }, 30)) return false;
    for (int turn = 0; turn < kMaxTurns && !Ended(); ++turn) {
        refused_.clear();
        for (int n = 0; !passive && n < kMaxCardsPerTurn && !Ended() && Settled() && PlayOneCard(); ++n) {
        }
        if (Ended()) break;
        if (!Settled()) {
            // Something still runs: a panel to answer, or a card still on its way.
            if (!AnswerPanels()) driver.RunFor(0.25);
            continue;
        }
        if (!EndTurn()) return false;
    }
    if (!Ended()) return false;
    // The result screen's OK, or the game over's buttons, once they have come up.
    return driver.RunUntil(
        [] { return RunPlayer::Shown("ClickOK") || RunPlayer::Shown("ClickButtonGoTitle"); }, 15);
}

} // namespace kelm::test
