// Pages: with a hardware renderer, images, lines of text and drawn panels share two large textures
// and other shapes are filled from a page's white block. The packer never overlaps what it
// places; a list drawn from pages shows what it shows with a texture for each picture (panels but
// for their filtered outline); and however many pictures come and go there are two pages at most,
// what is drawn again is made again, and what is in use gathers on one page while the other is let
// go soon after. The drawing tests need a GL driver that works without a display and are skipped where there
// is none.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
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
#include "engine/render/FontLibrary.h"
#include "engine/render/PagePacker.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/Sprite.h"
#include "engine/render/SurfaceBackend.h"
#include "engine/render/TtfFont.h"

using namespace engine;

namespace {

struct Box {
    int x, y, w, h;
    bool Overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

// Runs `body` with an OpenGL renderer on an offscreen window of w x h, made as the game makes its
// window (the renderer makes it again for GL); a reason when there is none.
std::string WithGl(int w, int h, const std::function<void(SDL_Renderer*)>& body) {
    // The GL driver leaves a few kilobytes behind when SDL unloads it: not the game's to check.
#ifdef KELM_TEST_LSAN
    __lsan_disable();
#endif
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_Window* window = started ? SDL_CreateWindow("test", 0, 0, w, h, 0) : nullptr;
    std::string skipped;
    if (window) {
        WindowBackend backend(window);
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(backend.Renderer(), &info) != 0 || std::string(info.name) != "opengl")
            skipped = "no OpenGL renderer offscreen";
        else
            body(backend.Renderer());
    } else {
        skipped = std::string("no offscreen window: ") + SDL_GetError();
    }
    if (window) SDL_DestroyWindow(window);
    if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
#ifdef KELM_TEST_LSAN
    __lsan_enable();
#endif
    return skipped;
}

std::vector<Uint32> ReadScreen(SDL_Renderer* renderer, int w, int h) {
    std::vector<Uint32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4), 0)
        << SDL_GetError();
    return pixels;
}

// Pixels whose red, green or blue differ by more than one step.
int Differing(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16}) {
            int d = static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF);
            if (d > 1 || d < -1) {
                ++n;
                break;
            }
        }
    return n;
}

DrawCommand SpriteAt(const char* atlas, const char* name, Vec2 at, Vec2 size) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.atlas = atlas;
    c.name = name;
    c.position = at;
    c.size = size;
    c.color = Color::White();
    return c;
}

DrawCommand Line(const std::string& text, float pixels, Vec2 at) {
    const Font& font = FontLibrary::Face(FontLibrary::LatinFamily);
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.text = text;
    c.font = &font;
    c.fontSize = pixels;
    c.position = at;
    c.size = {2000, font.LineHeight(pixels)};
    c.color = Color::Black();
    return c;
}

// Two small images of coloured stripes, written under a temporary resource folder.
struct StripeImages {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "kelm_render_pages";
    StripeImages() {
        std::filesystem::create_directories(root / "sprites" / "Tiles");
        for (int n : {0, 1}) {
            SurfaceBackend img(9, 6);
            DrawList l;
            for (int i = 0; i < 9; ++i) {
                DrawCommand r;
                r.position = {static_cast<float>(i), 0};
                r.size = {1, static_cast<float>(3 + i % 4)};
                r.color = {i / 9.0f, n ? 0.2f : 1 - i / 9.0f, 0.5f, 0.5f + i * 0.05f};
                l.Add(r);
            }
            img.Present(l, Color{0.1f * n, 0.3f, 0.9f, 1});
            img.SavePng((root / "sprites" / "Tiles" / ("Stripes" + std::to_string(n) + ".png")).string());
        }
        Resources::SetRoot(root);
        Sprites::Reload();
    }
    ~StripeImages() {
        Resources::ResetRoot();
        Sprites::Reload();
        std::filesystem::remove_all(root);
    }
};

} // namespace

TEST(RenderPages, PackedPicturesNeverOverlapAndStayOnThePage) {
    PagePacker packer(256, 256);
    std::mt19937 rng(7);
    std::vector<Box> placed{{0, 0, PagePacker::kReserved, PagePacker::kReserved}};
    int refused = 0;
    for (int i = 0; i < 2000 && refused < 50; ++i) {
        int w = std::uniform_int_distribution<int>(1, 60)(rng),
            h = std::uniform_int_distribution<int>(1, 40)(rng);
        PagePacker::Spot at;
        if (!packer.Take(w, h, at)) {
            ++refused;
            continue;
        }
        Box b{at.x, at.y, w, h};
        ASSERT_TRUE(b.x >= 0 && b.y >= 0 && b.x + w <= 256 && b.y + h <= 256) << i;
        for (const Box& o : placed)
            ASSERT_FALSE(b.Overlaps(o)) << i;
        placed.push_back(b);
    }
    long area = 0;
    for (const Box& b : placed)
        area += static_cast<long>(b.w) * b.h;
    EXPECT_GT(area, 256 * 256 * 6 / 10) << "the page is mostly used before it refuses";

    PagePacker::Spot at;
    EXPECT_FALSE(packer.Take(257, 1, at));
    EXPECT_FALSE(packer.Take(1, 257, at));
    EXPECT_FALSE(packer.Take(0, 5, at));
    packer.Clear();
    EXPECT_TRUE(packer.Take(256, 252, at)) << "emptied whole, under the reserved row";
    EXPECT_EQ(at.y, PagePacker::kReserved);
}

TEST(RenderPages, AFramesPicturesOfManyHeightsTakeLittleOfAPage) {
    // What a frame draws, gathered on a fresh page when the pages turn: lines of text of many
    // sizes and lengths and square images, rarely two of one height. The page turns when what
    // it holds reaches near its bottom, so they must not each leave the rest of a row empty.
    constexpr int side = 2048;
    PagePacker packer(side, side);
    std::mt19937 rng(11);
    long area = 0;
    for (int i = 0; i < 70; ++i) {
        int w = 0, h = 0;
        if (i % 5 == 0) {
            w = h = std::uniform_int_distribution<int>(64, 258)(rng);
        } else {
            w = std::uniform_int_distribution<int>(40, 700)(rng);
            h = std::uniform_int_distribution<int>(12, 64)(rng);
        }
        PagePacker::Spot at;
        ASSERT_TRUE(packer.Take(w, h, at)) << i;
        area += static_cast<long>(w) * h;
    }
    EXPECT_LT(packer.UsedHeight(), area / side * 3 / 2 + 258);
}

TEST(RenderPages, TheWindowsGlContextHasNoDepthOrStencilBuffer) {
    // Nothing is drawn with depth or stencil tests; a software GL keeps such buffers, the size of
    // the window, in the process.
    std::string skipped = WithGl(64, 64, [](SDL_Renderer*) {
        // The driver may refuse to size a buffer the framebuffer does not have.
        for (SDL_GLattr buffer : {SDL_GL_DEPTH_SIZE, SDL_GL_STENCIL_SIZE}) {
            int bits = 0;
            if (SDL_GL_GetAttribute(buffer, &bits) == 0) {
                EXPECT_EQ(bits, 0) << buffer;
            }
        }
    });
    if (!skipped.empty()) GTEST_SKIP() << skipped;
}

TEST(RenderPages, AListDrawnFromPagesShowsWhatOwnTexturesShow) {
    StripeImages images;
    constexpr int w = 320, h = 200;
    // Images (as they are, larger, part-filled and mirrored, turned), lines of text and shapes.
    auto pictures = [] {
        DrawList l;
        l.Add(SpriteAt("Tiles", "Stripes0", {20, 90}, {9, 6}));
        l.Add(SpriteAt("Tiles", "Stripes0", {40, 90}, {73.5f, 41}));
        DrawCommand part = SpriteAt("Tiles", "Stripes1", {130, 90}, {60, 40});
        part.fill = 0.6f;
        part.flipX = true;
        part.color = {1, 0.8f, 0.6f, 0.7f};
        l.Add(part);
        DrawCommand spun = SpriteAt("Tiles", "Stripes1", {220, 100}, {50, 34});
        spun.rotationDegrees = 21;
        spun.flipY = true;
        l.Add(spun);
        l.Add(Line("Sword of the king", 20, {10, 150}));
        DrawCommand red = Line("12/30", 26, {220, 20});
        red.color = {0.9f, 0.2f, 0.1f, 0.8f};
        l.Add(red);
        DrawCommand box;
        box.outline = true;
        box.position = {200, 150};
        box.size = {100, 30};
        box.color = {0, 0.5f, 0, 1};
        l.Add(box);
        DrawCommand bar;
        bar.position = {5, 180};
        bar.size = {150, 8};
        bar.color = {0.2f, 0.2f, 0.9f, 0.6f};
        bar.rotationDegrees = 3;
        l.Add(bar);
        return l;
    };
    // Drawn panels, straight, turned and part-filled: from a page they are filtered where the
    // triangles are not, so only their outline may differ.
    auto panels = [] {
        DrawList l;
        l.Add(SpriteAt("UI", "Panel_Red", {10, 10}, {90, 60}));
        DrawCommand turned = SpriteAt("UI", "Panel_Blue", {120, 20}, {80, 50});
        turned.rotationDegrees = -12;
        l.Add(turned);
        DrawCommand bar = SpriteAt("UI", "Bar_Green", {20, 120}, {200, 30});
        bar.fill = 0.55f;
        bar.color = {1, 1, 1, 0.6f};
        l.Add(bar);
        return l;
    };
    const int outlines = 2 * (90 + 60) + 2 * (80 + 50) + 2 * (110 + 30);
    std::string skipped = WithGl(w, h, [&](SDL_Renderer* renderer) {
        for (bool withPanels : {false, true}) {
            SCOPED_TRACE(withPanels ? "panels" : "pictures");
            std::vector<Uint32> shown[2];
            for (bool pages : {false, true}) {
                SdlCanvas canvas(renderer);
                canvas.SetPages(pages);
                // A prepared image keeps a texture of its own and is copied onto the page from it.
                canvas.Prepare(*Sprites::Load("Tiles", "Stripes0"));
                DrawList l = withPanels ? panels() : pictures();
                // Made in the first frames, then drawn from what was made.
                for (int frame = 0; frame < 3; ++frame)
                    canvas.Draw(l, Color{0.9f, 0.9f, 0.85f, 1});
                shown[pages] = ReadScreen(renderer, w, h);
                SDL_RenderPresent(renderer);
                EXPECT_EQ(canvas.PageCount(), pages ? 1 : 0);
            }
            if (!withPanels) {
                EXPECT_EQ(Differing(shown[0], shown[1]), 0);
                continue;
            }
            EXPECT_LT(Differing(shown[0], shown[1]), 2 * outlines);
            for (auto [x, y] : {std::pair{55, 40}, {160, 45}, {60, 135}, {20, 12}})
                EXPECT_EQ(Differing({shown[0][static_cast<size_t>(y * w + x)]},
                                    {shown[1][static_cast<size_t>(y * w + x)]}),
                          0)
                    << x << ", " << y;
        }
    });
    if (!skipped.empty()) GTEST_SKIP() << skipped;
}

TEST(RenderPages, OnePageIsHeldAsThePagesTurn) {
    constexpr int w = 400, h = 100;
    std::string skipped = WithGl(w, h, [&](SDL_Renderer* renderer) {
        SdlCanvas canvas(renderer, true);
        // A line drawn every frame and a new one each frame: twice what a page holds in all, so the
        // pages turn; what the last second drew fits on a new page at every turn.
        auto frame = [](int n) {
            DrawList l;
            l.Add(Line("Always here", 30, {0, 0}));
            l.Add(Line(std::to_string(n) + " a line drawn once", 30, {0, 50}));
            return l;
        };
        // The line drawn every frame, at the top.
        auto top = [&] {
            std::vector<Uint32> screen = ReadScreen(renderer, w, h);
            screen.resize(static_cast<size_t>(w) * 40);
            return screen;
        };
        canvas.Draw(frame(0), Color::White());
        std::vector<Uint32> first = top();
        SDL_RenderPresent(renderer);
        for (int n = 1; n < 800; ++n) {
            canvas.Draw(frame(n), Color::White());
            ASSERT_EQ(canvas.PageCount(), 1) << n;
        }
        EXPECT_EQ(canvas.LinesMade(), 801u) << "the line drawn every frame was kept through the turns";
        EXPECT_EQ(Differing(top(), first), 0);
        SDL_RenderPresent(renderer);
    });
    if (!skipped.empty()) GTEST_SKIP() << skipped;
}

TEST(RenderPages, AFrameThatNearlyFillsAPageTurnsThePagesOnceASecondAtMost) {
    constexpr int w = 400, h = 100;
    std::string skipped = WithGl(w, h, [&](SDL_Renderer* renderer) {
        SdlCanvas canvas(renderer, true);
        // The same large lines every frame, most of a page: gathered onto a new page, they
        // leave it nearly full again.
        DrawList l;
        for (int k = 0; k < 40; ++k)
            l.Add(Line("line " + std::to_string(k) + " of a full page", 110,
                       {0, 2.0f * static_cast<float>(k)}));
        for (int frame = 0; frame < 120; ++frame) {
            canvas.Draw(l, Color::White());
            ASSERT_LE(canvas.PageCount(), 2) << frame;
        }
        EXPECT_LE(canvas.PagesMade(), 3u);
    });
    if (!skipped.empty()) GTEST_SKIP() << skipped;
}

TEST(RenderPages, TwoPagesAtMostAsPicturesComeAndGo) {
    StripeImages images;
    constexpr int w = 400, h = 200;
    std::string skipped = WithGl(w, h, [&](SDL_Renderer* renderer) {
        SdlCanvas canvas(renderer, true);
        ASSERT_EQ(canvas.PageCount(), 0);
        const engine::Sprite* kept = Sprites::Load("Tiles", "Stripes1");
        canvas.Prepare(*kept);
        // Lines large enough that a page holds a few dozen (narrower than a page: a wider one has
        // a texture of its own), three new ones every frame.
        auto frame = [](int n) {
            DrawList l;
            for (int k = 0; k < 3; ++k)
                l.Add(Line(std::to_string(n) + " a line drawn once" + std::string(k, '!'), 110,
                           {0, 60.0f * static_cast<float>(k)}));
            return l;
        };
        for (int n = 0; n < 100; ++n) {
            canvas.Draw(frame(n), Color::White());
            ASSERT_LE(canvas.PageCount(), 2) << n;
        }
        // Drawn again, the first line and the prepared image are made again where they went.
        DrawList again = frame(0);
        again.Add(SpriteAt("Tiles", "Stripes1", {300, 150}, {90, 40}));
        canvas.Draw(again, Color::White());
        std::vector<Uint32> now = ReadScreen(renderer, w, h);
        int inked = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 200; ++x)
                inked += (now[static_cast<size_t>(y * w + x)] & 0xFF) < 0x80;
        EXPECT_GT(inked, 200) << "the first line is drawn";
        EXPECT_NE(now[static_cast<size_t>(170 * w + 345)] & 0xFFFFFF, 0xFFFFFFu) << "the image is drawn";
        SDL_RenderPresent(renderer);
        // Drawn on for two seconds, what is in use gathers on one page and the other is let go:
        // two pages are held only about a turn.
        for (int frame = 0; frame < 120; ++frame)
            canvas.Draw(again, Color::White());
        EXPECT_EQ(canvas.PageCount(), 1);
        EXPECT_EQ(Differing(ReadScreen(renderer, w, h), now), 0);
        SDL_RenderPresent(renderer);
    });
    if (!skipped.empty()) GTEST_SKIP() << skipped;
}
