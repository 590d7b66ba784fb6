#include "game/world/FigureWarmup.h"

#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "game/data/CharacterData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/EnemyData_Manager.h"
#include "game/data/EquipData_Manager.h"

namespace {

constexpr const char* kBodyParts[] = {"Head", "Body", "Legs", "Ears", "Hair", "Eyebrows", "Eyes", "Mouth"};
constexpr int kCitizenCount = 4;
// The figures' art is drawn at 800 pixels a unit; the largest a figure is drawn is in a battle,
// 216 pixels a unit at the 1080-pixel design height, at the largest enemy size (160%): about 350
// pixels a unit. Rasterised at that, not fitted into the 256-pixel square, a part takes a fifth
// to a half of the pixels, in memory and in the time to rasterise it.
constexpr float kFigureArtScale = 0.44f;

struct Queue {
    bool started = false;
    std::vector<const engine::Sprite*> sprites;
    size_t next = 0;
    int frames = 0;     // steps taken
    double seconds = 0; // time spent rasterising
    bool reported = false;
};

// One line when the last sprite is done, so a slow start can be told from a slow frame.
void ReportIfDone(Queue& q) {
    if (q.reported || q.next < q.sprites.size()) return;
    q.reported = true;
    engine::Log::Info("figure drawings ready: " + std::to_string(q.sprites.size()) + " sprites in " +
                      std::to_string(static_cast<int>(q.seconds * 1000 + 0.5)) + " ms over " +
                      std::to_string(q.frames) + " frames");
}

Queue& TheQueue() {
    static Queue q;
    return q;
}

class Collector {
public:
    std::vector<const engine::Sprite*> list;

    void Add(const std::string& atlas, const std::string& name) {
        const engine::Sprite* s = engine::Sprites::Load(atlas, name);
        if (s && s->HasImage() && seen_.insert(s).second) list.push_back(s);
    }
    // A model is "<folder>/<name>"; its parts are "Characters/<folder>/<name>_<part>".
    void AddFigure(std::string_view model) {
        size_t slash = model.rfind('/');
        if (slash == std::string_view::npos || slash == 0 || slash + 1 == model.size()) return;
        std::string atlas = "Characters/" + std::string(model.substr(0, slash));
        std::string name(model.substr(slash + 1));
        for (const char* part : kBodyParts)
            Add(atlas, name + "_" + part);
    }

private:
    std::unordered_set<const engine::Sprite*> seen_;
};

} // namespace

std::vector<const engine::Sprite*> FigureWarmup::Sprites() {
    Collector c;
    for (const CharacterData& row : DataManager::CharacterData_Manager().characterDataList)
        c.AddFigure(row.model);
    for (int i = 0; i < kCitizenCount; ++i)
        c.AddFigure("Players/Citizen_" + std::to_string(i));
    for (const EnemyData& row : DataManager::EnemyData_Manager().enemyDataList)
        c.AddFigure(row.model);
    for (const EquipData& row : DataManager::EquipData_Manager().equipDataList) {
        if (row.folder.empty() || row.model.empty()) continue;
        std::string atlas = "Characters/" + row.folder;
        c.Add(atlas, row.model);
        if (row.equipSlot == KelmDefine::EquipSlot::Body) {
            c.Add(atlas, row.model + "_Arms");
            c.Add(atlas, row.model + "_Legs");
        }
    }
    return std::move(c.list);
}

bool FigureWarmup::Drawn() {
    return std::string_view(engine::Renderer::Backend().Name()).starts_with("window");
}

void FigureWarmup::Install() {
    engine::Sprites::SetSvgScale("Characters/", kFigureArtScale);
    static const bool installed = engine::Runtime::InstallSystem("FigureWarmup", [] {
        engine::Runtime::AddHook(engine::FramePhase::EndOfFrame, [] {
            Queue& q = TheQueue();
            if (q.started && q.next >= q.sprites.size()) return;
            if (!q.started && (!DataManager::IsBuilt() || !Drawn())) return;
            Start();
            Step(FrameBudget);
        });
    });
    (void)installed;
}

void FigureWarmup::Start() {
    Queue& q = TheQueue();
    if (q.started) return;
    q.started = true;
    q.sprites = Sprites();
    q.next = 0;
}

bool FigureWarmup::Step(std::chrono::microseconds budget) {
    Queue& q = TheQueue();
    if (q.next >= q.sprites.size()) return true;
    auto start = std::chrono::steady_clock::now();
    auto deadline = start + budget;
    while (q.next < q.sprites.size()) {
        engine::Renderer::Prepare(*q.sprites[q.next++]);
        if (std::chrono::steady_clock::now() >= deadline) break;
    }
    q.frames += 1;
    q.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ReportIfDone(q);
    return q.next >= q.sprites.size();
}

void FigureWarmup::Finish() {
    Queue& q = TheQueue();
    if (q.next >= q.sprites.size()) return;
    auto start = std::chrono::steady_clock::now();
    while (q.next < q.sprites.size())
        engine::Renderer::Prepare(*q.sprites[q.next++]);
    q.frames += 1;
    q.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ReportIfDone(q);
}

size_t FigureWarmup::Pending() {
    const Queue& q = TheQueue();
    return q.sprites.size() - q.next;
}
