#pragma once
// The font of each language and the re-font of every marked label (FontInit) under a scene root
// or in the view templates.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/data/GameReset.h"

namespace engine {
class Font;
}
class FontInit;

class FontManager : public engine::Component {
public:
    // Indexed by KelmDefine::Language (Korean, English, Japanese). Filled from the engine's font
    // library when the holder is created with an empty list.
    std::vector<const engine::Font*> fonts;
    // Declared for callers that look for it; never set: every user keeps its own reference.
    static inline engine::Ref<FontManager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    void OnCreate() override;

    // The same as ChanageFontInScene.
    void ChangeFont(engine::Object& transform_UIRoot);
    // Every FontInit under the root, inactive objects included.
    void ChanageFontInScene(engine::Object& transform_UIRoot);
    void ChangeFont(std::span<FontInit* const> fontInits);
    // Every tree made from any view template from now on gets the current language's font.
    void ChangeFontInTemplates();
    // The same for the trees of one template (pools call it before copying a template).
    void ChangeFontInTemplate(std::string_view templatePath);

    // The current language's font, or nullptr (and an error in the log) when the language is
    // outside the list.
    const engine::Font* CurrentFont();

    // The engine's font of each language, in Language order.
    static std::vector<const engine::Font*> LanguageFonts();

    // Tests: forget the template fonts.
    static void ResetTemplateFonts();

private:
    void FillFonts();
};
