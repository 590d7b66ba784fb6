#pragma once
// The loading screen: loads a scene in the background and lets it appear once it is loaded and
// at least a second of game time has passed.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ProgressBar;
class SceneLoad;
} // namespace engine

class Loading : public engine::Component {
public:
    engine::Ref<engine::ProgressBar> slider;
    // Set by the first load; a second start of the routine stops without waiting.
    bool IsDone = false;
    // Game seconds since the scene started.
    float fTime = 0;
    std::shared_ptr<engine::SceneLoad> async_operation;

    static constexpr float MinSeconds = 1.0f;

    void OnStart() override;
    void Update() override;

    engine::Routine StartLoad(std::string strSceneName);

private:
    void SetProgress(float value);
};
