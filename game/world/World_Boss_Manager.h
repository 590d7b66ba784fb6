#pragma once
// The boss introduction of the "Boss" scene: the act's name and a copy of each boss figure that
// strikes once.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/GameReset.h"
#include "game/data/PlayerData.h"

namespace engine {
class Grid;
class Label;
class Object;
class SpriteRenderer;
} // namespace engine
class WorldCharacter;

class World_Boss_Manager : public engine::Component {
public:
    static inline engine::Ref<World_Boss_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);
    static constexpr const char* SceneName = "Boss";

    engine::Ref<engine::Label> label_Act;
    engine::Ref<engine::Label> label_BossName;
    engine::Ref<engine::Object> transform_BossParent;
    engine::Ref<engine::Object> transform_UIRoot;
    engine::Ref<engine::Grid> grid_Character;

    void OnCreate() override;
    // `bossTile`: the boss's tile on the map, which the act's name stays clear of.
    void Init(const std::array<engine::Ref<WorldCharacter>, PlayerData::EnemySlotCount>& list,
              const engine::SpriteRenderer* bossTile = nullptr);

private:
    void FitActBeside(const engine::SpriteRenderer& tile);
};
