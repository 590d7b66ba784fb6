#pragma once
// The main scene (the world map, and the battle screen that later screens add to it), the "Boss"
// and "Shop" scenes laid over it, and the world's view templates.
#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class Object;
class Scene;
} // namespace engine

struct WorldScenes {
    static constexpr const char* Main = "Main";
    static constexpr const char* Boss = "Boss";
    static constexpr const char* Shop = "Shop";
    // Widget roots drawn over the main scene: the shop, the boss introduction, the message window.
    static constexpr int ShopRootDepth = 5;
    static constexpr int BossRootDepth = 10;
    static constexpr int MessageRootDepth = 20;
    // The music source's own volume: the loops play at half the level of the effects.
    static constexpr float MusicVolume = 0.5f;

    // UI text rows of the world's captions.
    static constexpr int TextPlay = 2101;
    static constexpr int TextClose = 2102;
    static constexpr int TextCentre = 2103;
    static constexpr int TextTitle = 2104;
    static constexpr int TextWorld = 2105;
    static constexpr int TextInventory = 2106;
    static constexpr int TextSetting = 2107;
    static constexpr int TextBack = 2108;
    static constexpr int TextRemoveCard = 2109;
    static constexpr int TextBuy = 2110;
    static constexpr int TextSale = 2111;
    static constexpr int TextWarning = 2112;
    static constexpr int TextEnding = 2113;
    static constexpr int TextEquipAble = 2114;
    static constexpr int TextCastleHP = 2115;
    static constexpr int TextActionCount = 2116;

    // Registers the scenes and templates (idempotent). Figure templates for models that have none
    // yet are registered as plain figures when the main scene is built.
    static void Register();
    // The figure templates of every hero, enemy, townsperson and item model the tables name that
    // has none yet (the main scene does this when it is built).
    static void RegisterFigures();

    // Later screens add their part of the main scene here; each runs after the world is built,
    // with the scene and its widget root. A screen adds its own under its name, once however often
    // its Register runs; the list is emptied at every runtime reset, so after one the main scene
    // holds only the parts registered again.
    using MainPart = std::function<void(engine::Scene& scene, engine::Object& uiRoot)>;
    static void AddMainPart(MainPart part);
    static void AddMainPart(std::string_view screen, MainPart part);
    static std::vector<MainPart>& MainParts();
};
