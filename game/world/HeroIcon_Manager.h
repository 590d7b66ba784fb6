/*
 * Init decides which icons are active and which hero each one shows; UpdateIcon refreshes just the
 * active ones, so a change in the number of heroes needs Init again.
 */
#pragma once
// The bar of hero HP icons on the world map.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/GameReset.h"

namespace engine {
class Object;
}
class HeroIcon;

class HeroIcon_Manager : public engine::Component {
public:
    static inline engine::Ref<HeroIcon_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    engine::Ref<engine::Object> OBJ_HeroIconParent;
    std::vector<engine::Ref<HeroIcon>> heroIconList;

    void OnCreate() override;
    void Init();
    void UpdateIcon();
    void SetView(bool value);
};
