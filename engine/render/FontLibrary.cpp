/*
 * Maps a family name to one long-lived font object. Get reads the real-or-fixed choice and then
 * looks in one of two caches: Face finds the file through Locate and opens it, while fixed metrics
 * are built directly. The caches and the choice share one static State, and entries are never
 * removed, so a returned reference stays valid when the choice changes later.
 */
#include "engine/render/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "engine/render/TtfFont.h"

namespace engine {
namespace {

struct State {
    // Each font is held by pointer and keeps its address; std::less<> lets find take a string_view
    // without building a string.
    std::map<std::string, std::unique_ptr<TtfFont>, std::less<>> faces;
    std::map<std::string, std::unique_ptr<FixedFont>, std::less<>> fixed;
    int realFaces = -1; // -1: not decided yet, read from the environment
};

State& S() {
    static State s;
    return s;
}

bool HeadlessFromEnvironment() {
    const char* v = std::getenv("KELM_HEADLESS");
    // Unset, empty and exactly "0" mean not headless; any other value, even "false", means
    // headless.
    return v && *v && std::string_view(v) != "0";
}

// Distance from the regular upright normal-width face; the smallest wins.
int StyleDistance(FcPattern* p) {
    // A property the pattern lacks leaves its default here and so adds nothing to the distance.
    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN, width = FC_WIDTH_NORMAL;
    FcPatternGetInteger(p, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(p, FC_SLANT, 0, &slant);
    FcPatternGetInteger(p, FC_WIDTH, 0, &width);
    // Slant outweighs the rest: an upright bold (200 against 80) scores 120, a regular italic
    // (slant 100) scores 10000.
    return std::abs(weight - FC_WEIGHT_REGULAR) + std::abs(slant - FC_SLANT_ROMAN) * 100 +
           std::abs(width - FC_WIDTH_NORMAL) * 4;
}

// Loading the configuration scans every font directory; do it once per process.
struct Config {
    // Null when loading fails, which Locate reports as no face found.
    FcConfig* config = FcInitLoadConfigAndFonts();
    ~Config() {
        if (config) FcConfigDestroy(config);
    }
};

} // namespace

std::optional<FontLibrary::FaceLocation> FontLibrary::Locate(std::string_view family) {
    static Config holder;
    FcConfig* config = holder.config;
    if (!config) return std::nullopt;
    std::string name(family);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    // The listed fields are the ones the results carry, so whatever StyleDistance reads must be
    // named here; nullptr ends the list.
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_WIDTH, nullptr);
    // Listing matches the family itself and substitutes no similar font, so an unknown family
    // gives an empty set and nullopt.
    FcFontSet* set = FcFontList(config, pattern, objects);

    std::optional<FaceLocation> best;
    int bestDistance = 0;
    for (int i = 0; set && i < set->nfont; ++i) {
        FcPattern* p = set->fonts[i];
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch) continue;
        FcPatternGetInteger(p, FC_INDEX, 0, &index);
        int d = StyleDistance(p);
        // The strict comparison keeps the first of equally distant faces.
        if (!best || d < bestDistance) {
            // The path belongs to the set, so it is copied into a std::string before the set is
            // destroyed.
            best = FaceLocation{reinterpret_cast<const char*>(file), index};
            bestDistance = d;
        }
    }
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return best;
}

std::string FontLibrary::PackageFor(std::string_view family) {
    if (family.find("Noto") != std::string_view::npos && family.find("CJK") != std::string_view::npos)
        return "fonts-noto-cjk";
    if (family.find("DejaVu") != std::string_view::npos) return "fonts-dejavu-core";
    return "a package that provides it";
}

const TtfFont& FontLibrary::Face(std::string_view family) {
    auto& faces = S().faces;
    if (auto it = faces.find(family); it != faces.end()) return *it->second;
    auto where = Locate(family);
    if (!where) {
        // Thrown before anything is cached, so a later call for this family searches again.
        throw FontError("font \"" + std::string(family) + "\" is not installed: install the " +
                        "Debian package " + PackageFor(family) + " (scripts/install-deps.sh)");
    }
    auto font = std::make_unique<TtfFont>(std::string(family), where->file, where->index);
    return *faces.emplace(std::string(family), std::move(font)).first->second;
}

const Font& FontLibrary::Get(std::string_view family) {
    if (RealFaces()) return Face(family);
    auto& fixed = S().fixed;
    if (auto it = fixed.find(family); it != fixed.end()) return *it->second;
    auto font = std::make_unique<FixedFont>(std::string(family));
    return *fixed.emplace(std::string(family), std::move(font)).first->second;
}

std::string_view FontLibrary::FamilyFor(TextLanguage language) {
    switch (language) {
    case TextLanguage::Korean:
        return KoreanFamily;
    case TextLanguage::Japanese:
        return JapaneseFamily;
    case TextLanguage::English:
        break;
    }
    return LatinFamily;
}

const Font& FontLibrary::ForLanguage(TextLanguage language) {
    return Get(FamilyFor(language));
}

void FontLibrary::SetRealFaces(bool on) {
    S().realFaces = on ? 1 : 0;
}

bool FontLibrary::RealFaces() {
    // The environment is read at the first query only; an earlier SetRealFaces means it is never
    // consulted.
    if (S().realFaces < 0) S().realFaces = HeadlessFromEnvironment() ? 0 : 1;
    return S().realFaces == 1;
}

} // namespace engine
