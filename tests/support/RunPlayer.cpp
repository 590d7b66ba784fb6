/*
 * Plays a run by tapping what the screens offer, with game time passed by the driver. Play repeats
 * Move until the outcome is no longer Playing, and Move looks at the screen in a fixed priority,
 * from the endings through messages, rewards, shop, battle and tile window down to the board.
 * Accepted touches made here go through Tap, which feeds both the trail and the repeat count. Idle
 * time and repeats are the two measures that turn a silent hang into Stuck. NewGame comes first,
 * because it sets the act from which Move counts cleared acts.
 */
#include "tests/support/RunPlayer.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/InputSimulator.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include "game/battle_ui/UI_Battle_Result_Manager.h"
#include "game/battle_ui/UI_GameOver.h"
#include "game/battle_ui/UI_RewardEquipCard.h"
#include "game/battle_ui/UI_Reward_Card.h"
#include "game/battle_ui/UI_Reward_Card_Manager.h"
#include "game/battle_ui/UI_Reward_EquipCard_Manager.h"
#include "game/battle_ui/UI_Reward_Item.h"
#include "game/common/GameManager.h"
#include "game/common/UI_PopMessageWindow.h"
#include "game/common/UI_PushButton.h"
#include "game/data/DataManager.h"
#include "game/data/TileEventData_Manager.h"
#include "game/world/Tile.h"
#include "game/world/UI_Shop_Card.h"
#include "game/world/UI_Shop_Manager.h"
#include "game/world/UI_World_Manager.h"
#include "game/world/UI_World_TileInfo_Manager.h"
#include "game/world/World_Manager.h"
#include "tests/support/ScreenCheck.h"

namespace kelm::test {

namespace {

constexpr size_t kTrailLength = 300;
// A player who sees nothing to touch for this long is stuck.
constexpr double kStuckSeconds = 60;
// Both the game time passed by one idle look at the screen and the unit in which the covered-tile
// wait grows.
constexpr double kWaitStep = 0.25;
// The first tap on an object counts as 0 repeats, so the limit is passed on the fourteenth tap in
// a row.
constexpr int kMaxRepeats = 12;
// The phase of an act (counted from 0) from which the boss is taken when it can be.
constexpr int kBossPhase = 3;
// How long a chosen tile is waited for while something covers it before another is chosen.
constexpr double kCoveredTileWait = 3;

// The low alpha bound counts a panel as shown almost from the start of its fade, so Move deals
// with it before anything beneath.
bool PanelShown(const engine::Ref<engine::Panel>& panel) {
    return panel && panel->GetObject().ActiveInHierarchy() && panel->Alpha() > 0.01f;
}

// The top bar's back button, shown while the shop is open.
const engine::Object* ShopBack() {
    // Null both when the bar is absent and when its button is hidden; Shop reads either as a shop
    // still opening.
    engine::Object* back = engine::Object::Find("UI_Back");
    engine::Object* button = back ? back->FindDescendant("ClickMe") : nullptr;
    return button && button->ActiveInHierarchy() ? button : nullptr;
}

// The answer a shown message window offers: its OK, else its Yes.
const engine::Object* MessageAnswer() {
    // Windows are searched for in every loaded scene, as a message can belong to any of them.
    for (size_t i = 0; i < engine::SceneManager::LoadedCount(); ++i) {
        engine::Scene* scene = engine::SceneManager::LoadedAt(i);
        for (size_t r = 0; r < scene->RootCount(); ++r) {
            for (UI_PopMessageWindow* window :
                 scene->Root(r)->GetComponentsInChildren<UI_PopMessageWindow>()) {
                if (!window->IsShown()) continue;
                // OK is tried before Yes. A window whose buttons are covered is passed over and
                // the search goes on, so a non-null answer could be touched at the moment it was
                // found.
                for (const char* name : {"ButtonOK", "ButtonYes"}) {
                    engine::Object* button = window->GetObject().FindDescendant(name);
                    if (button && button->ActiveInHierarchy() && Touchable(*button)) return button;
                }
            }
        }
    }
    return nullptr;
}

bool EndingShown() {
    UI_World_Manager* hud = UI_World_Manager::instance.Get();
    return hud && hud->OBJ_Ending && hud->OBJ_Ending->ActiveInHierarchy();
}

// Waits for the title button to be readable, not just for the window to be active, so a loss is
// reported once the screen has faded in.
bool GameOverShown() {
    UI_GameOver* over = UI_GameOver::instance.Get();
    return over && over->OBJ_Main && over->OBJ_Main->ActiveInHierarchy() &&
           RunPlayer::Shown("ClickButtonGoTitle");
}

} // namespace

const char* ToString(RunPlayer::Outcome outcome) {
    switch (outcome) {
    case RunPlayer::Outcome::Playing:
        return "playing";
    case RunPlayer::Outcome::Won:
        return "won";
    case RunPlayer::Outcome::Lost:
        return "lost";
    case RunPlayer::Outcome::Stuck:
        return "stuck";
    }
    // Reached only by a value outside the enumerators; the switch has no default.
    return "?";
}

bool RunPlayer::Shown(std::string_view name) {
    // Shown means faded in far enough to be read: a button still fading in is not pressed yet.
    engine::Object* o = engine::Object::Find(name);
    return o && o->ActiveInHierarchy() && engine::Widget::EffectiveAlphaOf(*o) > 0.5f;
}

bool RunPlayer::Tap(const engine::Object& object, double settle) {
    if (!Touchable(object) || !engine::InputSimulator::TapOn(object)) return false;
    // Taps on A, A, B, A give repeats of 0, 1, 0, 0. A refused tap returned above and leaves the
    // count alone. The old pointer is only compared, so the object it names may be gone.
    repeats_ = &object == lastTapped_ ? repeats_ + 1 : 0;
    lastTapped_ = &object;
    Note("tap " + object.Name());
    driver_.RunFor(settle);
    return true;
}

bool RunPlayer::Tap(std::string_view name, double settle) {
    engine::Object* object = engine::Object::Find(name);
    if (!object) return false;
    return Tap(*object, settle);
}

// Drops the oldest entry once the list passes its limit, which keeps the trail of a long run to
// its last moves.
void RunPlayer::Note(std::string what) {
    trail_.push_back(std::move(what));
    if (trail_.size() > kTrailLength) trail_.erase(trail_.begin());
}

std::string RunPlayer::Trail() const {
    std::string text;
    for (const std::string& line : trail_)
        text += line + "\n";
    return text;
}

// The lower list comes before the upper one, so the same board gives the same order and a seeded
// choice can be repeated. The pointers are good only while the tiles live: ask again for each
// move.
std::vector<Tile*> RunPlayer::PlayableTiles() {
    std::vector<Tile*> out;
    World_Manager* world = World_Manager::instance.Get();
    if (!world) return out;
    for (const auto* line : {&world->tileList_Down, &world->tilesList_Up})
        for (const engine::Ref<Tile>& tile : *line)
            if (tile && tile->GetObject().ActiveInHierarchy() &&
                world->CheckPickRule(*tile) == World_Manager::PickResult::Playable)
                out.push_back(tile.Get());
    return out;
}

bool RunPlayer::NewGame() {
    if (!Tap("ClickNewGame")) return false;
    auto boardUp = [] {
        World_Manager* w = World_Manager::instance.Get();
        return w && w->IsMapReady() && w->TileClickOpen() && !w->IsBusy();
    };
    // Over a saved run the title asks first; a first run shows the tutorial over the map.
    for (int i = 0; i < 400 && !boardUp(); ++i) {
        // Each pass handles one obstacle or waits a quarter second, so 400 passes allow up to 100
        // seconds of plain waiting besides the settle times of taps.
        if (const engine::Object* answer = MessageAnswer()) {
            Tap(*answer, 0.2);
        } else if (engine::SceneManager::IsLoaded("Tutorial") && Shown("ClickBack")) {
            Tap("ClickBack");
        } else {
            driver_.RunFor(kWaitStep);
        }
    }
    // Without this starting value the first Move could take the act the run begins in for one just
    // cleared.
    lastAct_ = DataManager::playerData.act;
    return boardUp();
}

// Makes at most one tap per call, trying the detail window, the card offers, the equipment offers
// and then the result list. False means nothing was tapped, and Move goes on to look at the rest
// of the screen.
bool RunPlayer::TakeRewards() {
    // A detail window's select button: take what it shows.
    if (Shown("Click_ButtonSelect")) return Tap("Click_ButtonSelect", 1.0);
    UI_Reward_Card_Manager* cards = UI_Reward_Card_Manager::instance.Get();
    if (cards && PanelShown(cards->panel_RewardCard_Main)) {
        std::vector<const engine::Object*> offers;
        for (const auto& c : cards->rewardCardList)
            if (c && c->GetObject().ActiveInHierarchy()) offers.push_back(&c->GetObject());
        // Gold is taken when there is no card, else one time in eight. The empty test comes first,
        // so the pick below never asks Random for a number below zero: three offers give an index
        // of 0 to 2.
        if (offers.empty() || Random(8) == 0) {
            ++tally_.goldTaken;
            return Tap("ClickButtonGetGold", 1.0);
        }
        ++tally_.cardsTaken;
        return Tap(*offers[static_cast<size_t>(Random(static_cast<int>(offers.size())))], 0.6);
    }
    UI_Reward_EquipCard_Manager* equip = UI_Reward_EquipCard_Manager::instance.Get();
    if (equip && PanelShown(equip->panel_RewardCard_Main)) {
        std::vector<const engine::Object*> offers;
        for (const auto& c : equip->rewardCardList)
            if (c && c->GetObject().ActiveInHierarchy()) offers.push_back(&c->GetObject());
        if (offers.empty()) return Tap("ClickButtonGetGold", 1.0);
        ++tally_.equipTaken;
        return Tap(*offers[static_cast<size_t>(Random(static_cast<int>(offers.size())))], 0.6);
    }
    UI_Battle_Result_Manager* result = UI_Battle_Result_Manager::instance.Get();
    if (!result || !Shown("ClickOK")) return false;
    // One untaken reward is opened per call, the first in the list with a button; ClickOK is
    // pressed only when none is left.
    for (const auto& item : result->rewardList)
        if (item && item->IsUntaken() && item->itemButton) return Tap(item->itemButton->GetObject(), 1.0);
    return Tap("ClickOK", 1.0);
}

bool RunPlayer::Shop() {
    UI_Shop_Manager* shop = UI_Shop_Manager::instance.Get();
    if (!shop) return false;
    const engine::Object* back = ShopBack();
    if (!back) return false; // still opening
    // The flag is set before the choice, so the player considers buying once per visit even if it
    // then declines. PickTile clears it on entering the next shop tile.
    if (!boughtThisVisit_) {
        boughtThisVisit_ = true;
        std::vector<const engine::Object*> affordable;
        for (const auto& offer : shop->shopCardList) {
            if (!offer || !offer->widget_ButtonBuy ||
                !offer->widget_ButtonBuy->GetObject().ActiveInHierarchy())
                continue;
            // A price equal to the money held is affordable.
            if (offer->price <= DataManager::playerData.Money)
                affordable.push_back(&offer->widget_ButtonBuy->GetObject());
        }
        // Buys two times in three when something is affordable; with nothing affordable no random
        // number is drawn.
        if (!affordable.empty() && Random(3) != 0) {
            ++tally_.bought;
            return Tap(*affordable[static_cast<size_t>(Random(static_cast<int>(affordable.size())))], 0.6);
        }
    }
    // Leaving is the default. A select button opened by a purchase does not get here first,
    // because Move asks TakeRewards before the shop.
    return Tap(*back, 1.0);
}

bool RunPlayer::PickTile() {
    std::vector<Tile*> tiles = PlayableTiles();
    if (tiles.empty()) return false;
    // A tile chosen a moment ago that something passing over it (a card flying into the deck)
    // kept from the touch: a person waits for it to clear and taps the same tile.
    Tile* pick = nullptr;
    // The pending tile is looked up in the fresh list before use, so one that has left the board
    // is compared but not read.
    if (pending_ && std::find(tiles.begin(), tiles.end(), pending_) != tiles.end() &&
        pendingWait_ < kCoveredTileWait)
        pick = pending_;
    // The caller's chooser may return null to leave this choice to the default below.
    if (!pick && chooseTile) pick = chooseTile(*this, tiles);
    if (!pick) {
        auto boss = std::find_if(tiles.begin(), tiles.end(), [](Tile* t) {
            return TileEventData_Manager::IsEnemyBoss(t->tileData.tileEventType);
        });
        std::vector<Tile*> others;
        for (Tile* t : tiles)
            if (boss == tiles.end() || t != *boss) others.push_back(t);
        // The boss is also taken early when it is the only tile. As the tile list is not empty,
        // the other branch has at least one tile to draw from.
        if (boss != tiles.end() && (DataManager::playerData.turnCount >= kBossPhase || others.empty()))
            pick = *boss;
        else
            pick = others[static_cast<size_t>(Random(static_cast<int>(others.size())))];
    }
    if (!Tap(pick->GetObject(), 0.3)) {
        // The first miss starts the wait at 0 and each further miss on the same tile adds 0.25, so
        // twelve more reach 3 seconds and free the choice. False makes Move pass that quarter
        // second.
        pendingWait_ = pick == pending_ ? pendingWait_ + kWaitStep : 0;
        pending_ = pick;
        return false;
    }
    pending_ = nullptr;
    Note(std::string("tile ") + KelmDefine::ToString(pick->tileData.tileEventType));
    if (TileEventData_Manager::IsEnemyEventType(pick->tileData.tileEventType)) ++tally_.battles;
    if (pick->tileData.tileEventType == KelmDefine::TileEventType::CardShop ||
        pick->tileData.tileEventType == KelmDefine::TileEventType::EquipShop) {
        // Entering a shop starts a new visit, which gives the player its one chance to buy again.
        ++tally_.shops;
        boughtThisVisit_ = false;
    }
    ++tally_.tiles;
    return true;
}

RunPlayer::Outcome RunPlayer::Move() {
    if (GameOverShown()) return Outcome::Lost;
    if (EndingShown()) {
        // The last act has no following act number to reveal that it was cleared, so it is counted
        // here.
        ++tally_.actsCleared;
        return Outcome::Won;
    }
    // Going from act 1 to act 2 adds one. A lower number adds nothing and only becomes the new
    // starting point.
    if (DataManager::playerData.act != lastAct_) {
        if (DataManager::playerData.act > lastAct_)
            tally_.actsCleared += DataManager::playerData.act - lastAct_;
        lastAct_ = DataManager::playerData.act;
    }
    bool moved = false;
    // The order matters: what lies over the screen is answered before what lies beneath. While a
    // shop exists its branch is taken even if nothing could be tapped yet, so the board under it
    // is left alone.
    if (const engine::Object* answer = MessageAnswer()) {
        moved = Tap(*answer, 1.0);
    } else if (TakeRewards()) {
        moved = true;
    } else if (UI_Shop_Manager::instance) {
        moved = Shop();
    } else if (GameManager::gameState == KelmDefine::GameState::Battle) {
        // A missing callback or one that gives up ends the run at once, without the idle wait.
        if (!fight) return Outcome::Stuck;
        Note("fight");
        if (!fight(*this)) return Outcome::Stuck;
        repeats_ = 0; // a battle presses the turn-end button many times, rightly
        moved = true;
    } else if (UI_World_TileInfo_Manager* info = UI_World_TileInfo_Manager::instance.Get();
               info && info->IsShown()) {
        // A tile that cannot be selected has its window closed, which leads back to the board.
        moved = Shown("ClickSelect") ? Tap("ClickSelect", 0.6) : Tap("ClickClose", 0.6);
    } else if (World_Manager* world = World_Manager::instance.Get();
               world && world->IsMapReady() && world->TileClickOpen() && !world->IsBusy()) {
        moved = PickTile();
    }
    if (moved) {
        idle_ = 0;
        // The same button pressed over and over without the screen moving on: it does nothing.
        return repeats_ > kMaxRepeats ? Outcome::Stuck : Outcome::Playing;
    }
    // Nothing took a touch: time passes and adds up until a move succeeds. 240 waits make exactly
    // 60 seconds, and the next one reports Stuck.
    driver_.RunFor(kWaitStep);
    idle_ += kWaitStep;
    return idle_ > kStuckSeconds ? Outcome::Stuck : Outcome::Playing;
}

// Waits use up moves as taps do. Playing at the end means the limit ran out; the state is kept, so
// another call carries on.
RunPlayer::Outcome RunPlayer::Play(int maxMoves) {
    for (int i = 0; i < maxMoves; ++i) {
        Outcome outcome = Move();
        if (outcome != Outcome::Playing) return outcome;
    }
    return Outcome::Playing;
}

} // namespace kelm::test
