// The panels the game draws itself: a sprite without an image becomes a rounded, shaded panel
// with a border and no name on it, dark enough that light text reads on it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Shapes.h"
#include "engine/render/Sprite.h"
#include "engine/render/SurfaceBackend.h"

using namespace engine;

namespace {

float Sum(Color c) {
    return c.r + c.g + c.b;
}

} // namespace

TEST(RenderShapes, APlaceholderIsARoundedShadedPanelWithoutItsName) {
    Sprites::Reload();
    SurfaceBackend surface(200, 100);
    DrawList list;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.atlas = "UI";
    c.name = "popup_frame_gray"; // a long name that used to be printed in the corner
    c.position = {0, 0};
    c.size = {200, 100};
    list.Add(c);
    Color bg{0, 0, 0, 1};
    surface.Present(list, bg);

    EXPECT_LT(Sum(surface.PixelAt(0, 0)), 0.05f) << "the corner is rounded off";
    EXPECT_LT(Sum(surface.PixelAt(199, 99)), 0.05f);
    Color top = surface.PixelAt(100, 8), bottom = surface.PixelAt(100, 92);
    EXPECT_GT(Sum(top), Sum(bottom) + 0.1f) << "lighter at the top";
    Color edge = surface.PixelAt(100, 1), inside = surface.PixelAt(100, 12);
    EXPECT_LT(Sum(edge), Sum(inside)) << "a darker border";
    // Where the name was written, one row of the panel is one colour from side to side.
    float lo = 3, hi = 0;
    for (int x = 10; x < 190; ++x) {
        float s = Sum(surface.PixelAt(x, 10));
        lo = std::min(lo, s);
        hi = std::max(hi, s);
    }
    EXPECT_LT(hi - lo, 0.02f);
}

TEST(RenderShapes, RoundedShapesStayInsideTheirBoxAndTurn) {
    Shape shape;
    AppendRoundedRect(shape, {10, 20}, {100, 40}, 500, Color::White(), Color::Black());
    AppendRoundedBorder(shape, {10, 20}, {100, 40}, 8, 3, Color::White());
    ASSERT_FALSE(shape.indices.empty());
    EXPECT_EQ(shape.indices.size() % 3, 0u);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const ShapeVertex& v : shape.vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    EXPECT_NEAR(minX, 10, 0.01f);
    EXPECT_NEAR(maxX, 110, 0.01f);
    EXPECT_NEAR(minY, 20, 0.01f);
    EXPECT_NEAR(maxY, 60, 0.01f);
    for (int i : shape.indices)
        EXPECT_LT(static_cast<size_t>(i), shape.vertices.size());

    // A quarter turn about the centre lays the box on its side.
    Shape turned;
    AppendRoundedRect(turned, {10, 20}, {100, 40}, 0, Color::White(), Color::White(), 90, {60, 40});
    float width = 0, height = 0;
    for (const ShapeVertex& a : turned.vertices) {
        for (const ShapeVertex& b : turned.vertices) {
            width = std::max(width, std::abs(a.position.x - b.position.x));
            height = std::max(height, std::abs(a.position.y - b.position.y));
        }
    }
    EXPECT_NEAR(width, 40, 0.01f);
    EXPECT_NEAR(height, 100, 0.01f);
    // Nothing to draw for an empty box.
    Shape none;
    AppendRoundedRect(none, {0, 0}, {0, 10}, 4, Color::White(), Color::White());
    EXPECT_TRUE(none.vertices.empty());
}

TEST(RenderShapes, LightTextReadsOnEveryDarkPlaceholderColour) {
    EXPECT_NEAR(ContrastRatio(Color::White(), Color::Black()), 21.0f, 0.01f);
    EXPECT_NEAR(ContrastRatio(Color::White(), Color::White()), 1.0f, 0.001f);
    Sprites::Reload();
    // Names as the screens use them; the panel's lightest point is its top (the colour times 1.08).
    for (const char* name :
         {"Attack_Name_0", "Skill_Name_1", "card_cost_blue_x", "shop_img_bg", "tile_used_mark",
          "icon_hero_frame", "bar_hp_back", "equip_name", "stage_frame_default", "common_btn", "skill_frame",
          "badge_action", "Card_Board", "popup_dim"}) {
        Color c = Sprites::Load("Missing", name)->PlaceholderColor();
        Color top{std::min(1.0f, c.r * 1.08f), std::min(1.0f, c.g * 1.08f), std::min(1.0f, c.b * 1.08f), 1};
        EXPECT_GE(ContrastRatio(Color::White(), top), 4.5f) << name;
    }
}
