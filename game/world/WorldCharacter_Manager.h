#pragma once
// Builds the world's figures: the hero by the castle, the enemies of the tiles, the townsfolk of
// the ending.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/GameReset.h"

namespace engine {
class Object;
}
class Tile;
class WorldCharacter;

class WorldCharacter_Manager : public engine::Component {
public:
    static inline engine::Ref<WorldCharacter_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);
    static constexpr const char* FigureTemplate = "World/WorldCharacter";

    // The template path of the enemy figures.
    std::string template_WorldCharacter = FigureTemplate;
    engine::Ref<WorldCharacter> playerCharacter;
    engine::Ref<engine::Object> transform_Parent;

    void OnCreate() override;
    void OnDestroy() override;

    void Init();
    WorldCharacter* SpawnEnemy(int enemyIndex, Tile& tile);
    void SpawnCitizen(int index, Tile& tile);
};
