// The offscreen surface draws the same list as the window: rectangles, sprites (placeholders when
// no image exists) and text in the real faces, and writes it to PNG.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define KELM_TEST_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELM_TEST_LSAN 1
#endif
#endif
#ifdef KELM_TEST_LSAN
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/app/WindowBackend.h"
#include "engine/core/Resources.h"
#include "engine/core/Utf8.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/Sprite.h"
#include "engine/render/SurfaceBackend.h"
#include "engine/render/TtfFont.h"
#include "tests/support/AllocationCount.h"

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
    // A ".." that stays inside the sprite folder names the sprite it comes to.
    EXPECT_EQ(Sprites::Load("Tiles", "../Tiles/./Grass"), grass);
    EXPECT_EQ(Sprites::Load("UI/..//Tiles", "Grass"), grass);
    // Views that must show something get a placeholder for a refused name, the same one each time.
    const Sprite* refused = Sprites::LoadOrPlaceholder("Tiles", "../../x");
    ASSERT_NE(refused, nullptr);
    EXPECT_FALSE(refused->HasImage());
    EXPECT_EQ(Sprites::LoadOrPlaceholder("Tiles", "../../x"), refused);
    EXPECT_EQ(Sprites::LoadOrPlaceholder("Tiles", "Grass"), grass);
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

// A window's OpenGL renderer draws without shaders. A texture made between draws (an image
// prepared ahead, a line of text drawn for the first time) must leave the images drawn after it
// textured, not flat boxes in their tint; an image let go is drawn again. Needs a GL driver that works
// without a display; skipped where there is none.
TEST(RenderSurface, ImagesAfterANewTextureStayTexturedWithGl) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "kelm_render_gl";
    fs::create_directories(root / "sprites" / "Tiles");
    for (const char* name : {"Water", "Sand"}) {
        SurfaceBackend img(4, 4);
        DrawList l;
        DrawCommand r;
        r.size = {4, 4};
        r.color = name[0] == 'W' ? Color{0, 0, 1, 1} : Color{1, 1, 0, 1};
        l.Add(r);
        img.Present(l, Color::Black());
        ASSERT_TRUE(img.SavePng((root / "sprites" / "Tiles" / (std::string(name) + ".png")).string()));
    }
    Resources::SetRoot(root);
    Sprites::Reload();
    const Sprite* water = Sprites::Load("Tiles", "Water");
    const Sprite* sand = Sprites::Load("Tiles", "Sand");
    ASSERT_TRUE(water->HasImage());
    ASSERT_TRUE(sand->HasImage());

    // The GL driver leaves a few kilobytes behind when SDL unloads it: not the game's to check.
#ifdef KELM_TEST_LSAN
    __lsan_disable();
#endif
    // Over the environment's choice, which tests set to the dummy driver.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_Window* window = started ? SDL_CreateWindow("test", 0, 0, 120, 40, SDL_WINDOW_OPENGL) : nullptr;
    std::string skipped;
    if (window) {
        WindowBackend backend(window);
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(backend.Renderer(), &info) != 0 || std::string(info.name) != "opengl") {
            skipped = "no OpenGL renderer offscreen";
        } else {
            SdlCanvas canvas(backend.Renderer());
            DrawList list;
            DrawCommand image;
            image.kind = DrawCommand::Kind::Sprite;
            image.sprite = water;
            image.size = {20, 20};
            for (float x : {0.0f, 80.0f}) {
                image.position = {x, 10};
                list.Add(image);
                if (x == 0)
                    list.Add(TextLine("Gate", FontLibrary::Face(FontLibrary::LatinFamily), {30, 5}, 20));
            }
            // The first frame makes the image's and the text's textures; between the frames
            // another image is prepared; the second frame draws what the first made.
            for (int frame = 0; frame < 2; ++frame) {
                canvas.Draw(list, Color::Black());
                for (int x : {10, 90}) {
                    SDL_Rect at{x, 20, 1, 1};
                    Uint32 pixel = 0;
                    EXPECT_EQ(
                        SDL_RenderReadPixels(backend.Renderer(), &at, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0)
                        << SDL_GetError();
                    EXPECT_EQ(pixel & 0xFFFFFF, 0x0000FFu) << "frame " << frame << ", x " << x;
                }
                SDL_RenderPresent(backend.Renderer());
                canvas.Prepare(*sand);
            }
            // An image let go is made again from its file when it is drawn next.
            canvas.Release(*water);
            EXPECT_FALSE(water->Decoded());
            canvas.Draw(list, Color::Black());
            SDL_Rect at{10, 20, 1, 1};
            Uint32 pixel = 0;
            EXPECT_EQ(SDL_RenderReadPixels(backend.Renderer(), &at, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0);
            EXPECT_EQ(pixel & 0xFFFFFF, 0x0000FFu);
        }
    } else {
        skipped = std::string("no offscreen window: ") + SDL_GetError();
    }
    if (window) SDL_DestroyWindow(window);
    if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
#ifdef KELM_TEST_LSAN
    __lsan_enable();
#endif
    Resources::ResetRoot();
    Sprites::Reload();
    fs::remove_all(root);
    if (!skipped.empty()) GTEST_SKIP() << skipped;
}

// With the software renderer a frame is drawn over the last one, only where the lists differ: it
// must show exactly what drawing the whole frame shows, for moved, recoloured, retexted, added and
// removed commands, scaled images, turned panels, clipped ones and lines of text.
TEST(RenderSurface, AFrameDrawnOverTheLastShowsWhatAWholeDrawShows) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "kelm_render_partial";
    fs::create_directories(root / "sprites" / "Tiles");
    {
        SurfaceBackend img(7, 5);
        DrawList l;
        for (int i = 0; i < 7; ++i) {
            DrawCommand r;
            r.position = {static_cast<float>(i), static_cast<float>(i % 3)};
            r.size = {1, 3};
            r.color = {i / 7.0f, 1 - i / 7.0f, 0.5f, 0.6f + i * 0.05f};
            l.Add(r);
        }
        img.Present(l, Color{0.2f, 0.3f, 0.9f, 1});
        ASSERT_TRUE(img.SavePng((root / "sprites" / "Tiles" / "Stripes.png").string()));
    }
    Resources::SetRoot(root);
    Sprites::Reload();
    const Font& latin = FontLibrary::Face(FontLibrary::LatinFamily);
    auto sprite = [](const char* name, Vec2 at, Vec2 size, Color color, float degrees = 0) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Sprite;
        c.atlas = "Tiles";
        c.name = name;
        c.position = at;
        c.size = size;
        c.color = color;
        c.rotationDegrees = degrees;
        return c;
    };
    auto frame = [&](int step) {
        DrawList l;
        l.Add(sprite("Dim", {-160, -100}, {640, 400}, {0, 0, 0, 0.3f}));
        l.Add(sprite("Stripes", {10.5f, 70.25f}, {91.7f, 60.3f}, Color::White()));
        l.Add(sprite("Stripes", {30.0f + step * 7, 90}, {70, 50}, {1, 1, 1, 0.8f}));
        l.Add(sprite("Panel_Red", {150, 40}, {90, 120}, Color::White(), step % 3 == 1 ? 0.0f : -9.0f));
        DrawCommand clipped = sprite("Panel_Blue", {200.0f - step * 11, 150}, {100, 40}, Color::White());
        clipped.clip = true;
        clipped.clipPosition = {180, 140};
        clipped.clipSize = {80, 50};
        l.Add(clipped);
        DrawCommand text =
            TextLine(step % 2 ? "Sword of the king" : "Shield", latin, {20.0f + step * 3, 150}, 20);
        text.color = step == 3 ? Color{0.9f, 0.2f, 0.1f, 1} : Color::Black();
        text.rotationDegrees = step == 4 ? 7.0f : 0.0f;
        l.Add(text);
        DrawCommand outline;
        outline.outline = true;
        outline.position = {5.0f + step, 5};
        outline.size = {40, 12};
        outline.color = {0, 0, 0, step == 5 ? 0.0f : 1.0f};
        l.Add(outline);
        if (step % 4 != 2) l.Add(sprite("Stripes", {250, 10}, {60, 60}, {1, 1, 1, 0.5f}, 12));
        return l;
    };
    SurfaceBackend drawnOver(320, 200), whole(320, 200);
    whole.SetPartialRedraw(false);
    auto differing = [](const SurfaceBackend& a, const SurfaceBackend& b) {
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                n += !(a.PixelAt(x, y) == b.PixelAt(x, y));
        return n;
    };
    for (int step : {0, 0, 1, 1, 2, 3, 4, 5, 6, 6, 7, 8, 9, 9, 10}) {
        DrawList l = frame(step);
        drawnOver.Present(l, Color{0.9f, 0.9f, 0.85f, 1});
        whole.Present(l, Color{0.9f, 0.9f, 0.85f, 1});
        EXPECT_EQ(differing(drawnOver, whole), 0) << "step " << step;
    }
    // A new background is drawn everywhere.
    DrawList l = frame(10);
    drawnOver.Present(l, Color::White());
    whole.Present(l, Color::White());
    EXPECT_EQ(differing(drawnOver, whole), 0);

    Resources::ResetRoot();
    Sprites::Reload();
    fs::remove_all(root);
}

// With the software renderer the canvas blends copies and fills onto the screen's pixels itself:
// frame after frame (images at their size, copies scaled once kept, panels, a dimmer, tinted and
// faded lines, boxes at fractions of pixels, clipped and off the edge) it shows what SDL's own
// drawing shows, on the offscreen layout and on a window's. (What turns, the canvas turns its own
// way: the tests of turned copies hold it to itself.)
TEST(RenderSurface, TheCanvasBlendsOntoTheScreenAsSdlDoes) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "kelm_render_own_blend";
    fs::create_directories(root / "sprites" / "Tiles");
    {
        SurfaceBackend img(9, 6);
        DrawList l;
        for (int i = 0; i < 9; ++i) {
            DrawCommand r;
            r.position = {static_cast<float>(i), static_cast<float>(i % 4)};
            r.size = {1, 3};
            r.color = {i / 9.0f, 1 - i / 9.0f, 0.3f, 0.4f + i * 0.07f};
            l.Add(r);
        }
        img.Present(l, Color{0.7f, 0.2f, 0.4f, 1});
        ASSERT_TRUE(img.SavePng((root / "sprites" / "Tiles" / "Stripes.png").string()));
    }
    Resources::SetRoot(root);
    Sprites::Reload();
    const Font& latin = FontLibrary::Face(FontLibrary::LatinFamily);
    auto sprite = [](const char* name, Vec2 at, Vec2 size, Color color, float degrees = 0) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Sprite;
        c.atlas = "Tiles";
        c.name = name;
        c.position = at;
        c.size = size;
        c.color = color;
        c.rotationDegrees = degrees;
        return c;
    };
    DrawList l;
    l.Add(sprite("Panel_Green", {-20.6f, 150.4f}, {200, 80}, {1, 1, 1, 0.9f}));
    l.Add(sprite("Stripes", {10.5f, 20.25f}, {91.7f, 60.3f}, Color::White()));
    l.Add(sprite("Stripes", {-12.7f, -8.2f}, {70, 50}, {0.5f, 1, 0.8f, 0.7f}));
    l.Add(sprite("Stripes", {120.3f, 5.8f}, {9, 6}, Color::White())); // at its own size
    l.Add(sprite("Stripes", {131, 5}, {9, 6}, {0.3f, 0.9f, 1, 0.6f}));
    l.Add(sprite("Panel_Red", {150, 40}, {90, 120}, Color::White()));
    l.Add(sprite("Panel_Blue", {290.3f, 120.8f}, {100, 40}, {1, 1, 1, 0.6f}));
    DrawCommand clipped = sprite("Stripes", {170, 150}, {100, 40}, {1, 0.6f, 0.6f, 1});
    clipped.clip = true;
    clipped.clipPosition = {180.5f, 140};
    clipped.clipSize = {60.2f, 35};
    l.Add(clipped);
    l.Add(sprite("Dim", {-160, -100}, {640, 400}, {0, 0, 0, 0.35f}));
    DrawCommand text = TextLine("Sword of the king", latin, {20.4f, 100.7f}, 20);
    text.color = {0.9f, 0.8f, 0.1f, 0.8f};
    l.Add(text);
    DrawCommand box;
    box.position = {30.6f, 130.3f};
    box.size = {50.8f, 10.5f};
    box.color = {0.2f, 0.4f, 1, 0.45f};
    l.Add(box);
    box.outline = true;
    box.position = {-3.5f, 190.2f};
    box.size = {40.2f, 12.9f};
    box.color = {1, 1, 1, 1};
    l.Add(box);
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SDL_Surface* screens[2];
        SDL_Renderer* renderers[2];
        for (int i = 0; i < 2; ++i) {
            screens[i] = SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 32, format);
            renderers[i] = SDL_CreateSoftwareRenderer(screens[i]);
            ASSERT_NE(renderers[i], nullptr) << SDL_GetError();
        }
        {
            SdlCanvas own(renderers[0]), theirs(renderers[1]);
            own.SetScreen(screens[0]); // the other does not know its screen: SDL draws everything
            for (int frame = 1; frame <= 4; ++frame) {
                own.Draw(l, Color{0.9f, 0.9f, 0.85f, 1});
                theirs.Draw(l, Color{0.9f, 0.9f, 0.85f, 1});
                int differing = 0;
                for (int y = 0; y < 200; ++y)
                    for (int x = 0; x < 320; ++x)
                        differing +=
                            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(screens[0]->pixels) +
                                                            y * screens[0]->pitch)[x] !=
                            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(screens[1]->pixels) +
                                                            y * screens[1]->pitch)[x];
                EXPECT_EQ(differing, 0) << "frame " << frame;
            }
        }
        for (int i = 0; i < 2; ++i) {
            SDL_DestroyRenderer(renderers[i]);
            SDL_FreeSurface(screens[i]);
        }
    }
    Resources::ResetRoot();
    Sprites::Reload();
    fs::remove_all(root);
}

// Images drawn without being prepared are kept as textures within a budget: once more of them
// than it holds have gone undrawn a while, the longest undrawn go (and are read again from their
// files when drawn next), while a prepared image stays however long it is not drawn.
TEST(RenderSurface, ImagesDrawnNowAndThenStayWithinTheirBudget) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "kelm_render_budget";
    fs::create_directories(root / "sprites" / "Cards");
    constexpr int kSide = 256;
    const int count = static_cast<int>(SdlCanvas::kImageBudget / (kSide * kSide * 4)) + 8;
    for (int i = 0; i <= count; ++i) {
        SurfaceBackend img(kSide, kSide);
        DrawList l;
        DrawCommand r;
        r.size = {kSide, kSide};
        r.color = {0, 0, 1, 1};
        l.Add(r);
        img.Present(l, Color::Black());
        ASSERT_TRUE(
            img.SavePng((root / "sprites" / "Cards" / ("Card" + std::to_string(i) + ".png")).string()));
    }
    Resources::SetRoot(root);
    Sprites::Reload();
    auto draw = [](const Sprite* s) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Sprite;
        c.sprite = s;
        c.position = {10, 10};
        c.size = {20, 20};
        return c;
    };
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        SdlCanvas canvas(renderer, true);
        const Sprite* kept = Sprites::Load("Cards", "Card" + std::to_string(count));
        canvas.Prepare(*kept);
        fs::remove(kept->ImagePath()); // from now on only its texture can show it
        DrawList all;
        for (int i = 0; i < count; ++i)
            all.Add(draw(Sprites::Load("Cards", "Card" + std::to_string(i))));
        for (int frame = 0; frame < 100; ++frame)
            canvas.Draw(all, Color::Black());
        // Drawn every frame: all kept, past the budget.
        EXPECT_GT(canvas.DrawnImageBytes(), SdlCanvas::kImageBudget);
        DrawList one;
        one.Add(draw(Sprites::Load("Cards", "Card0")));
        for (int frame = 0; frame < 200; ++frame)
            canvas.Draw(one, Color::Black());
        EXPECT_LE(canvas.DrawnImageBytes(), SdlCanvas::kImageBudget);
        // Those let go are read again; the prepared one is drawn from its texture.
        for (const Sprite* s : {Sprites::Load("Cards", "Card1"), kept}) {
            DrawList l;
            l.Add(draw(s));
            canvas.SetPartialRedraw(false);
            canvas.Draw(l, Color::Black());
            Uint32 pixel = reinterpret_cast<const Uint32*>(screen->pixels)[20 * screen->w + 20];
            EXPECT_EQ(pixel & 0xFFFFFF, 0x0000FFu) << s->Name();
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
    Resources::ResetRoot();
    Sprites::Reload();
    fs::remove_all(root);
}

// The software renderer turns an image through new surfaces on every turned copy; a turned (or
// mirrored) image, panel or line drawn the same way frame after frame is kept turned. The kept
// copy must show exactly what turning it each frame shows: an image at its own size and a line
// are kept turned from their second frame, a panel (kept at its size from its second) from its
// third.
TEST(RenderSurface, TurnedCopiesKeptShowWhatTurningEachFrameShows) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "kelm_render_turned";
    fs::create_directories(root / "sprites" / "Tiles");
    {
        SurfaceBackend img(30, 20);
        DrawList l;
        for (int i = 0; i < 30; ++i) {
            DrawCommand r;
            r.position = {static_cast<float>(i), static_cast<float>(i % 7)};
            r.size = {1, 9};
            r.color = {i / 30.0f, 1 - i / 30.0f, 0.4f, 0.5f + i * 0.015f};
            l.Add(r);
        }
        img.Present(l, Color{0.2f, 0.5f, 0.9f, 1});
        ASSERT_TRUE(img.SavePng((root / "sprites" / "Tiles" / "Stripes.png").string()));
    }
    Resources::SetRoot(root);
    Sprites::Reload();
    auto sprite = [](const char* name, Vec2 at, Vec2 size, float degrees) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Sprite;
        c.atlas = "Tiles";
        c.name = name;
        c.position = at;
        c.size = size;
        c.color = {1, 0.9f, 0.8f, 0.85f};
        c.rotationDegrees = degrees;
        return c;
    };
    DrawList images;
    images.Add(sprite("Stripes", {10.5f, 10.25f}, {30, 20}, 17));
    images.Add(sprite("Stripes", {60.75f, 30}, {30, 20}, -33));
    DrawCommand mirrored = sprite("Stripes", {130, 15}, {30, 20}, 0);
    mirrored.flipX = true;
    images.Add(mirrored);
    DrawCommand part = sprite("Stripes", {200, 20}, {30, 20}, 6);
    part.fill = 0.7f;
    part.flipY = true;
    images.Add(part);
    DrawCommand line =
        TextLine("Sword of the king", FontLibrary::Face(FontLibrary::LatinFamily), {40, 120}, 22);
    line.rotationDegrees = 8;
    line.color = {0.1f, 0.2f, 0.7f, 0.9f};
    images.Add(line);
    DrawList panels;
    panels.Add(sprite("Panel_Red", {20.4f, 100.6f}, {90, 60}, -12));
    panels.Add(sprite("Panel_Blue", {160, 60}, {70, 110}, 25));
    struct Case {
        const char* what;
        const DrawList* list;
        int reference; // the frame that turns it as it draws it
    };
    for (const Case& c : {Case{"images and a line", &images, 1}, Case{"panels", &panels, 2}}) {
        SCOPED_TRACE(c.what);
        SurfaceBackend surface(320, 200);
        surface.SetPartialRedraw(false);
        auto pixels = [&] {
            std::vector<Color> out;
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 320; ++x)
                    out.push_back(surface.PixelAt(x, y));
            return out;
        };
        std::vector<Color> turnedAsDrawn;
        for (int frame = 1; frame <= 4; ++frame) {
            surface.Present(*c.list, Color{0.9f, 0.9f, 0.85f, 1});
            if (frame == c.reference) turnedAsDrawn = pixels();
        }
        const std::vector<Color> kept = pixels();
        int differing = 0;
        for (size_t i = 0; i < kept.size(); ++i)
            differing += !(kept[i] == turnedAsDrawn[i]);
        EXPECT_EQ(differing, 0);
    }
    Resources::ResetRoot();
    Sprites::Reload();
    fs::remove_all(root);
}

// A line growing or shrinking (a card flying to its pile, a number popping up) is drawn from its
// last size, scaled, and made anew only at a size it keeps two frames running: a line in motion
// costs no new glyphs and no allocation each frame, and where it comes to rest it is drawn from
// its own glyphs.
TEST(RenderSurface, ALineInMotionIsDrawnScaledUntilItRests) {
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 400, 120, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        SdlCanvas canvas(renderer);
        canvas.SetPartialRedraw(false);
        const Font& latin = FontLibrary::Face(FontLibrary::LatinFamily);
        DrawList l;
        auto frame = [&](float size) {
            l.Clear();
            l.Add(TextLine("Sword of the king", latin, {10, 10}, size));
            return kelm::test::AllocationsOf([&] { canvas.Draw(l, Color::White()); });
        };
        // Inked columns, rightmost: how wide the line is drawn.
        auto width = [&] {
            int right = 0;
            for (int y = 0; y < screen->h; ++y)
                for (int x = 0; x < screen->w; ++x)
                    if ((reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(screen->pixels) +
                                                         y * screen->pitch)[x] &
                         0xFF) < 0x80)
                        right = std::max(right, x);
            return right - 10;
        };
        frame(20);
        EXPECT_EQ(canvas.LinesMade(), 1u);
        const int at20 = width();
        frame(21);
        frame(22); // warm
        for (float size = 23; size <= 40; size += 1)
            EXPECT_EQ(frame(size), 0) << "in motion at " << size;
        EXPECT_EQ(canvas.LinesMade(), 1u) << "in motion, drawn from the first";
        EXPECT_NEAR(width(), at20 * 2, 6) << "scaled to its size";
        frame(40);
        EXPECT_EQ(canvas.LinesMade(), 2u) << "at rest, made at its size";
        EXPECT_NEAR(width(), at20 * 2, 6);
        frame(40);
        EXPECT_EQ(canvas.LinesMade(), 2u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}

// A line is made from glyphs kept from the lines made before (at the same face and size): the
// face draws each glyph once, the line shows what a line of freshly drawn glyphs shows, and the
// kept glyphs stay within their budget however many come and go.
TEST(RenderSurface, LinesAreMadeFromKeptGlyphsWithinTheirBudget) {
    constexpr int kW = 400, kH = 60;
    SDL_Surface* screens[2];
    SDL_Renderer* renderers[2];
    for (int i = 0; i < 2; ++i) {
        screens[i] = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        renderers[i] = SDL_CreateSoftwareRenderer(screens[i]);
        ASSERT_NE(renderers[i], nullptr) << SDL_GetError();
    }
    {
        SdlCanvas kept(renderers[0]), fresh(renderers[1]);
        kept.SetPartialRedraw(false);
        fresh.SetPartialRedraw(false);
        const Font& latin = FontLibrary::Face(FontLibrary::LatinFamily);
        auto draw = [&](SdlCanvas& canvas, const std::string& text, float size, const Font* font = nullptr) {
            DrawList l;
            l.Add(TextLine(text, font ? *font : latin, {10, 10}, size));
            canvas.Draw(l, Color::White());
        };
        draw(kept, "Sword of the king", 20);
        const uint64_t glyphs = kept.GlyphsMade();
        EXPECT_EQ(glyphs, 13u) << "each glyph once";
        draw(kept, "king of the Sword", 20);
        EXPECT_EQ(kept.GlyphsMade(), glyphs) << "made from kept glyphs";
        EXPECT_EQ(kept.LinesMade(), 2u);
        draw(fresh, "king of the Sword", 20);
        EXPECT_EQ(
            std::memcmp(screens[0]->pixels, screens[1]->pixels, static_cast<size_t>(screens[0]->pitch) * kH),
            0)
            << "as freshly drawn glyphs show";
        draw(kept, "king of the Sword", 21);
        draw(kept, "king of the Sword", 21);
        EXPECT_GT(kept.GlyphsMade(), glyphs) << "another size, other glyphs";

        // Lines of ever other glyphs, large, then a while of lines made before: the kept glyphs
        // went past their budget and are back within it.
        const Font& korean = FontLibrary::Face(FontLibrary::KoreanFamily);
        char32_t next = 0xAC00; // Hangul syllables
        for (int f = 0; f < 100; ++f) {
            std::string text;
            for (int i = 0; i < 8; ++i)
                utf8::Append(text, next++);
            draw(kept, text, 48, &korean);
        }
        EXPECT_GT(kept.GlyphBytes(), SdlCanvas::kGlyphBudget);
        for (int f = 0; f < 100; ++f)
            draw(kept, "king of the Sword", 20);
        EXPECT_LE(kept.GlyphBytes(), SdlCanvas::kGlyphBudget);
    }
    for (int i = 0; i < 2; ++i) {
        SDL_DestroyRenderer(renderers[i]);
        SDL_FreeSurface(screens[i]);
    }
}

// Drawn over the last frame, a line that comes to rest is drawn again once it is made at its
// size, although its command is the one drawn the frame before: it shows what a whole draw shows.
TEST(RenderSurface, ALineComeToRestIsDrawnAgainWhenMade) {
    constexpr int kW = 400, kH = 120;
    SDL_Surface* screens[2];
    SDL_Renderer* renderers[2];
    for (int i = 0; i < 2; ++i) {
        screens[i] = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        renderers[i] = SDL_CreateSoftwareRenderer(screens[i]);
        ASSERT_NE(renderers[i], nullptr) << SDL_GetError();
    }
    {
        SdlCanvas over(renderers[0]), whole(renderers[1]);
        whole.SetPartialRedraw(false);
        const Font& latin = FontLibrary::Face(FontLibrary::LatinFamily);
        int step = 0;
        for (float size : {20.f, 20.f, 24.f, 28.f, 31.f, 31.f, 31.f}) {
            DrawList l;
            l.Add(TextLine("Sword of the king", latin, {10, 10}, size));
            DrawCommand moving; // elsewhere, so that every frame is drawn
            moving.position = {360, 10.0f + static_cast<float>(step++ * 4)};
            moving.size = {20, 20};
            moving.color = {0.8f, 0.1f, 0.1f, 1};
            l.Add(moving);
            over.Draw(l, Color::White());
            whole.Draw(l, Color::White());
            int differing = 0;
            for (int y = 0; y < kH; ++y)
                differing +=
                    std::memcmp(static_cast<const Uint8*>(screens[0]->pixels) + y * screens[0]->pitch,
                                static_cast<const Uint8*>(screens[1]->pixels) + y * screens[1]->pitch,
                                kW * 4) != 0;
            EXPECT_EQ(differing, 0) << "size " << size;
        }
    }
    for (int i = 0; i < 2; ++i) {
        SDL_DestroyRenderer(renderers[i]);
        SDL_FreeSurface(screens[i]);
    }
}
