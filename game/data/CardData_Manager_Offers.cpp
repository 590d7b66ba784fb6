// The card reward and the card shop line-up. Every draw uses the engine's global generator.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/RewardData_Manager.h"

using namespace KelmDefine;

namespace {

using Pool = std::vector<const CardData*>;

bool IsOwned(int cardIndex) {
    for (const auto& have : DataManager::playerData.HaveCardList) {
        if (have.battleCard.cardDataIndex == cardIndex) return true;
    }
    return false;
}

bool InList(const std::vector<int>& list, int index) {
    return std::find(list.begin(), list.end(), index) != list.end();
}

// 49 chances in 100.
bool Roll() {
    return engine::Random::Range(0, 100) >= 51;
}

// A uniform entry, or nullptr for an empty pool.
const CardData* Pick(const Pool& pool) {
    if (pool.empty()) return nullptr;
    return pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
}

// Takes a uniform entry out of the pool; nullptr for an empty pool.
const CardData* Take(Pool& pool) {
    if (pool.empty()) return nullptr;
    size_t k = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())));
    const CardData* c = pool[k];
    pool.erase(pool.begin() + static_cast<long>(k));
    return c;
}

Pool OfGrade(const Pool& pool, int grade) {
    Pool out;
    for (const CardData* c : pool) {
        if (c->cardGrade == grade) out.push_back(c);
    }
    return out;
}

void RemoveGrade(Pool& pool, int grade) {
    std::erase_if(pool, [grade](const CardData* c) { return c->cardGrade == grade; });
}

struct GradeCounts {
    int g1 = 0;
    int g2 = 0;
    void Count(const CardData& c) {
        if (c.cardGrade == 2) g2 += 1;
        if (c.cardGrade == 1) g1 += 1;
    }
};

// Once the line-up has a card of a grade, the pool may lose the rest of that grade, so the
// shop does not crowd with expensive cards.
void Thin(Pool& pool, const GradeCounts& counts) {
    if (counts.g2 > 0 && Roll()) RemoveGrade(pool, 2);
    if (counts.g1 > 0 && Roll()) RemoveGrade(pool, 1);
}

void PickInto(std::vector<const CardData*>& lineUp, Pool& pool, GradeCounts& counts) {
    if (const CardData* c = Take(pool)) {
        lineUp.push_back(c);
        counts.Count(*c);
    }
    Thin(pool, counts);
}

// Swaps a grade-0 card of the line-up for a card of `grade`, so that grade is on offer.
void EnsureGrade(std::vector<const CardData*>& lineUp, int grade, const Pool& attacks, const Pool& skills,
                 const Pool& powers) {
    std::vector<size_t> zeros;
    for (size_t i = 0; i < lineUp.size(); ++i) {
        if (lineUp[i]->cardGrade == 0) zeros.push_back(i);
    }
    if (zeros.empty()) return;
    size_t at = zeros[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(zeros.size())))];
    const CardData* x = lineUp[at];
    lineUp.erase(lineUp.begin() + static_cast<long>(at));

    if (x->cardType == CardType::Power) {
        if (const CardData* c = Pick(OfGrade(powers, grade))) {
            lineUp.push_back(c);
            return;
        }
        // No power of that grade left: the power stays and a card of that grade joins it.
        lineUp.push_back(x);
        const CardData* c = Roll() ? Pick(OfGrade(attacks, grade)) : Pick(OfGrade(skills, grade));
        if (c) lineUp.push_back(c);
        return;
    }
    const CardData* c = Pick(OfGrade(x->cardType == CardType::Skill ? skills : attacks, grade));
    if (c) {
        lineUp.push_back(c);
    } else {
        // Nothing to swap in: keep the card where it was rather than show a shorter line-up.
        lineUp.insert(lineUp.begin() + static_cast<long>(at), x);
    }
}

} // namespace

std::vector<int> CardData_Manager::GetRewardCardIndex(const RewardData& rewardData, int cardCount) const {
    std::vector<int> list;
    int sum = 0;
    for (const auto* weights : {&rewardData.card_Attack, &rewardData.card_Skill, &rewardData.card_Power}) {
        for (int w : *weights)
            sum += w;
    }
    const std::pair<const std::vector<int>*, CardType> walks[] = {
        {&rewardData.card_Attack, CardType::Attack},
        {&rewardData.card_Skill, CardType::Skill},
        {&rewardData.card_Power, CardType::Power},
    };
    for (int n = 0; n < cardCount; ++n) {
        int r = sum > 0 ? engine::Random::Range(0, sum) : 0;
        bool taken = false;
        for (const auto& [weights, type] : walks) {
            for (size_t k = 0; k < weights->size() && !taken; ++k) {
                int w = (*weights)[k];
                if (r < w) {
                    taken = true;
                    if (const CardData* c = GetRewardCard(list, type, static_cast<int>(k)))
                        list.push_back(c->index);
                } else {
                    r -= w;
                }
            }
            if (taken) break;
        }
    }
    return list;
}

const CardData* CardData_Manager::GetRewardCard(const std::vector<int>& rewardCardList, CardType cardType,
                                                int grade) const {
    auto offerable = [&](const CardData& c) {
        return c.cardType == cardType && c.isRewardAble && c.VALIDCARD && !InList(rewardCardList, c.index) &&
               (cardType != CardType::Power || !IsOwned(c.index));
    };
    auto collect = [&](auto&& gradeTest) {
        Pool pool;
        for (const CardData& c : cardDataList) {
            if (gradeTest(c.cardGrade) && offerable(c)) pool.push_back(&c);
        }
        return pool;
    };
    Pool pool = collect([grade](int g) { return g == grade; });
    // A used-up grade moves one grade up; from grade 2 (or when that is used up too) any grade
    // of the type will do, and with none left the draw gives nothing.
    if (pool.empty() && grade != 2) pool = collect([grade](int g) { return g == grade + 1; });
    if (pool.empty()) pool = collect([](int) { return true; });
    return Pick(pool);
}

std::vector<int> CardData_Manager::GetShopCardIndex() const {
    Pool attacks, skills, powers;
    for (const CardData& c : cardDataList) {
        if (!c.isStroeAble || !c.VALIDCARD) continue;
        if (c.cardType == CardType::Attack) attacks.push_back(&c);
        if (c.cardType == CardType::Skill) skills.push_back(&c);
        if (c.cardType == CardType::Power && !IsOwned(c.index)) powers.push_back(&c);
    }

    std::vector<const CardData*> lineUp;
    GradeCounts counts;
    if (const CardData* power = Take(powers)) {
        lineUp.push_back(power);
        counts.Count(*power);
    }
    Thin(attacks, counts);
    for (int n = 0; n < 2; ++n)
        PickInto(lineUp, attacks, counts);
    Thin(skills, counts);
    for (int n = 0; n < 2; ++n)
        PickInto(lineUp, skills, counts);

    if (counts.g2 == 0) {
        engine::Log::Info("여기#1");
        EnsureGrade(lineUp, 2, attacks, skills, powers);
    }
    if (counts.g1 == 0) {
        engine::Log::Info("여기#2");
        EnsureGrade(lineUp, 1, attacks, skills, powers);
    }

    std::vector<int> out;
    out.reserve(lineUp.size());
    for (const CardData* c : lineUp)
        out.push_back(c->index);
    return out;
}
