#pragma once
// The battle screen's pick panels and the fighters' pop-up layer: the card selection panel (with its drop
// area and the pad that takes chosen cards back), the pile viewer (title, type filter, scrolling grid, OK,
// the card sub-panel) and the template of a viewer cell. Laid out for the 1920 x 1080 design screen.
//
// The battle screen mounts them with Build(scene, uiRoot) under its widget root, the viewer and the
// card detail window under a widget root of their own ("UI Root Viewer"). The viewer's
// cells come from the battle card manager's pool slot UI_Battle_Card_Manager::PoolDummyCard
// (template DummyCard) and their faces from its slot PoolCard.
#include <string_view>

namespace engine {
class Object;
class Scene;
} // namespace engine

struct BattlePanelScenes {
    static constexpr std::string_view DummyCard = "UI/Battle/UI_Battle_DummyCard";
    // The two panels, made by Build (templates, so each is wired before its components start).
    static constexpr std::string_view CardSelect = "UI/Battle/UI_Battle_CardSelect_Manager";
    static constexpr std::string_view Dummy = "UI/Battle/UI_Battle_Dummy_Manager";
    // The fighters' pop-up layer (UI_Battle_BuffDesc_Manager with its ObjectParent).
    static constexpr std::string_view BuffDesc = "UI/Battle/UI_Battle_BuffDesc_Manager";

    // Panel depths: the selection panel lies over the world's click guard (50) and the battle field
    // (55), or neither its drop area nor its OK button could be touched, and under the HUD (60);
    // the chosen cards' panels are put over it, and its pad lies above them. The viewer covers the
    // battle screen.
    static constexpr int SelectPanelDepth = 58;
    static constexpr int SelectPadDepth = 200;
    static constexpr int FighterDescDepth = 640;
    static constexpr int DummyPanelDepth = 650;
    static constexpr int DummySelectCardDepth = 660;
    // The widget root of the viewer and the card detail window: above the shop's root.
    static constexpr int ViewerRootDepth = 6;

    // The uniform scale of a face in a viewer cell.
    static constexpr float DummyCardScale = 0.7f;

    // Registers the three templates (and the card templates they use); idempotent.
    static void Register();
    // Builds the panels and the pop-up layer under the widget root and fills the world map's slots for the
    // owned-card viewer; adds the card detail window when the root has none.
    static void Build(engine::Scene& scene, engine::Object& uiRoot);
};
