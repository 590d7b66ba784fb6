#pragma once
// Draws a draw list with an SDL renderer. The window and the offscreen surface both go through
// this one class, so a screenshot shows exactly what the window shows.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Shapes.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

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
    // Makes the sprite's texture now (a sprite without an image needs none).
    void Prepare(const Sprite& sprite) { (void)TextureFor(&sprite); }

private:
    struct Glyph {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    struct GlyphKey {
        const TtfFont* font;
        int size;
        char32_t cp;
        bool operator==(const GlyphKey&) const = default;
    };
    struct GlyphHash {
        size_t operator()(const GlyphKey& k) const {
            return std::hash<const void*>()(k.font) ^ (static_cast<size_t>(k.size) << 21) ^
                   (static_cast<size_t>(k.cp) * 2654435761u);
        }
    };

    void DrawRect(const DrawCommand& c);
    void DrawSprite(const DrawCommand& c);
    void DrawPlaceholder(const DrawCommand& c, const Sprite* sprite);
    void DrawText(const DrawCommand& c);
    // A text run at a box, optionally rotated about `pivot`.
    void DrawGlyphs(const std::string& utf8, const class Font* font, float size, Vec2 topLeft,
                    float boxHeight, Color color, float degrees, Vec2 pivot);
    void FillQuad(Vec2 topLeft, Vec2 size, float degrees, Vec2 pivot, Color color);
    void OutlineQuad(Vec2 topLeft, Vec2 size, float degrees, Vec2 pivot, Color color, float width);
    // Draws the triangles of a shape in one call.
    void DrawShape(const Shape& shape);
    const Glyph* GlyphFor(const TtfFont* font, int size, char32_t cp);
    SDL_Texture* TextureFor(const Sprite* sprite);

    SDL_Renderer* renderer_;
    bool releaseImages_;
    std::unordered_map<GlyphKey, Glyph, GlyphHash> glyphs_;
    std::unordered_map<const Sprite*, SDL_Texture*> textures_;
    // Reused every frame by the drawn panels.
    Shape shape_;
    std::vector<SDL_Vertex> vertices_;
};

} // namespace engine
