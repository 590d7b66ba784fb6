// Fonts come from fontconfig; the Korean and Japanese faces live in one collection file.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include "engine/render/FontLibrary.h"
#include "engine/render/TtfFont.h"

using namespace engine;

TEST(RenderFont, LanguageFacesArePickedFromTheCollection) {
    const TtfFont& kr = FontLibrary::Face(FontLibrary::KoreanFamily);
    const TtfFont& jp = FontLibrary::Face(FontLibrary::JapaneseFamily);
    const TtfFont& en = FontLibrary::Face(FontLibrary::LatinFamily);
    EXPECT_EQ(kr.Name(), "Noto Sans CJK KR");
    EXPECT_EQ(kr.File(), jp.File());
    EXPECT_NE(kr.FaceIndex(), jp.FaceIndex());
    EXPECT_EQ(&FontLibrary::Face(FontLibrary::KoreanFamily), &kr);
    EXPECT_NE(en.File().find("DejaVuSans.ttf"), std::string::npos);

    // Real metrics: kana are a full em, Hangul nearly so, Latin letters narrower; all scale linearly.
    EXPECT_NEAR(jp.Advance(U'あ', 20), 20, 0.1f);
    EXPECT_GT(kr.Advance(U'한', 20), 17);
    EXPECT_NEAR(jp.Advance(U'あ', 40), 2 * jp.Advance(U'あ', 20), 0.01f);
    EXPECT_LT(en.Advance(U'i', 20), en.Advance(U'W', 20));
    EXPECT_GT(kr.LineHeight(20), 20);
    EXPECT_TRUE(kr.HasGlyph(U'한'));
    EXPECT_FALSE(en.HasGlyph(U'한'));
    // A glyph the Latin face lacks is drawn from the CJK face, so it must be measured there too.
    EXPECT_FLOAT_EQ(en.Advance(U'한', 20), kr.Advance(U'한', 20));
    EXPECT_FLOAT_EQ(en.Advance(U'あ', 20), kr.Advance(U'あ', 20));
}

TEST(RenderFont, MissingFamilyNamesThePackage) {
    struct Case {
        const char* family;
        const char* package;
    };
    for (const Case& c :
         {Case{"Noto Sans CJK XX", "fonts-noto-cjk"}, Case{"DejaVu Sans Nonexistent", "fonts-dejavu-core"}}) {
        try {
            FontLibrary::Face(c.family);
            ADD_FAILURE() << c.family << " was found";
        } catch (const FontError& e) {
            EXPECT_NE(std::string(e.what()).find(c.package), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.family), std::string::npos) << e.what();
        }
    }
}

TEST(RenderFont, HeadlessMeasuresWithFixedMetrics) {
    bool was = FontLibrary::RealFaces();
    FontLibrary::SetRealFaces(false);
    const Font& f = FontLibrary::ForLanguage(TextLanguage::Japanese);
    EXPECT_EQ(f.Name(), "Noto Sans CJK JP");
    EXPECT_NE(dynamic_cast<const FixedFont*>(&f), nullptr);
    EXPECT_FLOAT_EQ(f.Advance(U'a', 20), 10);
    FontLibrary::SetRealFaces(true);
    EXPECT_NE(dynamic_cast<const TtfFont*>(&FontLibrary::ForLanguage(TextLanguage::English)), nullptr);
    FontLibrary::SetRealFaces(was);
}

TEST(RenderFont, OneFaceServesEverySizeAndMeasuresAsIfOpenedAlone) {
    const TtfFont& kr = FontLibrary::Face(FontLibrary::KoreanFamily);
    // A second font of the same file, whose face has never drawn at another size.
    TtfFont fresh("fresh", kr.File(), kr.FaceIndex());
    for (int px : {13, 31, 72}) {
        SCOPED_TRACE(px);
        EXPECT_EQ(kr.FaceAt(px), kr.FaceAt(256)) << "one face, switched";
        // Glyphs first measured while the face is set to a drawing size still measure at the
        // reference size.
        (void)kr.FaceAt(px);
        char32_t cp = U'갈' + static_cast<char32_t>(px);
        EXPECT_FLOAT_EQ(kr.Advance(cp, 20), fresh.Advance(cp, 20));
        EXPECT_EQ(kr.PixelLineHeight(px), TTF_FontHeight(fresh.FaceAt(px)));
    }
}
