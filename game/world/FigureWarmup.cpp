#include "game/world/FigureWarmup.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "game/data/ActionData_Manager.h"
#include "game/data/CharacterData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/EnemyData_Manager.h"
#include "game/data/EnemyGroupData_Manager.h"
#include "game/data/EquipData_Manager.h"
#include "game/data/GameReset.h"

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
    int act = 0; // the act whose enemies are queued or warm
    std::vector<const engine::Sprite*> sprites;
    std::unordered_set<const engine::Sprite*> warm; // prepared and not let go since
    // Warm sprites the act cannot show, let go once the last act's board has left the screen.
    std::vector<const engine::Sprite*> leaving;
    std::chrono::steady_clock::time_point leaveAt;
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

// Not put back at a runtime reset: what is warm lives in the renderer's back end, which a reset
// keeps. A new back end is met with Forget.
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

    void AddEnemy(int index) {
        if (const EnemyData* row = DataManager::EnemyData_Manager().GetEnemyData(index))
            AddFigure(row->model);
    }

private:
    std::unordered_set<const engine::Sprite*> seen_;
};

// The heroes, the townsfolk and the items' worn looks: shown in every act.
void AddEveryAct(Collector& c) {
    for (const CharacterData& row : DataManager::CharacterData_Manager().characterDataList)
        c.AddFigure(row.model);
    for (int i = 0; i < kCitizenCount; ++i)
        c.AddFigure("Players/Citizen_" + std::to_string(i));
}

// Enemies that a battle summons join whatever group is fought, so they count in every act.
void AddSummoned(Collector& c) {
    for (const ActionData& row : DataManager::ActionData_Manager().actionDataList)
        if (row.actionType == KelmDefine::ActionType::Spawn) c.AddEnemy(row.value[0]);
}

void AddWorn(Collector& c) {
    for (const EquipData& row : DataManager::EquipData_Manager().equipDataList) {
        if (row.folder.empty() || row.model.empty()) continue;
        std::string atlas = "Characters/" + row.folder;
        c.Add(atlas, row.model);
        if (row.equipSlot == KelmDefine::EquipSlot::Body) {
            c.Add(atlas, row.model + "_Arms");
            c.Add(atlas, row.model + "_Legs");
        }
    }
}

int CurrentAct() {
    return std::max(1, DataManager::playerData.act);
}

// The last act's tiles and figures leave the board for a second or two after the act changes;
// their drawings are let go well after that, so none is drawn again once let go.
constexpr std::chrono::seconds kLeaveDelay{10};

// Queues the act's sprites that are not warm; the warm ones the act cannot show are let go later.
void QueueAct(Queue& q, int act) {
    std::vector<const engine::Sprite*> wanted = FigureWarmup::Sprites(act);
    std::unordered_set<const engine::Sprite*> keep(wanted.begin(), wanted.end());
    std::erase_if(q.leaving, [&](const engine::Sprite* s) {
        if (!keep.count(s)) return false;
        q.warm.insert(s); // still prepared: wanted again before it was let go
        return true;
    });
    for (auto it = q.warm.begin(); it != q.warm.end();) {
        if (keep.count(*it)) {
            ++it;
            continue;
        }
        q.leaving.push_back(*it);
        it = q.warm.erase(it);
    }
    q.leaveAt = std::chrono::steady_clock::now() + kLeaveDelay;
    q.sprites.clear();
    for (const engine::Sprite* s : wanted)
        if (!q.warm.count(s)) q.sprites.push_back(s);
    q.next = 0;
    q.act = act;
    q.reported = false;
}

void PrepareNext(Queue& q) {
    const engine::Sprite* s = q.sprites[q.next++];
    engine::Renderer::Prepare(*s);
    q.warm.insert(s);
}

} // namespace

std::vector<const engine::Sprite*> FigureWarmup::Sprites() {
    Collector c;
    AddEveryAct(c);
    for (const EnemyData& row : DataManager::EnemyData_Manager().enemyDataList)
        c.AddFigure(row.model);
    AddWorn(c);
    return std::move(c.list);
}

std::vector<const engine::Sprite*> FigureWarmup::Sprites(int act) {
    Collector c;
    AddEveryAct(c);
    for (const EnemyGroupData& group : DataManager::EnemyGroupData_Manager().enemyGroupDataList) {
        if (group.act != act) continue;
        for (int enemy : group.enemyList)
            c.AddEnemy(enemy);
    }
    AddSummoned(c);
    AddWorn(c);
    return std::move(c.list);
}

bool FigureWarmup::Drawn() {
    return std::string_view(engine::Renderer::Backend().Name()).starts_with("window");
}

void FigureWarmup::Install() {
    engine::Sprites::SetSvgScale("Characters/", kFigureArtScale);
    static const bool installed = GameReset::Installs("FigureWarmup", [] {
        engine::Runtime::AddHook(engine::FramePhase::EndOfFrame, [] {
            Queue& q = TheQueue();
            if (!q.leaving.empty() && std::chrono::steady_clock::now() >= q.leaveAt) LetGoOfTheLastAct();
            if (q.started && q.act == CurrentAct() && q.next >= q.sprites.size()) return;
            if (!q.started && (!DataManager::IsBuilt() || !Drawn())) return;
            Start();
            Step(FrameBudget);
        });
    });
    (void)installed;
}

void FigureWarmup::Start() {
    Queue& q = TheQueue();
    q.started = true;
    if (q.act != CurrentAct()) QueueAct(q, CurrentAct());
}

void FigureWarmup::LetGoOfTheLastAct() {
    Queue& q = TheQueue();
    for (const engine::Sprite* s : q.leaving)
        engine::Renderer::Release(*s);
    q.leaving.clear();
}

void FigureWarmup::Forget() {
    Queue& q = TheQueue();
    q = Queue{};
}

bool FigureWarmup::Step(std::chrono::microseconds budget) {
    Queue& q = TheQueue();
    if (q.next >= q.sprites.size()) return true;
    auto start = std::chrono::steady_clock::now();
    auto deadline = start + budget;
    while (q.next < q.sprites.size()) {
        PrepareNext(q);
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
        PrepareNext(q);
    q.frames += 1;
    q.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ReportIfDone(q);
}

size_t FigureWarmup::Pending() {
    const Queue& q = TheQueue();
    return q.sprites.size() - q.next;
}
