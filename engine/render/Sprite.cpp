#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

Color FromHsv(float h, float s, float v) {
    float c = v * s;
    float hp = h * 6.0f;
    float x = c * (1 - std::fabs(std::fmod(hp, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    if (hp < 1) {
        r = c;
        g = x;
    } else if (hp < 2) {
        r = x;
        g = c;
    } else if (hp < 3) {
        g = c;
        b = x;
    } else if (hp < 4) {
        g = x;
        b = c;
    } else if (hp < 5) {
        r = x;
        b = c;
    } else {
        r = c;
        b = x;
    }
    float m = v - c;
    return {r + m, g + m, b + m, 1};
}

Color PlaceholderFor(std::string_view name) {
    struct Named {
        const char* word;
        Color color;
    };
    // Dark enough for light text, except the light colours (white, yellow, silver), which take dark text.
    static const Named named[] = {
        {"red", {0.8f, 0.22f, 0.2f}},     {"blue", {0.2f, 0.4f, 0.78f}},    {"yellow", {0.95f, 0.8f, 0.25f}},
        {"green", {0.18f, 0.5f, 0.22f}},  {"gray", {0.42f, 0.42f, 0.45f}},  {"grey", {0.42f, 0.42f, 0.45f}},
        {"orange", {0.72f, 0.36f, 0.1f}}, {"purple", {0.55f, 0.3f, 0.75f}}, {"black", {0.12f, 0.12f, 0.14f}},
        {"white", {0.95f, 0.95f, 0.95f}}, {"sliver", {0.75f, 0.76f, 0.8f}}, {"silver", {0.75f, 0.76f, 0.8f}},
    };
    std::string lower = Lower(name);
    for (const Named& n : named) {
        if (lower.find(n.word) != std::string::npos) return n.color;
    }
    // FNV-1a: stable across runs and machines.
    uint32_t h = 2166136261u;
    for (unsigned char c : lower)
        h = (h ^ c) * 16777619u;
    // Dark enough that light text on it reads well (see the contrast test).
    return FromHsv(static_cast<float>(h % 360) / 360.0f, 0.5f, 0.42f);
}

// An SVG image (the icon set) is rasterised once at this size, in pixels; drawing scales it to
// its box, as it does a PNG.
constexpr int kSvgPixels = 256;

SDL_Surface* LoadSvg(const std::filesystem::path& file) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, kSvgPixels, kSvgPixels);
    SDL_RWclose(rw);
    return s;
}

struct Library {
    std::unordered_map<std::string, std::unique_ptr<Sprite>> byKey;
    std::vector<std::unique_ptr<Sprite>> retired; // kept so old pointers never dangle
};

Library& Lib() {
    static Library lib;
    return lib;
}

} // namespace

Sprite::Sprite(std::string atlas, std::string name, std::filesystem::path image)
    : atlas_(std::move(atlas)), name_(std::move(name)), image_(std::move(image)),
      placeholder_(PlaceholderFor(name_)) {}

Sprite::~Sprite() {
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Surface* Sprite::Surface() const {
    if (!triedLoad_ && HasImage()) {
        triedLoad_ = true;
        surface_ = image_.extension() == ".svg" ? LoadSvg(image_) : IMG_Load(image_.string().c_str());
        if (!surface_) {
            Log::Warning("sprite " + atlas_ + "/" + name_ + " could not be read (" + IMG_GetError() +
                         "); drawing a placeholder");
        } else {
            pixelSize_ = {static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
        }
    }
    return surface_;
}

void Sprite::ReleaseSurface() const {
    if (!surface_) return;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    triedLoad_ = false; // read again on demand (a screenshot's own renderer)
}

Vec2 Sprite::PixelSize() const {
    if (pixelSize_.x > 0) return pixelSize_;
    if (Surface()) return pixelSize_;
    return {100, 100};
}

namespace {

// The image of "<atlas>/<name>": a PNG first, then an SVG of the same name; empty when there is
// neither. Throws ResourceError when the path would leave the resource folder.
std::filesystem::path FindImage(const std::string& key) {
    for (const char* ext : {".png", ".svg"}) {
        std::filesystem::path candidate = Resources::FullPath("sprites/" + key + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

} // namespace

const Sprite* Sprites::Load(std::string_view atlas, std::string_view name) {
    if (name.empty()) return nullptr;
    std::string key = std::string(atlas) + "/" + std::string(name);
    auto& lib = Lib();
    if (auto it = lib.byKey.find(key); it != lib.byKey.end()) return it->second.get();
    std::filesystem::path full = FindImage(key);
    auto sprite = std::make_unique<Sprite>(std::string(atlas), std::string(name), full);
    return lib.byKey.emplace(std::move(key), std::move(sprite)).first->second.get();
}

std::string Sprites::WhyPlaceholder(std::string_view atlas, std::string_view name) {
    if (name.empty()) return {};
    std::string key = std::string(atlas) + "/" + std::string(name);
    try {
        if (!FindImage(key).empty()) return {};
    } catch (const ResourceError& e) {
        return e.what();
    }
    return "no image " + (Resources::Root() / ("sprites/" + key)).string() + ".png or .svg";
}

void Sprites::Reload() {
    auto& lib = Lib();
    for (auto& [key, sprite] : lib.byKey)
        lib.retired.push_back(std::move(sprite));
    lib.byKey.clear();
}

} // namespace engine
