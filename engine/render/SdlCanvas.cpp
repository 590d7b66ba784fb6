#include "engine/render/SdlCanvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Utf8.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/render/TtfFont.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr size_t kMaxGlyphs = 6000;

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

Vec2 Rotate(Vec2 p, Vec2 pivot, float degrees) {
    if (degrees == 0) return p;
    float r = degrees * kPi / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    Vec2 d = p - pivot;
    // Clockwise on a screen whose y grows downwards.
    return {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
}

} // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, bool releaseImages)
    : renderer_(renderer), releaseImages_(releaseImages) {}

SdlCanvas::~SdlCanvas() {
    for (auto& [key, g] : glyphs_)
        SDL_DestroyTexture(g.texture);
    for (auto& [sprite, t] : textures_)
        SDL_DestroyTexture(t);
}

void SdlCanvas::Draw(const DrawList& list, Color background) {
    SDL_Color bg = ToSdl(background);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (glyphs_.size() > kMaxGlyphs) {
        for (auto& [key, g] : glyphs_)
            SDL_DestroyTexture(g.texture);
        glyphs_.clear();
    }
    bool clipped = false;
    for (const DrawCommand& c : list.Commands()) {
        if (c.color.a <= 0.001f) continue;
        if (c.clip) {
            SDL_Rect r{static_cast<int>(std::floor(c.clipPosition.x)),
                       static_cast<int>(std::floor(c.clipPosition.y)),
                       static_cast<int>(std::ceil(c.clipSize.x)), static_cast<int>(std::ceil(c.clipSize.y))};
            if (r.w <= 0 || r.h <= 0) continue;
            SDL_RenderSetClipRect(renderer_, &r);
            clipped = true;
        } else if (clipped) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipped = false;
        }
        switch (c.kind) {
        case DrawCommand::Kind::Rect:
            DrawRect(c);
            break;
        case DrawCommand::Kind::Sprite:
            DrawSprite(c);
            break;
        case DrawCommand::Kind::Text:
            DrawText(c);
            break;
        }
    }
    if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlCanvas::FillQuad(Vec2 p, Vec2 size, float degrees, Vec2 pivot, Color color) {
    SDL_Color col = ToSdl(color);
    if (degrees == 0) {
        SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
        SDL_FRect r{p.x, p.y, size.x, size.y};
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    Vec2 corners[4] = {p, {p.x + size.x, p.y}, {p.x + size.x, p.y + size.y}, {p.x, p.y + size.y}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 q = Rotate(corners[i], pivot, degrees);
        v[i] = SDL_Vertex{{q.x, q.y}, col, {0, 0}};
    }
    static const int indices[6] = {0, 1, 2, 2, 3, 0};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void SdlCanvas::OutlineQuad(Vec2 p, Vec2 s, float degrees, Vec2 pivot, Color color, float w) {
    w = std::min({w, s.x / 2, s.y / 2});
    FillQuad(p, {s.x, w}, degrees, pivot, color);
    FillQuad({p.x, p.y + s.y - w}, {s.x, w}, degrees, pivot, color);
    FillQuad({p.x, p.y + w}, {w, s.y - 2 * w}, degrees, pivot, color);
    FillQuad({p.x + s.x - w, p.y + w}, {w, s.y - 2 * w}, degrees, pivot, color);
}

void SdlCanvas::DrawRect(const DrawCommand& c) {
    Vec2 pivot = c.position + c.size * 0.5f;
    if (c.outline) {
        OutlineQuad(c.position, c.size, c.rotationDegrees, pivot, c.color, 1.0f);
    } else {
        FillQuad(c.position, c.size, c.rotationDegrees, pivot, c.color);
    }
}

SDL_Texture* SdlCanvas::TextureFor(const Sprite* sprite) {
    if (auto it = textures_.find(sprite); it != textures_.end()) return it->second;
    SDL_Texture* t = nullptr;
    if (SDL_Surface* s = sprite->Surface()) {
        t = SDL_CreateTextureFromSurface(renderer_, s);
        if (t) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            if (releaseImages_) sprite->ReleaseSurface();
        }
    }
    textures_.emplace(sprite, t);
    return t;
}

void SdlCanvas::DrawSprite(const DrawCommand& c) {
    const Sprite* sprite = c.sprite;
    if (!sprite) {
        try {
            sprite = Sprites::Load(c.atlas, c.name);
        } catch (const std::exception&) {
            return; // a refused path draws nothing; the loader that took it has said why
        }
    }
    if (!sprite) return;
    float fill = std::clamp(c.fill, 0.0f, 1.0f);
    if (fill <= 0 || c.size.x <= 0 || c.size.y <= 0) return;
    SDL_Texture* t = TextureFor(sprite);
    if (!t) {
        DrawPlaceholder(c, sprite);
        return;
    }
    SDL_Color col = ToSdl(c.color);
    SDL_SetTextureColorMod(t, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(t, col.a);
    Vec2 px = sprite->PixelSize();
    SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(px.x * fill))), static_cast<int>(px.y)};
    SDL_FRect dst{c.position.x, c.position.y, c.size.x * fill, c.size.y};
    // Rotation is about the whole box's centre, also when only part of it is filled.
    SDL_FPoint centre{c.size.x * 0.5f, c.size.y * 0.5f};
    int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, t, &src, &dst, c.rotationDegrees, &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

// A sprite without an image is drawn as a panel of the game's own: a rounded shape in the
// sprite's colour, lighter at the top, with a darker border. Its name is not written on it: the
// labels that sit on a frame, button or bar are what the player reads.
void SdlCanvas::DrawPlaceholder(const DrawCommand& c, const Sprite* sprite) {
    Color base = sprite->PlaceholderColor() * c.color;
    Vec2 pivot = c.position + c.size * 0.5f;
    float fill = std::clamp(c.fill, 0.0f, 1.0f);
    Vec2 filled{c.size.x * fill, c.size.y};
    float shorter = std::min(c.size.x, c.size.y);
    float radius = std::clamp(shorter * 0.16f, 2.0f, 18.0f);
    float border = std::clamp(shorter * 0.04f, 1.0f, 4.0f);
    auto scaled = [&](float k) { return Color{base.r * k, base.g * k, base.b * k, base.a}; };
    shape_.Clear();
    AppendRoundedRect(shape_, c.position, filled, radius, scaled(1.08f), scaled(0.72f), c.rotationDegrees,
                      pivot);
    AppendRoundedBorder(shape_, c.position, filled, radius, border, scaled(0.5f), c.rotationDegrees, pivot);
    DrawShape(shape_);
}

void SdlCanvas::DrawShape(const Shape& shape) {
    if (shape.indices.empty()) return;
    vertices_.clear();
    for (const ShapeVertex& v : shape.vertices)
        vertices_.push_back(SDL_Vertex{{v.position.x, v.position.y}, ToSdl(v.color), {0, 0}});
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       shape.indices.data(), static_cast<int>(shape.indices.size()));
}

void SdlCanvas::DrawText(const DrawCommand& c) {
    if (!c.font || c.text.empty() || c.fontSize <= 0) return;
    Vec2 pivot = c.position + c.size * 0.5f;
    DrawGlyphs(c.text, c.font, c.fontSize, c.position, c.size.y, c.color, c.rotationDegrees, pivot);
}

void SdlCanvas::DrawGlyphs(const std::string& utf8, const Font* font, float size, Vec2 topLeft,
                           float boxHeight, Color color, float degrees, Vec2 pivot) {
    // Glyphs go where the layout measured them, so drawn and measured widths agree; a face that
    // lacks a glyph (or fixed metrics) borrows it from the Latin or CJK face.
    const TtfFont* own = dynamic_cast<const TtfFont*>(font);
    int px = std::max(1, static_cast<int>(std::lround(size)));
    SDL_Color col = ToSdl(color);
    float x = topLeft.x;
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = utf8::Decode(utf8, i);
        float advance = font->Advance(cp, size);
        if (cp > 0x20 && cp != 0x3000) {
            const TtfFont* face = own && own->HasGlyph(cp) ? own : nullptr;
            if (!face) face = TtfFont::FallbackFor(cp);
            const Glyph* g = face ? GlyphFor(face, px, cp) : nullptr;
            if (g && g->texture) {
                float lineH = static_cast<float>(face->PixelLineHeight(px));
                float gx = std::round(x);
                float gy = std::round(topLeft.y + (boxHeight - lineH) * 0.5f);
                SDL_SetTextureColorMod(g->texture, col.r, col.g, col.b);
                SDL_SetTextureAlphaMod(g->texture, col.a);
                if (degrees == 0) {
                    SDL_FRect dst{gx, gy, static_cast<float>(g->w), static_cast<float>(g->h)};
                    SDL_RenderCopyF(renderer_, g->texture, nullptr, &dst);
                } else {
                    Vec2 centre = Rotate({gx + g->w * 0.5f, gy + g->h * 0.5f}, pivot, degrees);
                    SDL_FRect dst{centre.x - g->w * 0.5f, centre.y - g->h * 0.5f, static_cast<float>(g->w),
                                  static_cast<float>(g->h)};
                    SDL_RenderCopyExF(renderer_, g->texture, nullptr, &dst, degrees, nullptr, SDL_FLIP_NONE);
                }
            } else if (!face) {
                // No face at all: a box per glyph keeps the text's extent visible.
                FillQuad({x + advance * 0.15f, topLeft.y + boxHeight * 0.25f},
                         {advance * 0.7f, boxHeight * 0.5f}, degrees, pivot, color);
            }
        }
        x += advance;
    }
}

const SdlCanvas::Glyph* SdlCanvas::GlyphFor(const TtfFont* font, int size, char32_t cp) {
    GlyphKey key{font, size, cp};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    Glyph g;
    if (TTF_Font* face = font->FaceAt(size)) {
        if (SDL_Surface* s =
                TTF_RenderGlyph32_Blended(face, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255})) {
            g.texture = SDL_CreateTextureFromSurface(renderer_, s);
            g.w = s->w;
            g.h = s->h;
            if (g.texture) SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(s);
        }
    }
    return &glyphs_.emplace(key, g).first->second;
}

} // namespace engine
