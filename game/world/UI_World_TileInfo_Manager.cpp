/*
 * Shows the window for World_Manager's selected tile: its title, its description, and either the
 * select widget or the reason it cannot be played. ShowTileInfo fills the widgets and opens the
 * window through SetView, which also blocks map clicks. ClickSelect checks the pick rule again and
 * hands the tile to TileEvent_Manager, while ClickClose drops the selection and lifts the block.
 */
#include "game/world/UI_World_TileInfo_Manager.h"

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "game/common/UI_PopupCommon.h"
#include "game/data/DataManager.h"
#include "game/data/TileEventData_Manager.h"
#include "game/text/StringData_Manager.h"
#include "game/text/TextFormat.h"
#include "game/world/Tile.h"
#include "game/world/TileEvent_Manager.h"
#include "game/world/World_Manager.h"

using namespace KelmDefine;

void UI_World_TileInfo_Manager::OnCreate() {
    if (!instance) instance = this;
    PoolObjectManager::OnCreate();
}

void UI_World_TileInfo_Manager::OnStart() {
    // Hidden directly, since SetView would also touch the map's click block and the popup.
    if (OBJ_Main) OBJ_Main->SetActive(false);
}

bool UI_World_TileInfo_Manager::IsShown() const {
    return OBJ_Main && OBJ_Main->ActiveSelf();
}

void UI_World_TileInfo_Manager::ShowTileInfo() {
    World_Manager* world = World_Manager::instance.Get();
    // The tile must be selected before this call; without one the window stays as it was.
    if (!world || !world->selectTile) return;
    Tile& tile = *world->selectTile;
    RemoveContent();
    // Lets ClickSelect work once for this opening.
    selected_ = false;
    const StringData_Manager& strings = DataManager::StringData_Manager();
    std::string key = ToString(tile.tileData.tileEventType);
    const TileEventData& row =
        DataManager::TileEventData_Manager().GetTileEventData(tile.tileData.tileEventType);
    if (engine::Label* title = label_Title.Get()) {
        // The first opening records the designed size and later ones start from it, so one long
        // title does not leave the next ones small.
        if (titleFontSize_ <= 0) titleFontSize_ = title->FontSize();
        title->SetText(strings.GetString(StringType::TileName, key, nullptr));
        title->SetFontSize(titleFontSize_);
        // Shrinks by one until the title fits or the next step would pass the minimum: from 30
        // with a minimum of 28 it stops at 28, even if still too wide. A titleMaxWidth of 0 turns
        // this off.
        while (titleMaxWidth > 0 && title->MeasuredSize().x > titleMaxWidth &&
               title->FontSize() - 1 >= titleMinFontSize)
            title->SetFontSize(title->FontSize() - 1);
    }
    if (label_Desc) {
        FormatArg args[] = {static_cast<int64_t>(row.value)};
        label_Desc->SetText(
            TextFormat::Format(strings.GetString(StringType::TileDesc, DescKey(tile), nullptr), args));
    }

    World_Manager::PickResult pick = world->CheckPickRule(tile);
    bool playable = pick == World_Manager::PickResult::Playable;
    if (widget_Select) widget_Select->SetAlpha(playable ? 1.0f : 0.0f);
    if (label_Selected) {
        label_Selected->SetAlpha(playable ? 0.0f : 1.0f);
        if (pick == World_Manager::PickResult::Used) {
            label_Selected->SetText(strings.GetString(StringType::Message, "SelectedTile", nullptr));
        } else if (!playable) {
            // The last action is refused: say which tiles it may go to, and why (the castle's hit
            // points against the enemy tiles that will shoot at it).
            int hp = DataManager::playerData.castleHP;
            int enemies = world->LiveEnemyCount();
            FormatArg args[] = {static_cast<int64_t>(hp), static_cast<int64_t>(enemies)};
            // 2 hit points against 3 enemies pick the first key; 3 against 3 pick the second.
            label_Selected->SetText(TextFormat::Format(
                strings.GetString(StringType::Message,
                                  hp < enemies ? "ActiveAndCastleOne" : "ActiveAndCastleEven", nullptr),
                args));
        }
    }
    SetView(true);
}

std::string UI_World_TileInfo_Manager::DescKey(const Tile& tile) {
    const TileEventType type = tile.tileData.tileEventType;
    // The last act's boss ends the run rather than leading to another act, whatever its kind.
    if (TileEventData_Manager::IsEnemyBoss(type) && DataManager::playerData.act >= World_Manager::LastAct)
        return LastBossDescKey;
    return ToString(type);
}

void UI_World_TileInfo_Manager::SetView(bool value) {
    if (OBJ_Main) OBJ_Main->SetActive(value);
    // The block is set and lifted under this window's own key, so each opening needs a matching
    // SetView(false).
    if (World_Manager* world = World_Manager::instance.Get()) world->BlockTileClick(ClickBlocker, value);
    if (widget_Main && popupCommon) popupCommon->SetView(*widget_Main, value, nullptr);
}

// Hides the window only: the selection and the click block stay, unlike with ClickClose.
void UI_World_TileInfo_Manager::HideMain() {
    if (OBJ_Main) OBJ_Main->SetActive(false);
}

void UI_World_TileInfo_Manager::ClickClose() {
    if (World_Manager* world = World_Manager::instance.Get()) world->selectTile = {};
    SetView(false);
}

void UI_World_TileInfo_Manager::ClickSelect() {
    World_Manager* world = World_Manager::instance.Get();
    if (selected_ || !world || !world->selectTile) return;
    // Asked again at the tap, because a select widget at zero alpha is only unseen and the answer
    // may have changed since the window opened.
    if (world->CheckPickRule(*world->selectTile) != World_Manager::PickResult::Playable) return;
    // Set before the event starts, so a second tap during it returns above.
    selected_ = true;
    if (TileEvent_Manager* events = TileEvent_Manager::instance.Get())
        events->DoTileEvent(*world->selectTile);
}

void UI_World_TileInfo_Manager::RemoveContent() {
    // Rows are switched off, not destroyed, before the list lets go of them.
    for (auto& row : contentList)
        if (row) row->SetActive(false);
    contentList.clear();
}
