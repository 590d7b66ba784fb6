#include "engine/render/SdlCanvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <exception>
#include <span>

#include "engine/core/Utf8.h"
#include "engine/render/Blend.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/render/TtfFont.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// A line not drawn for this many frames gives its texture back.
constexpr long kTextFrames = 90;
// Past this, kept panels and images not on screen go at once (an animation walks through sizes).
constexpr size_t kScaledBudget = size_t{16} << 20;
// What was drawn in this many frames is gathered onto a new page when the pages turn, and an
// older page kept beside it is let go after as many frames without a draw from it. A page is
// 16 MB, and the pages turn every few seconds in a battle.
constexpr long kPageIdleFrames = 60;
// Frames in which the pages cannot turn (what is drawn would not fit on one) before both are
// emptied.
constexpr int kStuckFrames = 60;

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

// A texture with the pixels of an ARGB8888 surface that the software renderer lets the canvas read.
SDL_Texture* StreamingCopy(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                       surface->w, surface->h);
    if (t && SDL_UpdateTexture(t, nullptr, surface->pixels, surface->pitch) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    return t;
}

SDL_Rect ClipBoxOf(const DrawCommand& c) {
    return {static_cast<int>(std::floor(c.clipPosition.x)), static_cast<int>(std::floor(c.clipPosition.y)),
            static_cast<int>(std::ceil(c.clipSize.x)), static_cast<int>(std::ceil(c.clipSize.y))};
}

} // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, bool releaseImages)
    : renderer_(renderer), releaseImages_(releaseImages) {
    SDL_RendererInfo info;
    bool known = SDL_GetRendererInfo(renderer_, &info) == 0;
    software_ =
        known && (info.flags & SDL_RENDERER_SOFTWARE) != 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    openGl_ = known && std::string_view(info.name) == "opengl";
    renderTargets_ = known && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    usePages_ = !software_ && renderTargets_;
    if (known && info.max_texture_width > 0 && info.max_texture_height > 0) {
        pageW_ = std::min(kPageWidth, info.max_texture_width);
        pageH_ = std::min(kPageHeight, info.max_texture_height);
    }
}

void SdlCanvas::SetPages(bool on) {
    if (software_ || !renderTargets_) return;
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (!pages_[i].texture) continue;
        EmptyPage(static_cast<int>(i));
        SDL_DestroyTexture(pages_[i].texture);
        pages_[i].texture = nullptr;
    }
    pageInUse_ = home_ = -1;
    homeFull_ = false;
    usePages_ = on;
}

int SdlCanvas::PageCount() const {
    return static_cast<int>(
        std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.texture; }));
}

SdlCanvas::~SdlCanvas() {
    for (auto& [key, image] : texts_)
        if (image.texture) SDL_DestroyTexture(image.texture);
    for (auto& [sprite, image] : textures_)
        if (image.texture) SDL_DestroyTexture(image.texture);
    for (auto& [key, s] : scaled_)
        if (s.texture) SDL_DestroyTexture(s.texture);
    for (Page& p : pages_)
        if (p.texture) SDL_DestroyTexture(p.texture);
    for (auto& [key, glyph] : glyphs_)
        if (glyph.surface) SDL_FreeSurface(glyph.surface);
    if (scratch_) SDL_DestroyTexture(scratch_);
    if (white_) SDL_DestroyTexture(white_);
}

void SdlCanvas::Draw(const DrawList& list, Color background) {
    askedBefore_.swap(askedNow_);
    askedNow_.clear();
    std::sort(askedBefore_.begin(), askedBefore_.end());
    if (++frame_ % kTextFrames == 0) {
        DropUnusedGlyphs();
        DropUnusedTexts();
        DropUnusedScaled(kTextFrames);
        DropUnusedImages();
    }
    DropUnusedPages();
    if (software_) {
        DrawSoftware(list, background);
        return;
    }
    if (usePages_) TendPages();
    SDL_Color bg = ToSdl(background);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Every picture the frame needs is made (and put on its page) before anything is drawn: a page
    // filled while the renderer holds draws from it makes it hand them to the driver first.
    if (usePages_) {
        readying_ = true;
        for (const DrawCommand& c : list.Commands())
            if (c.color.a > 0.001f) DrawCommandNow(c);
        readying_ = false;
    }
    // The clip box is set only where it changes: a change costs the renderer a flush.
    bool clipped = false;
    SDL_Rect clipBox{0, 0, 0, 0};
    for (const DrawCommand& c : list.Commands()) {
        if (c.color.a <= 0.001f) continue;
        if (c.clip) {
            SDL_Rect r = ClipBoxOf(c);
            if (r.w <= 0 || r.h <= 0) continue;
            if (!clipped || !SDL_RectEquals(&r, &clipBox)) SDL_RenderSetClipRect(renderer_, &r);
            clipBox = r;
            clipped = true;
        } else if (clipped) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipped = false;
        }
        DrawCommandNow(c);
    }
    if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlCanvas::DrawCommandNow(const DrawCommand& c) {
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

SDL_Rect SdlCanvas::Settle(const DrawCommand& c, bool& sensitive) {
    sensitive = false;
    const SDL_Rect none{0, 0, 0, 0};
    if (c.color.a <= 0.001f) return none;
    Vec2 at = c.position, size = c.size;
    if (c.kind == DrawCommand::Kind::Text) {
        float scale = 1;
        const TextImage* line = LineFor(c, scale);
        if (!line || !line->texture) return none;
        at = {std::round(c.position.x), std::round(c.position.y) + static_cast<float>(line->top) * scale};
        size = {static_cast<float>(line->w) * scale, static_cast<float>(line->h) * scale};
        sensitive = scale != 1; // scaled by SDL as it is copied
    }
    // The turned box's corners, and a margin for filtered and turned edges.
    Vec2 pivot = c.position + c.size * 0.5f;
    Vec2 corners[4] = {at, {at.x + size.x, at.y}, {at.x + size.x, at.y + size.y}, {at.x, at.y + size.y}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 p : corners) {
        Vec2 q = Rotate(p, pivot, c.rotationDegrees);
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    constexpr float kMargin = 3;
    SDL_Rect box{static_cast<int>(std::floor(std::max(x0 - kMargin, -1e6f))),
                 static_cast<int>(std::floor(std::max(y0 - kMargin, -1e6f))), 0, 0};
    box.w = static_cast<int>(std::ceil(std::min(x1 + kMargin, 1e6f))) - box.x;
    box.h = static_cast<int>(std::ceil(std::min(y1 + kMargin, 1e6f))) - box.y;
    SDL_Rect screen{0, 0, shownW_, shownH_}, visible;
    if (!SDL_IntersectRect(&box, &screen, &visible)) return none;
    if (c.clip) {
        SDL_Rect own = ClipBoxOf(c), inside;
        if (own.w <= 0 || own.h <= 0 || !SDL_IntersectRect(&visible, &own, &inside)) return none;
        visible = inside;
    }
    if (c.kind == DrawCommand::Kind::Sprite) {
        settledScaled_ = false;
        DrawSprite(c);
        sensitive = settledScaled_;
    }
    return visible;
}

void SdlCanvas::AddDirty(SDL_Rect r) {
    if (r.w <= 0 || r.h <= 0) return;
    // Boxes that touch or nearly touch become one: fewer passes over the list.
    constexpr int kNear = 16;
    for (size_t i = 0; i < dirty_.size();) {
        SDL_Rect grown{dirty_[i].x - kNear, dirty_[i].y - kNear, dirty_[i].w + 2 * kNear,
                       dirty_[i].h + 2 * kNear};
        if (SDL_HasIntersection(&grown, &r)) {
            SDL_UnionRect(&r, &dirty_[i], &r);
            dirty_.erase(dirty_.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    dirty_.push_back(r);
}

void SdlCanvas::DrawSoftware(const DrawList& list, Color background) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Drawn whole: the first frame, a new size or background, and a list shown again unchanged
    // (the window asked for it, e.g. after it was uncovered).
    bool full = !partial_ || wholeNext_ || w != shownW_ || h != shownH_ ||
                !(background == shownBackground_) || list.SameAs(shown_);
    shownW_ = w;
    shownH_ = h;
    wholeNext_ = false;
    // The screen's pixels, where the canvas can blend onto them itself: SDL's blitter takes a
    // generic path, pixel by pixel, for tinted copies and blended fills.
    screen_ = nullptr;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* pixels = window ? SDL_GetWindowSurface(window) : givenScreen_;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_Rect viewport{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer_, &viewport);
    if (pixels && pixels->w == w && pixels->h == h && !SDL_MUSTLOCK(pixels) && scaleX == 1 && scaleY == 1 &&
        viewport.x == 0 && viewport.y == 0 &&
        (pixels->format->format == SDL_PIXELFORMAT_ARGB8888 ||
         pixels->format->format == SDL_PIXELFORMAT_RGB888))
        screen_ = pixels;
    std::span<const DrawCommand> now = list.Commands(), before = shown_.Commands();
    boxes_.resize(now.size());
    sensitive_.resize(now.size());
    dirty_.clear();
    settling_ = true;
    for (size_t i = 0; i < now.size(); ++i) {
        bool sensitive = false;
        madeKept_ = false;
        boxes_[i] = Settle(now[i], sensitive);
        sensitive_[i] = sensitive;
        if (full) continue;
        // A command that differs from the one shown at its place changes both boxes; one drawn
        // from a copy made just now may differ from how it was drawn before by rounding.
        bool changed = i >= before.size() || !(now[i] == before[i]);
        if (changed || madeKept_) AddDirty(boxes_[i]);
        if (changed && i < before.size()) AddDirty(shownBoxes_[i]);
    }
    settling_ = false;
    if (!full) {
        for (size_t i = now.size(); i < before.size(); ++i)
            AddDirty(shownBoxes_[i]);
        // A command SDL scales onto the screen is drawn whole or not at all: its pixels depend
        // on the clip box.
        for (bool grew = true; grew;) {
            grew = false;
            for (size_t i = 0; i < now.size() && !grew; ++i) {
                if (!sensitive_[i] || boxes_[i].w <= 0) continue;
                for (const SDL_Rect& d : dirty_) {
                    SDL_Rect both;
                    if (SDL_IntersectRect(&boxes_[i], &d, &both) &&
                        (both.w != boxes_[i].w || both.h != boxes_[i].h)) {
                        AddDirty(boxes_[i]);
                        grew = true;
                        break;
                    }
                }
            }
        }
        long area = 0;
        for (const SDL_Rect& d : dirty_)
            area += static_cast<long>(d.w) * d.h;
        if (area * 10 > static_cast<long>(w) * h * 7) full = true;
    }
    SDL_Rect screen{0, 0, w, h};
    if (full) dirty_.assign(1, screen);
    SDL_Color bg = ToSdl(background);
    for (const SDL_Rect& d : dirty_) {
        SDL_Rect area;
        if (!SDL_IntersectRect(&d, &screen, &area)) continue;
        bool whole = full;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        if (whole) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_RenderClear(renderer_);
        } else {
            SDL_RenderSetClipRect(renderer_, &area);
            SDL_RenderFillRect(renderer_, &area);
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        bool clipped = !whole;
        for (size_t i = 0; i < now.size(); ++i) {
            const DrawCommand& c = now[i];
            const SDL_Rect& box = boxes_[i];
            if (box.w <= 0 || box.h <= 0 || (!whole && !SDL_HasIntersection(&box, &area))) continue;
            SDL_Rect clip = area;
            bool useClip = !whole;
            if (c.clip) {
                SDL_Rect own = ClipBoxOf(c);
                if (whole) {
                    clip = own;
                } else if (!SDL_IntersectRect(&own, &area, &clip)) {
                    continue;
                }
                useClip = true;
            }
            if (useClip) {
                SDL_RenderSetClipRect(renderer_, &clip);
                clipped = true;
                clip_ = true;
                clipBox_[0] = clip.x;
                clipBox_[1] = clip.y;
                clipBox_[2] = clip.w;
                clipBox_[3] = clip.h;
            } else if (clipped) {
                SDL_RenderSetClipRect(renderer_, nullptr);
                clipped = false;
                clip_ = false;
            }
            DrawCommandNow(c);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_ = false;
    screen_ = nullptr;
    // Kept as shown, in buffers reused from frame to frame.
    shown_.Clear();
    for (const DrawCommand& c : now)
        shown_.Add() = c;
    shownBoxes_.swap(boxes_);
    shownBackground_ = background;
}

void SdlCanvas::FillQuad(Vec2 p, Vec2 size, float degrees, Vec2 pivot, Color color) {
    SDL_Color col = ToSdl(color);
    if (degrees == 0 && !usePages_) {
        SDL_FRect r{p.x, p.y, size.x, size.y};
        if (FillOwn(r, col)) return;
        SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    Vec2 corners[4] = {p, {p.x + size.x, p.y}, {p.x + size.x, p.y + size.y}, {p.x, p.y + size.y}};
    SDL_Vertex v[4];
    SDL_Texture* page = ShapeTexture();
    const SDL_FPoint white = WhiteCoordinate();
    for (int i = 0; i < 4; ++i) {
        Vec2 q = Rotate(corners[i], pivot, degrees);
        v[i] = SDL_Vertex{{q.x, q.y}, col, white};
    }
    static const int indices[6] = {0, 1, 2, 2, 3, 0};
    SDL_RenderGeometry(renderer_, page, v, 4, indices, 6);
}

void SdlCanvas::OutlineQuad(Vec2 p, Vec2 s, float degrees, Vec2 pivot, Color color, float w) {
    w = std::min({w, s.x / 2, s.y / 2});
    FillQuad(p, {s.x, w}, degrees, pivot, color);
    FillQuad({p.x, p.y + s.y - w}, {s.x, w}, degrees, pivot, color);
    FillQuad({p.x, p.y + w}, {w, s.y - 2 * w}, degrees, pivot, color);
    FillQuad({p.x + s.x - w, p.y + w}, {w, s.y - 2 * w}, degrees, pivot, color);
}

void SdlCanvas::DrawRect(const DrawCommand& c) {
    if (readying_) return;
    Vec2 pivot = c.position + c.size * 0.5f;
    if (c.outline) {
        OutlineQuad(c.position, c.size, c.rotationDegrees, pivot, c.color, 1.0f);
    } else {
        FillQuad(c.position, c.size, c.rotationDegrees, pivot, c.color);
    }
}

SdlCanvas::Picture SdlCanvas::PictureFor(const Sprite* sprite) {
    auto [it, fresh] = textures_.try_emplace(sprite);
    ImageTexture& image = it->second;
    image.lastDrawn = frame_;
    if (fresh) {
        if (SDL_Surface* s = sprite->Surface()) {
            image.w = s->w;
            image.h = s->h;
            if (!(usePages_ && PlaceOnPage(s, kRepeatEdges, image.at)) && MakeOwnTexture(sprite, image))
                imageBytes_ += image.bytes;
            if (releaseImages_) sprite->ReleaseSurface();
        }
    }
    if (image.at.page >= 0)
        return {pages_[static_cast<size_t>(image.at.page)].texture,
                {image.at.x + 1, image.at.y + 1, image.w, image.h},
                image.at.page};
    if (image.texture) return {image.texture, {0, 0, image.w, image.h}, -1};
    return {};
}

bool SdlCanvas::MakeOwnTexture(const Sprite* sprite, ImageTexture& image) {
    SDL_Surface* s = sprite->Surface();
    if (!s) return false;
    SDL_Texture* t = nullptr;
    if (software_) {
        // As pixels the canvas blends itself (in the layout its copies are blended from).
        SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? s
                                : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb) t = StreamingCopy(renderer_, argb);
        if (argb && argb != s) SDL_FreeSurface(argb);
    } else {
        t = SDL_CreateTextureFromSurface(renderer_, s);
    }
    if (!t) return false;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    image.texture = t;
    image.w = s->w;
    image.h = s->h;
    image.bytes = static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4;
    AfterTextureMade(t);
    ++picturesWritten_;
    return true;
}

void SdlCanvas::Prepare(const Sprite& sprite) {
    auto [it, fresh] = textures_.try_emplace(&sprite);
    ImageTexture& image = it->second;
    if (image.prepared) return;
    image.prepared = true;
    // A texture of its own, kept until Release: what a page holds goes when the page is emptied.
    if (image.texture)
        imageBytes_ -= image.bytes;
    else
        (void)MakeOwnTexture(&sprite, image);
    if (releaseImages_) sprite.ReleaseSurface();
}

void SdlCanvas::Release(const Sprite& sprite) {
    sprite.ReleaseSurface();
    auto it = textures_.find(&sprite);
    if (it == textures_.end()) return;
    ImageTexture& image = it->second;
    if (image.texture) {
        SDL_DestroyTexture(image.texture);
        if (!image.prepared) imageBytes_ -= image.bytes;
    }
    textures_.erase(it);
}

void SdlCanvas::DropUnusedImages() {
    if (imageBytes_ <= kImageBudget) return;
    dropOrder_.clear();
    for (const auto& [sprite, image] : textures_)
        if (image.texture && !image.prepared && frame_ - image.lastDrawn >= kTextFrames)
            dropOrder_.emplace_back(image.lastDrawn, sprite);
    std::sort(dropOrder_.begin(), dropOrder_.end());
    for (const auto& [lastDrawn, sprite] : dropOrder_) {
        if (imageBytes_ <= kImageBudget) break;
        Release(*sprite);
    }
}

int SdlCanvas::NewPage() {
    // A target, so that pictures can be copied onto it.
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pageW_, pageH_);
    if (!t) return -1;
    ++pagesMade_;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // The white block that shapes are filled from.
    constexpr int n = PagePacker::kReserved;
    uint32_t white[n * n];
    std::fill(std::begin(white), std::end(white), 0xFFFFFFFFu);
    SDL_Rect block{0, 0, n, n};
    SDL_UpdateTexture(t, &block, white, n * 4);
    AfterTextureMade(t);
    auto slot = std::find_if(pages_.begin(), pages_.end(), [](const Page& p) { return !p.texture; });
    if (slot == pages_.end()) slot = pages_.emplace(pages_.end());
    slot->texture = t;
    slot->packer = PagePacker(pageW_, pageH_);
    slot->lastDrawn = frame_;
    return static_cast<int>(slot - pages_.begin());
}

void SdlCanvas::EmptyPage(int page) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        ImageTexture& image = it->second;
        if (image.at.page != page) {
            ++it;
        } else if (image.texture) {
            image.at = {}; // drawn from its own texture until copied onto a page again
            ++it;
        } else {
            it = textures_.erase(it);
        }
    }
    std::erase_if(texts_, [page](const auto& entry) { return entry.second.at.page == page; });
    std::erase_if(panels_, [page](const auto& entry) { return entry.second.at.page == page; });
    pages_[static_cast<size_t>(page)].packer.Clear();
}

bool SdlCanvas::TakeOnHome(int w, int h, PagePacker::Spot& spot) {
    // A picture taller than a quarter of a page (a screen's dimmer) keeps to itself: a few of them
    // would fill the page.
    if (homeFull_ || w > pageW_ || h > pageH_ / 4) return false;
    if (home_ < 0 || !pages_[static_cast<size_t>(home_)].texture) home_ = NewPage();
    if (home_ < 0) return false;
    if (pages_[static_cast<size_t>(home_)].packer.Take(w, h, spot)) return true;
    homeFull_ = true;
    return false;
}

bool SdlCanvas::PlaceOnPage(SDL_Surface* picture, uint32_t clear, OnPage& at) {
    const int w = picture->w + 2, h = picture->h + 2;
    PagePacker::Spot spot;
    if (!TakeOnHome(w, h, spot)) return false;
    SDL_Surface* source = picture;
    SDL_Surface* converted = nullptr;
    if (picture->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!converted) return false; // the spot stays taken, unused, until the page is emptied
        source = converted;
    }
    upload_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    if (SDL_MUSTLOCK(source)) SDL_LockSurface(source);
    for (int y = 0; y < h; ++y) {
        const int sy = std::clamp(y - 1, 0, source->h - 1);
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(source->pixels) +
                                                            static_cast<ptrdiff_t>(sy) * source->pitch);
        uint32_t* out = upload_.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        for (int x = 0; x < w; ++x) {
            const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            // An image repeats its edge pixels, as a texture of its own clamps to them.
            out[x] = border && clear != kRepeatEdges ? clear : row[std::clamp(x - 1, 0, source->w - 1)];
        }
    }
    if (SDL_MUSTLOCK(source)) SDL_UnlockSurface(source);
    if (converted) SDL_FreeSurface(converted);
    SDL_Texture* t = pages_[static_cast<size_t>(home_)].texture;
    SDL_Rect area{spot.x, spot.y, w, h};
    SDL_UpdateTexture(t, &area, upload_.data(), w * 4);
    AfterTextureMade(t);
    ++picturesWritten_;
    at = {home_, spot.x, spot.y};
    return true;
}

void SdlCanvas::UsePage(int page) {
    pageInUse_ = page;
    pages_[static_cast<size_t>(page)].lastDrawn = frame_;
}

SDL_Texture* SdlCanvas::ShapeTexture() {
    if (software_) {
        // One-colour triangles are filled through surfaces of their own by the software renderer;
        // textured ones, from a white texture, are not.
        if (!white_) {
            white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
            if (!white_) return nullptr;
            uint32_t pixels[16];
            std::fill(std::begin(pixels), std::end(pixels), 0xFFFFFFFFu);
            SDL_UpdateTexture(white_, nullptr, pixels, 16);
            SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
        }
        return white_;
    }
    if (!usePages_) return nullptr;
    if (pageInUse_ < 0 || !pages_[static_cast<size_t>(pageInUse_)].texture) {
        if (home_ < 0 || !pages_[static_cast<size_t>(home_)].texture) home_ = NewPage();
        if (home_ < 0) return nullptr;
        pageInUse_ = home_;
    }
    UsePage(pageInUse_);
    SDL_Texture* t = pages_[static_cast<size_t>(pageInUse_)].texture;
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    return t;
}

SDL_FPoint SdlCanvas::WhiteCoordinate() const {
    if (software_) return {0.5f, 0.5f};
    // The middle of the white block, where filtering reads only white.
    const float half = static_cast<float>(PagePacker::kReserved) * 0.5f;
    return {half / static_cast<float>(pageW_), half / static_cast<float>(pageH_)};
}

void SdlCanvas::TendPages() {
    int other = -1;
    for (size_t p = 0; p < pages_.size(); ++p)
        if (pages_[p].texture && static_cast<int>(p) != home_) other = static_cast<int>(p);
    // What the last frame drew from elsewhere, copied onto the newer page in one pass.
    int leftBehind = 0;
    bool copying = false;
    const long last = frame_ - 1;
    auto begin = [&] {
        if (copying) return;
        copying = true;
        SDL_SetRenderTarget(renderer_, pages_[static_cast<size_t>(home_)].texture);
    };
    auto copy = [&](SDL_Texture* from, SDL_Rect src, int x, int y) {
        SDL_Rect dst{x, y, src.w, src.h};
        SDL_RenderCopy(renderer_, from, &src, &dst);
    };
    auto unblended = [](SDL_Texture* t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    };
    // Pictures of page `from` drawn since frame `since`, with their borders, onto the newer page
    // while what it holds reaches no lower than `room`; gives how many found no room there.
    auto gather = [&](int from, long since, int room) {
        SDL_Texture* source = pages_[static_cast<size_t>(from)].texture;
        int missed = 0;
        auto fromPage = [&](OnPage& at, int w, int h) {
            PagePacker::Spot spot;
            if (pages_[static_cast<size_t>(home_)].packer.UsedHeight() > room ||
                !TakeOnHome(w + 2, h + 2, spot))
                return false;
            begin();
            ++picturesMoved_;
            copy(source, {at.x, at.y, w + 2, h + 2}, spot.x, spot.y);
            at = {home_, spot.x, spot.y};
            return true;
        };
        unblended(source);
        for (auto& [sprite, image] : textures_)
            if (image.at.page == from && image.lastDrawn >= since && !fromPage(image.at, image.w, image.h))
                ++missed;
        for (auto& [key, text] : texts_)
            if (text.at.page == from && text.lastDrawn >= since && !fromPage(text.at, text.w, text.h))
                ++missed;
        for (auto& [key, panel] : panels_)
            if (panel.at.page == from && panel.lastDrawn >= since &&
                !fromPage(panel.at, 2 * key.ends + 1, key.height))
                ++missed;
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
        return missed;
    };
    if (other >= 0 && home_ >= 0 && pages_[static_cast<size_t>(other)].lastDrawn >= last)
        leftBehind = gather(other, last, pageH_);
    // Images drawn from their own texture (prepared ones, or ones that found no room), with the
    // edge pixels repeated around them.
    for (auto& [sprite, image] : textures_) {
        if (!image.texture || image.at.page >= 0 || image.lastDrawn < last || image.w <= 0 || image.h <= 0)
            continue;
        PagePacker::Spot spot;
        if (!TakeOnHome(image.w + 2, image.h + 2, spot)) break;
        begin();
        ++picturesMoved_;
        SDL_Texture* t = image.texture;
        unblended(t);
        const int w = image.w, h = image.h, x = spot.x, y = spot.y;
        copy(t, {0, 0, w, h}, x + 1, y + 1);
        copy(t, {0, 0, 1, h}, x, y + 1);
        copy(t, {w - 1, 0, 1, h}, x + w + 1, y + 1);
        copy(t, {0, 0, w, 1}, x + 1, y);
        copy(t, {0, h - 1, w, 1}, x + 1, y + h + 1);
        copy(t, {0, 0, 1, 1}, x, y);
        copy(t, {w - 1, 0, 1, 1}, x + w + 1, y);
        copy(t, {0, h - 1, 1, 1}, x, y + h + 1);
        copy(t, {w - 1, h - 1, 1, 1}, x + w + 1, y + h + 1);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        image.at = {home_, x, y};
        if (!image.prepared) lettingGo_.push_back(&image); // on the page now, its own no longer needed
    }
    if (copying) SDL_SetRenderTarget(renderer_, nullptr);
    for (ImageTexture* image : lettingGo_) {
        SDL_DestroyTexture(image->texture);
        image->texture = nullptr;
        imageBytes_ -= image->bytes;
    }
    lettingGo_.clear();
    // The newer page full or nearly so: the older one, emptied of what is no longer drawn, takes
    // its place (made, when there is none), once nothing the last frame drew is left on it.
    const bool nearlyFull =
        home_ >= 0 && pages_[static_cast<size_t>(home_)].packer.UsedHeight() > pageH_ - pageH_ / 8;
    if (!homeFull_ && !nearlyFull) return;
    // Once a second at most: what one frame draws may nearly fill a page, and a page made every
    // frame would cost far more than the pictures that meanwhile find no room on it (they are
    // drawn from textures of their own).
    if (frame_ - turnedAt_ < kPageIdleFrames) return;
    const int filled = home_;
    if (leftBehind > 0) {
        // What is drawn does not fit on one page with what it holds: both are started afresh
        // rather than pictures drawn from textures of their own for ever.
        if (++stuckFrames_ < kStuckFrames) return;
        for (size_t p = 0; p < pages_.size(); ++p)
            if (pages_[p].texture) EmptyPage(static_cast<int>(p));
    } else if (other < 0) {
        other = NewPage();
        if (other < 0) return;
    } else {
        EmptyPage(other);
    }
    home_ = other;
    homeFull_ = false;
    stuckFrames_ = 0;
    turnedAt_ = frame_;
    if (leftBehind > 0 || filled < 0) return; // both pages started afresh
    // What the last frame drew from the page just filled goes onto the new one now, and what the
    // rest of the last second drew while the new page is no more than half full; the filled page
    // is then let go at once (what did not come along is made again when drawn). Otherwise the
    // window would hold two pages for a while after every turn. Only where what the last frame
    // drew does not all fit does the filled page stay beside the new one.
    copying = false;
    const bool gathered = gather(filled, last, pageH_) == 0;
    if (gathered) (void)gather(filled, frame_ - kPageIdleFrames, pageH_ / 2);
    if (copying) SDL_SetRenderTarget(renderer_, nullptr);
    if (gathered) LetGoOfPage(filled);
}

void SdlCanvas::DropUnusedPages() {
    for (size_t p = 0; p < pages_.size(); ++p) {
        Page& page = pages_[p];
        if (!page.texture || static_cast<int>(p) == home_ || frame_ - page.lastDrawn < kPageIdleFrames)
            continue;
        LetGoOfPage(static_cast<int>(p));
    }
}

void SdlCanvas::LetGoOfPage(int page) {
    EmptyPage(page);
    Page& p = pages_[static_cast<size_t>(page)];
    SDL_DestroyTexture(p.texture);
    p.texture = nullptr;
    if (pageInUse_ == page) pageInUse_ = -1;
    // SDL's OpenGL renderer draws onto every target of one size through one framebuffer, which
    // holds on to the last texture drawn onto: a page freed after it was last a target stays in
    // the driver's memory until another is. The page in use takes its place there now.
    if (home_ >= 0 && home_ != page && pages_[static_cast<size_t>(home_)].texture) {
        SDL_SetRenderTarget(renderer_, pages_[static_cast<size_t>(home_)].texture);
        SDL_SetRenderTarget(renderer_, nullptr);
    }
}

void SdlCanvas::AfterTextureMade(SDL_Texture* t) {
    // SDL's OpenGL renderer turns texturing off once it has filled a new texture but keeps
    // believing it is on; without shaders, the next copy of the texture bound before would then
    // draw as a flat box in its tint. Binding and unbinding through SDL puts the two in step.
    if (!openGl_) return;
    if (SDL_GL_BindTexture(t, nullptr, nullptr) == 0) SDL_GL_UnbindTexture(t);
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
    const Picture picture = PictureFor(sprite);
    SDL_Texture* t = picture.texture;
    if (!t) {
        DrawPlaceholder(c, sprite);
        return;
    }
    if (readying_) return;
    Vec2 px{static_cast<float>(picture.src.w), static_cast<float>(picture.src.h)};
    if (software_) {
        int w = static_cast<int>(std::lround(c.size.x)), h = static_cast<int>(std::lround(c.size.y));
        if (w > 0 && h > 0 && (w != static_cast<int>(px.x) || h != static_cast<int>(px.y))) {
            if (SDL_Texture* scaled = ScaledFor(sprite, t, w, h)) {
                t = scaled;
                px = {static_cast<float>(w), static_cast<float>(h)};
            }
        }
    }
    SDL_Rect src{picture.src.x, picture.src.y, std::max(1, static_cast<int>(std::lround(px.x * fill))),
                 static_cast<int>(px.y)};
    if (t != picture.texture) src.x = src.y = 0; // a kept copy at the drawn size
    SDL_FRect dst{c.position.x, c.position.y, c.size.x * fill, c.size.y};
    // Rotation is about the whole box's centre, also when only part of it is filled.
    SDL_FPoint centre{c.size.x * 0.5f, c.size.y * 0.5f};
    int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_Rect turnedAt{0, 0, 0, 0};
    SDL_Texture* turned = nullptr;
    if (software_ && (c.rotationDegrees != 0 || flip != 0))
        turned = Turned(ScaledKey{sprite, 0, 0, src.w}, t, src, static_cast<int>(dst.w),
                        static_cast<int>(dst.h), c.rotationDegrees, centre, flip, turnedAt);
    if (settling_) {
        // SDL's software renderer copies a source of the box's whole-pixel size as it is.
        settledScaled_ = !turned && (src.w != static_cast<int>(dst.w) || src.h != static_cast<int>(dst.h));
        return;
    }
    if (picture.page >= 0 && t == picture.texture) UsePage(picture.page);
    SDL_Color col = ToSdl(c.color);
    if (turned) t = turned;
    SDL_SetTextureColorMod(t, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(t, col.a);
    if (turned) {
        SDL_Rect at{static_cast<int>(dst.x) + turnedAt.x, static_cast<int>(dst.y) + turnedAt.y, turnedAt.w,
                    turnedAt.h};
        CopyAt(t, at);
        return;
    }
    CopyEx(t, &src, dst, c.rotationDegrees, centre, flip);
}

void SdlCanvas::CopyEx(SDL_Texture* t, const SDL_Rect* src, SDL_FRect dst, float degrees, SDL_FPoint centre,
                       int mirror) {
    if (software_ && degrees == 0 && mirror == 0) {
        // SDL's software renderer copies a source of the box's whole-pixel size as it is.
        SDL_Rect whole{0, 0, 0, 0};
        if (!src) SDL_QueryTexture(t, nullptr, nullptr, &whole.w, &whole.h);
        const SDL_Rect s = src ? *src : whole;
        if (s.w == static_cast<int>(dst.w) && s.h == static_cast<int>(dst.h) &&
            CopyOwn(t, s, static_cast<int>(dst.x), static_cast<int>(dst.y)))
            return;
    }
    if (!software_ || (degrees == 0 && mirror == 0)) {
        SDL_RenderCopyExF(renderer_, t, src, &dst, degrees, &centre, static_cast<SDL_RendererFlip>(mirror));
        return;
    }
    if (TurnOwn(t, src, dst, degrees, centre, mirror, nullptr, 0)) return;
    // The software renderer turns a copy through new surfaces; two textured triangles cost it
    // none. Placed in whole pixels, as it places a turned copy (corner and size truncated).
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    if (tw <= 0 || th <= 0) return;
    const SDL_Rect s = src ? *src : SDL_Rect{0, 0, tw, th};
    float u0 = static_cast<float>(s.x) / static_cast<float>(tw),
          u1 = static_cast<float>(s.x + s.w) / static_cast<float>(tw);
    float v0 = static_cast<float>(s.y) / static_cast<float>(th),
          v1 = static_cast<float>(s.y + s.h) / static_cast<float>(th);
    if (mirror & SDL_FLIP_HORIZONTAL) std::swap(u0, u1);
    if (mirror & SDL_FLIP_VERTICAL) std::swap(v0, v1);
    SDL_Color col{255, 255, 255, 255};
    SDL_GetTextureColorMod(t, &col.r, &col.g, &col.b);
    SDL_GetTextureAlphaMod(t, &col.a);
    const float x = static_cast<float>(static_cast<int>(dst.x)),
                y = static_cast<float>(static_cast<int>(dst.y));
    const float w = static_cast<float>(static_cast<int>(dst.w)),
                h = static_cast<float>(static_cast<int>(dst.h));
    const float r = degrees * kPi / 180.0f, cs = std::cos(r), sn = std::sin(r);
    auto corner = [&](float px, float py, float u, float v) {
        const float dx = px - centre.x, dy = py - centre.y;
        return SDL_Vertex{{x + centre.x + dx * cs - dy * sn, y + centre.y + dx * sn + dy * cs}, col, {u, v}};
    };
    const SDL_Vertex quad[4] = {corner(0, 0, u0, v0), corner(w, 0, u1, v0), corner(w, h, u1, v1),
                                corner(0, h, u0, v1)};
    static const int indices[6] = {0, 1, 2, 2, 3, 0};
    SDL_RenderGeometry(renderer_, t, quad, 4, indices, 6);
}

SDL_Texture* SdlCanvas::Turned(ScaledKey key, SDL_Texture* t, SDL_Rect src, int w, int h, float degrees,
                               SDL_FPoint centre, int mirror, SDL_Rect& at) {
    if (w <= 0 || h <= 0) return nullptr;
    // The turned box's extent about its own corner, with a pixel to spare on each side.
    const float r = degrees * kPi / 180.0f, cs = std::cos(r), sn = std::sin(r);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    for (SDL_FPoint p : {SDL_FPoint{0, 0}, SDL_FPoint{fw, 0}, SDL_FPoint{fw, fh}, SDL_FPoint{0, fh}}) {
        const float dx = p.x - centre.x, dy = p.y - centre.y;
        const float qx = centre.x + dx * cs - dy * sn, qy = centre.y + dx * sn + dy * cs;
        x0 = std::min(x0, qx);
        y0 = std::min(y0, qy);
        x1 = std::max(x1, qx);
        y1 = std::max(y1, qy);
    }
    const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
    at = {left, top, static_cast<int>(std::ceil(x1)) + 1 - left, static_cast<int>(std::ceil(y1)) + 1 - top};
    key.w = w;
    key.h = h;
    key.turn = std::bit_cast<uint32_t>(degrees);
    key.mirror = mirror;
    return Kept(key, at.w, at.h, [&] {
        SDL_FRect box{static_cast<float>(-left), static_cast<float>(-top), fw, fh};
        // Where the canvas turns copies itself, turned the same way into pixels.
        turnPixels_.assign(static_cast<size_t>(at.w) * static_cast<size_t>(at.h), 0x00FFFFFFu);
        if (TurnOwn(t, &src, box, degrees, centre, mirror, turnPixels_.data(), at.w)) {
            SDL_UpdateTexture(targetMade_, nullptr, turnPixels_.data(), at.w * 4);
            return;
        }
        // Turned as it is turned on the screen, its pixels kept as they are (alpha too); the copy
        // is tinted and blended when drawn, as the turned image would be.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        CopyEx(t, &src, box, degrees, centre, mirror);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    });
}

SDL_Texture* SdlCanvas::NewTarget(int w, int h) {
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return nullptr;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, target);
    onTarget_ = true;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return target;
}

void SdlCanvas::EndTarget() {
    SDL_SetRenderTarget(renderer_, nullptr);
    onTarget_ = false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (clip_) {
        SDL_Rect r{clipBox_[0], clipBox_[1], clipBox_[2], clipBox_[3]};
        SDL_RenderSetClipRect(renderer_, &r);
    }
}

SDL_Texture* SdlCanvas::AsPixels(SDL_Texture* target, int w, int h) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!t) return target;
    void* pixels = nullptr;
    int pitch = 0;
    bool read = SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0;
    if (read) {
        read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
        SDL_UnlockTexture(t);
    }
    if (!read) {
        SDL_DestroyTexture(t);
        return target;
    }
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    if (SDL_GetTextureScaleMode(target, &mode) == 0) SDL_SetTextureScaleMode(t, mode);
    return t;
}

namespace {

// Whether the canvas reads `t` itself (one of its own copies kept as ARGB pixels, blended), with
// `src` (the whole picture where null) inside it; gives that box in `s`.
bool OwnSource(SDL_Texture* t, const SDL_Rect* src, SDL_Rect& s) {
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (!t || SDL_QueryTexture(t, &format, &access, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING || SDL_GetTextureBlendMode(t, &mode) != 0 ||
        mode != SDL_BLENDMODE_BLEND)
        return false;
    s = src ? *src : SDL_Rect{0, 0, tw, th};
    return s.x >= 0 && s.y >= 0 && s.w > 0 && s.h > 0 && s.x + s.w <= tw && s.y + s.h <= th;
}

// The screen's pixels from (x, y) on.
blend::Block ScreenAt(const SDL_Surface& screen, int x, int y) {
    return {reinterpret_cast<uint32_t*>(static_cast<Uint8*>(screen.pixels) +
                                        static_cast<ptrdiff_t>(y) * screen.pitch) +
                x,
            screen.pitch, screen.format->format == SDL_PIXELFORMAT_RGB888};
}

} // namespace

SDL_Rect SdlCanvas::OwnBounds() const {
    SDL_Rect screen{0, 0, screen_->w, screen_->h}, bounds = screen;
    if (clip_) {
        const SDL_Rect clip{clipBox_[0], clipBox_[1], clipBox_[2], clipBox_[3]};
        if (!SDL_IntersectRect(&clip, &screen, &bounds)) return {0, 0, 0, 0};
    }
    return bounds;
}

bool SdlCanvas::CopyOwn(SDL_Texture* t, SDL_Rect src, int x, int y) {
    SDL_Rect own;
    if (!screen_ || onTarget_ || !OwnSource(t, &src, own)) return false;
    const SDL_Rect bounds = OwnBounds(), box{x, y, src.w, src.h};
    SDL_Rect drawn;
    if (!SDL_IntersectRect(&box, &bounds, &drawn)) return true;
    void* pixels = nullptr;
    int pitch = 0;
    // The software renderer's lock hands out the texture's own pixels.
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return false;
    SDL_RenderFlush(renderer_); // what SDL holds is drawn first
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(t, &r, &g, &b);
    SDL_GetTextureAlphaMod(t, &a);
    const auto* from =
        reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(pixels) +
                                          static_cast<ptrdiff_t>(src.y + drawn.y - y) * pitch) +
        (src.x + drawn.x - x);
    const blend::Block to = ScreenAt(*screen_, drawn.x, drawn.y);
    blend::Copy(from, pitch, to, drawn.w, drawn.h, r, g, b, a);
    SDL_UnlockTexture(t);
    return true;
}

bool SdlCanvas::FillOwn(SDL_FRect box, SDL_Color color) {
    if (!screen_ || onTarget_) return false;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (SDL_GetRenderDrawBlendMode(renderer_, &mode) != 0 || mode != SDL_BLENDMODE_BLEND) return false;
    // In whole pixels, as SDL's software renderer takes a box to fill.
    const SDL_Rect r{static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.w),
                     static_cast<int>(box.h)};
    if (r.w <= 0 || r.h <= 0) return false;
    const SDL_Rect bounds = OwnBounds();
    SDL_Rect drawn;
    if (!SDL_IntersectRect(&r, &bounds, &drawn)) return true;
    SDL_RenderFlush(renderer_);
    const blend::Block to = ScreenAt(*screen_, drawn.x, drawn.y);
    blend::Fill(to, drawn.w, drawn.h, color.r, color.g, color.b, color.a);
    return true;
}

bool SdlCanvas::TurnOwn(SDL_Texture* t, const SDL_Rect* src, SDL_FRect dst, float degrees, SDL_FPoint centre,
                        int mirror, uint32_t* into, int intoW) {
    // Turned by the canvas where it draws on the screen itself, and then its turned pictures too.
    SDL_Rect s;
    if (!screen_ || (!into && onTarget_) || !OwnSource(t, src, s)) return false;
    // Placed in whole pixels, as SDL places a turned copy.
    blend::Turn turn;
    turn.x = static_cast<int>(dst.x);
    turn.y = static_cast<int>(dst.y);
    turn.w = static_cast<int>(dst.w);
    turn.h = static_cast<int>(dst.h);
    turn.cx = centre.x;
    turn.cy = centre.y;
    const float r = degrees * kPi / 180.0f;
    turn.cos = std::cos(r);
    turn.sin = std::sin(r);
    turn.mirrorX = (mirror & SDL_FLIP_HORIZONTAL) != 0;
    turn.mirrorY = (mirror & SDL_FLIP_VERTICAL) != 0;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return false;
    const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(pixels) +
                                                         static_cast<ptrdiff_t>(s.y) * pitch) +
                       s.x;
    if (into) {
        const int intoH = static_cast<int>(turnPixels_.size()) / intoW;
        blend::CopyTurned(from, pitch, s.w, s.h, {into, intoW * 4, false}, 0, 0, intoW, intoH, turn, 255, 255,
                          255, 255, true);
    } else {
        SDL_RenderFlush(renderer_);
        Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
        SDL_GetTextureColorMod(t, &cr, &cg, &cb);
        SDL_GetTextureAlphaMod(t, &ca);
        const SDL_Rect bounds = OwnBounds();
        blend::CopyTurned(from, pitch, s.w, s.h, ScreenAt(*screen_, 0, 0), bounds.x, bounds.y,
                          bounds.x + bounds.w, bounds.y + bounds.h, turn, cr, cg, cb, ca, false);
    }
    SDL_UnlockTexture(t);
    return true;
}

void SdlCanvas::CopyAt(SDL_Texture* t, const SDL_Rect& at) {
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    if (w == at.w && h == at.h && CopyOwn(t, {0, 0, w, h}, at.x, at.y)) return;
    SDL_RenderCopy(renderer_, t, nullptr, &at);
}

template <class Fn> SDL_Texture* SdlCanvas::Kept(const ScaledKey& key, int w, int h, Fn draw) {
    auto [it, fresh] = scaled_.try_emplace(key);
    Scaled& s = it->second;
    long seen = s.lastDrawn;
    s.lastDrawn = frame_;
    if (s.texture || fresh || seen != frame_ - 1) return s.texture;
    SDL_Texture* target = NewTarget(w, h);
    if (!target) return nullptr;
    targetMade_ = target;
    draw();
    SDL_Texture* kept = AsPixels(target, w, h);
    EndTarget();
    if (kept != target) SDL_DestroyTexture(target);
    SDL_SetTextureBlendMode(kept, SDL_BLENDMODE_BLEND);
    s.texture = kept;
    madeKept_ = true;
    s.bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    scaledBytes_ += s.bytes;
    if (scaledBytes_ > kScaledBudget) DropUnusedScaled(2);
    return kept;
}

SDL_Texture* SdlCanvas::ScaledFor(const Sprite* sprite, SDL_Texture* full, int w, int h) {
    return Kept(ScaledKey{sprite, w, h}, w, h, [&] {
        // Scaled once by the renderer itself; copied as it is, edges and all.
        SDL_SetTextureColorMod(full, 255, 255, 255);
        SDL_SetTextureAlphaMod(full, 255);
        SDL_SetTextureBlendMode(full, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, full, nullptr, nullptr);
        SDL_SetTextureBlendMode(full, SDL_BLENDMODE_BLEND);
    });
}

void SdlCanvas::DropUnusedScaled(long frames) {
    std::erase_if(scaled_, [this, frames](auto& entry) {
        if (frame_ - entry.second.lastDrawn < frames) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        scaledBytes_ -= entry.second.bytes;
        return true;
    });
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
    if (software_) {
        SDL_Color col = ToSdl(base);
        if (SolidWhereSeen(c, filled, radius + border, base)) {
            // One colour wherever it can be seen (a black screen dimmer, its edges off screen):
            // a blended fill, as its copy would blend, and no copy of the size of the screen.
            if (settling_) return;
            SDL_FRect r{c.position.x, c.position.y, filled.x, filled.y};
            if (FillOwn(r, SDL_Color{0, 0, 0, col.a})) return;
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, col.a);
            SDL_RenderFillRectF(renderer_, &r);
            return;
        }
        // Triangles cost the software renderer every pixel every frame: the panel is drawn once
        // at its size and colour, opaque, and copied with the alpha.
        int w = static_cast<int>(std::lround(c.size.x)), h = static_cast<int>(std::lround(c.size.y));
        int fw = static_cast<int>(std::lround(filled.x));
        uint32_t rgb = static_cast<uint32_t>(col.r) << 16 | static_cast<uint32_t>(col.g) << 8 | col.b;
        if (w > 0 && h > 0 && fw > 0) {
            Color opaque = base.WithAlpha(1);
            auto tone = [&](float k) { return Color{opaque.r * k, opaque.g * k, opaque.b * k, 1}; };
            SDL_Texture* t = Kept(ScaledKey{nullptr, w, h, fw, rgb}, fw, h, [&] {
                // Straight into pixels: the software renderer fills a triangle through surfaces of
                // its own.
                panelPixels_.resize(static_cast<size_t>(fw) * static_cast<size_t>(h));
                RasterisePanel(panelPixels_.data(), fw, fw, h, radius, border, tone(1.08f), tone(0.72f),
                               tone(0.5f));
                SDL_UpdateTexture(targetMade_, nullptr, panelPixels_.data(), fw * 4);
            });
            SDL_FPoint centre{pivot.x - c.position.x, pivot.y - c.position.y};
            SDL_Rect turnedAt{0, 0, 0, 0};
            SDL_Texture* turned = t && c.rotationDegrees != 0
                                      ? Turned(ScaledKey{nullptr, 0, 0, fw, rgb}, t, {0, 0, fw, h}, fw, h,
                                               c.rotationDegrees, centre, SDL_FLIP_NONE, turnedAt)
                                      : nullptr;
            if (settling_) return;
            if (turned) {
                SDL_SetTextureAlphaMod(turned, col.a);
                SDL_Rect at{static_cast<int>(c.position.x) + turnedAt.x,
                            static_cast<int>(c.position.y) + turnedAt.y, turnedAt.w, turnedAt.h};
                CopyAt(turned, at);
                return;
            }
            if (t) {
                SDL_SetTextureAlphaMod(t, col.a);
                SDL_FRect dst{c.position.x, c.position.y, static_cast<float>(fw), static_cast<float>(h)};
                CopyEx(t, nullptr, dst, c.rotationDegrees, centre, SDL_FLIP_NONE);
                return;
            }
        }
    }
    if (settling_) return;
    if (usePages_ && DrawPanelFromPage(c, base, radius, border)) return;
    if (readying_) return;
    if (software_ && DrawPanelNow(c, base, radius, border)) return;
    auto scaled = [&](float k) { return Color{base.r * k, base.g * k, base.b * k, base.a}; };
    shape_.Clear();
    AppendRoundedRect(shape_, c.position, filled, radius, scaled(1.08f), scaled(0.72f), c.rotationDegrees,
                      pivot);
    AppendRoundedBorder(shape_, c.position, filled, radius, border, scaled(0.5f), c.rotationDegrees, pivot);
    DrawShape(shape_);
}

bool SdlCanvas::DrawPanelNow(const DrawCommand& c, Color base, float radius, float border) {
    const int fw = static_cast<int>(std::lround(c.size.x * std::clamp(c.fill, 0.0f, 1.0f)));
    const int h = static_cast<int>(std::lround(c.size.y));
    if (fw <= 0 || h <= 0 || static_cast<long>(fw) * h > (1L << 22)) return false;
    if (!scratch_ || scratchW_ < fw || scratchH_ < h) {
        if (scratch_) SDL_DestroyTexture(scratch_);
        scratchW_ = std::max(fw, scratchW_);
        scratchH_ = std::max(h, scratchH_);
        scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     scratchW_, scratchH_);
        if (!scratch_) return false;
        SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
    }
    // Opaque in its colour, copied with the alpha, as a kept panel is.
    const Color opaque = base.WithAlpha(1);
    auto tone = [&](float k) { return Color{opaque.r * k, opaque.g * k, opaque.b * k, 1}; };
    panelPixels_.resize(static_cast<size_t>(fw) * static_cast<size_t>(h));
    RasterisePanel(panelPixels_.data(), fw, fw, h, radius, border, tone(1.08f), tone(0.72f), tone(0.5f));
    SDL_Rect area{0, 0, fw, h};
    SDL_UpdateTexture(scratch_, &area, panelPixels_.data(), fw * 4);
    SDL_SetTextureAlphaMod(scratch_, ToSdl(base).a);
    SDL_FRect dst{c.position.x, c.position.y, static_cast<float>(fw), static_cast<float>(h)};
    SDL_FPoint centre{c.size.x * 0.5f, c.size.y * 0.5f};
    CopyEx(scratch_, &area, dst, c.rotationDegrees, centre, SDL_FLIP_NONE);
    return true;
}

bool SdlCanvas::DrawPanelFromPage(const DrawCommand& c, Color base, float radius, float border) {
    const float fill = std::clamp(c.fill, 0.0f, 1.0f);
    const float filledW = c.size.x * fill;
    const int height = static_cast<int>(std::lround(c.size.y));
    // Each end holds its rounded corners and border, and one straight column more.
    const int ends = static_cast<int>(std::ceil(radius + border)) + 1;
    const int width = 2 * ends + 1;
    if (height <= 0 || height + 2 > pageH_ / 4 || filledW < static_cast<float>(width)) return false;
    const SDL_Color col = ToSdl(base);
    const uint32_t rgb = static_cast<uint32_t>(col.r) << 16 | static_cast<uint32_t>(col.g) << 8 | col.b;
    const PanelKey key{height, ends, static_cast<int>(std::lround(radius * 8)),
                       static_cast<int>(std::lround(border * 8)), rgb};
    auto [it, fresh] = panels_.try_emplace(key);
    PanelImage& panel = it->second;
    const long seen = panel.lastDrawn;
    panel.lastDrawn = frame_;
    if (panel.at.page < 0) {
        // Not before it is drawn the same way two frames running: a panel that changes size
        // every frame stays triangles.
        if (fresh || seen != frame_ - 1 || !MakePanel(key, base, width, panel.at)) return false;
    }
    if (readying_) return true;
    // Three quads in the panel's own frame, turned about the box centre as the panel turns.
    const Page& page = pages_[static_cast<size_t>(panel.at.page)];
    UsePage(panel.at.page);
    const float pw = static_cast<float>(pageW_), ph = static_cast<float>(pageH_);
    const float u0 = static_cast<float>(panel.at.x + 1), v0 = static_cast<float>(panel.at.y + 1);
    const float v1 = v0 + static_cast<float>(height);
    const float e = static_cast<float>(ends);
    const float xs[4] = {0, e, filledW - e, filledW};
    const float middle = u0 + e + 0.5f; // the stretched column, read at its centre
    const float us[3][2] = {{u0, u0 + e}, {middle, middle}, {u0 + e + 1, u0 + static_cast<float>(width)}};
    const Vec2 pivot = c.position + c.size * 0.5f;
    const SDL_Color tint{255, 255, 255, col.a};
    SDL_Vertex v[12];
    for (int q = 0; q < 3; ++q) {
        const float x0 = c.position.x + xs[q], x1 = c.position.x + xs[q + 1];
        const float y0 = c.position.y, y1 = c.position.y + c.size.y;
        const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        const SDL_FPoint uvs[4] = {{us[q][0] / pw, v0 / ph},
                                   {us[q][1] / pw, v0 / ph},
                                   {us[q][1] / pw, v1 / ph},
                                   {us[q][0] / pw, v1 / ph}};
        for (int k = 0; k < 4; ++k) {
            const Vec2 p = Rotate(corners[k], pivot, c.rotationDegrees);
            v[q * 4 + k] = SDL_Vertex{{p.x, p.y}, tint, uvs[k]};
        }
    }
    static const int indices[18] = {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4, 8, 9, 10, 10, 11, 8};
    SDL_SetTextureColorMod(page.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(page.texture, 255);
    SDL_RenderGeometry(renderer_, page.texture, v, 12, indices, 18);
    return true;
}

bool SdlCanvas::MakePanel(const PanelKey& key, Color base, int width, OnPage& at) {
    if (homeFull_) return false; // no room until the pages turn
    // Drawn opaque at its height and colour, as the software renderer keeps its panels, and
    // copied with the alpha. Around it the border's colour, clear, so that filtering at its edge
    // fades the border and does not darken it.
    const Color opaque = base.WithAlpha(1);
    auto tone = [&](float k) { return Color{opaque.r * k, opaque.g * k, opaque.b * k, 1}; };
    panelPixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(key.height));
    RasterisePanel(panelPixels_.data(), width, width, key.height, static_cast<float>(key.radius8) / 8,
                   static_cast<float>(key.border8) / 8, tone(1.08f), tone(0.72f), tone(0.5f));
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(panelPixels_.data(), width, key.height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ARGB8888);
    const SDL_Color edge = ToSdl(tone(0.5f));
    const uint32_t clear = static_cast<uint32_t>(edge.r) << 16 | static_cast<uint32_t>(edge.g) << 8 | edge.b;
    const bool placed = picture && PlaceOnPage(picture, clear, at);
    if (picture) SDL_FreeSurface(picture);
    return placed;
}

bool SdlCanvas::SolidWhereSeen(const DrawCommand& c, Vec2 filled, float edge, Color base) const {
    if (c.rotationDegrees != 0 || c.flipX || c.flipY) return false;
    // Black in every tone: the panel's shading and border are all the one colour.
    auto black = [](float v) { return Byte(v * 1.08f) == 0; };
    if (!black(base.r) || !black(base.g) || !black(base.b)) return false;
    // What can be seen of it (the screen, within its clip box) lies inside its rounded edges.
    float seenX0 = 0, seenY0 = 0, seenX1 = static_cast<float>(shownW_), seenY1 = static_cast<float>(shownH_);
    if (c.clip) {
        SDL_Rect own = ClipBoxOf(c);
        seenX0 = std::max(seenX0, static_cast<float>(own.x));
        seenY0 = std::max(seenY0, static_cast<float>(own.y));
        seenX1 = std::min(seenX1, static_cast<float>(own.x + own.w));
        seenY1 = std::min(seenY1, static_cast<float>(own.y + own.h));
    }
    float margin = edge + 2;
    return c.position.x + margin <= seenX0 && c.position.y + margin <= seenY0 &&
           c.position.x + filled.x - margin >= seenX1 && c.position.y + filled.y - margin >= seenY1;
}

void SdlCanvas::DrawShape(const Shape& shape) {
    if (shape.indices.empty()) return;
    SDL_Texture* page = ShapeTexture();
    const SDL_FPoint white = WhiteCoordinate();
    vertices_.clear();
    for (const ShapeVertex& v : shape.vertices)
        vertices_.push_back(SDL_Vertex{{v.position.x, v.position.y}, ToSdl(v.color), white});
    SDL_RenderGeometry(renderer_, page, vertices_.data(), static_cast<int>(vertices_.size()),
                       shape.indices.data(), static_cast<int>(shape.indices.size()));
}

size_t SdlCanvas::TextHash::operator()(const TextKeyView& k) const {
    size_t h = std::hash<std::string_view>()(k.text);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<const void*>()(k.look.font));
    mix(static_cast<size_t>(k.look.pixelSize));
    mix(std::hash<float>()(k.look.boxHeight));
    mix(k.look.rgb);
    return h;
}

void SdlCanvas::DrawText(const DrawCommand& c) {
    float scale = 1;
    const TextImage* line = LineFor(c, scale);
    if (readying_ || !line) return;
    const TextImage& image = *line;
    SDL_Texture* t = image.texture;
    SDL_Rect src{0, 0, image.w, image.h};
    SDL_Color col = ToSdl(c.color);
    if (!t && image.at.page >= 0) {
        t = pages_[static_cast<size_t>(image.at.page)].texture;
        src.x = image.at.x + 1;
        src.y = image.at.y + 1;
        UsePage(image.at.page);
        SDL_SetTextureColorMod(t, col.r, col.g, col.b); // a texture of its own has it from the start
    }
    if (!t) return;
    SDL_SetTextureAlphaMod(t, col.a);
    SDL_FRect dst{std::round(c.position.x), std::round(c.position.y) + static_cast<float>(image.top) * scale,
                  static_cast<float>(image.w) * scale, static_cast<float>(image.h) * scale};
    if (c.rotationDegrees == 0) {
        if (src.w == static_cast<int>(dst.w) && src.h == static_cast<int>(dst.h) &&
            CopyOwn(t, src, static_cast<int>(dst.x), static_cast<int>(dst.y)))
            return;
        SDL_RenderCopyF(renderer_, t, &src, &dst);
        return;
    }
    // About the box centre, as the rest of the command turns.
    Vec2 pivot = c.position + c.size * 0.5f;
    SDL_FPoint centre{pivot.x - dst.x, pivot.y - dst.y};
    if (software_ && image.texture && scale == 1) {
        SDL_Rect turnedAt{0, 0, 0, 0};
        ScaledKey key{nullptr, 0, 0};
        key.text = image.number;
        if (SDL_Texture* turned =
                Turned(key, t, src, image.w, image.h, c.rotationDegrees, centre, SDL_FLIP_NONE, turnedAt)) {
            SDL_SetTextureColorMod(turned, col.r, col.g, col.b);
            SDL_SetTextureAlphaMod(turned, col.a);
            SDL_Rect at{static_cast<int>(dst.x) + turnedAt.x, static_cast<int>(dst.y) + turnedAt.y,
                        turnedAt.w, turnedAt.h};
            CopyAt(turned, at);
            return;
        }
    }
    CopyEx(t, &src, dst, c.rotationDegrees, centre, SDL_FLIP_NONE);
}

const SdlCanvas::TextImage* SdlCanvas::LineFor(const DrawCommand& c, float& scale) {
    scale = 1;
    if (!c.font || c.text.empty() || c.fontSize <= 0) return nullptr;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(c.fontSize)));
    const SDL_Color col = ToSdl(c.color);
    const uint32_t rgb = static_cast<uint32_t>(col.r) << 16 | static_cast<uint32_t>(col.g) << 8 | col.b;
    const TextLook look{c.font, pixelSize, c.size.y, rgb};
    // The line's sizes are told apart by the look only: its family has size 0 and no box.
    const TextLook family{c.font, 0, 0, rgb};
    const TextKeyView key{look, c.text};
    auto it = texts_.find(key);
    auto last = lineSizes_.find(TextKeyView{family, c.text});
    const bool made = it != texts_.end();
    const size_t asked = made ? 0 : TextHash()(key);
    if (!made && last != lineSizes_.end() && last->second.lastDrawn >= frame_ - 1 &&
        !std::binary_search(askedBefore_.begin(), askedBefore_.end(), asked)) {
        auto drawn = texts_.find(
            TextKeyView{TextLook{c.font, last->second.pixelSize, last->second.boxHeight, rgb}, c.text});
        if (drawn != texts_.end()) {
            // Asked for at this size now: made if asked for again next frame. Noted by its hash
            // alone, so a line in motion costs no allocation a frame.
            askedNow_.push_back(asked);
            drawn->second.lastDrawn = frame_;
            last->second.lastDrawn = frame_;
            scale = c.fontSize / static_cast<float>(last->second.pixelSize);
            return &drawn->second;
        }
    }
    if (!made) {
        // A line come to rest is made at its size: where the screen shows it scaled from its last
        // size, it is drawn again although its command is as before.
        if (settling_) madeKept_ = true;
        it = texts_.emplace(TextKey{look, c.text}, MakeText(c, pixelSize)).first;
    }
    it->second.lastDrawn = frame_;
    if (last == lineSizes_.end()) last = lineSizes_.emplace(TextKey{family, c.text}, LineSize{}).first;
    last->second = {pixelSize, c.size.y, frame_};
    return &it->second;
}

SdlCanvas::TextImage SdlCanvas::MakeText(const DrawCommand& c, int px) {
    // Glyphs go where the layout measured them, so drawn and measured widths agree; a face that
    // lacks a glyph (or fixed metrics) borrows it from the Latin or CJK face.
    const TtfFont* own = dynamic_cast<const TtfFont*>(c.font);
    const float boxHeight = c.size.y;
    placed_.clear();
    float x = 0;
    int top = 0, bottom = 0, right = 0;
    bool first = true;
    for (size_t i = 0; i < c.text.size();) {
        char32_t cp = utf8::Decode(c.text, i);
        float advance = c.font->Advance(cp, c.fontSize);
        if (cp > 0x20 && cp != 0x3000) {
            const TtfFont* face = own && own->HasGlyph(cp) ? own : nullptr;
            if (!face) face = TtfFont::FallbackFor(cp);
            PlacedGlyph g{nullptr, 0, 0, 0, 0};
            if (face) {
                g.surface = GlyphFor(face, px, cp);
                if (g.surface) {
                    float lineH = static_cast<float>(face->PixelLineHeight(px));
                    g.x = static_cast<int>(std::lround(x));
                    g.y = static_cast<int>(std::lround((boxHeight - lineH) * 0.5f));
                    g.w = g.surface->w;
                    g.h = g.surface->h;
                }
            } else {
                // No face at all: a box per glyph keeps the text's extent visible.
                g.x = static_cast<int>(std::lround(x + advance * 0.15f));
                g.y = static_cast<int>(std::lround(boxHeight * 0.25f));
                g.w = std::max(1, static_cast<int>(std::lround(advance * 0.7f)));
                g.h = std::max(1, static_cast<int>(std::lround(boxHeight * 0.5f)));
            }
            if (g.w > 0 && g.h > 0) {
                top = first ? g.y : std::min(top, g.y);
                bottom = first ? g.y + g.h : std::max(bottom, g.y + g.h);
                right = std::max(right, g.x + g.w);
                first = false;
                placed_.push_back(g);
            }
        }
        x += advance;
    }
    TextImage image;
    image.number = ++linesMade_;
    if (!placed_.empty() && right > 0 && bottom > top) {
        SDL_Surface* line =
            SDL_CreateRGBSurfaceWithFormat(0, right, bottom - top, 32, SDL_PIXELFORMAT_ARGB8888);
        if (line) {
            // Clear white, so glyph edges blended onto it keep their colour and only lose alpha.
            SDL_FillRect(line, nullptr, SDL_MapRGBA(line->format, 255, 255, 255, 0));
            for (const PlacedGlyph& g : placed_) {
                SDL_Rect at{g.x, g.y - top, g.w, g.h};
                if (g.surface) {
                    SDL_SetSurfaceBlendMode(g.surface, SDL_BLENDMODE_BLEND);
                    SDL_BlitSurface(g.surface, nullptr, line, &at);
                } else {
                    SDL_FillRect(line, &at, SDL_MapRGBA(line->format, 255, 255, 255, 255));
                }
            }
            // Clear white around the glyphs, as a line's own texture's edge reads.
            if (usePages_ && PlaceOnPage(line, 0x00FFFFFFu, image.at)) {
                image.w = line->w;
                image.h = line->h;
                image.top = top;
            } else if ((image.texture = software_ ? StreamingCopy(renderer_, line)
                                                  : SDL_CreateTextureFromSurface(renderer_, line))) {
                ++picturesWritten_;
                SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
                SDL_Color col = ToSdl(c.color);
                SDL_SetTextureColorMod(image.texture, col.r, col.g, col.b);
                AfterTextureMade(image.texture);
                image.w = line->w;
                image.h = line->h;
                image.top = top;
            }
            SDL_FreeSurface(line);
        }
    }
    placed_.clear();
    return image;
}

SDL_Surface* SdlCanvas::GlyphFor(const TtfFont* face, int px, char32_t cp) {
    auto [it, fresh] = glyphs_.try_emplace(GlyphKey{face, px, cp});
    KeptGlyph& glyph = it->second;
    glyph.lastUsed = frame_;
    if (fresh) {
        ++glyphsMade_;
        glyph.surface = TTF_RenderGlyph32_Blended(face->FaceAt(px), static_cast<Uint32>(cp),
                                                  SDL_Color{255, 255, 255, 255});
        if (glyph.surface) {
            SDL_SetSurfaceBlendMode(glyph.surface, SDL_BLENDMODE_BLEND);
            glyph.bytes = static_cast<size_t>(glyph.surface->pitch) * static_cast<size_t>(glyph.surface->h);
            glyphBytes_ += glyph.bytes;
        }
    }
    return glyph.surface;
}

void SdlCanvas::DropUnusedGlyphs() {
    // Those not used lately first; past the budget still, all of them (the lines made from them
    // are kept as they are).
    for (long unused : {kTextFrames, 0L}) {
        if (glyphBytes_ <= kGlyphBudget) return;
        std::erase_if(glyphs_, [this, unused](auto& entry) {
            if (frame_ - entry.second.lastUsed < unused) return false;
            if (entry.second.surface) SDL_FreeSurface(entry.second.surface);
            glyphBytes_ -= entry.second.bytes;
            return true;
        });
    }
}

void SdlCanvas::DropUnusedTexts() {
    std::erase_if(lineSizes_,
                  [this](const auto& entry) { return frame_ - entry.second.lastDrawn >= kTextFrames; });
    // A line or panel on a page leaves its room there until the page is emptied.
    std::erase_if(panels_,
                  [this](const auto& entry) { return frame_ - entry.second.lastDrawn >= kTextFrames; });
    std::erase_if(texts_, [this](auto& entry) {
        if (frame_ - entry.second.lastDrawn < kTextFrames) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

} // namespace engine
