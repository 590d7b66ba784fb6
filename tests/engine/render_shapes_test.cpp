// The panels the game draws itself: a sprite without an image becomes a rounded, shaded panel
// with a border and no name on it, dark enough that light text reads on it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <vector>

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

// A panel's picture drawn straight into pixels (the pictures kept and put on pages): the same
// regions as its triangles, pixel centre by pixel centre, corners clear in the border's colour.
TEST(RenderShapes, APanelsPictureCoversWhatItsTrianglesCover) {
    constexpr int w = 61, h = 37;
    const Color top{0.9f, 0.3f, 0.2f, 1}, bottom{0.5f, 0.1f, 0.1f, 1}, edge{0.3f, 0.05f, 0.05f, 1};
    std::vector<uint32_t> pixels(w * h);
    RasterisePanel(pixels.data(), w, w, h, 9.5f, 2.5f, top, bottom, edge);
    // The same panel as triangles, drawn opaque by the software renderer.
    SurfaceBackend surface(w, h);
    SDL_Surface* drawn = surface.Surface();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(drawn);
    ASSERT_NE(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    Shape shape;
    AppendRoundedRect(shape, {0, 0}, {w, h}, 9.5f, top, bottom);
    AppendRoundedBorder(shape, {0, 0}, {w, h}, 9.5f, 2.5f, edge);
    std::vector<SDL_Vertex> vertices;
    for (const ShapeVertex& v : shape.vertices)
        vertices.push_back({{v.position.x, v.position.y},
                            {static_cast<Uint8>(v.color.r * 255), static_cast<Uint8>(v.color.g * 255),
                             static_cast<Uint8>(v.color.b * 255), 255},
                            {0, 0}});
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       shape.indices.data(), static_cast<int>(shape.indices.size()));
    SDL_RenderPresent(renderer);
    int covered = 0, disagree = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool mine = (pixels[y * w + x] >> 24) != 0;
            bool theirs = surface.PixelAt(x, y).a > 0.5f;
            covered += mine;
            disagree += mine != theirs;
        }
    // The triangles round their corners in six steps, the picture on a circle: along the arcs
    // (about 60 pixels together) a pixel here and there.
    EXPECT_LT(disagree, 40);
    EXPECT_GT(covered, w * h * 9 / 10);
    SDL_DestroyRenderer(renderer);
    const uint32_t edgeRgb = 0x4D0D0D; // the edge colour, clear
    EXPECT_EQ(pixels[0], edgeRgb) << "a clear corner in the border's colour";
    EXPECT_EQ(pixels[w - 1], edgeRgb);
    EXPECT_EQ(pixels[(h / 2) * w], 0xFF000000 | edgeRgb) << "the border";
    uint32_t upper = pixels[4 * w + w / 2], lower = pixels[(h - 5) * w + w / 2];
    EXPECT_GT((upper >> 16) & 0xFF, (lower >> 16) & 0xFF) << "lighter at the top";
}
