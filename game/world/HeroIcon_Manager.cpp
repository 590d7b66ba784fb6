/*
 * Keeps the first instance created as the shared one and deals the run's heroes out to the icons,
 * hiding those left over.
 */
#include "game/world/HeroIcon_Manager.h"

#include "engine/core/Object.h"
#include "game/data/DataManager.h"
#include "game/world/HeroIcon.h"

void HeroIcon_Manager::OnCreate() {
    if (!instance) instance = this;
}

void HeroIcon_Manager::Init() {
    int c = static_cast<int>(DataManager::playerData.HaveCharacterList.size());
    for (int k = 0; k < static_cast<int>(heroIconList.size()); ++k) {
        HeroIcon* icon = heroIconList[static_cast<size_t>(k)].Get();
        if (!icon) continue;
        if (k < c) {
            icon->GetObject().SetActive(true);
            // Icons run against the list order: with 3 heroes, icon 0 shows hero 2 and icon 2
            // shows hero 0.
            icon->Init(c - 1 - k);
        } else {
            icon->GetObject().SetActive(false);
        }
    }
}

void HeroIcon_Manager::UpdateIcon() {
    for (auto& icon : heroIconList)
        if (icon && icon->GetObject().ActiveSelf()) icon->UpdateHP();
}

void HeroIcon_Manager::SetView(bool value) {
    if (OBJ_HeroIconParent) OBJ_HeroIconParent->SetActive(value);
}
