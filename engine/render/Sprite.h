#pragma once
// A sprite is an image under resources/sprites/<atlas>/<name>.png or, when there is no PNG,
// <name>.svg (rasterised once, fitted into 256 pixels square or, in an atlas given a scale, at its own
// size times that scale; white artwork takes the tint it is drawn with).
// A sprite with no image is still a sprite: the back ends draw it as a placeholder shape in its
// own colour with its name. Sprites are shared: the same atlas and name give the same object.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

struct SDL_Surface;

namespace engine {

class Sprite {
public:
    Sprite(std::string atlas, std::string name, std::filesystem::path image);
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const std::string& Atlas() const { return atlas_; }
    const std::string& Name() const { return name_; }
    bool HasImage() const { return !image_.empty(); }
    const std::filesystem::path& ImagePath() const { return image_; }

    // Pixel size of the image (an SVG's rasterised size); a placeholder counts as 100 x 100.
    Vec2 PixelSize() const;
    // The placeholder's fill: a colour named in the sprite's name (red, blue, ...) or one
    // derived from the name, so the same sprite always looks the same.
    Color PlaceholderColor() const { return placeholder_; }
    // The decoded image, loaded on first use; nullptr for a placeholder or an unreadable file.
    SDL_Surface* Surface() const;
    // Frees the decoded image (the window's renderer does once it holds the image as a texture);
    // Surface() reads the file again when something else asks for it. The pixel size stays known.
    void ReleaseSurface() const;
    // Whether the decoded image is held right now.
    bool Decoded() const { return surface_ != nullptr; }

private:
    std::string atlas_;
    std::string name_;
    std::filesystem::path image_;
    Color placeholder_;
    mutable SDL_Surface* surface_ = nullptr;
    mutable bool triedLoad_ = false;
    mutable Vec2 pixelSize_; // 0 x 0 until the image was read
};

class Sprites {
public:
    // The sprite of an atlas and name; nullptr for an empty name. A "folder/.." in the name is
    // taken out (a name that climbs back into the sprite folder is the sprite it names there);
    // throws ResourceError when the path would leave the sprite folder.
    static const Sprite* Load(std::string_view atlas, std::string_view name);
    // The same, but a name whose path is refused gives a sprite of that name with no image (drawn
    // as a placeholder), for views that must show something; start-up tells the refusal.
    static const Sprite* LoadOrPlaceholder(std::string_view atlas, std::string_view name);
    // Why the sprite of an atlas and name would be a placeholder, looked up afresh: empty when it
    // has an image (or the name is empty), else the path searched and what is wrong with it.
    static std::string WhyPlaceholder(std::string_view atlas, std::string_view name);
    // SVG images in atlases whose name starts with `atlasPrefix` and that state their width and
    // height are rasterised at that size times `scale` from now on, so art drawn small is not
    // held at the full square; a scale of 0 puts the square back. Images already read keep
    // their size.
    static void SetSvgScale(std::string_view atlasPrefix, float scale);
    // Forgets every sprite (tests that change the resource root). Pointers handed out before
    // stay valid until the process ends.
    static void Reload();
    // Counts the Reloads, so a holder of a looked-up sprite can tell that it is out of date.
    static unsigned Generation();
    // Images read from their files (decoded or rasterised) so far.
    static unsigned long ImagesRead();
};

} // namespace engine
