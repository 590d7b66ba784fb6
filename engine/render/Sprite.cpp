#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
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

// The number in `name="..."` inside the <svg> tag, in pixels (a plain number or "px"); 0 when the
// tag has no such attribute or it is in another unit.
float SvgAttribute(std::string_view tag, std::string_view name) {
    size_t at = tag.find(name);
    while (at != std::string_view::npos &&
           (at == 0 || tag[at - 1] != ' ' || tag.substr(at + name.size(), 2) != "=\""))
        at = tag.find(name, at + 1);
    if (at == std::string_view::npos) return 0;
    std::string_view value = tag.substr(at + name.size() + 2);
    value = value.substr(0, value.find('"'));
    float n = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    std::string_view unit(end, value.data() + value.size() - end);
    if (ec != std::errc() || !(n > 0) || (!unit.empty() && unit != "px")) return 0;
    return n;
}

// With `scale` > 0 the image is rasterised at its own width and height times `scale`, else (or
// when it states no size) fitted into the square.
SDL_Surface* LoadSvg(const std::filesystem::path& file, float scale) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int w = kSvgPixels, h = kSvgPixels;
    if (scale > 0) {
        std::string_view text(data);
        size_t open = text.find("<svg");
        std::string_view tag = open == std::string_view::npos ? std::string_view() : text.substr(open);
        tag = tag.substr(0, tag.find('>'));
        float sw = SvgAttribute(tag, "width"), sh = SvgAttribute(tag, "height");
        if (sw > 0 && sh > 0) {
            w = std::max(1, static_cast<int>(std::ceil(sw * scale)));
            h = std::max(1, static_cast<int>(std::ceil(sh * scale)));
        }
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

struct Library {
    unsigned generation = 0;
    std::vector<std::pair<std::string, float>> svgScales; // atlas prefix, scale
    // "<atlas>/<name>" as asked for (and as its ".." resolve) to the sprite.
    std::unordered_map<std::string, const Sprite*> byKey;
    // Names refused for leaving the sprite folder, to the placeholder drawn for them.
    std::unordered_map<std::string, const Sprite*> refused;
    std::vector<std::unique_ptr<Sprite>> owned;
    std::vector<std::unique_ptr<Sprite>> retired; // kept so old pointers never dangle
};

Library& Lib() {
    static Library lib;
    return lib;
}

float SvgScaleFor(std::string_view atlas) {
    for (const auto& [prefix, scale] : Lib().svgScales) {
        if (atlas.starts_with(prefix)) return scale;
    }
    return 0;
}

} // namespace

Sprite::Sprite(std::string atlas, std::string name, std::filesystem::path image)
    : atlas_(std::move(atlas)), name_(std::move(name)), image_(std::move(image)),
      placeholder_(PlaceholderFor(name_)) {}

Sprite::~Sprite() {
    if (surface_) SDL_FreeSurface(surface_);
}

namespace {
unsigned long imagesRead = 0;
} // namespace

unsigned long Sprites::ImagesRead() {
    return imagesRead;
}

SDL_Surface* Sprite::Surface() const {
    if (!triedLoad_ && HasImage()) {
        triedLoad_ = true;
        ++imagesRead;
        surface_ = image_.extension() == ".svg" ? LoadSvg(image_, SvgScaleFor(atlas_))
                                                : IMG_Load(image_.string().c_str());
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

// "<atlas>/<name>" with each "folder/.." taken out: a name that climbs back into the sprite folder
// is the sprite it names there; one that climbs out of the sprite folder throws ResourceError.
std::string Resolve(const std::string& key) {
    std::optional<std::string> resolved = Resources::Resolve(key);
    if (!resolved) {
        throw ResourceError("resource path \"sprites/" + key +
                            ".png\" refused: \"..\" leaves the sprite folder");
    }
    return std::move(*resolved);
}

} // namespace

const Sprite* Sprites::Load(std::string_view atlas, std::string_view name) {
    if (name.empty()) return nullptr;
    // The key is put together in a buffer kept for it: a sprite loaded before costs no allocation.
    thread_local std::string scratch;
    scratch.assign(atlas);
    scratch += '/';
    scratch += name;
    auto& lib = Lib();
    if (auto it = lib.byKey.find(scratch); it != lib.byKey.end()) return it->second;
    std::string key = scratch;
    std::string resolved = Resolve(key);
    if (auto it = lib.byKey.find(resolved); it != lib.byKey.end()) {
        const Sprite* sprite = it->second;
        lib.byKey.emplace(std::move(key), sprite);
        return sprite;
    }
    std::filesystem::path full = FindImage(resolved);
    // A name that climbs back into the folder is the sprite of the atlas and name it comes to.
    std::string spriteAtlas(atlas), spriteName(name);
    if (resolved != key) {
        size_t slash = resolved.rfind('/');
        spriteAtlas = slash == std::string::npos ? std::string() : resolved.substr(0, slash);
        spriteName = slash == std::string::npos ? resolved : resolved.substr(slash + 1);
    }
    const Sprite* sprite =
        lib.owned.emplace_back(std::make_unique<Sprite>(std::move(spriteAtlas), std::move(spriteName), full))
            .get();
    if (resolved != key) lib.byKey.emplace(resolved, sprite);
    lib.byKey.emplace(std::move(key), sprite);
    return sprite;
}

const Sprite* Sprites::LoadOrPlaceholder(std::string_view atlas, std::string_view name) {
    try {
        return Load(atlas, name);
    } catch (const ResourceError&) {
        auto& lib = Lib();
        std::string key = std::string(atlas) + "/" + std::string(name);
        if (auto it = lib.refused.find(key); it != lib.refused.end()) return it->second;
        const Sprite* sprite =
            lib.owned.emplace_back(std::make_unique<Sprite>(std::string(atlas), std::string(name), "")).get();
        lib.refused.emplace(std::move(key), sprite);
        return sprite;
    }
}

std::string Sprites::WhyPlaceholder(std::string_view atlas, std::string_view name) {
    if (name.empty()) return {};
    std::string key = std::string(atlas) + "/" + std::string(name);
    try {
        key = Resolve(key);
        if (!FindImage(key).empty()) return {};
    } catch (const ResourceError& e) {
        return e.what();
    }
    return "no image " + (Resources::Root() / ("sprites/" + key)).string() + ".png or .svg";
}

void Sprites::Reload() {
    auto& lib = Lib();
    for (auto& sprite : lib.owned)
        lib.retired.push_back(std::move(sprite));
    lib.owned.clear();
    lib.byKey.clear();
    lib.refused.clear();
    ++lib.generation;
}

void Sprites::SetSvgScale(std::string_view atlasPrefix, float scale) {
    auto& scales = Lib().svgScales;
    std::erase_if(scales, [&](const auto& entry) { return entry.first == atlasPrefix; });
    if (scale > 0) scales.emplace_back(atlasPrefix, scale);
}

unsigned Sprites::Generation() {
    return Lib().generation;
}

} // namespace engine
