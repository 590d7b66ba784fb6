/*
 * Puts the current language's font on labels marked with FontInit, in trees that already exist and
 * in trees instantiated later. Existing trees are walked at once; for later ones the font is
 * recorded in state shared by all managers, which an instantiate hook reads as a tree is made.
 * Both routes ask CurrentFont first and change nothing when it gives null, so the language has to
 * be set before a re-font is requested.
 */
#include "game/text/FontManager.h"

#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Label.h"
#include "game/data/DataManager.h"
#include "game/text/FontInit.h"

namespace {

// Our templates are builders, not stored trees: "re-fonting a template" records the font that
// every tree made from it gets, applied by one instantiate hook.
struct TemplateFonts {
    const engine::Font* all = nullptr;                           // ChangeFontInTemplates
    std::unordered_map<std::string, const engine::Font*> byName; // one template (pools)
};

TemplateFonts& TF() {
    static TemplateFonts tf;
    static const bool reset = GameReset::Add(&FontManager::ResetTemplateFonts);
    (void)reset;
    return tf;
}

void Apply(engine::Object& root, const engine::Font* font) {
    for (FontInit* f : root.GetComponentsInChildren<FontInit>(true))
        if (engine::Label* l = f->GetLabel()) l->SetFont(font);
}

// The static lets each template re-font call this freely: the registration runs on the first call
// and is skipped afterwards.
void InstallHook() {
    static const bool installed = GameReset::Installs("TemplateFonts", [] {
        engine::Templates::AddInstantiateHook([](engine::Object& root) {
            TemplateFonts& t = TF();
            // A made tree's root is named like the last part of its template's path.
            auto it = t.byName.find(root.Name());
            // A font recorded for this one template wins over the general one; with neither, the
            // tree keeps the fonts it was built with.
            const engine::Font* font = it != t.byName.end() ? it->second : t.all;
            if (font) Apply(root, font);
        });
    });
    (void)installed;
}

// "views/Card" gives "Card", and a path without a slash is returned whole. Templates whose paths
// end in the same part therefore share one entry.
std::string LastPart(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace

std::vector<const engine::Font*> FontManager::LanguageFonts() {
    return {&engine::FontLibrary::ForLanguage(engine::TextLanguage::Korean),
            &engine::FontLibrary::ForLanguage(engine::TextLanguage::English),
            &engine::FontLibrary::ForLanguage(engine::TextLanguage::Japanese)};
}

void FontManager::FillFonts() {
    if (fonts.empty()) fonts = LanguageFonts();
}

void FontManager::OnCreate() {
    FillFonts();
}

const engine::Font* FontManager::CurrentFont() {
    // Filling here as well lets the lookup work before OnCreate has run; a list that already has
    // entries is kept.
    FillFonts();
    int language = DataManager::LanguageIndex();
    // With three fonts, languages 0 to 2 pass, while -1, 3 or a null entry is logged and gives no
    // font.
    if (language < 0 || static_cast<size_t>(language) >= fonts.size() ||
        !fonts[static_cast<size_t>(language)]) {
        engine::Log::Error("FontManager: no font for language " + std::to_string(language) + " (" +
                           std::to_string(fonts.size()) + " fonts)");
        return nullptr;
    }
    return fonts[static_cast<size_t>(language)];
}

void FontManager::ChangeFont(engine::Object& transform_UIRoot) {
    ChanageFontInScene(transform_UIRoot);
}

void FontManager::ChanageFontInScene(engine::Object& transform_UIRoot) {
    if (const engine::Font* font = CurrentFont()) Apply(transform_UIRoot, font);
}

void FontManager::ChangeFont(std::span<FontInit* const> fontInits) {
    const engine::Font* font = CurrentFont();
    if (!font) return;
    for (FontInit* f : fontInits)
        if (f)
            if (engine::Label* l = f->GetLabel()) l->SetFont(font);
}

void FontManager::ChangeFontInTemplates() {
    const engine::Font* font = CurrentFont();
    if (!font) return;
    InstallHook();
    TemplateFonts& tf = TF();
    tf.all = font;
    // Every template follows the new font from now on, the ones re-fonted one by one included.
    tf.byName.clear();
}

void FontManager::ChangeFontInTemplate(std::string_view templatePath) {
    const engine::Font* font = CurrentFont();
    if (!font) return;
    InstallHook();
    // Holds the font of the language at this moment, until the next call for this name or until
    // ChangeFontInTemplates clears it.
    TF().byName[LastPart(templatePath)] = font;
}

void FontManager::ResetTemplateFonts() {
    TemplateFonts& tf = TF();
    tf.all = nullptr;
    tf.byName.clear();
}
