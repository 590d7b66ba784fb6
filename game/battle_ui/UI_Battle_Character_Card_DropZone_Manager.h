#pragma once
// The drop zones of both sides, by slot, and the zone under the held card.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/CardData_Manager.h"
#include "game/data/GameReset.h"
#include "game/data/KelmDefine.h"

class UI_Battle_Character_Card_DropZone;

class UI_Battle_Character_Card_DropZone_Manager : public engine::Component {
public:
    static inline engine::Ref<UI_Battle_Character_Card_DropZone_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    std::vector<engine::Ref<UI_Battle_Character_Card_DropZone>> PlayerCardDropZoneList;
    std::vector<engine::Ref<UI_Battle_Character_Card_DropZone>> EnemyCardDropZoneList;
    engine::Ref<UI_Battle_Character_Card_DropZone> select_dropZone;

    void OnCreate() override;
    void OnDestroy() override;
    void Init();
    void ShowDropZone(const CardData& cardData);
    void DisShowDropZone();
    void DisShowAction();

    // Zone i of a side, or nullptr.
    UI_Battle_Character_Card_DropZone* Zone(KelmDefine::Faction faction, int i) const;
};
