// Vector sprites: an SVG under resources/sprites is found when no PNG of that name exists,
// rasterised, and tinted like any sprite (white artwork takes the colour it is drawn with).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SurfaceBackend.h"

using namespace engine;

TEST(RenderSvg, SvgSpritesLoadAndTakeTheirTint) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "kelm_render_svg";
    fs::create_directories(root / "sprites" / "Icons");
    {
        // A white square in the left half of a 512-unit box, as the icon set draws.
        std::ofstream svg(root / "sprites" / "Icons" / "Half.svg");
        svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 "
               "512\">"
               "<path fill=\"#ffffff\" d=\"M0 0h256v512H0z\"/></svg>";
    }
    Resources::SetRoot(root);
    Sprites::Reload();

    const Sprite* half = Sprites::Load("Icons", "Half");
    ASSERT_TRUE(half->HasImage());
    EXPECT_EQ(half->ImagePath().extension(), ".svg");
    ASSERT_NE(half->Surface(), nullptr);
    EXPECT_EQ(half->PixelSize(), Vec2(256, 256));

    SurfaceBackend surface(40, 20);
    DrawList list;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.sprite = half;
    c.size = {40, 20};
    c.color = {0.9f, 0.2f, 0.1f, 1};
    list.Add(c);
    surface.Present(list, Color::Black());
    Color left = surface.PixelAt(8, 10), right = surface.PixelAt(32, 10);
    EXPECT_GT(left.r, 0.8f) << "the white artwork takes the tint";
    EXPECT_LT(left.g, 0.3f);
    EXPECT_LT(right.r + right.g + right.b, 0.1f) << "transparent outside the artwork";

    Resources::ResetRoot();
    Sprites::Reload();
    fs::remove_all(root);
}

// In an atlas given a scale, an SVG is rasterised at its own stated size times the scale; one that
// states no size in pixels, or lies in another atlas, is fitted into the square as before.
TEST(RenderSvg, ScaledAtlasesRasteriseAtTheImagesOwnSize) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "kelm_render_svg_scaled";
    struct Case {
        const char* atlas;
        const char* size; // the <svg> tag's width and height attributes
        Vec2 pixels;
    };
    const Case cases[] = {
        {"Figures/Hero", R"(width="336" height="368")", {84, 92}},
        {"Figures/Hero", R"(width="10px" height="3")", {3, 1}}, // rounded up
        {"Figures/Hero", R"(height="40" width="80")", {20, 10}},
        {"Figures/Hero", R"(width="5cm" height="2cm")", {256, 103}},
        {"Figures/Hero", R"(viewBox="0 0 80 40")", {256, 128}},
        {"Icons", R"(width="336" height="368")", {234, 256}},
    };
    Resources::SetRoot(root);
    Sprites::SetSvgScale("Figures/", 0.25f);
    int n = 0;
    for (const Case& c : cases) {
        std::string name = "Part" + std::to_string(n++);
        fs::create_directories(root / "sprites" / c.atlas);
        {
            std::ofstream svg(root / "sprites" / c.atlas / (name + ".svg"));
            svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" " << c.size
                << " viewBox=\"0 0 80 40\"><rect fill=\"#fff\" width=\"80\" height=\"40\"/></svg>";
        }
        const Sprite* s = Sprites::Load(c.atlas, name);
        ASSERT_NE(s->Surface(), nullptr) << c.atlas << " " << c.size;
        EXPECT_EQ(s->PixelSize(), c.pixels) << c.atlas << " " << c.size;
    }
    Sprites::SetSvgScale("Figures/", 0);
    Sprites::Reload();
    const Sprite* unscaled = Sprites::Load("Figures/Hero", "Part0");
    ASSERT_NE(unscaled->Surface(), nullptr);
    EXPECT_EQ(unscaled->PixelSize(), Vec2(234, 256)) << "a scale of 0 puts the square back";

    Resources::ResetRoot();
    Sprites::Reload();
    fs::remove_all(root);
}
