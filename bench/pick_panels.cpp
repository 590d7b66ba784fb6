// The pick panels headless: a pile viewer filled with a 40-card used pile (cells and faces from
// the pools, once warm), and one frame's drop-area test of a card held over the selection panel.
// Allocations are counted by replacing the global allocator for this program.
#include <benchmark/benchmark.h>

#include "bench/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/Widget.h"
#include "engine/world/Camera.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Battle_Manager.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_Battle_Card.h"
#include "game/battle_ui/UI_Battle_CardSelect_Manager.h"
#include "game/battle_ui/UI_Battle_Card_Manager.h"
#include "game/battle_ui/UI_Battle_DummyCard.h"
#include "game/battle_ui/UI_Battle_Dummy_Manager.h"
#include "game/common/GameManager.h"
#include "game/data/DataManager.h"
#include "game/scenes/BattlePanelScenes.h"
#include "game/scenes/BattleScenes.h"
#include "game/scenes/CardTemplates.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

struct Screen {
    UI_Battle_Card_Manager* cards = nullptr;
    UI_Battle_Dummy_Manager* viewer = nullptr;
    UI_Battle_CardSelect_Manager* select = nullptr;
};

Screen Build() {
    engine::Runtime::Reset();
    engine::Log::SetEcho(false);
    engine::Resources::SetRoot(std::string(KELM_SOURCE_DIR) + "/tests/fixtures/cardpick");
    DataManager::Reset();
    DataManager::Build();
    DataManager::playerData.Init();
    GameManager::gameState = KelmDefine::GameState::Battle;
    engine::Random::Seed(7);
    engine::Camera::SetScreenSize({1920, 1080});
    BattleScenes::Register();
    engine::Scene& scene = engine::SceneManager::CreateScene("Bench");
    scene.CreateObject("Battle")->AddComponent<Battle_Manager>()->battleState =
        Battle_Manager::BattleState::MyTurn;
    engine::Object* ui = scene.CreateObject("UI Root");
    ui->AddComponent<engine::UIRoot>();
    engine::Object* cardsObj = ui->CreateChild("Cards");
    cardsObj->SetActive(false);
    Screen s;
    s.cards = cardsObj->AddComponent<UI_Battle_Card_Manager>();
    s.cards->ObjectList = {std::string(CardTemplates::CardFace), std::string(BattleScenes::BattleCardView),
                           std::string(BattleScenes::HandSlot), std::string(BattlePanelScenes::DummyCard),
                           std::string(CardTemplates::KeywordDesc)};
    s.cards->DefaultCount = 48;
    cardsObj->SetActive(true);
    BattlePanelScenes::Build(scene, *ui);
    s.viewer = UI_Battle_Dummy_Manager::instance.Get();
    s.select = UI_Battle_CardSelect_Manager::instance.Get();
    const int rows[] = {1000, 1001, 1002, 2000, 2001, 3000, 1003, 2002};
    for (int i = 0; i < 40; ++i) {
        auto card = std::make_shared<BattleCard>(DataManager::CardData_Manager().GetBattleCard(rows[i % 8]));
        s.cards->UsedDummyList.push_back(std::move(card));
    }
    engine::Runtime::Step(kStep);
    return s;
}

// Opens the viewer on the used pile and fills it to the end; then lays out every face's texts,
// as their first draw in a window would (headless, nothing else measures them).
long FillViewer(Screen& s) {
    long frames = 0;
    s.viewer->Active(UI_Battle_Dummy_Manager::DummyType::Used, false,
                     UI_CardDetail_Manager::SelectType::Select);
    while (s.viewer->sprite_Loading->GetObject().ActiveInHierarchy()) {
        engine::Runtime::Step(kStep);
        ++frames;
    }
    for (const auto& cell : s.viewer->DummyCardList) {
        if (!cell || !cell->card) continue;
        for (engine::Label* label : {cell->card->label_Name.Get(), cell->card->label_Desc.Get()})
            if (label) benchmark::DoNotOptimize(label->MeasuredSize());
    }
    s.viewer->ClickClose();
    return frames;
}

// Openings after the first: the faces' texts were fitted before.
void BM_PileViewerFill(benchmark::State& state) {
    Screen s = Build();
    long frames = 0, allocs = 0;
    FillViewer(s); // warm the pools
    for (auto _ : state) {
        long before = allocations;
        frames += FillViewer(s);
        allocs += allocations - before;
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    engine::Runtime::Reset();
}
BENCHMARK(BM_PileViewerFill)->Unit(benchmark::kMicrosecond);

// The first opening in a fresh scene (every text fitted for the first time; the pile shows eight
// different cards five times each).
void BM_PileViewerFirstFill(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Screen s = Build();
        state.ResumeTiming();
        FillViewer(s);
    }
    engine::Runtime::Reset();
}
BENCHMARK(BM_PileViewerFirstFill)->Unit(benchmark::kMicrosecond);

void BM_SelectDropSearch(benchmark::State& state) {
    Screen s = Build();
    s.select->Init(UI_Battle_CardSelect_Manager::SelectType::MoveToSeal,
                   Action::TableRow(DataManager::ActionData_Manager().GetActionData(900)));
    UI_Battle_Card* card = s.cards->MakeUIBattleCardfromCardIndex(1000);
    auto* widget = card->GetObject().AddComponent<engine::Widget>();
    widget->SetSize({CardTemplates::CardWidth, CardTemplates::CardHeight});
    card->myWidget = widget;
    card->GetTransform().localScale = {1, 1, 1};
    card->GetTransform().SetPosition(s.select->sprite_dropZone->GetTransform().Position());
    long allocs = 0;
    for (auto _ : state) {
        long before = allocations;
        s.select->GetSelectDropZone(*card);
        allocs += allocations - before;
        benchmark::DoNotOptimize(s.select->isSelect);
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    engine::Runtime::Reset();
}
BENCHMARK(BM_SelectDropSearch)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
