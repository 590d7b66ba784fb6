#pragma once
// The tile-info window: the touched tile's name and description, and the play button or the
// reason why the tile cannot be played now.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/common/PoolObjectManager.h"
#include "game/data/GameReset.h"

namespace engine {
class Label;
class Object;
class Panel;
class SpriteWidget;
class Widget;
} // namespace engine
class Tile;
class UI_PopupCommon;

class UI_World_TileInfo_Manager : public PoolObjectManager {
public:
    static inline engine::Ref<UI_World_TileInfo_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);
    // The name the window blocks tile touches under while it is open.
    static constexpr const char* ClickBlocker = "TileInfo";
    // The TileDesc row of the last act's boss, whichever kind it is.
    static constexpr const char* LastBossDescKey = "Enemy_Boss_LastAct";

    engine::Ref<engine::Object> OBJ_Main;
    engine::Ref<engine::Object> OBJ_Close;
    engine::Ref<engine::Object> OBJ_Move;
    engine::Ref<engine::Panel> panel_TileInfo;
    engine::Ref<engine::SpriteWidget> sprite_Window;
    engine::Ref<engine::Label> label_Title;
    engine::Ref<engine::Label> label_Desc;
    engine::Ref<engine::Widget> widget_Main;
    engine::Ref<engine::Widget> widget_Select;
    engine::Ref<engine::Label> label_Selected;
    std::vector<engine::Ref<engine::Object>> contentList;
    engine::Ref<UI_PopupCommon> popupCommon;
    // The widest the title may be (0: any): a longer name is shown smaller, down to
    // titleMinFontSize, so that it stays clear of the Close button.
    float titleMaxWidth = 0;
    float titleMinFontSize = 0;

    void OnCreate() override;
    void OnStart() override;

    void ShowTileInfo();
    void SetView(bool value);
    void ClickClose();
    void ClickSelect();
    void RemoveContent();
    // Hides the window's object without closing it (a battle or a reward takes over).
    void HideMain();

    bool IsShown() const;
    // The TileDesc row that describes the tile: its event's, or the last act's boss's.
    static std::string DescKey(const Tile& tile);

private:
    float titleFontSize_ = 0; // the title's size as the window was built
    // The play button was pressed for the tile shown: a second press waits for the next showing.
    bool selected_ = false;
};
