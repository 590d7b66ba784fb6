/*
 * Runs the run-state code against small fixture tables and records what it would tell the screens.
 * Set-up points the resource root at a table set, rebuilds the data holder from it, fixes the
 * random seed and installs hooks that append to two lists: plain notifications go to calls, in the
 * order they happen, and yes/no questions go to prompts. A test then acts on the shared run and
 * compares those lists. Tear-down empties that run, since it is static and would otherwise reach
 * the next test.
 */
#pragma once
// Shared set-up of the run-state tests: the data holder built from a small table set of
// tests/fixtures/runstate/, a fresh run, and the screen hooks recorded instead of shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "game/data/DataManager.h"
#include "game/data/PlayerData.h"
#include "game/data/RunStateHooks.h"
#include "tests/support/EngineTest.h"

namespace runstate_test {

// One recorded yes/no question. Nothing answers it by itself: a test says Yes by calling dele with
// value, or leaves it open.
struct Prompt {
    bool isWarning = true;
    int titleIndex = 0;
    std::string messageIndex;
    std::function<void(int)> dele;
    int value = 0;
};

class RunStateTest : public kelm::test::EngineTest {
protected:
    // Table sets: "full", "shop6", "bare".
    void UseTables(const std::string& set) {
        // The root has to change before Build, which reads the tables under it.
        engine::Resources::SetRoot(std::string(KELM_FIXTURE_DIR) + "/runstate/" + set);
        DataManager::Reset();
        DataManager::Build();
    }
    void SetUp() override {
        EngineTest::SetUp();
        UseTables("full");
        engine::Random::Seed(12345);
        RunStateHooks::worldUpdateHaveCardDummy = [this] { calls.push_back("world.deck"); };
        RunStateHooks::topUpdateHaveCardDummy = [this] { calls.push_back("top.deck"); };
        RunStateHooks::worldUpdateMoney = [this] { calls.push_back("world.money"); };
        RunStateHooks::topUpdateMoney = [this] { calls.push_back("top.money"); };
        RunStateHooks::worldUpdateCastleHP = [this](bool b) {
            calls.push_back(b ? "castle.true" : "castle.false");
        };
        RunStateHooks::battleShowNotice = [this](const std::string& key) {
            calls.push_back("notice." + key);
        };
        RunStateHooks::popMessageYesNoInt = [this](bool isWarning, int title, const std::string& message,
                                                   std::function<void(int)> dele, int value) {
            prompts.push_back({isWarning, title, message, std::move(dele), value});
        };
        RunStateHooks::shopUpdateEquipAble = [this] { calls.push_back("shop.equip"); };
    }
    void TearDown() override {
        DataManager::playerData = PlayerData();
        DataManager::Reset();
        engine::Resources::ResetRoot();
        EngineTest::TearDown();
    }

    PlayerData& Run() { return DataManager::playerData; }

    std::vector<std::string> calls;
    std::vector<Prompt> prompts;
};

} // namespace runstate_test
