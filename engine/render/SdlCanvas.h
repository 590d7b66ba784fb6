#pragma once
// Draws a draw list with an SDL renderer. The window and the offscreen surface both go through
// this one class, so a screenshot shows exactly what the window shows.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL_pixels.h>
#include <SDL_rect.h>

#include "engine/render/DrawList.h"
#include "engine/render/PagePacker.h"
#include "engine/render/Shapes.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Surface;

namespace engine {

class Sprite;
class TtfFont;

class SdlCanvas {
public:
    // With releaseImages, a sprite's decoded image is freed once it is a texture here.
    explicit SdlCanvas(SDL_Renderer* renderer, bool releaseImages = false);
    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    void Draw(const DrawList& list, Color background);
    // With SDL's software renderer a frame is drawn over the one before: only the boxes where
    // the two lists differ are cleared and drawn again (on by default). Off, every frame is
    // drawn whole, as a reference to compare with.
    void SetPartialRedraw(bool on) { partial_ = on; }
    // The next frame is drawn whole.
    void RedrawWhole() { wholeNext_ = true; }
    // The surface a software renderer made for a surface (not a window) draws into: the canvas
    // then blends its copies and fills there itself (a window's surface it finds on its own).
    void SetScreen(SDL_Surface* screen) { givenScreen_ = screen; }
    // Makes the sprite's texture now (a sprite without an image needs none) and keeps it until
    // Release, however long it goes undrawn.
    void Prepare(const Sprite& sprite);
    // Frees the sprite's texture (and its decoded image); its next draw makes them again.
    void Release(const Sprite& sprite);
    // Textures of images drawn without being prepared are kept up to this many bytes together;
    // past it, those not drawn lately go, the longest undrawn first (a later draw reads the image
    // again).
    static constexpr size_t kImageBudget = size_t{12} << 20;
    // The bytes of the kept textures of images drawn without being prepared.
    size_t DrawnImageBytes() const { return imageBytes_; }
    // Lines of text made so far (their glyphs drawn into a picture).
    uint64_t LinesMade() const { return linesMade_; }
    // The glyphs kept drawn are held up to this many bytes together; past it, those not used
    // lately go. A line made of glyphs drawn before costs no new glyph.
    static constexpr size_t kGlyphBudget = size_t{1} << 20;
    size_t GlyphBytes() const { return glyphBytes_; }
    // Glyphs a face was asked to draw so far.
    uint64_t GlyphsMade() const { return glyphsMade_; }
    // Pictures written into textures so far (onto a page or into one of their own), and those
    // copied from one texture onto a page.
    uint64_t PicturesWritten() const { return picturesWritten_; }
    uint64_t PicturesMoved() const { return picturesMoved_; }
    // With a hardware renderer, images, lines of text and drawn panels share a few large textures
    // (pages) and other shapes are filled from a white block of the page in use, so the renderer
    // changes texture only where the page changes (every change costs it a flush of what it has
    // batched), and a panel is a few quads rather than a fan of triangles (a software GL bins
    // every triangle in every tile it touches). On by default there; the software renderer keeps
    // a texture for each picture. Off, every image and line has a texture of its own and panels
    // are triangles, as a reference to compare with.
    void SetPages(bool on);
    // New pictures go to one page. When it is full or nearly so (once a second at most) another
    // takes its place, what the last frame drew (and, up to half the new page, the rest of what
    // the last second drew) is copied onto that one and the full page is let go: what is in use
    // gathers on one page and what is not goes with the page. Where what the last frame drew
    // does not all fit, the full page stays beside the new one a while, and what a frame draws
    // from it is copied onto the new one at the next frame's start; it is let go once nothing has
    // been drawn from it for a second.
    static constexpr int kPageWidth = 2048, kPageHeight = 2048;
    // The pages held now (two at most), and made so far.
    int PageCount() const;
    uint64_t PagesMade() const { return pagesMade_; }

private:
    // A laid-out line of text drawn once into a texture, white on clear (tinted when drawn), and
    // kept while it is drawn: a label costs one copy a frame, not one per glyph. Keyed on what
    // the draw command holds (the line as laid out, face, pixel size, box height and colour).
    struct TextLook {
        const Font* font;
        int pixelSize;
        float boxHeight;
        uint32_t rgb;
        bool operator==(const TextLook&) const = default;
    };
    struct TextKey {
        TextLook look;
        std::string text;
    };
    struct TextKeyView {
        TextLook look;
        std::string_view text;
    };
    struct TextHash {
        using is_transparent = void;
        size_t operator()(const TextKeyView& k) const;
        size_t operator()(const TextKey& k) const { return (*this)(TextKeyView{k.look, k.text}); }
    };
    struct TextEqual {
        using is_transparent = void;
        static TextKeyView View(const TextKey& k) { return {k.look, k.text}; }
        static TextKeyView View(const TextKeyView& k) { return k; }
        template <class A, class B> bool operator()(const A& a, const B& b) const {
            return View(a).look == View(b).look && View(a).text == View(b).text;
        }
    };
    // A picture (an image or a line of text) on a page: its page and its pixels there, inside a
    // border of one pixel (the picture's edge pixels repeated, or clear for text) that keeps the
    // renderer's filtering from reaching the neighbours.
    struct OnPage {
        int page = -1; // -1: not on a page
        int x = 0, y = 0;
    };
    struct TextImage {
        uint64_t number = 0;            // unique to the line made (kept turned copies name it)
        SDL_Texture* texture = nullptr; // its own, when not on a page
        OnPage at;
        int w = 0, h = 0;
        int top = 0; // from the command's top edge to the texture's, in pixels
        long lastDrawn = 0;
    };

    // One command drawn into the current clip box.
    void DrawCommandNow(const DrawCommand& c);
    // The software renderer's frame: the changed boxes worked out, then drawn.
    void DrawSoftware(const DrawList& list, Color background);
    // Settles how a command will be drawn (its line of text, its kept copy) and returns its box
    // on screen; `sensitive` is set when SDL scales it straight onto the screen, where the
    // pixels depend on the clip box (it is then drawn whole or not at all).
    SDL_Rect Settle(const DrawCommand& c, bool& sensitive);
    void AddDirty(SDL_Rect r);
    void DrawRect(const DrawCommand& c);
    void DrawSprite(const DrawCommand& c);
    void DrawPlaceholder(const DrawCommand& c, const Sprite* sprite);
    void DrawText(const DrawCommand& c);
    // The line a text command draws, made on first use, and the scale to draw it at. A line at
    // a size it was not drawn at the frame before (growing, shrinking, flying) is drawn from its
    // last size scaled, where there is one: only a size drawn two frames running is made, so a
    // line in motion costs no new glyphs each frame. nullptr: nothing to draw.
    const TextImage* LineFor(const DrawCommand& c, float& scale);
    TextImage MakeText(const DrawCommand& c, int pixelSize);
    void DropUnusedTexts();
    void FillQuad(Vec2 topLeft, Vec2 size, float degrees, Vec2 pivot, Color color);
    void OutlineQuad(Vec2 topLeft, Vec2 size, float degrees, Vec2 pivot, Color color, float width);
    // Draws the triangles of a shape in one call.
    void DrawShape(const Shape& shape);
    // Whether a drawn panel is one colour (black) wherever the screen shows it.
    bool SolidWhereSeen(const DrawCommand& c, Vec2 filled, float edge, Color base) const;
    // What a copy of the sprite's image takes: the texture and where the image is in it (no
    // texture for a sprite without an image).
    struct Picture {
        SDL_Texture* texture = nullptr;
        SDL_Rect src{0, 0, 0, 0};
        int page = -1;
    };
    Picture PictureFor(const Sprite* sprite);
    SDL_Texture* TextureFor(const Sprite* sprite) { return PictureFor(sprite).texture; }
    // Keeps the renderer's idea of its texturing state true after a texture is made mid-frame.
    void AfterTextureMade(SDL_Texture* t);

    SDL_Renderer* renderer_;
    bool releaseImages_;
    std::unordered_map<TextKey, TextImage, TextHash, TextEqual> texts_;
    // The size each line (face, colour, text) was last made or drawn at.
    struct LineSize {
        int pixelSize = 0;
        float boxHeight = 0;
        long lastDrawn = 0;
    };
    std::unordered_map<TextKey, LineSize, TextHash, TextEqual> lineSizes_;
    long frame_ = 0;
    uint64_t linesMade_ = 0;
    uint64_t picturesWritten_ = 0, picturesMoved_ = 0;
    struct PlacedGlyph {
        SDL_Surface* surface; // nullptr: a box for a code point no face has
        int x, y, w, h;
    };
    std::vector<PlacedGlyph> placed_; // reused while a line is made
    // Glyphs drawn white on clear, kept by face, pixel size and code point: making a line from
    // them asks the face for nothing (a face changing size drops its own glyphs and hinting).
    struct GlyphKey {
        const TtfFont* face;
        int pixelSize;
        char32_t codepoint;
        bool operator==(const GlyphKey&) const = default;
    };
    struct GlyphHash {
        size_t operator()(const GlyphKey& k) const {
            return std::hash<const void*>()(k.face) ^ (static_cast<size_t>(k.pixelSize) << 21) ^
                   (static_cast<size_t>(k.codepoint) * 2654435761u);
        }
    };
    struct KeptGlyph {
        SDL_Surface* surface = nullptr; // nullptr: the face drew nothing for it
        size_t bytes = 0;
        long lastUsed = 0;
    };
    std::unordered_map<GlyphKey, KeptGlyph, GlyphHash> glyphs_;
    size_t glyphBytes_ = 0;
    uint64_t glyphsMade_ = 0;
    SDL_Surface* GlyphFor(const TtfFont* face, int pixelSize, char32_t codepoint);
    void DropUnusedGlyphs();
    // Lines asked for at a size they are not made at, this frame and the one before (their keys'
    // hashes, the one before sorted): asked again the next frame, a line is made at that size.
    std::vector<size_t> askedNow_, askedBefore_;
    struct ImageTexture {
        // Its own texture: a prepared image keeps one, and an image that found no room on a page
        // has one (nullptr: the sprite has no image, or the image is on a page only).
        SDL_Texture* texture = nullptr;
        OnPage at; // its copy on a page, drawn from when there is one
        int w = 0, h = 0;
        size_t bytes = 0; // of its own texture
        long lastDrawn = 0;
        bool prepared = false; // kept until Release, not counted in imageBytes_
    };
    std::unordered_map<const Sprite*, ImageTexture> textures_;
    size_t imageBytes_ = 0;
    // Reads the sprite's image into a texture of its own (false: no image).
    bool MakeOwnTexture(const Sprite* sprite, ImageTexture& image);
    // Drops the textures of images not prepared and not drawn lately while they are over the budget.
    void DropUnusedImages();
    std::vector<std::pair<long, const Sprite*>> dropOrder_; // reused by DropUnusedImages

    struct Page {
        SDL_Texture* texture = nullptr; // nullptr: a free slot
        PagePacker packer{kPageWidth, kPageHeight};
        long lastDrawn = 0;
    };
    std::vector<Page> pages_;
    bool usePages_ = false;
    bool renderTargets_ = false;
    int pageW_ = kPageWidth, pageH_ = kPageHeight;
    int pageInUse_ = -1;    // the page of the last copy: shapes are filled from its white block
    int home_ = -1;         // the page new pictures go to
    bool homeFull_ = false; // a picture found no room there: the pages turn at the next frame
    int stuckFrames_ = 0;
    long turnedAt_ = -1000000; // the frame of the last turn
    uint64_t pagesMade_ = 0;
    std::vector<uint32_t> upload_;         // a picture with its border on its way to a page
    std::vector<ImageTexture*> lettingGo_; // own textures copied onto a page this frame
    // At a frame's start: copies what the last frame drew from elsewhere (the older page, an
    // image's own texture) onto the newer page, and turns the pages when the newer is full or
    // nearly so.
    void TendPages();
    // Puts a picture (with its border) on the newer page; false when it is full. The border
    // repeats the picture's edge pixels, or is `clear` when the picture is not opaque to its edge.
    static constexpr uint32_t kRepeatEdges = 1; // no clear colour: its alpha is 0
    bool PlaceOnPage(SDL_Surface* picture, uint32_t clear, OnPage& at);
    // Takes a spot of w x h on the newer page; false when it is full.
    bool TakeOnHome(int w, int h, PagePacker::Spot& spot);
    int NewPage();
    // Lets go of everything on the page (an image with a texture of its own keeps that).
    void EmptyPage(int page);
    // Empties the page and frees its texture.
    void LetGoOfPage(int page);
    void UsePage(int page);
    // The texture to fill shapes from: the page in use (one is made when there is none), its
    // tint cleared, or with the software renderer a white one; nullptr without either.
    SDL_Texture* ShapeTexture();
    // The texture coordinates of the middle of a page's white block.
    SDL_FPoint WhiteCoordinate() const;
    // A drawn panel as three quads from its picture on a page: its ends as they are, its middle
    // column stretched (the panel is the same all along between its rounded ends). The picture is
    // made once the panel has been drawn at the same height and look two frames running; false
    // until then, and for a panel too narrow for its ends.
    bool DrawPanelFromPage(const DrawCommand& c, Color base, float radius, float border);
    struct PanelKey {
        int height, ends;
        int radius8, border8; // in eighths of a pixel
        uint32_t rgb;
        bool operator==(const PanelKey&) const = default;
    };
    struct PanelHash {
        size_t operator()(const PanelKey& k) const {
            return (static_cast<size_t>(k.height) * 1315423911u) ^ (static_cast<size_t>(k.ends) << 20) ^
                   (static_cast<size_t>(k.radius8) << 28) ^ (static_cast<size_t>(k.border8) << 40) ^
                   (static_cast<size_t>(k.rgb) * 2654435761u);
        }
    };
    struct PanelImage {
        OnPage at;
        long lastDrawn = 0;
    };
    std::unordered_map<PanelKey, PanelImage, PanelHash> panels_;
    // Draws the panel's picture (its ends and one middle column) and puts it on a page.
    bool MakePanel(const PanelKey& key, Color base, int width, OnPage& at);
    std::vector<uint32_t> panelPixels_; // a panel's picture on its way to a texture
    // With the software renderer, a panel not kept (a first frame, a size in motion) drawn into
    // pixels and copied through one texture kept for it: its triangles would each be filled
    // through surfaces of their own.
    bool DrawPanelNow(const DrawCommand& c, Color base, float radius, float border);
    SDL_Texture* scratch_ = nullptr;
    int scratchW_ = 0, scratchH_ = 0;
    SDL_Texture* white_ = nullptr; // the software renderer's shapes are filled from it
    // Lets the older page go when it has not been drawn from for a while.
    void DropUnusedPages();
    // The software renderer scales an image on every copy: an image drawn at the same whole-pixel
    // size two frames running gets a copy at that size, kept while it is drawn so.
    // The same for a drawn panel: its shape at one size and colour, drawn once (sprite nullptr,
    // w and h the box, filledW the filled part, rgb its colour).
    // A turned or mirrored copy is kept the same way, turned once (`turn` the angle's bits,
    // `mirror` the flips, `text` the line's number for a line of text).
    struct ScaledKey {
        const Sprite* sprite;
        int w, h;
        int filledW = 0;
        uint32_t rgb = 0;
        uint32_t turn = 0;
        int mirror = 0;
        uint64_t text = 0;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledHash {
        size_t operator()(const ScaledKey& k) const {
            return std::hash<const void*>()(k.sprite) ^ (static_cast<size_t>(k.w) << 1) ^
                   (static_cast<size_t>(k.h) << 17) ^ (static_cast<size_t>(k.filledW) << 33) ^
                   (static_cast<size_t>(k.rgb) * 2654435761u) ^ (static_cast<size_t>(k.turn) * 40503u) ^
                   (static_cast<size_t>(k.mirror) << 60) ^
                   (static_cast<size_t>(k.text) * 0x9e3779b97f4a7c15ull);
        }
    };
    // The software renderer turns an image anew, through new surfaces, on every turned copy: a
    // copy of `t`'s `src` into a w x h box turned by degrees about `centre` and mirrored is kept
    // once drawn so two frames running, as a picture of the turned box (its corner at `at`, from
    // the box's corner). nullptr until then.
    SDL_Texture* Turned(ScaledKey key, SDL_Texture* t, SDL_Rect src, int w, int h, float degrees,
                        SDL_FPoint centre, int mirror, SDL_Rect& at);
    // With the software renderer, a copy of `src` of `t` (a texture kept as pixels) at its size
    // with its corner at (x, y), or a blended fill of the box, made by the canvas itself on the
    // screen's pixels as SDL would make it; false where it cannot be (SDL then draws it).
    bool CopyOwn(SDL_Texture* t, SDL_Rect src, int x, int y);
    bool FillOwn(SDL_FRect box, SDL_Color color);
    // The screen box those may draw in: the clip box, within the screen.
    SDL_Rect OwnBounds() const;
    // A copy of `src` of `t` into the box `dst` turned and mirrored (as CopyEx), made by the
    // canvas: onto the screen, or raw into a turned picture's pixels (`into`, intoW wide).
    bool TurnOwn(SDL_Texture* t, const SDL_Rect* src, SDL_FRect dst, float degrees, SDL_FPoint centre,
                 int mirror, uint32_t* into, int intoW);
    std::vector<uint32_t> turnPixels_; // a turned picture on its way to its texture
    // A copy of the whole of `t` into the box `at`, as SDL_RenderCopy makes it.
    void CopyAt(SDL_Texture* t, const SDL_Rect& at);
    // The software renderer's picture of a texture made as a target, as pixels the canvas reads:
    // a streaming texture with the same pixels (the target is let go).
    SDL_Texture* AsPixels(SDL_Texture* target, int w, int h);
    // A copy of `src` of `t` into the box `dst` turned by degrees about `centre` (from the box's
    // corner) and mirrored, tinted as the texture is.
    void CopyEx(SDL_Texture* t, const SDL_Rect* src, SDL_FRect dst, float degrees, SDL_FPoint centre,
                int mirror);
    struct Scaled {
        SDL_Texture* texture = nullptr; // nullptr: seen once, not made yet
        long lastDrawn = 0;
        size_t bytes = 0;
    };
    SDL_Texture* ScaledFor(const Sprite* sprite, SDL_Texture* full, int w, int h);
    // The kept texture of a key drawn two frames running, made by `draw` onto a clear target of
    // w x h; nullptr until then.
    template <class Fn> SDL_Texture* Kept(const ScaledKey& key, int w, int h, Fn draw);
    SDL_Texture* NewTarget(int w, int h);
    SDL_Texture* targetMade_ = nullptr; // the target a kept copy is being made on
    bool onTarget_ = false;             // drawing goes to a target, not to the screen
    SDL_Surface* givenScreen_ = nullptr;
    SDL_Surface* screen_ = nullptr; // this frame's screen, when the canvas can draw on it itself
    void EndTarget();
    // Drops what was not drawn in the last `frames` frames.
    void DropUnusedScaled(long frames);
    size_t scaledBytes_ = 0;
    bool software_ = false;
    bool openGl_ = false; // SDL's OpenGL renderer
    bool partial_ = true;
    bool wholeNext_ = false;
    bool settling_ = false;      // sprites and panels only settle their kept copies, drawing nothing
    bool readying_ = false;      // pictures are made and put on their pages, nothing drawn
    bool madeKept_ = false;      // a kept copy was made while settling the command
    bool settledScaled_ = false; // the settled sprite is scaled by SDL as it is copied
    // What the screen shows now: the list, each command's box, the background and the size.
    DrawList shown_;
    std::vector<SDL_Rect> shownBoxes_, boxes_;
    std::vector<uint8_t> sensitive_;
    std::vector<SDL_Rect> dirty_;
    Color shownBackground_;
    int shownW_ = -1, shownH_ = -1;
    bool clip_ = false; // the clip box of the command being drawn, put back after a target
    int clipBox_[4] = {0, 0, 0, 0};
    std::unordered_map<ScaledKey, Scaled, ScaledHash> scaled_;
    // Reused every frame by the drawn panels.
    Shape shape_;
    std::vector<SDL_Vertex> vertices_;
};

} // namespace engine
