// The offscreen surface draws the same list as the window: rectangles, sprites (placeholders when
// no image exists) and text in the real faces, and writes it to PNG.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/app/WindowBackend.h"
#include "engine/core/Resources.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/render/SurfaceBackend.h"
#include "engine/render/TtfFont.h"

using namespace engine;

namespace {

DrawCommand TextLine(const std::string& text, const Font& font, Vec2 at, float size) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.text = text;
    c.font = &font;
    c.fontSize = size;
    c.position = at;
    c.size = {400, font.LineHeight(size)};
    c.color = Color::Black();
    return c;
}

// Pixels in a box that differ from the background.
int Inked(const SurfaceBackend& s, int x0, int y0, int w, int h, Color background) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            Color p = s.PixelAt(x, y);
            if (std::abs(p.r - background.r) + std::abs(p.g - background.g) + std::abs(p.b - background.b) >
                0.3f)
                ++n;
        }
    return n;
}

} // namespace

TEST(RenderSurface, DrawsTextInEveryLanguageAndPlaceholders) {
    SurfaceBackend surface(480, 240);
    Color bg{0.95f, 0.95f, 0.92f, 1};
    DrawList list;
    list.Add(TextLine("Sword of the king", FontLibrary::Face(FontLibrary::LatinFamily), {10, 10}, 24));
    list.Add(TextLine("전설의 검을 얻었다", FontLibrary::Face(FontLibrary::KoreanFamily), {10, 50}, 24));
    list.Add(
        TextLine("伝説の剣を手に入れた。", FontLibrary::Face(FontLibrary::JapaneseFamily), {10, 90}, 24));
    DrawCommand sprite;
    sprite.kind = DrawCommand::Kind::Sprite;
    sprite.atlas = "UI";
    sprite.name = "Button_Red";
    sprite.position = {300, 140};
    sprite.size = {160, 80};
    list.Add(sprite);
    surface.Present(list, bg);

    for (int row : {10, 50, 90})
        EXPECT_GT(Inked(surface, 10, row, 300, 34, bg), 150) << row;
    EXPECT_EQ(Inked(surface, 10, 130, 250, 100, bg), 0);
    Color inside = surface.PixelAt(380, 205);
    EXPECT_GT(inside.r, 0.6f); // "red" in the name gives the placeholder its colour
    EXPECT_LT(inside.b, 0.4f);

    std::filesystem::path out = std::filesystem::temp_directory_path() / "kelm_render_surface.png";
    if (const char* dir = std::getenv("KELM_SCREENSHOT_DIR"))
        out = std::filesystem::path(dir) / "render_surface.png";
    ASSERT_TRUE(surface.SavePng(out.string()));
    SDL_Surface* back = IMG_Load(out.string().c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 480);
    SDL_FreeSurface(back);
    if (!std::getenv("KELM_SCREENSHOT_DIR")) std::filesystem::remove(out);
}

TEST(RenderSurface, SpritesAreSharedAndConfinedToResources) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "kelm_render_sprites";
    fs::create_directories(root / "sprites" / "Tiles");
    {
        SurfaceBackend img(4, 2);
        DrawList l;
        DrawCommand r;
        r.size = {4, 2};
        r.color = {0, 0, 1, 1};
        l.Add(r);
        img.Present(l, Color::Black());
        ASSERT_TRUE(img.SavePng((root / "sprites" / "Tiles" / "Grass.png").string()));
    }
    Resources::SetRoot(root);
    Sprites::Reload();
    const Sprite* grass = Sprites::Load("Tiles", "Grass");
    EXPECT_EQ(grass, Sprites::Load("Tiles", "Grass"));
    ASSERT_TRUE(grass->HasImage());
    EXPECT_EQ(grass->PixelSize(), Vec2(4, 2));
    const Sprite* missing = Sprites::Load("Tiles", "Lava");
    EXPECT_FALSE(missing->HasImage());
    EXPECT_NE(missing, grass);
    EXPECT_EQ(Sprites::Load("Tiles", ""), nullptr);
    EXPECT_THROW(Sprites::Load("../etc", "passwd"), ResourceError);
    EXPECT_THROW(Sprites::Load("Tiles", "../../x"), ResourceError);

    // The image is drawn, stretched to the box and tinted.
    SurfaceBackend surface(40, 20);
    DrawList list;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.sprite = grass;
    c.size = {40, 20};
    list.Add(c);
    surface.Present(list, Color::White());
    Color p = surface.PixelAt(20, 10);
    EXPECT_GT(p.b, 0.9f);
    EXPECT_LT(p.r, 0.1f);

    // A window keeps the image as a texture only; its size stays known, and an offscreen
    // surface that needs the image again reads it again.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 64, 64, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        WindowBackend backend(window);
        ASSERT_TRUE(grass->Decoded());
        backend.Prepare(*grass);
        EXPECT_FALSE(grass->Decoded());
        EXPECT_EQ(grass->PixelSize(), Vec2(4, 2));
        backend.Present(list, Color::White());
        EXPECT_FALSE(grass->Decoded());
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
    SurfaceBackend again(40, 20);
    again.Present(list, Color::White());
    EXPECT_GT(again.PixelAt(20, 10).b, 0.9f);
    EXPECT_LT(again.PixelAt(20, 10).r, 0.1f);

    Resources::ResetRoot();
    Sprites::Reload();
    fs::remove_all(root);
}

TEST(RenderSurface, WindowWithoutAGpuDrawsWithTheSoftwareRenderer) {
    // The dummy video driver has windows but no GPU, whatever display the machine has.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 320, 200, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        WindowBackend backend(window);
        EXPECT_TRUE(backend.IsSoftware());
        EXPECT_EQ(backend.ScreenSize(), Vec2(320, 200));
        DrawList list;
        DrawCommand c;
        c.kind = DrawCommand::Kind::Sprite;
        c.name = "Tile_Grass";
        c.size = {100, 100};
        c.rotationDegrees = 30;
        list.Add(c);
        backend.Present(list, Color::Black());
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
}
