/*
 * Runs a fight as a chain of routines that share battleState. BattleStart resets the counters and
 * starts the opening routine, which leads into the player's turn; MyTurnEnd starts the enemy
 * routine, which leads back to PlayerTurnInit, and so the turns go round until BattleEnd sets
 * Result. The routines sleep between steps, so they test for a finished battle before they go on,
 * or a late step would put a decided battle back into a turn. Cards, panels and the map are
 * reached through BattleHooks, the fighters through BattleCharacter_Manager.
 */
#include "game/battle/Battle_Manager.h"
#include "game/battle/BattlePower.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/world/Camera.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/BattleInit_Manager.h"
#include "game/common/BGM_Manager.h"
#include "game/common/GameManager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/EquipData_Manager.h"
#include "game/data/PowerId.h"
#include "game/data/RunStateHooks.h"
#include "game/data/SystemConst.h"
#include "game/data/Util.h"

using KelmDefine::ConditionType;

namespace {

BattleCharacter_Manager* Sides() {
    return BattleCharacter_Manager::instance.Get();
}
BattleCardViews* Cards() {
    return BattleHooks::cardViews;
}
// FirstHero asks the side manager for its first player, while Hero below reads playerCharacter;
// both give null when there is no side manager, so callers test the result.
BattleCharacter* FirstHero() {
    auto* sides = Sides();
    return sides ? sides->FirstPlayer() : nullptr;
}
BattleCharacter* Hero() {
    auto* sides = Sides();
    return sides ? sides->playerCharacter.Get() : nullptr;
}

} // namespace

const char* Battle_Manager::StateName(BattleState state) {
    // The order must follow the BattleState enum, because the state's value is the index: MyTurn
    // is 3 and reads the fourth name. A state added to the enum needs its name at the same place.
    static const char* names[] = {"BattleStart", "EnemyTurnInit", "MyTurnInit", "MyTurn",
                                  "MyTurnEnd",   "EnemyTurn",     "BattleEnd",  "Result"};
    return names[static_cast<int>(state)];
}

void Battle_Manager::OnCreate() {
    if (!instance) instance = this;
    if (auto* cam = camera.Get()) {
        // The size is multiplied in place, so this may run only once per camera; a second run
        // would scale the scaled size again.
        cam->orthographicSize *= Util::GetScreenResolution();
        cam->GetObject().SetActive(false);
    }
    battleState = BattleState::BattleStart;
}

void Battle_Manager::BattleStart() {
    // A new battle leaves the last one's Result (the start routine would otherwise stop at once).
    battleState = BattleState::BattleStart;
    battleStatus.Init();
    max_Mana = DataManager::systemConst().GetConst("DefaultMana");
    GameManager::gameState = KelmDefine::GameState::Battle;
    current_Mana = 0;
    turnCount = 0;
    isPlayerTurnEnded = false;
    // Only a test battle keeps a copy of the run, taken before the start routine can change
    // anything. An ordinary battle drops any older copy, which leaves GiveBackRunAfterTest nothing
    // to restore.
    if (isTestBattle)
        runBeforeTest_ = DataManager::playerData;
    else
        runBeforeTest_.reset();
    BattleHooks::hideBigCard();
    BattleHooks::worldSetView(false);
    SetView(true);
    BattleHooks::setBattleStart();
    // The piles are the battle's own state: they are set up here whether or not a screen shows them.
    if (auto* cards = Cards()) cards->Init();
    if (auto* am = Action_Manager::instance.Get()) {
        am->ResetPlay();
        am->ReserveActionFrames();
    }
    // As many powers as there are power icons warmed, kept for the first ones given.
    BattlePower::WarmSpares(12);
    StartRoutine(CoroutineBattleStart());
    if (auto* bgm = BGM_Manager::instance.Get()) bgm->PlayBattleBGM();
}

engine::Routine Battle_Manager::CoroutineBattleStart() {
    auto* sides = Sides();
    if (!sides) co_return;
    sides->InitBattleCharacts();
    BattleHooks::initDropZones();
    co_await engine::Wait::Seconds(1.f);
    co_await sides->StartRoutine(sides->DoEnemyStartAction());
    // The enemies' start actions can already decide the battle, and the next assignment would
    // overwrite that Result.
    if (battleState == BattleState::Result) co_return;
    battleState = BattleState::EnemyTurnInit;
    co_await sides->StartRoutine(sides->SetEnemyAction());
    // A phase change on the first intents may have ended the battle already.
    if (battleState == BattleState::Result) co_return;
    PlayerTurnInit();
}

// Starts the turn as a routine of its own rather than awaiting it, so the enemy turn that calls
// this can finish and the turns do not nest deeper each round.
void Battle_Manager::PlayerTurnInit() {
    StartRoutine(Coroutine_PlayerTurnInit());
}

engine::Routine Battle_Manager::Coroutine_PlayerTurnInit() {
    // The turn start stops where a battle that ended meanwhile would otherwise be taken out of
    // its result (first-turn cards can win it).
    auto ended = [this] { return battleState == BattleState::Result; };
    // BattleStart sets the count to 0, so the first pass sees 1. Equipment and power cards are
    // played on that turn alone, and before InitMana, which lets the mana they bring be kept.
    turnCount += 1;
    if (turnCount == 1) {
        co_await UsePlayerEquip();
        co_await UsePlayerPowerCard();
    }
    co_await engine::Wait::Seconds(0.5f);
    if (ended()) co_return;
    BattleHooks::showTurn(true);
    // Cleared after the opening cards, so what they counted for the turn is dropped while
    // battleStatus keeps its totals.
    turnStatus.Init();
    if (BattleCharacter* hero = Hero()) hero->turnStatus.Init();
    InitMana();
    co_await engine::Wait::Seconds(0.7f);
    if (ended()) co_return;
    auto* sides = Sides();
    // Skipped on turn 1, so armor from the opening cards stays. From turn 2 on it runs after the
    // enemies have acted, so armor raised in one turn is not removed before their attacks.
    if (turnCount > 1 && sides) co_await sides->StartRoutine(sides->RemoveArmor(KelmDefine::Faction::Player));
    if (BattleCharacter* first = FirstHero()) {
        if (first->ActivePower(ConditionType::TurnStart, "", nullptr)) co_await engine::Wait::Seconds(0.3f);
    }
    // Drawing can run card actions, which may end the battle; hence the test after it, before the
    // state becomes MyTurn.
    if (auto* cards = Cards()) co_await cards->StartOnCards(cards->HandInit());
    if (ended()) co_return;
    battleState = BattleState::MyTurn;
    BattleHooks::checkState();
    BattleHooks::setUIBlock(true);
}

// Plays the card of each item held by the run's first character, 0.1 seconds apart. The actions
// run on Action_Manager and are not awaited here, so one may still be running when the next
// starts.
engine::Routine Battle_Manager::UsePlayerEquip() {
    auto& run = DataManager::playerData;
    if (run.HaveCharacterList.empty()) co_return;
    // The card indices are gathered first, so the loop that sleeps walks a local list and not the
    // run's own. Slots of 0 or less and items the run no longer has are passed over.
    std::vector<int> cards;
    for (int have : run.HaveCharacterList[0].equipHaveIndex) {
        if (have <= 0) continue;
        const PlayerData::HaveEquip* item = run.FindHaveEquip(have);
        if (!item) continue;
        cards.push_back(DataManager::EquipData_Manager().GetEquipData(item->equipDataIndex).cardDataIndex);
    }
    for (int cardIndex : cards) {
        engine::Log::Warning("cardIndex:" + std::to_string(cardIndex));
        auto card = std::make_shared<BattleCard>(DataManager::CardData_Manager().GetBattleCard(cardIndex));
        const CardData& row = DataManager::CardData_Manager().GetCardData(cardIndex);
        if (auto* am = Action_Manager::instance.Get())
            am->StartRoutine(am->DoAction_UsePlayerCard(&row, card, am->currentSelectCharacter));
        co_await engine::Wait::Seconds(0.1f);
    }
}

// Works in two passes: first copies of the owned cards are queued in the row of played cards, then
// the row is emptied card by card, each one flying to the hero and running its action.
engine::Routine Battle_Manager::UsePlayerPowerCard() {
    auto* cards = Cards();
    if (!cards) co_return;
    auto& owned = DataManager::playerData.HaveCardList;
    bool queued = false;
    // The outer loop is the type, so Stat cards go ahead of Power cards whatever their order in
    // the run: Power, Stat, Power is queued as Stat, Power, Power.
    for (auto type : {KelmDefine::CardType::Stat, KelmDefine::CardType::Power}) {
        // Goes by index and reads the size afresh, because the routine sleeps inside the loop and
        // an iterator would not survive a change to the list.
        for (size_t i = 0; i < owned.size(); ++i) {
            const CardData& row =
                DataManager::CardData_Manager().GetCardData(owned[i].battleCard.cardDataIndex);
            if (row.cardType != type || row.isUnuse) continue;
            // A copy: the battle's counters never reach the run's own record.
            cards->UsePowerCardCopy(owned[i].battleCard);
            queued = true;
            co_await engine::Wait::Seconds(0.05f);
        }
    }
    if (!queued) co_return;
    co_await engine::Wait::Seconds(0.3f);
    Action_Manager* am = Action_Manager::instance.Get();
    if (am) {
        am->Init();
        am->currentActionCharacter = FirstHero();
    }
    // The card views are looked up again on each pass, since they may have gone during a wait. A
    // failed take goes round without a wait, so the loop relies on TakeFirstUseCard shortening the
    // row in that case too.
    while ((cards = Cards()) && cards->UseCardCount() > 0) {
        BattleCardViews::CardView ref;
        if (!cards->TakeFirstUseCard(ref)) continue;
        engine::Vec3 target = cards->PositionOf(ref);
        if (BattleCharacter* hero = FirstHero()) {
            if (auto zone = BattleHooks::dropZonePosition(*hero)) target = *zone;
        }
        cards->FlyUseCard(ref, target, 0.2f);
        // As long as the flight, so the card has landed when its row is asked for.
        co_await engine::Wait::Seconds(0.2f);
        std::shared_ptr<BattleCard> record;
        const CardData* row = (cards = Cards()) ? cards->LandedRow(ref, record) : nullptr;
        if (row) {
            if (am) am->StartRoutine(am->DoAction_UsePlayerCard(row, record, am->currentSelectCharacter));
            std::string typeName = KelmDefine::ToString(row->cardType);
            cards->Release(ref);
            // Enemy powers can answer these cards as they would a card the opponent plays, with
            // the type's name passed along; the equipment cards above raise nothing here.
            if (auto* sides = Sides())
                sides->ActiveEnemysPower(ConditionType::OpponentUseCard, typeName, nullptr);
        }
        co_await engine::Wait::Seconds(0.1f);
    }
    co_await engine::Wait::Seconds(0.5f);
}

// Without the ManaSpring power, unspent mana is lost, except that turn 1 adds what the opening
// cards gave: with a maximum of 3 and 1 gained, turn 1 starts at 4 and turn 2 at 3. With the
// power, 2 left over become 5.
void Battle_Manager::InitMana() {
    BattleCharacter* hero = Hero();
    if (hero && hero->HasPower(PowerId::ManaSpring))
        current_Mana += max_Mana;
    else
        current_Mana = max_Mana + (turnCount == 1 ? current_Mana : 0);
    BattleHooks::updateMana();
}

void Battle_Manager::MyTurnEnd() {
    // A turn end that arrives after the battle is decided must not start an enemy turn.
    if (battleState == BattleState::Result) return;
    battleState = BattleState::MyTurnEnd;
    EnemyTurnInit();
}

void Battle_Manager::EnemyTurnInit() {
    StartRoutine(Coroutine_EnemyTurnInit());
}

engine::Routine Battle_Manager::Coroutine_EnemyTurnInit() {
    auto* sides = Sides();
    auto* cards = Cards();
    Action_Manager* am = Action_Manager::instance.Get();
    auto ended = [&] { return am ? am->CheckBattleEnd() : battleState == BattleState::Result; };
    BattleCharacter* hero = Hero();
    // A hero with the Composure power keeps the hand over the enemy turn.
    if (cards && !(hero && hero->HasPower(PowerId::Composure)))
        co_await cards->StartOnCards(cards->RemoveAllHandCard());
    // Set first: the lives this turn end counts off refresh the intents, which from now on read the
    // hero as the enemies will find it.
    isPlayerTurnEnded = true;
    if (BattleCharacter* first = FirstHero()) first->ActivePower(ConditionType::TurnEnd, "", nullptr);
    co_await engine::Wait::Seconds(1.f);
    BattleHooks::showTurn(false);
    co_await engine::Wait::Seconds(0.7f);
    // Looked up again because the fighters' manager may have gone during the waits.
    if (!(sides = Sides())) co_return;
    sides->InitTurnStatus();
    // Armor is removed before the TurnStart powers are raised, so armor that such a power gives is
    // not stripped at once.
    co_await sides->StartRoutine(sides->RemoveArmor(KelmDefine::Faction::Enemy));
    sides->ActiveEnemysPower(ConditionType::TurnStart, "", nullptr);
    co_await engine::Wait::Seconds(0.3f);
    if (!ended()) co_await sides->StartRoutine(sides->DoEnemyAction());
    co_await engine::Wait::Seconds(0.5f);
    if (!ended()) {
        if (sides->ActiveEnemysPower(ConditionType::TurnEnd, "", nullptr))
            co_await engine::Wait::Seconds(0.5f);
    }
    if (ended()) co_return;
    // Cleared before the new intents are chosen: those will strike after the hero's next turn end,
    // so their values must again leave out the powers that end there.
    isPlayerTurnEnded = false;
    co_await sides->StartRoutine(sides->SetEnemyAction());
    if (ended()) co_return;
    PlayerTurnInit();
}

void Battle_Manager::BattleEnd(bool isWin) {
    if (battleState == BattleState::Result) return;
    // Set before the BattleEnd powers run, so that a second call, even one caused by those powers,
    // returns at the test above and the result is shown once.
    battleState = BattleState::Result;
    if (isWin) {
        if (BattleCharacter* hero = Hero()) hero->ActivePower(ConditionType::BattleEnd, "", nullptr);
        if (!isTestBattle) BattleHooks::battleWon();
    }
    if (auto* am = Action_Manager::instance.Get()) am->isAction = false;
    StartRoutine(ShowResult(isWin));
}

engine::Routine Battle_Manager::ShowResult(bool isWin) {
    co_await engine::Wait::Seconds(1.f);
    if (isWin) co_await RunEnemyPawn();
    if (isTestBattle) {
        SetView(false);
        if (auto* cards = Cards()) cards->ClearUICardManager();
        // The fighters go before the run is given back: the heroes' fighters point into it.
        if (auto* sides = Sides()) sides->ClearBattleCharacters();
        GiveBackRunAfterTest();
        // The map shows the run given back (the heroes' icons with it).
        if (BattleHooks::worldInit)
            BattleHooks::worldInit();
        else
            engine::Time::SetScale(1);
        isTestBattle = false;
    } else {
        // Nothing is cleared on this path; the fighters and cards stay until ClearBattleManager.
        BattleHooks::viewResult(isWin);
    }
}

void Battle_Manager::GiveBackRunAfterTest() {
    if (!runBeforeTest_) return;
    DataManager::playerData = std::move(*runBeforeTest_);
    // A moved-from optional still holds a value, so it is emptied here; otherwise a second call
    // would give back a hollow run.
    runBeforeTest_.reset();
    RunStateHooks::worldUpdateMoney();
    RunStateHooks::topUpdateMoney();
    RunStateHooks::worldUpdateHaveCardDummy();
    RunStateHooks::topUpdateHaveCardDummy();
}

// After a win, the living enemies with the Pawn power leave one by one. The closing pause is taken
// only when at least one of them ran.
engine::Routine Battle_Manager::RunEnemyPawn() {
    auto* sides = Sides();
    if (!sides) co_return;
    bool ran = false;
    for (size_t i = 0; i < sides->EnemyCharacterList.size(); ++i) {
        BattleCharacter* c = sides->EnemyCharacterList[i].Get();
        if (!c || c->isDead || !c->HasPower(PowerId::Pawn)) continue;
        c->Run();
        ran = true;
        co_await engine::Wait::Seconds(0.2f);
    }
    if (ran) co_await engine::Wait::Seconds(0.5f);
}

void Battle_Manager::ClearBattleManager() {
    SetView(false);
    BattleHooks::finishTileEvent();
    // SetView(false) has just set the time scale to 0; with no world hook to call, it must be put
    // back to 1 here.
    if (BattleHooks::worldInit)
        BattleHooks::worldInit();
    else
        engine::Time::SetScale(1);
    // Everything the battle still runs ends with it.
    if (auto* am = Action_Manager::instance.Get()) {
        // Routines are stopped before the cards and fighters are cleared, so that none wakes up
        // later and works on a fighter that is gone.
        am->StopAllRoutines();
        am->ResetPlay();
    }
    // A pick that a card action was waiting for is given up with it, a pile left open for a pick
    // closes, and the cards' routines, piles and views are cleared.
    if (auto* cards = Cards()) cards->ClearBattleCards();
    if (auto* sides = Sides()) {
        sides->StopAllRoutines();
        sides->ClearBattleCharacters();
    }
    StopAllRoutines();
    GameManager::gameState = KelmDefine::GameState::World;
}

void Battle_Manager::SetView(bool value) {
    engine::Time::SetScale(value ? 1.f : 0.f);
    if (value) {
        if (auto* cards = Cards()) cards->CheckHandCardAble(true);
    }
    BattleHooks::setPanelActive(value);
    if (auto* bg = OBJ_Backgroud.Get()) bg->SetActive(value);
    if (auto* cam = camera.Get()) cam->GetObject().SetActive(value);
}

bool Battle_Manager::StartTileBattle(int enemyGroupIndex) {
    Battle_Manager* battle = instance.Get();
    if (!battle) {
        engine::Log::Error("no battle in the main scene to fight enemy group " +
                           std::to_string(enemyGroupIndex));
        return false;
    }
    if (DataManager::playerData.HaveCharacterList.empty()) {
        engine::Log::Error("the run has no hero to fight enemy group " + std::to_string(enemyGroupIndex) +
                           "; the battle does not start");
        return false;
    }
    // The enemy group is handed over first, as BattleStart takes no group and its routine goes
    // straight on to InitBattleCharacts. Both refusals above come earlier still, so a refused
    // battle leaves everything as it was.
    BattleInit_Manager::InitBattleCharacter(enemyGroupIndex);
    battle->BattleStart();
    return true;
}
