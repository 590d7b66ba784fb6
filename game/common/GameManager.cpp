#include "game/common/GameManager.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace {

// The owner's own release comes first; the safety timer only fires for a press that never ended.
constexpr double kLockMargin = 0.1;

int lockToken = 0; // the token of the lock being held, 0 when free
int lastToken = 0;
double lockDeadline = 0; // real time at which the safety timer frees the lock

void FreeLock() {
    GameManager::isButtonClick = false;
    lockToken = 0;
}

} // namespace

void GameManager::InstallHooks() {
    static const bool installed = GameReset::Installs("GameManager", [] {
        engine::Runtime::AddHook(engine::FramePhase::EndOfFrame, [] {
            if (GameManager::isButtonClick && engine::Time::RealNow() >= lockDeadline) FreeLock();
        });
        engine::SceneManager::AddLoadedListener([](engine::Scene&) { FreeLock(); });
    });
    (void)installed;
}

int GameManager::LockButtonClick(double holdRealSeconds) {
    InstallHooks();
    isButtonClick = true;
    lockToken = ++lastToken;
    lockDeadline = engine::Time::RealNow() + holdRealSeconds + kLockMargin;
    return lockToken;
}

void GameManager::ReleaseButtonClick(int token) {
    if (token != 0 && token == lockToken) FreeLock();
}

bool GameManager::HoldsButtonClick(int token) {
    return token != 0 && token == lockToken && isButtonClick;
}

void GameManager::Reset() {
    gameState = KelmDefine::GameState::World;
    isRewardSelectMode = false;
    FreeLock();
    lockDeadline = 0;
}
