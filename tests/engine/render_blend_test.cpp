// The canvas's own blended copies and fills give the pixels SDL's software renderer gives, bit for
// bit, onto both screen layouts (the offscreen ARGB surface and a window's XRGB one), for pictures
// with every alpha, untinted, tinted, faded and both, and for fills of every alpha.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/render/Blend.h"

using namespace engine;

namespace {

// Not a multiple of the pixels done at a time, and large enough to be shared out in bands of rows.
constexpr int kW = 301, kH = 203;

struct Screen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    explicit Screen(Uint32 format) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    ~Screen() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    std::vector<uint32_t> Pixels() const {
        std::vector<uint32_t> out(kW * kH);
        for (int y = 0; y < kH; ++y)
            std::memcpy(&out[y * kW], static_cast<const Uint8*>(surface->pixels) + y * surface->pitch,
                        kW * 4);
        return out;
    }
    void Set(const std::vector<uint32_t>& p) {
        for (int y = 0; y < kH; ++y)
            std::memcpy(static_cast<Uint8*>(surface->pixels) + y * surface->pitch, &p[y * kW], kW * 4);
    }
    blend::Block Block() const {
        return {static_cast<uint32_t*>(surface->pixels), surface->pitch,
                surface->format->format == SDL_PIXELFORMAT_RGB888};
    }
};

// Random pixels, a good share of them wholly clear or opaque, as pictures have.
std::vector<uint32_t> Noise(std::mt19937& random) {
    std::vector<uint32_t> p(kW * kH);
    for (uint32_t& v : p) {
        v = random();
        switch (random() % 4) {
        case 0:
            v &= 0x00FFFFFF;
            break;
        case 1:
            v |= 0xFF000000;
            break;
        default:
            break;
        }
    }
    return p;
}

int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return n;
}

} // namespace

TEST(RenderBlend, CopiesAndFillsAsSdlsSoftwareRenderer) {
    std::mt19937 random(7);
    struct Tint {
        Uint8 r, g, b, a;
    };
    const Tint tints[] = {{255, 255, 255, 255}, {255, 255, 255, 0}, {255, 255, 255, 128},
                          {40, 200, 255, 255},  {0, 0, 0, 255},     {250, 120, 30, 217},
                          {255, 255, 254, 1}};
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        Screen theirs(format), mine(format);
        ASSERT_NE(theirs.renderer, nullptr) << SDL_GetError();
        SDL_Texture* picture =
            SDL_CreateTexture(theirs.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kW, kH);
        ASSERT_NE(picture, nullptr) << SDL_GetError();
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
        for (int round = 0; round < 3; ++round) {
            const std::vector<uint32_t> source = Noise(random);
            SDL_UpdateTexture(picture, nullptr, source.data(), kW * 4);
            for (const Tint& t : tints) {
                SCOPED_TRACE(testing::Message() << "tint " << int(t.r) << "," << int(t.g) << "," << int(t.b)
                                                << " alpha " << int(t.a));
                const std::vector<uint32_t> under = Noise(random);
                theirs.Set(under);
                mine.Set(under);
                SDL_SetTextureColorMod(picture, t.r, t.g, t.b);
                SDL_SetTextureAlphaMod(picture, t.a);
                SDL_RenderCopy(theirs.renderer, picture, nullptr, nullptr);
                SDL_RenderFlush(theirs.renderer);
                blend::Copy(source.data(), kW * 4, mine.Block(), kW, kH, t.r, t.g, t.b, t.a);
                EXPECT_EQ(Differing(theirs.Pixels(), mine.Pixels()), 0) << "copied";

                theirs.Set(under);
                mine.Set(under);
                SDL_SetRenderDrawBlendMode(theirs.renderer, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(theirs.renderer, t.r, t.g, t.b, t.a);
                SDL_RenderFillRect(theirs.renderer, nullptr);
                SDL_RenderFlush(theirs.renderer);
                blend::Fill(mine.Block(), kW, kH, t.r, t.g, t.b, t.a);
                EXPECT_EQ(Differing(theirs.Pixels(), mine.Pixels()), 0) << "filled";
            }
        }
    }
}
