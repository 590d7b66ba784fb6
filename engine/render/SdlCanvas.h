#pragma once
// Draws a draw list with an SDL renderer. The window and the offscreen surface both go through
// this one class, so a screenshot shows exactly what the window shows.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL_rect.h>

#include "engine/render/DrawList.h"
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
    // Makes the sprite's texture now (a sprite without an image needs none).
    void Prepare(const Sprite& sprite) { (void)TextureFor(&sprite); }
    // Frees the sprite's texture (and its decoded image); its next draw makes them again.
    void Release(const Sprite& sprite);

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
    struct TextImage {
        SDL_Texture* texture = nullptr;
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
    // The texture of a text command's line, made on first use.
    const TextImage& TextFor(const DrawCommand& c, int pixelSize);
    TextImage MakeText(const DrawCommand& c, int pixelSize);
    void DropUnusedTexts();
    void FillQuad(Vec2 topLeft, Vec2 size, float degrees, Vec2 pivot, Color color);
    void OutlineQuad(Vec2 topLeft, Vec2 size, float degrees, Vec2 pivot, Color color, float width);
    // Draws the triangles of a shape in one call.
    void DrawShape(const Shape& shape);
    // Whether a drawn panel is one colour (black) wherever the screen shows it.
    bool SolidWhereSeen(const DrawCommand& c, Vec2 filled, float edge, Color base) const;
    SDL_Texture* TextureFor(const Sprite* sprite);
    // Keeps the renderer's idea of its texturing state true after a texture is made mid-frame.
    void AfterTextureMade(SDL_Texture* t);

    SDL_Renderer* renderer_;
    bool releaseImages_;
    std::unordered_map<TextKey, TextImage, TextHash, TextEqual> texts_;
    long frame_ = 0;
    struct PlacedGlyph {
        SDL_Surface* surface; // nullptr: a box for a code point no face has
        int x, y, w, h;
    };
    std::vector<PlacedGlyph> placed_; // reused while a line is made
    std::unordered_map<const Sprite*, SDL_Texture*> textures_;
    // The software renderer scales an image on every copy: an image drawn at the same whole-pixel
    // size two frames running gets a copy at that size, kept while it is drawn so.
    // The same for a drawn panel: its shape at one size and colour, drawn once (sprite nullptr,
    // w and h the box, filledW the filled part, rgb its colour).
    struct ScaledKey {
        const Sprite* sprite;
        int w, h;
        int filledW = 0;
        uint32_t rgb = 0;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledHash {
        size_t operator()(const ScaledKey& k) const {
            return std::hash<const void*>()(k.sprite) ^ (static_cast<size_t>(k.w) << 1) ^
                   (static_cast<size_t>(k.h) << 17) ^ (static_cast<size_t>(k.filledW) << 33) ^
                   (static_cast<size_t>(k.rgb) * 2654435761u);
        }
    };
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
    void EndTarget();
    // Drops what was not drawn in the last `frames` frames.
    void DropUnusedScaled(long frames);
    size_t scaledBytes_ = 0;
    bool software_ = false;
    bool openGl_ = false; // SDL's OpenGL renderer
    bool partial_ = true;
    bool wholeNext_ = false;
    bool settling_ = false;      // sprites and panels only settle their kept copies, drawing nothing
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
