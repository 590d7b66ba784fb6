/*
 * Shows one hero's current and maximum HP as a bar and as text, read afresh from the run's hero
 * list at each update; an index outside that list leaves both widgets unchanged.
 */
#include "game/world/HeroIcon.h"

#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/data/DataManager.h"

void HeroIcon::Init(int i) {
    haveCharacterIndex = i;
    UpdateHP();
}

void HeroIcon::UpdateHP() {
    const auto& list = DataManager::playerData.HaveCharacterList;
    if (haveCharacterIndex < 0 || haveCharacterIndex >= static_cast<int>(list.size())) return;
    const auto& hero = list[static_cast<size_t>(haveCharacterIndex)];
    if (slider_HP)
        slider_HP->SetValue(
            hero.maxHP > 0 ? static_cast<float>(hero.currentHP) / static_cast<float>(hero.maxHP) : 0);
    if (label_HP) label_HP->SetText(std::to_string(hero.currentHP) + "/" + std::to_string(hero.maxHP));
}
