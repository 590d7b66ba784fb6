// The slots the world map fills while it is the instance, and empties when it goes.
#include "game/world/World_Manager.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Panel.h"
#include "engine/world/Camera.h"
#include "engine/world/FigureRig.h"
#include "game/battle/BattleHooks.h"
#include "game/battle_ui/BattleFX.h"
#include "game/battle_ui/BattleFX_Manager.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/UI_Battle_CardDummy.h"
#include "game/common/WorldHooks.h"
#include "game/data/RunStateHooks.h"
#include "game/world/TileEvent_Manager.h"
#include "game/world/UI_Top_Manager.h"
#include "game/world/UI_World_Manager.h"
#include "game/world/WorldCharacter.h"
#include "game/world/WorldCharacter_Manager.h"
#include "game/world/WorldFXNames.h"
#include "game/world/WorldSeams.h"
#include "game/world/World_ManagerParts.h"

using namespace KelmDefine;
using namespace WorldManagerParts;
using engine::Wait::Seconds;

void World_Manager::FillHooks() {
    engine::Ref<World_Manager> self(this);
    WorldHooks::blockTileClick = [self](std::string_view blocker, bool block) {
        if (self) self->BlockTileClick(std::string(blocker), block);
    };
    WorldHooks::selectTileEvent = [self]() -> std::optional<TileEventType> {
        if (!self || !self->selectTile) return std::nullopt;
        return self->selectTile->tileData.tileEventType;
    };
    RunStateHooks::worldCamera = [self]() -> engine::Camera* { return self ? self->camera.Get() : nullptr; };

    // The battle hands the board back through these.
    BattleHooks::worldSetView = [self](bool value) {
        if (self) self->SetView(value);
    };
    BattleHooks::worldInit = [self] {
        if (self) self->Init();
    };
    BattleHooks::battleWon = [self] {
        if (self) self->BattleWon();
    };
    BattleHooks::finishTileEvent = [] {
        if (TileEvent_Manager* events = TileEvent_Manager::instance.Get()) events->FinishTileEvent();
    };
    BattleHooks::copyWorldHero = [](engine::Object& parent) -> engine::Object* {
        WorldCharacter_Manager* figures = WorldCharacter_Manager::instance.Get();
        WorldCharacter* hero = figures ? figures->playerCharacter.Get() : nullptr;
        if (!hero || !hero->character) return nullptr;
        const engine::FigureRig& source = *hero->character;
        engine::Object* copy = parent.CreateChild(source.GetObject().Name());
        engine::FigureRig* rig =
            engine::FigureRig::Build(*copy, "Characters", source.GetObject().Name(), source.Look());
        rig->CopyFrom(source);
        return copy;
    };
    BattleUIHooks::haveCardDummyPosition = []() -> engine::Vec3 {
        UI_Top_Manager* top = UI_Top_Manager::instance.Get();
        return top && top->dummy_HaveCard ? top->dummy_HaveCard->GetTransform().Position() : engine::Vec3{};
    };
    // The world's effects from the battle's effect pool, found by the name of the slot's effect (so
    // a pool that lists them elsewhere, or not at all, shows the right one or none), at their world
    // point on the board.
    WorldSeams::playEffect = [self](int slot, engine::Vec3 position) {
        BattleFX_Manager* fxs = BattleFX_Manager::instance.Get();
        int i = slot - ShotEffectSlot;
        if (!self || !fxs || i < 0 || i >= static_cast<int>(std::size(WorldFXNames::WorldEffects))) return;
        BattleFX* fx = fxs->Take(PoolObjectManager::TemplateName(WorldFXNames::WorldEffects[i]));
        if (!fx) return;
        fx->Init(&self->GetObject(), false);
        fx->GetObject().transform.SetPosition(position + engine::Vec3{0, 0, -1});
    };
    // Cards flying into the run's deck start from the middle of the world screen.
    BattleUIHooks::worldPanel = []() -> engine::Object* {
        UI_World_Manager* hud = UI_World_Manager::instance.Get();
        return hud && hud->panel_World ? &hud->panel_World->GetObject() : nullptr;
    };
}

void World_Manager::ClearHooks() {
    WorldHooks::Reset();
    RunStateHooks::worldCamera = nullptr;
    BattleHooks::worldSetView = nullptr;
    BattleHooks::worldInit = nullptr;
    BattleHooks::finishTileEvent = nullptr;
    BattleHooks::battleWon = nullptr;
    BattleHooks::copyWorldHero = nullptr;
    BattleUIHooks::haveCardDummyPosition = nullptr;
    BattleUIHooks::worldPanel = nullptr;
    WorldSeams::playEffect = nullptr;
}
