#pragma once
// Finds the game's font faces through fontconfig and hands out one Font per family.
// Headless runs measure with fixed metrics unless real faces are asked for (screenshots).
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/render/Font.h"

namespace engine {

class TtfFont;

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Same order as the game's language setting, so an index converts directly.
enum class TextLanguage { Korean = 0, English = 1, Japanese = 2 };

class FontLibrary {
public:
    static constexpr std::string_view KoreanFamily = "Noto Sans CJK KR";
    static constexpr std::string_view JapaneseFamily = "Noto Sans CJK JP";
    static constexpr std::string_view LatinFamily = "DejaVu Sans";

    struct FaceLocation {
        std::string file;
        int index = 0;
    };

    // The font of a family: the real face when real faces are on, else fixed metrics under the
    // family's name. Throws FontError (naming the package to install) when the face is absent.
    static const Font& Get(std::string_view family);
    static const Font& ForLanguage(TextLanguage language);
    static std::string_view FamilyFor(TextLanguage language);

    // Always the real face; throws FontError when fontconfig does not know the family.
    static const TtfFont& Face(std::string_view family);

    // Real faces are on by default unless KELM_HEADLESS is set.
    static void SetRealFaces(bool on);
    static bool RealFaces();

    // Regular upright face of exactly this family, or nullopt.
    static std::optional<FaceLocation> Locate(std::string_view family);
    // The Debian package that ships a family, for error messages.
    static std::string PackageFor(std::string_view family);
};

} // namespace engine
