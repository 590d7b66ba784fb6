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
