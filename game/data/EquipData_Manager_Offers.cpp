// The equipment reward and the equipment shop: items the hero does not own yet.
#include "engine/core/Random.h"
#include "game/data/DataManager.h"
#include "game/data/EquipData_Manager.h"

using namespace KelmDefine;

std::vector<int> EquipData_Manager::GetRewardAndShopEquipDatas(int count) const {
    auto ownedCount = [](int equipIndex) {
        int n = 0;
        for (const auto& have : DataManager::playerData.HaveEquipItemList) {
            if (have.equipDataIndex == equipIndex) n += 1;
        }
        return n;
    };

    std::vector<const EquipData*> candidates;
    for (const EquipData& e : equipDataList) {
        if (!e.isUse) continue;
        // A one-handed item may come twice, one for each hand.
        int limit = e.equipSlot == EquipSlot::OneHand ? 2 : 1;
        if (ownedCount(e.index) < limit) candidates.push_back(&e);
    }
    // Too few new items: fill from the whole table, so an item may be offered twice.
    for (size_t i = 0; i < equipDataList.size() && static_cast<int>(candidates.size()) < count; ++i) {
        if (equipDataList[i].isUse) candidates.push_back(&equipDataList[i]);
    }

    std::vector<int> result;
    for (int n = 0; n < count && !candidates.empty(); ++n) {
        size_t k = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())));
        result.push_back(candidates[k]->index);
        candidates.erase(candidates.begin() + static_cast<long>(k));
    }
    return result;
}
