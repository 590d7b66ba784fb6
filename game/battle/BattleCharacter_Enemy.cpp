/*
 * Decides what an enemy does each turn. Entering a phase fills enemyCardList with copies of that
 * phase's cards; SetMyAction then picks one through useCardIndex, turns its table actions into
 * actionList and shows them as the intent. Phase conditions lead through ChangePhase back to
 * InitPhase, which swaps the cards but leaves the current intent in place. The intent's actions
 * share ownership of their card copy, so released copies wait among the spares and are reused only
 * when nothing else holds them.
 */
#include "game/battle/BattleCharacter_Enemy.h"
#include "game/battle/BattleHooks.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/battle/ActionListPool.h"
#include "game/battle/ActionUtil.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/data/DataManager.h"

using KelmDefine::ConditionType;

namespace {

// Names the enemy in log messages; index 0 there means that enemyData is not set.
std::string Who(const BattleCharacter_Enemy& e) {
    return "enemy " + std::to_string(e.enemyData ? e.enemyData->index : 0) + " (phase " +
           std::to_string(e.enemyPhaseIndex) + ")";
}

} // namespace

// Enters a phase by its table index. With isKeepTurn the turn counter runs on, so a first card,
// which needs phaseTurn 0, may be passed over. The last chosen card and its repeat count carry
// over as well, so a run of the same card can continue across phases. enemyPhaseData must be set
// before InitEnmeyCard, which reads it without a check.
void BattleCharacter_Enemy::InitPhase(int phaseIndex, bool isKeepTurn) {
    if (!isKeepTurn) phaseTurn = 0;
    enemyPhaseIndex = phaseIndex;
    enemyPhaseData = &DataManager::EnemyPhaseData_Manager().GetEnemyPhaseData(phaseIndex);
    InitEnmeyCard();
    phaseChangeCount += 1;
}

// Forgets the enemy but keeps its spare card copies, so that entering the same phases again can
// reuse them.
void BattleCharacter_Enemy::Reset() {
    battleCharacter = nullptr;
    actionList.clear(); // first: its actions hold the card copies
    ReleaseCards();
    useCardIndex = 0;
    useCardRepeatCount = 0;
    phaseTurn = 0;
    // Starts at -1 because the first InitPhase also counts: it brings this to 0, and the first
    // real change to 1.
    phaseChangeCount = -1;
    enemyPhaseIndex = 0;
    enemyData = nullptr;
    enemyPhaseData = nullptr;
    enemyBanCardList.clear();
    isActioned = false;
}

void BattleCharacter_Enemy::ReleaseCards() {
    // All are kept; one an intent still runs with is taken again only once the intent lets it go.
    for (auto& card : enemyCardList)
        spareCards_.push_back(std::move(card));
    // The moved-from entries are empty pointers, which FindCard would dereference, so they must go
    // before any lookup.
    enemyCardList.clear();
}

// Rebuilds the cards from every list of the phase; a card named in several lists is kept once. The
// use limits are added to, not rebuilt: if an earlier phase already limited a card, its older
// entry stays in front, and FindBanCard and SpendCardUse stop at that one. A limit used up before
// therefore stays used up when the phase is entered again.
void BattleCharacter_Enemy::InitEnmeyCard() {
    ReleaseCards();
    const EnemyPhaseData& phase = *enemyPhaseData;
    if (phase.firstCardIndex > 0) AddEnemyCard(phase.firstCardIndex);
    for (const auto* list : {&phase.enemyCardIndexList, &phase.priorityEnemyCardIndexList}) {
        for (const auto& entry : *list) {
            AddEnemyCard(entry.enemyCardIndex);
            if (entry.isOnce) enemyBanCardList.push_back({entry.enemyCardIndex, entry.repeatMax});
        }
    }
    for (const auto& turnCard : phase.turnUseCardList) {
        AddEnemyCard(turnCard.enemyCardIndex);
        // A once-only turn card gets a limit of one use, while the list cards above take theirs
        // from repeatMax.
        if (turnCard.isOnce) enemyBanCardList.push_back({turnCard.enemyCardIndex, 1});
    }
}

void BattleCharacter_Enemy::AddEnemyCard(int enemyCardIndex) {
    if (FindCard(enemyCardIndex) >= 0) return;
    const EnemyCardData& row = DataManager::EnemyCardData_Manager().GetEnemyCardData(enemyCardIndex);
    std::shared_ptr<EnemyCardData> copy;
    for (size_t i = 0; i < spareCards_.size(); ++i) {
        // A count of 1 means that only the spare list holds the copy. An intent's action pointing
        // at its battleCard raises the count, and overwriting such a copy would change a card
        // still in use.
        if (spareCards_[i]->index != row.index || spareCards_[i].use_count() != 1) continue;
        copy = std::move(spareCards_[i]);
        // The last spare fills the gap, which avoids shifting the rest; the order of the spares
        // does not matter.
        spareCards_[i] = std::move(spareCards_.back());
        spareCards_.pop_back();
        *copy = row; // the same card's row: its texts fit the room they had
        break;
    }
    if (!copy) {
        copy = std::make_shared<EnemyCardData>(row);
        ++cardsMade_;
        spareCards_.reserve(cardsMade_); // every copy can come back to the spares at once
    }
    // A reused copy must not bring along the state of its last use, so the battle card starts
    // afresh each time.
    copy->battleCard = BattleCard{};
    copy->battleCard.cardDataIndex = row.index;
    copy->battleCard.faction = KelmDefine::Faction::Enemy;
    enemyCardList.push_back(std::move(copy));
}

// Makes the copies ahead of time, so that AddEnemyCard can find a spare at a phase change instead
// of allocating. enemyData must be set first. Running it again only tops up: a card with one copy
// in the phase and one spare already has its two.
void BattleCharacter_Enemy::PrepareCards() {
    if (!enemyData) return;
    const auto& phases = DataManager::EnemyPhaseData_Manager();
    const auto& cards = DataManager::EnemyCardData_Manager();
    // Two copies of each card the phases can hold: one for the phase, and one for the next phase
    // should it change while an intent still runs with the first.
    auto prepare = [&](int enemyCardIndex) {
        auto row = cards.Dic_EnemyCardDataIndex.find(enemyCardIndex);
        if (enemyCardIndex <= 0 || row == cards.Dic_EnemyCardDataIndex.end()) return;
        size_t held = FindCard(enemyCardIndex) >= 0 ? 1 : 0;
        for (const auto& spare : spareCards_)
            if (spare->index == enemyCardIndex) ++held;
        for (; held < 2; ++held) {
            spareCards_.push_back(
                std::make_shared<EnemyCardData>(cards.enemyCardDataList[static_cast<size_t>(row->second)]));
            ++cardsMade_;
        }
    };
    for (int phaseIndex : enemyData->phaseList) {
        auto at = phases.Dic_EnemyPhaseDataIndex.find(phaseIndex);
        if (at == phases.Dic_EnemyPhaseDataIndex.end()) continue; // told when the phase is entered
        const EnemyPhaseData& phase = phases.enemyPhaseDataList[static_cast<size_t>(at->second)];
        prepare(phase.firstCardIndex);
        for (const auto* list : {&phase.enemyCardIndexList, &phase.priorityEnemyCardIndexList})
            for (const auto& entry : *list)
                prepare(entry.enemyCardIndex);
        for (const auto& turnCard : phase.turnUseCardList)
            prepare(turnCard.enemyCardIndex);
    }
    spareCards_.reserve(cardsMade_); // every copy can come back to the spares at once
}

// Gives a position in enemyCardList, or -1 when the phase does not hold the card. The position is
// good only until the cards are rebuilt.
int BattleCharacter_Enemy::FindCard(int enemyCardIndex) const {
    for (size_t i = 0; i < enemyCardList.size(); ++i) {
        if (enemyCardList[i]->index == enemyCardIndex) return static_cast<int>(i);
    }
    return -1;
}

// Limits uses in a row, not in total; 0 means no limit. With a maximum of 2, a card chosen twice
// running is refused until another card has been chosen.
bool BattleCharacter_Enemy::CheckUseRepeat(int enemyCardIndex, int maxRepeatCount) const {
    return maxRepeatCount == 0 || enemyCardIndex != useCardIndex || useCardRepeatCount < maxRepeatCount;
}

const BattleCharacter_Enemy::EnemyBanCard* BattleCharacter_Enemy::FindBanCard(int enemyCardIndex) const {
    for (const auto& ban : enemyBanCardList) {
        if (ban.enemyCardIndex == enemyCardIndex) return &ban;
    }
    return nullptr;
}

// Takes one use off the card's first limit entry and stops at 0. Cards without an entry have no
// total limit, so nothing changes for them.
void BattleCharacter_Enemy::SpendCardUse(int enemyCardIndex) {
    for (auto& ban : enemyBanCardList) {
        if (ban.enemyCardIndex == enemyCardIndex) {
            if (ban.useCount > 0) ban.useCount -= 1;
            return;
        }
    }
}

bool BattleCharacter_Enemy::CheckUseCardAble(const EnemyPhaseData::UseEnemyCard& entry) const {
    // A limit that has run out, or that a table set below zero, allows no further use.
    if (const EnemyBanCard* ban = FindBanCard(entry.enemyCardIndex); ban && ban->useCount <= 0) return false;
    // The total limit has room, so what remains is the limit on repeats in a row.
    return entry.repeatMax == 0 || entry.enemyCardIndex != useCardIndex ||
           useCardRepeatCount < entry.repeatMax;
}

// Records the choice when the intent is set, not when the card is played. Choosing 5, 5, 7 gives
// the counts 1, 2, 1.
void BattleCharacter_Enemy::SetUseCardIndex(int enemyCardIndex) {
    if (enemyCardIndex == useCardIndex) {
        useCardRepeatCount += 1;
    } else {
        useCardIndex = enemyCardIndex;
        useCardRepeatCount = 1;
    }
}

// Draws a card by weight among the entries that may be used now. It returns false, leaving the
// last choice as it was, when none is usable or when a lone optional entry loses its roll.
bool BattleCharacter_Enemy::SetUseEnemyCardByList(const std::vector<EnemyPhaseData::UseEnemyCard>& list,
                                                  bool isMustSelect) {
    int usable = 0;
    int sum = 0;
    for (const auto& entry : list) {
        if (!CheckUseCardAble(entry)) continue;
        ++usable;
        sum += entry.useRate;
    }
    if (usable == 0) return false;
    // Finds the n-th usable entry without building a list. It cannot miss for n below usable, as
    // no choice is recorded between the count and this pass.
    auto nth = [&](int n) -> const EnemyPhaseData::UseEnemyCard* {
        for (const auto& entry : list) {
            if (!CheckUseCardAble(entry)) continue;
            if (n-- == 0) return &entry;
        }
        return nullptr;
    };
    // Without any weight there is nothing to roll against, so each usable entry gets the same
    // chance, even where isMustSelect is false.
    if (sum == 0) {
        SetUseCardIndex(nth(engine::Random::Range(0, usable))->enemyCardIndex);
        return true;
    }
    // A lone entry that need not be chosen treats its rate as a percentage: with rate 30 it is
    // taken on rolls 0 to 29 and refused on 30 to 99. Otherwise the roll stays below the sum of
    // the rates, so one entry is hit.
    int r = engine::Random::Range(0, usable == 1 && !isMustSelect ? 100 : sum);
    for (const auto& entry : list) {
        if (!CheckUseCardAble(entry)) continue;
        engine::Log::Info("Seed:" + std::to_string(r));
        // Walks through the weights: with rates 20, 30 and 50, a roll of 45 passes the first,
        // becomes 25 and takes the second.
        if (r < entry.useRate) {
            SetUseCardIndex(entry.enemyCardIndex);
            return true;
        }
        r -= entry.useRate;
    }
    return false;
}

// Sets the intent for the coming turn. The first card goes before everything else, then come turn
// cards, priority cards and the common list; a phase played in order does not look at its turn
// cards. If no rule chooses, useCardIndex still names the last card, which is used again if this
// phase holds it.
void BattleCharacter_Enemy::SetMyAction() {
    actionList.clear();
    BattleCharacter* self = battleCharacter.Get();
    if (!self || !enemyPhaseData) return;
    const EnemyPhaseData& phase = *enemyPhaseData;

    if (phaseTurn == 0 && phase.firstCardIndex > 0) {
        SetUseCardIndex(phase.firstCardIndex);
    } else if (!phase.isUseOrder) {
        bool turnMatched = false;
        for (const auto& turnCard : phase.turnUseCardList) {
            // Also keeps a turn of 0 out of the remainder below, which would divide by zero.
            if (turnCard.turn <= 0) {
                engine::Log::Warning(Who(*this) + ": turn card " + std::to_string(turnCard.enemyCardIndex) +
                                     " has turn " + std::to_string(turnCard.turn) + "; it is never chosen");
                continue;
            }
            // A card with turn 3 comes up at phaseTurn 3, 6, 9, or just at 3 when it is once-only.
            // The test for phaseTurn above 0 is needed because 0 is a multiple of everything. The
            // loop does not stop at a match, so with turns 2 and 3 both matching at 6, the later
            // entry wins.
            if (phaseTurn > 0 && phaseTurn % turnCard.turn == 0 &&
                (!turnCard.isOnce || phaseTurn == turnCard.turn)) {
                SetUseCardIndex(turnCard.enemyCardIndex);
                turnMatched = true;
            }
        }
        if (!turnMatched) {
            bool chosen = !phase.priorityEnemyCardIndexList.empty() &&
                          SetUseEnemyCardByList(phase.priorityEnemyCardIndexList, false);
            if (!chosen) SetUseEnemyCardByList(phase.enemyCardIndexList, true);
        }
    } else {
        bool chosen = !phase.priorityEnemyCardIndexList.empty() &&
                      SetUseEnemyCardByList(phase.priorityEnemyCardIndexList, false);
        if (!chosen) {
            if (phase.enemyCardIndexList.empty()) {
                engine::Log::Warning(Who(*this) + ": the phase plays in order but lists no card");
            } else {
                // The place in the order follows phaseTurn, not the cards played: with three
                // cards, phaseTurn 4 gives position 1. A turn taken by a priority card therefore
                // skips the card whose place it was. Use and repeat limits are not checked here.
                size_t at = static_cast<size_t>(phaseTurn) % phase.enemyCardIndexList.size();
                SetUseCardIndex(phase.enemyCardIndexList[at].enemyCardIndex);
            }
        }
    }

    EnemyCardData* card = GetUseEnemyCardData();
    isActioned = false;
    // Counted before the check for a card, so that a turn without an intent still moves the phase
    // on.
    phaseTurn += 1;
    if (!card) {
        engine::Log::Warning(Who(*this) + ": card " + std::to_string(useCardIndex) +
                             " is not among the phase's cards; no intent this turn");
        BattleHooks::hideIntent(*self);
        return;
    }
    // Points at the battleCard inside the copy but shares ownership of the whole copy. This keeps
    // it alive for the actions after a phase change and shows AddEnemyCard that it is in use.
    std::shared_ptr<BattleCard> instance(enemyCardList[static_cast<size_t>(FindCard(useCardIndex))],
                                         &card->battleCard);
    // Drawn once, so the card's actions share one target instead of each rolling its own.
    BattleCharacter* target = SetTargetCharacter(card->targetFaction);
    for (int k = 0; k < static_cast<int>(card->action.size()); ++k) {
        int actionIndex = card->action[static_cast<size_t>(k)];
        if (actionIndex == 0) continue;
        const ActionData* row = DataManager::ActionData_Manager().GetActionData(actionIndex);
        if (!row) {
            engine::Log::Warning(Who(*this) + ": enemy card " + std::to_string(card->index) +
                                 " names action " + std::to_string(actionIndex) +
                                 ", which the Action table lacks");
            continue;
        }
        // An OtherCharacter action gets no selection yet; the main one receives it below, once its
        // targets are known.
        BattleCharacter* select =
            row->targetType == KelmDefine::TargetType::OtherCharacter ? nullptr : target;
        ActionUtil::AddAction(actionList, Action::TableRow(row), self, select, instance);
        // A main action aimed at the enemy itself makes the intent show the enemy as target. Later
        // actions in this loop receive the same selection, except those for OtherCharacter.
        if (k == card->mainAction && row->targetType == KelmDefine::TargetType::Self) target = self;
    }

    // Refilled in place: an intent is set for every enemy every turn.
    static std::vector<BattleCharacter*> targets;
    // One list serves all enemies, so the pointers of the last one must go. Without a main action
    // in range it stays empty, and no targets are passed on.
    targets.clear();
    if (card->mainAction >= 0 && card->mainAction < static_cast<int>(actionList.size())) {
        Action& main = actionList[static_cast<size_t>(card->mainAction)];
        TargetList reached = ActionUtil::GetTargetCharacterList(main);
        targets.assign(reached.begin(), reached.end());
        // Written into the stored action itself, so the first fighter reached is also the one
        // selected when the action runs.
        if (main.actionData->targetType == KelmDefine::TargetType::OtherCharacter)
            main.selectCharacter = targets.empty() ? nullptr : targets[0];
    } else {
        engine::Log::Warning(Who(*this) + ": enemy card " + std::to_string(card->index) +
                             " has main action " + std::to_string(card->mainAction) + " past its " +
                             std::to_string(actionList.size()) + " actions; no targets shown");
    }
    BattleHooks::setTargetIcons(self->SpawnIndex, targets);
    BattleHooks::showIntent(*self, *card, target, &card->battleCard);
}

// Picks a living fighter of the given side at random; on the enemy side that can be the enemy
// itself. Returns nullptr for a dead chooser, another faction or a side with nobody alive. The
// fixed array means that neither side may have more living fighters than EnemySlotCount.
BattleCharacter* BattleCharacter_Enemy::SetTargetCharacter(KelmDefine::Faction targetFaction) const {
    BattleCharacter* self = battleCharacter.Get();
    auto* sides = BattleCharacter_Manager::instance.Get();
    if (!self || self->isDead || !sides) return nullptr;
    BattleCharacter* candidates[BattleCharacter_Manager::EnemySlotCount] = {};
    int n = 0;
    auto collect = [&](auto& slots) {
        for (auto& ref : slots) {
            BattleCharacter* c = ref.Get();
            if (c && c->CurrentHP() > 0) candidates[n++] = c;
        }
    };
    if (targetFaction == KelmDefine::Faction::Player)
        collect(sides->PlayerCharacterList);
    else if (targetFaction == KelmDefine::Faction::Enemy)
        collect(sides->EnemyCharacterList);
    if (n == 0) return nullptr;
    return candidates[engine::Random::Range(0, n)];
}

// Returns nullptr when the chosen card is not in the current phase, as can happen between a phase
// change and the next SetMyAction.
EnemyCardData* BattleCharacter_Enemy::GetUseEnemyCardData() const {
    const int at = FindCard(useCardIndex);
    return at < 0 ? nullptr : enemyCardList[static_cast<size_t>(at)].get();
}

// Refreshes the shown intent without choosing again. It stops once the enemy has acted, and it
// passes on the first player rather than the target drawn for the card.
void BattleCharacter_Enemy::UpdateMyActionLabel() {
    EnemyCardData* card = GetUseEnemyCardData();
    BattleCharacter* self = battleCharacter.Get();
    if (!card || !self || isActioned) return;
    if (card->mainAction < 0 || card->mainAction >= static_cast<int>(actionList.size())) return;
    auto* sides = BattleCharacter_Manager::instance.Get();
    BattleCharacter* hero = sides ? sides->FirstPlayer() : nullptr;
    BattleHooks::updateIntent(*self, *actionList[static_cast<size_t>(card->mainAction)].actionData, hero,
                              &card->battleCard);
}

// Takes the position of a condition, whose targetPhase is in turn a position in the enemy's
// phaseList: with phases 101, 102, 103, a targetPhase of 2 enters phase 103. Returns true only
// when a phase was entered.
bool BattleCharacter_Enemy::ChangePhase(int i) {
    if (!enemyPhaseData || !enemyData || i < 0 ||
        i >= static_cast<int>(enemyPhaseData->phaseConditionList.size()))
        return false;
    const auto& condition = enemyPhaseData->phaseConditionList[static_cast<size_t>(i)];
    if (condition.targetPhase < 0 || condition.targetPhase >= static_cast<int>(enemyData->phaseList.size())) {
        engine::Log::Warning(Who(*this) + ": condition " + std::to_string(i) + " names phase position " +
                             std::to_string(condition.targetPhase) + ", which the enemy does not have");
        return false;
    }
    InitPhase(enemyData->phaseList[static_cast<size_t>(condition.targetPhase)], condition.isKeepPhaseTurn);
    return true;
}

// Judges the conditions that can be read from the present state. Those tied to an event, such as
// GetRealDamage and RemovePower, are false here and belong to the CheckPhaseChange that takes a
// type.
bool BattleCharacter_Enemy::ConditionHolds(const EnemyPhaseData::PhaseCondition& c) const {
    BattleCharacter* self = battleCharacter.Get();
    if (!self) return false;
    auto* sides = BattleCharacter_Manager::instance.Get();
    auto powerLife = [&](int index, int& life) {
        auto p = self->FindPower(index);
        if (!p) return false;
        life = p->lifeCount;
        return true;
    };
    int life = 0;
    switch (c.ConditionType) {
    case ConditionType::HPRate:
        // Strictly below the rate: with 80 maximum HP and a value of 50, 40 HP does not hold and
        // 39 does. The check on MaxHP prevents a division by zero.
        return self->MaxHP() > 0 &&
               static_cast<float>(self->CurrentHP()) / static_cast<float>(self->MaxHP()) <
                   static_cast<float>(c.conditionValue_0) * 0.01f;
    case ConditionType::PhaseTurn:
        // SetMyAction has already raised the counter, so a value of 1 holds once the phase's first
        // intent is set.
        return phaseTurn == c.conditionValue_0;
    case ConditionType::BuffLife:
        return powerLife(c.conditionValue_0, life) && life == c.conditionValue_1;
    case ConditionType::BuffLifeOver:
        return powerLife(c.conditionValue_0, life) && life > c.conditionValue_1;
    case ConditionType::BuffLifeUnder:
        // A missing power does not count as a life of 0; without it, all three life conditions
        // fail.
        return powerLife(c.conditionValue_0, life) && life < c.conditionValue_1;
    case ConditionType::UseEnemyCard:
        return useCardIndex == c.conditionValue_0;
    case ConditionType::EnemyCount:
        return sides && sides->CheckLiveEnemyCount(true) == c.conditionValue_0;
    case ConditionType::EnemyCountUnder:
        return sides && sides->CheckLiveEnemyCount(true) < c.conditionValue_0;
    case ConditionType::EnemyCountOver:
        return sides && sides->CheckLiveEnemyCount(true) > c.conditionValue_0;
    default:
        return false;
    }
}

bool BattleCharacter_Enemy::CheckPhaseChange() {
    if (!enemyPhaseData) return false;
    const auto& conditions = enemyPhaseData->phaseConditionList;
    for (size_t i = 0; i < conditions.size(); ++i) {
        // The first condition that holds decides, so their order in the table matters. If its
        // target phase is invalid, the later ones are not tried.
        if (ConditionHolds(conditions[i])) return ChangePhase(static_cast<int>(i));
    }
    return false;
}

bool BattleCharacter_Enemy::CheckPhaseChange(ConditionType conditionType, int value_0, int value_1) {
    (void)value_1;
    if (!enemyPhaseData) return false;
    const auto& conditions = enemyPhaseData->phaseConditionList;
    for (size_t i = 0; i < conditions.size(); ++i) {
        const auto& c = conditions[i];
        if (c.ConditionType != conditionType) continue;
        // Damage needs to reach the value, so 12 meets a condition of 10, while a removed power
        // must match exactly. Other types do not hold here.
        bool holds = conditionType == ConditionType::GetRealDamage ? value_0 >= c.conditionValue_0
                     : conditionType == ConditionType::RemovePower ? value_0 == c.conditionValue_0
                                                                   : false;
        if (holds) return ChangePhase(static_cast<int>(i));
    }
    return false;
}

// Builds the phase's opening actions, which the enemy uses on itself and which belong to no card.
// The current intent is dropped first, even if no list can be built; the caller gets the actions
// to run, and actionList stays empty.
std::vector<Action> BattleCharacter_Enemy::SetStartAction() {
    actionList.clear();
    BattleCharacter* self = battleCharacter.Get();
    if (!self || !enemyPhaseData) return {};
    std::vector<Action> out = ActionListPool::Take();
    for (int index : enemyPhaseData->startActionList) {
        const ActionData* row = DataManager::ActionData_Manager().GetActionData(index);
        if (!row) {
            engine::Log::Warning(Who(*this) + ": start action " + std::to_string(index) +
                                 " is not in the Action table");
            continue;
        }
        ActionUtil::AddAction(out, Action::TableRow(row), self, self, nullptr);
    }
    return out;
}
