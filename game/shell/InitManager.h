#pragma once
// The start-up scene's one job: build the data, give the view templates the language's font and
// leave for the title.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class FontManager;

class InitManager : public engine::Component {
public:
    // The start-up scene's font holder.
    engine::Ref<FontManager> fontManager;

    static constexpr float WaitSeconds = 0.2f;

    void OnStart() override;

private:
    engine::Routine StartInit();
    // What start-up checks on the disk (killed saves, missing pictures), a frame each, done long
    // before the wait for the title ends.
    engine::Routine Tidy();
};
