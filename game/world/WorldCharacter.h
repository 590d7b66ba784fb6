#pragma once
// A character figure on the world map: the hero by the castle, an enemy on its tile, a townsperson
// at the ending. The model is a copy of a figure template under "Characters/".
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class FigureRig;
class Object;
} // namespace engine

class WorldCharacter : public engine::Component {
public:
    engine::Ref<engine::Object> transform_ModelParent;
    engine::Ref<engine::FigureRig> character;
    float scale = 1;

    // The model of template "Characters/" + modelName under transform_ModelParent.
    void Init(const std::string& modelName);
    void InitPlayer(int haveCharacterIndex);
    void InitEnemy(int enemyIndex);
    // Runs off to the right, 20 units over 2 to 2.5 s.
    void Run();

    // The model's animator (nullptr while there is no model).
    engine::Animator* GetAnimator() const;
    void SetTrigger(std::string_view name);
};
