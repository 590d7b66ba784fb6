#pragma once
// One power a fighter holds: its table row, the holder's own copies of the row's actions (which
// stacking changes), and its lives.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/data/ActionData_Manager.h"
#include "game/data/PowerData_Manager.h"

class BattleCharacter;
class UI_Battle_Buff;

class BattlePower : public std::enable_shared_from_this<BattlePower> {
public:
    int powerIndex = 0;
    std::vector<std::shared_ptr<ActionData>> actionDataList;
    engine::Ref<::UI_Battle_Buff> UI_Battle_Buff;
    bool isActived = false;
    int lifeCount = 0;
    int startLifeCount = 0;
    const PowerData* powerData = nullptr;
    engine::Ref<BattleCharacter> battleCharacter;

    // Copies the row's actions (empty columns skipped). Throws DataError when an action column
    // names a row the action table lacks.
    BattlePower(const PowerData& pData, BattleCharacter* character);

    // A power of that row for that holder, as the constructor makes it. A power given back by
    // Recycle that nothing else holds any more is written over (its action copies too, where nothing
    // else holds them), so powers given in the middle of a turn allocate nothing once some have gone.
    static std::shared_ptr<BattlePower> Make(const PowerData& pData, BattleCharacter* character);
    // Keeps a power its holder has removed for Make (a bounded number of them).
    static void Recycle(std::shared_ptr<BattlePower> power);
    // Tops the kept powers up to count, each with room for a row's most actions, so that the first
    // powers of a battle are not made in the middle of a turn.
    static void WarmSpares(size_t count);

    static std::shared_ptr<ActionData> CopyActionData(const ActionData& actionData);
    // Adds the row's action values once more onto the copies, column by column.
    void AddStack(int index);
    // Re-initialises the icon from the power.
    void UpdateBuff();
    // Whether the holder's next turn end takes the power away: it goes at every turn end, or
    // that turn end counts its last life off and a power at 0 lives goes (as
    // BattleCharacter::ActivePower and UpdateBuffLife count them).
    bool EndsAtTurnEnd() const;
};
