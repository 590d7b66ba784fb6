#pragma once
// A set-up screen of its own: choose the battle's figures by model name, then load the main scene.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Label;
}

class TestSetting_Manager : public engine::Component {
public:
    static constexpr const char* EmptyLabel = "New Label";

    std::vector<engine::Ref<engine::Label>> Label_PlayerList;
    std::vector<engine::Ref<engine::Label>> Label_EnemyList;
    void ClickStart();
    void SetCharacterModel();
};
