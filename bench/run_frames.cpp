// Whole runs on the shipped content, headless with the fixed step, played by the seeded player
// (the same one the tests use) from the title's New Game to the ending or the game over, frame
// by frame: what each frame allocates and how long the game's own work in it takes (the CPU time
// of the main thread from the input hooks to the render hooks, so neither the player's reading of
// the screen between frames nor other processes on a busy machine are counted).
//
// The main thread's allocations are counted once the run is warm (from the end of its first battle
// on) and put under what the frame did (what other threads allocate meanwhile, a save being written
// on its worker, is printed apart):
//   press       a hand card touched (the big card shown), per press;
//   draw        cards coming into the hand during the player's turn, per card;
//   play        a card played (released on its target or the play zone), from that frame through
//               its resolution until the hand is idle again, per play (frames in it that draw
//               cards or show the big card counted under those);
//   enemy turn  from the turn end through the next turn's redraw, per turn (a turn in which a
//               summon is built, not reused, is counted apart: its first appearance);
//   battle      every other frame of the player's turn, per frame;
//   map         frames of the world map (tile events and shop included), per frame.
// Frame times cover every frame of every run, cold ones included (New Game, loading, the first
// battle): the median, the 99th percentile and the worst, with what the worst frames were doing.
//
// KELM_BENCH_SEEDS sets how many runs (seeds 1 to N; default 3). KELM_BENCH_SITES=N also prints,
// for presses, draws, plays, enemy turns and battle and map frames, the N call stacks that allocated most
// once warm (each stack's frames named by addr2line).
#include "bench/AllocationCount.h"

#include <benchmark/benchmark.h>

#include "bench/BenchRuns.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <array>
#include <map>

#include "engine/app/HeadlessDriver.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/save/SaveStore.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle_ui/UI_Battle_Card_Manager.h"
#include "game/battle_ui/UI_Battle_Manager.h"
#include "game/battle_ui/UI_SelectBigCard.h"
#include "game/common/GameManager.h"
#include "game/data/DataManager.h"
#include "game/scenes/BattleScenes.h"
#include "game/scenes/ResultScenes.h"
#include "game/scenes/ShellScenes.h"
#include "game/scenes/WorldScenes.h"
#include "game/shell/Title_Manager.h"
#include "game/world/World_Manager.h"
#include "tests/support/BattlePlayer.h"
#include "tests/support/RunPlayer.h"

namespace {

using State = Battle_Manager::BattleState;

double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

kelm::bench::RunEnvironment environment("kelm-bench-frames");
using kelm::bench::ResetGame;

// Where the allocations come from: each allocation's call stack, held for the frame (in room
// reserved beforehand, so taking one allocates nothing), then counted under what the frame did.
// Stacks are taken on the main thread only, as the counts are.
thread_local bool onMainThread = false;
constexpr int kStackDepth = 14;
using Stack = std::array<void*, kStackDepth>;
struct Sites {
    int shown = 0; // stacks printed per kind; 0: none taken
    std::vector<Stack> frame;
    size_t inFrame = 0;
    bool inside = false;
    std::map<std::string, std::map<Stack, long>> byKind;

    void Take() {
        if (inside || inFrame >= frame.size()) return;
        inside = true;
        void* raw[kStackDepth + 2] = {};
        const int n = backtrace(raw, kStackDepth + 2);
        Stack& stack = frame[inFrame++];
        stack.fill(nullptr);
        for (int i = 2; i < n; ++i) // past the watcher and operator new
            stack[static_cast<size_t>(i - 2)] = raw[i];
        inside = false;
    }
    void FrameEnds(const char* kind, bool counted) {
        inside = true; // the tally's own allocations are not the frame's
        if (counted) {
            std::map<Stack, long>& stacks = byKind[kind];
            for (size_t i = 0; i < inFrame; ++i)
                ++stacks[frame[i]];
        }
        inFrame = 0;
        inside = false;
    }
    // Names every address with one addr2line per object file: "function (file:line)", inlined
    // callers after it.
    static std::map<void*, std::string> Names(const std::vector<void*>& addresses) {
        std::map<std::string, std::vector<std::pair<void*, uintptr_t>>> byFile;
        std::map<void*, std::string> names;
        for (void* address : addresses) {
            Dl_info info{};
            if (!dladdr(address, &info) || !info.dli_fname) continue; // shown as "?"
            byFile[info.dli_fname].push_back({address, reinterpret_cast<uintptr_t>(address) -
                                                           reinterpret_cast<uintptr_t>(info.dli_fbase) - 1});
        }
        for (const auto& [file, list] : byFile) {
            char list_path[] = "/tmp/kelm-sites-XXXXXX";
            const int fd = mkstemp(list_path);
            if (fd < 0) continue;
            FILE* out = fdopen(fd, "w");
            for (const auto& entry : list)
                std::fprintf(out, "%#lx\n", static_cast<unsigned long>(entry.second));
            std::fclose(out);
            const std::string command =
                "addr2line -C -f -i -a -e '" + file + "' < " + list_path + " 2>/dev/null";
            FILE* pipe = popen(command.c_str(), "r");
            size_t at = 0;
            bool function = true;
            std::string* name = nullptr;
            char line[2048];
            while (pipe && std::fgets(line, sizeof line, pipe)) {
                std::string text(line);
                while (!text.empty() && text.back() == '\n')
                    text.pop_back();
                if (text.rfind("0x", 0) == 0 && at < list.size()) { // the next address
                    name = &names[list[at++].first];
                    function = true;
                    continue;
                }
                if (!name) continue;
                if (function) {
                    if (text.size() > 120) text.resize(120);
                    if (!name->empty()) *name += " < ";
                    *name += text;
                } else if (text.find("??") == std::string::npos) {
                    const size_t slash = text.rfind('/');
                    *name += " (" + (slash == std::string::npos ? text : text.substr(slash + 1)) + ")";
                }
                function = !function;
            }
            if (pipe) pclose(pipe);
            std::remove(list_path);
        }
        return names;
    }
    void Report() const {
        if (!shown) return;
        std::vector<void*> addresses;
        for (const auto& [kind, stacks] : byKind)
            for (const auto& entry : stacks)
                for (void* address : entry.first)
                    if (address) addresses.push_back(address);
        std::sort(addresses.begin(), addresses.end());
        addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
        const std::map<void*, std::string> names = Names(addresses);
        for (const auto& [kind, stacks] : byKind) {
            long total = 0;
            for (const auto& entry : stacks)
                total += entry.second;
            std::printf("\n== %s: %ld allocations once warm, by call stack ==\n", kind.c_str(), total);
            std::vector<std::pair<long, const Stack*>> order;
            for (const auto& [stack, count] : stacks)
                order.push_back({count, &stack});
            std::sort(order.begin(), order.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
            for (size_t i = 0; i < order.size() && i < static_cast<size_t>(shown); ++i) {
                std::printf("-- %ld (%.1f%%)\n", order[i].first,
                            100.0 * static_cast<double>(order[i].first) / static_cast<double>(total));
                for (void* address : *order[i].second) {
                    if (!address) break;
                    auto it = names.find(address);
                    std::printf("    %s\n", it == names.end() ? "?" : it->second.c_str());
                }
            }
        }
    }
};
Sites sites;

struct Tally {
    long allocations = 0;
    long events = 0;
    double Per() const { return events ? static_cast<double>(allocations) / static_cast<double>(events) : 0; }
};

struct Frame {
    double ms = 0;
    const char* what = "";
    const char* built = ""; // the scene built in the frame, if any
    int seed = 0;
    long index = 0;
};

// Follows the frames of one process, across runs.
struct Watch {
    Tally press, draw, play, enemyTurn, summonTurn, battle, map;
    std::vector<Frame> frames;
    int seed = 0;

    // Per run.
    bool warm = false;
    bool bigCardShown = false;
    size_t hand = 0;
    State lastState = State::BattleStart;
    bool inEnemyTurn = false;
    long enemyTurnAllocations = 0;
    long builtAtTurnStart = 0; // fighters built when the enemy turn began
    bool inPlay = false;
    long runFrame = 0;

    // Per frame.
    double start = 0;
    long startAllocations = 0;
    long startOthers = 0;
    const char* built = "";
    // Allocated by other threads (the save writer) over the warm frames: not the frames' own.
    long othersWarm = 0;

    void NewRun(int s) {
        seed = s;
        warm = false;
        bigCardShown = false;
        hand = 0;
        lastState = State::BattleStart;
        inEnemyTurn = false;
        enemyTurnAllocations = 0;
        inPlay = false;
        runFrame = 0;
    }

    void FrameStarts() {
        built = "";
        sites.inFrame = 0;
        // The main thread's own: a save being written on its worker meanwhile is counted apart.
        startAllocations = threadAllocations;
        startOthers = allocations.load() - threadAllocations;
        start = ThreadMs();
    }

    void FrameEnds() {
        const double end = ThreadMs();
        const long made = threadAllocations - startAllocations;
        if (warm) othersWarm += allocations.load() - threadAllocations - startOthers;
        Frame frame;
        frame.ms = end - start;
        frame.built = built;
        frame.seed = seed;
        frame.index = runFrame++;
        const long before = press.allocations + draw.allocations + play.allocations + enemyTurn.allocations +
                            summonTurn.allocations + battle.allocations + map.allocations;
        frame.what = Classify(made);
        sites.inside = true; // the benchmark's own list of frames is not the frame's
        frames.push_back(frame);
        sites.inside = false;
        if (sites.shown) {
            const long after = press.allocations + draw.allocations + play.allocations +
                               enemyTurn.allocations + summonTurn.allocations + battle.allocations +
                               map.allocations;
            // An enemy turn is counted when it ends; its frames are counted as they come, once warm.
            const bool counted = warm && (after != before || std::string_view(frame.what) == "enemy turn" ||
                                          std::string_view(frame.what) == "summon's first turn");
            sites.FrameEnds(frame.what, counted);
        }
    }

    const char* Classify(long made) {
        Battle_Manager* manager = Battle_Manager::instance.Get();
        const bool inBattle = manager && GameManager::gameState == KelmDefine::GameState::Battle;
        if (!inBattle) {
            bigCardShown = false;
            hand = 0;
            inEnemyTurn = false;
            inPlay = false;
            lastState = State::BattleStart;
            if (!World_Manager::instance.Get()) return "title or loading";
            if (warm) {
                map.allocations += made;
                ++map.events;
            }
            return "map";
        }
        const State state = manager->battleState;
        const State before = lastState;
        lastState = state;
        if (state == State::BattleEnd || state == State::Result) {
            inEnemyTurn = false;
            inPlay = false;
            if (state == State::Result) warm = true;
            return "battle end";
        }
        if (before == State::MyTurn && state != State::MyTurn) {
            inEnemyTurn = true;
            inPlay = false;
            enemyTurnAllocations = 0;
            builtAtTurnStart = BattleCharacter_Manager::fightersBuilt;
        }
        if (inEnemyTurn) {
            enemyTurnAllocations += made;
            if (state == State::MyTurn) {
                inEnemyTurn = false;
                if (warm) {
                    Tally& turn =
                        BattleCharacter_Manager::fightersBuilt != builtAtTurnStart ? summonTurn : enemyTurn;
                    turn.allocations += enemyTurnAllocations;
                    ++turn.events;
                }
            }
            hand = HandSize();
            return BattleCharacter_Manager::fightersBuilt != builtAtTurnStart ? "summon's first turn"
                                                                              : "enemy turn";
        }
        if (state != State::MyTurn) {
            hand = HandSize();
            return "battle start";
        }
        const bool shown = BigCardShown();
        const bool pressed = shown && !bigCardShown;
        bigCardShown = shown;
        const size_t nowHand = HandSize();
        const size_t drawn = nowHand > hand ? nowHand - hand : 0;
        hand = nowHand;
        // A play starts in the frame the released card goes to the played cards, and lasts until
        // the hand is idle again (nothing played left, no card in flight, no action running).
        if (!inPlay && Released()) {
            inPlay = true;
            if (warm) ++play.events;
        }
        const bool playing = inPlay;
        if (inPlay && !Released() && !Resolving()) inPlay = false;
        if (pressed) {
            if (warm) {
                press.allocations += made;
                ++press.events;
            }
            return "press";
        }
        if (drawn) {
            if (warm) {
                draw.allocations += made;
                draw.events += static_cast<long>(drawn);
            }
            return "draw";
        }
        if (playing) {
            if (warm) play.allocations += made;
            return "play";
        }
        if (warm) {
            battle.allocations += made;
            ++battle.events;
        }
        return "battle";
    }

    static size_t HandSize() {
        UI_Battle_Card_Manager* cards = UI_Battle_Card_Manager::instance.Get();
        return cards ? cards->HandCardList.size() : 0;
    }
    static bool Released() {
        UI_Battle_Card_Manager* cards = UI_Battle_Card_Manager::instance.Get();
        return cards && !cards->UseCardList.empty();
    }
    static bool Resolving() {
        UI_Battle_Card_Manager* cards = UI_Battle_Card_Manager::instance.Get();
        Action_Manager* runner = Action_Manager::instance.Get();
        return (cards && cards->FlyingCount() > 0) || (runner && runner->isAction);
    }
    static bool BigCardShown() {
        UI_Battle_Manager* hud = UI_Battle_Manager::instance.Get();
        UI_SelectBigCard* big = hud ? hud->ui_SelectBigCard.Get() : nullptr;
        return big && big->GetObject().ActiveInHierarchy();
    }
};

Watch watch;

int SeedCount() {
    const char* text = std::getenv("KELM_BENCH_SEEDS");
    int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 3;
}

void Report() {
    std::vector<double> ms;
    ms.reserve(watch.frames.size());
    for (const Frame& f : watch.frames)
        ms.push_back(f.ms);
    std::sort(ms.begin(), ms.end());
    auto at = [&ms](double q) { return ms.empty() ? 0.0 : ms[static_cast<size_t>(q * (ms.size() - 1))]; };
    std::printf(
        "allocations once warm: per press %.3f (%ld in %ld presses), per draw %.3f (%ld in %ld cards), "
        "per play %.3f (%ld in %ld plays), per enemy turn %.3f (%ld in %ld turns; %.1f in %ld more with a "
        "summon's first appearance), per battle frame %.4f, per map frame %.3f\n",
        watch.press.Per(), watch.press.allocations, watch.press.events, watch.draw.Per(),
        watch.draw.allocations, watch.draw.events, watch.play.Per(), watch.play.allocations,
        watch.play.events, watch.enemyTurn.Per(), watch.enemyTurn.allocations, watch.enemyTurn.events,
        watch.summonTurn.Per(), watch.summonTurn.events, watch.battle.Per(), watch.map.Per());
    std::printf("allocated meanwhile by other threads (saves being written): %ld\n", watch.othersWarm);
    std::printf("frames %zu: median %.3f ms, p99 %.3f ms, worst %.3f ms\n", ms.size(), at(0.5), at(0.99),
                ms.empty() ? 0.0 : ms.back());
    std::vector<Frame> worst = watch.frames;
    std::partial_sort(worst.begin(), worst.begin() + std::min<size_t>(8, worst.size()), worst.end(),
                      [](const Frame& a, const Frame& b) { return a.ms > b.ms; });
    for (size_t i = 0; i < std::min<size_t>(8, worst.size()); ++i)
        std::printf("  %.3f ms: seed %d frame %ld, %s%s%s\n", worst[i].ms, worst[i].seed, worst[i].index,
                    worst[i].what, *worst[i].built ? ", built " : "", worst[i].built);
}

} // namespace

static void BM_PlayedRunsFrameByFrame(benchmark::State& state) {
    if (const char* text = std::getenv("KELM_BENCH_SITES")) {
        sites.shown = std::atoi(text);
        if (sites.shown > 0) {
            sites.frame.resize(1 << 16);
            void* warmup[4];
            (void)backtrace(warmup, 4); // loads the unwinder before any counted frame
            onMainThread = true;
            allocationWatcher = [] {
                if (onMainThread) sites.Take();
            };
        }
    }
    engine::Log::SetEcho(false);
    engine::Audio::SetBackend(nullptr);
    DataManager::Build();
    const int seeds = SeedCount();
    int won = 0;
    for (auto _ : state) {
        for (int seed = 1; seed <= seeds; ++seed) {
            ResetGame();
            // The tables are built before the first frame, as the game's start does before its
            // loop (the reset above cleared them): no frame of the game builds them.
            DataManager::Build();
            engine::Random::Seed(static_cast<uint32_t>(seed));
            watch.NewRun(seed);
            engine::Runtime::AddHook(
                engine::FramePhase::Input, [] { watch.FrameStarts(); }, INT_MIN);
            engine::Runtime::AddHook(
                engine::FramePhase::Render, [] { watch.FrameEnds(); }, INT_MAX);
            engine::SceneManager::AddLoadedListener([](engine::Scene& scene) {
                static std::deque<std::string> names; // kept for the report (never moved)
                for (const std::string& n : names)
                    if (n == scene.Name()) return void(watch.built = n.c_str());
                names.push_back(scene.Name());
                watch.built = names.back().c_str();
            });
            engine::HeadlessDriver driver;
            engine::SceneManager::Load(ShellScenes::Init);
            (void)driver.RunUntil([] { return Title_Manager::instance.Get() != nullptr; }, 10);
            kelm::test::RunPlayer player(driver, static_cast<uint32_t>(seed) * 7919u);
            player.fight = [](kelm::test::RunPlayer& p) { return kelm::test::BattlePlayer(p).Fight(); };
            if (player.NewGame() && player.Play() == kelm::test::RunPlayer::Outcome::Won) ++won;
        }
    }
    Report();
    allocationWatcher = nullptr;
    sites.Report();
    state.counters["runs"] = seeds;
    state.counters["won"] = won;
    state.counters["press_allocs"] = watch.press.Per();
    state.counters["draw_allocs"] = watch.draw.Per();
    state.counters["play_allocs"] = watch.play.Per();
    state.counters["enemy_turn_allocs"] = watch.enemyTurn.Per();
    state.counters["battle_frame_allocs"] = watch.battle.Per();
    state.counters["map_frame_allocs"] = watch.map.Per();
    engine::Runtime::Reset();
}
BENCHMARK(BM_PlayedRunsFrameByFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
