#pragma once
// The row of hero portraits over one enemy: whom its next card will hit.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class FigureRig;
class Grid;
} // namespace engine
class BattleCharacter;
class UI_Battle_TargetIcon;

class UI_Enemy_TargetIcons : public engine::Component {
public:
    std::vector<engine::Ref<UI_Battle_TargetIcon>> targetIconList;
    engine::Ref<engine::Grid> grid;
    engine::Ref<engine::Object> noUseIconParent;

    void SetPos(int spawnIndex);
    void ShowTargetIcon(const std::vector<BattleCharacter*>& targetCharacters);
    void DisShowAllIcon();
    void InitTargetIcon(int i, const engine::FigureRig* character);

    // The portraits now in the row, in order (tests and the screen read it).
    int ShownCount() const;
};
