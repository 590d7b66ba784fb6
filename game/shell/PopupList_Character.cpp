/*
 * Fills a pop-up list from the enemy or the character table, then selects a starting entry: a
 * random one for enemies, one fixed by sibling order for characters.
 */
#include "game/shell/PopupList_Character.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/ui/PopupList.h"
#include "game/data/CharacterData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/EnemyData_Manager.h"

void PopupList_Character::OnStart() {
    engine::PopupList* list = popupList ? popupList.Get() : GetObject().GetComponent<engine::PopupList>();
    if (!list) return;
    if (isEnemy) {
        for (const EnemyData& e : DataManager::EnemyData_Manager().enemyDataList)
            list->AddItem(e.model);
    } else {
        for (const CharacterData& c : DataManager::CharacterData_Manager().characterDataList)
            list->AddItem(c.model);
    }
    if (list->items.empty()) return;
    int pick = 0;
    if (isEnemy) {
        pick = engine::Random::Range(0, static_cast<int>(list->items.size()));
    } else {
        int sibling = GetObject().SiblingIndex();
        // Neighbouring lists start on different characters: siblings 0, 1 and 2 take items 1, 2
        // and 3, and later siblings take 3 as well.
        pick = sibling == 0 ? 1 : sibling == 1 ? 2 : 3;
    }
    // With two items a pick of 3 becomes 1. The return on an empty list above keeps this from
    // giving -1.
    if (pick >= static_cast<int>(list->items.size())) pick = static_cast<int>(list->items.size()) - 1;
    list->SetValue(list->items[static_cast<size_t>(pick)], true);
}
