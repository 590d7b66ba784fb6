#include "game/data/GameReset.h"

#include <vector>

#include "engine/core/Runtime.h"

namespace {

// Never freed: globals register during static initialisation, in any order, and a reset may come
// from the runtime as long as the program runs.
std::vector<std::function<void()>>& Resets() {
    static auto* resets = new std::vector<std::function<void()>>();
    return *resets;
}

} // namespace

bool GameReset::Add(std::function<void()> fn) {
    static const bool installed = engine::Runtime::InstallSystem(
        "GameGlobals", [] {},
        [] {
            for (auto& reset : Resets())
                reset();
        });
    (void)installed;
    Resets().push_back(std::move(fn));
    return true;
}

bool GameReset::Installs(std::string_view name, std::function<void()> install) {
    return engine::Runtime::InstallSystem(name, std::move(install));
}
