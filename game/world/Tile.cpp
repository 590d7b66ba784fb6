/*
 * Turns a tile event into a drawn square that answers taps. Both InitTile overloads fill tileData
 * and end in SetTile, which picks the sprite and lets SetUsed tint the tile and spawn or clear its
 * enemy figures. For a new enemy event a group is drawn by weight first, and that group decides
 * the final type. A tap goes from OnClick through TakeTap, which sets the board's selection, to
 * ClickEvent, which opens the info window.
 */
#include "game/world/Tile.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/math/Easing.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Grid.h"
#include "engine/world/SpriteRenderer.h"
#include "game/common/UI_Common_Manager.h"
#include "game/common/UI_PopMessageWindow.h"
#include "game/data/DataManager.h"
#include "game/data/EnemyData_Manager.h"
#include "game/data/EnemyGroupData_Manager.h"
#include "game/data/TileEventData_Manager.h"
#include "game/world/UI_World_EnemyStar.h"
#include "game/world/UI_World_Manager.h"
#include "game/world/UI_World_TileInfo_Manager.h"
#include "game/world/WorldCharacter.h"
#include "game/world/WorldCharacter_Manager.h"
#include "game/world/WorldSeams.h"
#include "game/world/World_Manager.h"

using namespace KelmDefine;

namespace {

// Tile pictures are light line art: a tint tells the kinds apart at a glance; a used tile is dimmed.
constexpr float kUsedShade = 0.4f;

engine::Color KindTint(TileEventType t) {
    if (TileEventData_Manager::IsEnemyBoss(t)) return {1.0f, 0.55f, 0.5f, 1};
    if (TileEventData_Manager::IsEnemyElite(t)) return {1.0f, 0.7f, 0.45f, 1};
    if (TileEventData_Manager::IsEnemyNormal(t)) return {1.0f, 0.86f, 0.8f, 1};
    if (t == TileEventType::Castle) return {0.8f, 0.92f, 1.0f, 1};
    return {0.96f, 0.95f, 0.82f, 1};
}

bool Contains(const std::vector<int>& list, int value) {
    for (int v : list)
        if (v == value) return true;
    return false;
}

} // namespace

void Tile::InitTile(TileEventType tileEvent, std::vector<int>* useEnemyGroupList) {
    tileData.isUsed = false;
    tileData.enemyHPs = {};
    if (TileEventData_Manager::IsEnemyEventType(tileEvent)) {
        tileEvent = SetEnemyEventType(tileEvent, useEnemyGroupList);
    } else {
        // Index 0 stands for no group. SetUsed spawns figures for indexes above 0, so a pooled
        // tile must not keep the group of its former event.
        tileData.enemyGroupIndex = 0;
    }
    // Stored after the group choice, which can return another type than the one asked for, even
    // Castle when no group is left.
    tileData.tileEventType = tileEvent;
    SetTile();
}

void Tile::InitTile(const PlayerData::WorldTile& worldTile) {
    tileData = worldTile;
    SetTile();
}

// Needs tileData to be complete. A sprite name missing from the world's index throws, while an
// absent world or renderer just skips the picture.
void Tile::SetTile() {
    GetObject().SetName(ToString(tileData.tileEventType));
    const TileEventData& row = DataManager::TileEventData_Manager().GetTileEventData(tileData.tileEventType);
    World_Manager* world = World_Manager::instance.Get();
    if (world && spriteRenderer) {
        auto it = world->Dic_SpriteIndex.find(row.tileSprite);
        if (it == world->Dic_SpriteIndex.end())
            throw std::runtime_error("Tile: no sprite \"" + row.tileSprite + "\" in Tiles");
        spriteRenderer->sprite = world->spriteList[static_cast<size_t>(it->second)];
    }
    // Comes last because it tints the renderer and spawns the figures of an unused enemy tile.
    // Passing false keeps a restored used tile from playing the marker drop and spending an action
    // again.
    SetUsed(tileData.isUsed, false);
}

TileEventType Tile::SetEnemyEventType(TileEventType tileEvent, std::vector<int>* useEnemyGroupList) {
    if (!TileEventData_Manager::IsEnemyEventType(tileEvent)) return tileEvent;
    int act = DataManager::playerData.act;
    // A boss passes no list, so its group is neither held back by the caller's list nor added to
    // it.
    if (TileEventData_Manager::IsEnemyBoss(tileEvent))
        return SetEnemyGroupIndex(act, EnemyGroupType::Boss, nullptr);
    if (TileEventData_Manager::IsEnemyElite(tileEvent))
        return SetEnemyGroupIndex(act, EnemyGroupType::Elite, useEnemyGroupList);
    EnemyGroupType normal =
        DataManager::playerData.turnCount == 0 ? EnemyGroupType::First : EnemyGroupType::Other;
    return SetEnemyGroupIndex(act, normal, useEnemyGroupList);
}

// Draws one group of the given act and type by weight and stores its index in the tile. Two lists
// hold groups back: the run's memory, which is cleared once no candidate is left, and the caller's
// list, which still applies after that.
TileEventType Tile::SetEnemyGroupIndex(int act, EnemyGroupType enemyGroupType,
                                       std::vector<int>* useEnemyGroupList) {
    PlayerData& run = DataManager::playerData;
    bool normal = enemyGroupType == EnemyGroupType::First || enemyGroupType == EnemyGroupType::Other;
    // First and Other share one memory, Elite and Boss the other, so clearing it for one kind also
    // forgets the groups of its partner.
    std::vector<int>& memory = normal ? run.EnemyNormalGroupList : run.EnemyEliteGroupList;
    const auto& rows = DataManager::EnemyGroupData_Manager().enemyGroupDataList;

    auto collect = [&](bool useMemory) {
        std::vector<const EnemyGroupData*> out;
        for (const EnemyGroupData& row : rows) {
            if (row.act != act || !row.isUse || row.enemyGroupType != enemyGroupType) continue;
            if (useEnemyGroupList && Contains(*useEnemyGroupList, row.group)) continue;
            if (useMemory && Contains(memory, row.group)) continue;
            out.push_back(&row);
        }
        return out;
    };
    std::vector<const EnemyGroupData*> candidates = collect(true);
    if (candidates.empty()) {
        memory.clear();
        candidates = collect(false);
    }
    int sum = 0;
    for (const EnemyGroupData* row : candidates)
        sum += row->rate;
    const EnemyGroupData* pick = nullptr;
    // An empty candidate list or rates that add up to 0 leave pick null, which leads to the castle
    // fallback.
    if (sum > 0) {
        int r = engine::Random::Range(0, sum);
        for (const EnemyGroupData* row : candidates) {
            // With rates 30, 50 and 20 and r = 60: 60 is not below 30, so r becomes 30; 30 is
            // below 50, so the second group is picked.
            if (r < row->rate) {
                pick = row;
                break;
            }
            r -= row->rate;
        }
    }
    if (!pick) {
        engine::Log::Warning("Tile: no " + ToString(enemyGroupType) + " enemy group left for act " +
                             std::to_string(act) + "; the tile becomes a castle tile");
        tileData.enemyGroupIndex = 0;
        return TileEventType::Castle;
    }
    tileData.enemyGroupIndex = pick->index;
    memory.push_back(pick->group);
    if (useEnemyGroupList) useEnemyGroupList->push_back(pick->group);
    // First and Other both read "Normal" in the type name. The position of the matching name is
    // cast to the enum, so MemberNames must list the names in value order from 0.
    std::string grade = normal ? "Normal" : ToString(enemyGroupType);
    std::string name = "Enemy_" + grade + "_" + ToString(pick->enemyType);
    for (size_t i = 0; i < MemberNames(TileEventType{}).size(); ++i) {
        if (MemberNames(TileEventType{})[i] == name) return static_cast<TileEventType>(i);
    }
    // No tile type matches the name, so the index goes back to 0 and the castle tile gets no enemy
    // figures.
    tileData.enemyGroupIndex = 0;
    return TileEventType::Castle;
}

// Unused restores the full tint and spawns the figures; used dims the tile and removes them. With
// isTween the marker also falls into place, and the end of the fall spends the action.
void Tile::SetUsed(bool value, bool isTween) {
    tileData.isUsed = value;
    if (OBJ_Use) OBJ_Use->SetActive(value);
    if (!value) {
        if (spriteRenderer) spriteRenderer->color = KindTint(tileData.tileEventType);
        if (tileData.enemyGroupIndex > 0) SpawnEnemyCharacter();
        return;
    }
    if (spriteRenderer) {
        engine::Color c = KindTint(tileData.tileEventType);
        spriteRenderer->color = {c.r * kUsedShade, c.g * kUsedShade, c.b * kUsedShade, 1};
    }
    RemoveSpawnEnemy();
    if (!isTween || !OBJ_Use) return;

    // The resting place is read once, before the first drop moves the marker; read again during a
    // fall, it would be a point in mid-air.
    if (!markerRestKnown_) {
        markerRest_ = OBJ_Use->transform.localPosition;
        markerRestKnown_ = true;
    }
    OBJ_Use->transform.localPosition = markerRest_ + engine::Vec3{0, MarkerDropHeight, 0};
    // The completion runs later, so it tests this reference before using the tile; the action is
    // spent and clicks come back on even when the tile is gone.
    engine::Ref<Tile> self(this);
    engine::Tween::MoveLocal(OBJ_Use->transform, markerRest_, MarkerDropSeconds)
        .SetEase(engine::Ease::InQuint)
        .OnStart([] {
            if (World_Manager* w = World_Manager::instance.Get()) w->isTileClickAble = false;
        })
        .OnComplete([self] {
            if (self && WorldSeams::playEffect)
                WorldSeams::playEffect(UsedEffectSlot, self->GetObject().transform.Position());
            // Lowered before CheckWorldState, so the check sees this action as already spent.
            DataManager::playerData.actionCount -= 1;
            if (UI_World_Manager* hud = UI_World_Manager::instance.Get()) hud->UpdateActionCount();
            if (World_Manager* w = World_Manager::instance.Get()) {
                w->isTileClickAble = true;
                w->CheckWorldState();
            }
        });
}

void Tile::SpawnEnemyCharacter() {
    if (tileData.isUsed) return;
    // Clearing first makes a repeated call replace the figures instead of doubling them.
    RemoveSpawnEnemy();
    const EnemyGroupData& group =
        DataManager::EnemyGroupData_Manager().GetEnemyGroupData(tileData.enemyGroupIndex);
    WorldCharacter_Manager* figures = WorldCharacter_Manager::instance.Get();
    if (!figures) return;
    float scale = TileEventData_Manager::IsEnemyBoss(tileData.tileEventType)    ? 1.5f
                  : TileEventData_Manager::IsEnemyElite(tileData.tileEventType) ? 1.2f
                                                                                : 1.0f;
    // A 0 entry is an empty slot and is skipped without closing the gap, so figure i still matches
    // group slot i: a group of 12, 0, 7 fills slots 0 and 2.
    for (size_t i = 0; i < group.enemyList.size() && i < enemyCharacterList.size(); ++i) {
        int enemyIndex = group.enemyList[i];
        if (enemyIndex == 0) continue;
        if (!DataManager::EnemyData_Manager().GetEnemyData(enemyIndex))
            throw std::runtime_error("Tile: enemy group " + std::to_string(group.index) + " names enemy " +
                                     std::to_string(enemyIndex) + ", which the Enemy table lacks");
        WorldCharacter* figure = figures->SpawnEnemy(enemyIndex, *this);
        engine::Object& o = figure->GetObject();
        o.SetParent(grid_Character ? &grid_Character->GetObject() : &GetObject(), false);
        o.transform.localScale = {scale, scale, scale};
        o.transform.localPosition = {0, 0, -0.2f};
        if (figure->transform_ModelParent) {
            // The negative x scale mirrors the models. It is set on the children, so the figure's
            // own scale keeps its boss or elite size.
            for (size_t c = 0; c < figure->transform_ModelParent->ChildCount(); ++c)
                figure->transform_ModelParent->Child(c)->transform.localScale = {-1, 1, 1};
        }
        enemyCharacterList[i] = figure;
    }
    if (grid_Character) grid_Character->Reposition();
}

void Tile::RemoveSpawnEnemy() {
    for (auto& figure : enemyCharacterList) {
        if (figure) engine::Object::Destroy(&figure->GetObject());
        figure = {};
    }
    // Shots still in flight stop with their tile.
    for (size_t i = GetObject().ChildCount(); i-- > 0;) {
        // Counting down keeps the indexes still to be visited valid if a destroyed child leaves
        // the list at once.
        engine::Object* child = GetObject().Child(i);
        if (child->Name() == ShotObjectName) engine::Object::Destroy(child);
    }
    if (UI_EnemyStar) UI_EnemyStar->DisShow();
}

// The figures slide out with the tile and are destroyed before it returns to the pool, so its next
// use starts empty; the star is hidden at once.
void Tile::DelTile(bool isUp) {
    if (UI_EnemyStar) UI_EnemyStar->DisShow();
    engine::Ref<Tile> self(this);
    engine::Tween::MoveLocalY(GetObject().transform, isUp ? RemoveDistance : -RemoveDistance, RemoveSeconds)
        .OnComplete([self] {
            if (!self) return;
            self->RemoveSpawnEnemy();
            self->PushObject();
        });
}

void Tile::ClickEvent() {
    World_Manager* world = World_Manager::instance.Get();
    UI_World_TileInfo_Manager* info = UI_World_TileInfo_Manager::instance.Get();
    if (!world || !world->TileClickOpen()) return;
    if (info && info->IsShown()) return;
    if (audioSource) audioSource->Play();
    if (info) info->ShowTileInfo();
}

// Scans from the back and skips empty slots: with figures in slots 0 and 2 it returns the one in
// slot 2.
WorldCharacter* Tile::Shooter() const {
    for (size_t i = enemyCharacterList.size(); i-- > 0;) {
        if (enemyCharacterList[i]) return enemyCharacterList[i].Get();
    }
    return nullptr;
}

void Tile::OnClick(const engine::Touch&) {
    World_Manager* world = World_Manager::instance.Get();
    if (!world) return;
    // The last tile's action is still being spent (a moment): the tap waits for the board.
    if (world->IsSpendingTile()) {
        world->HoldTileTap(*this);
        return;
    }
    TakeTap();
}

void Tile::TakeTap() {
    World_Manager* world = World_Manager::instance.Get();
    if (!world || !world->TileClickOpen() || world->selectTile) return;
    UI_Common_Manager* common = UI_Common_Manager::instance.Get();
    if (common && common->PopMessageWindow && common->PopMessageWindow->IsShown()) return;
    // Set before ClickEvent, because ShowTileInfo is called without a tile.
    world->selectTile = this;
    ClickEvent();
    // A refused click must not leave the board holding a selection that nothing will clear.
    UI_World_TileInfo_Manager* info = UI_World_TileInfo_Manager::instance.Get();
    if (!info || !info->IsShown()) world->selectTile = {};
}
