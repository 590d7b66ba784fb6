// A hand of shipped cards with their art and a row of powers with their icons and names, drawn in
// each language (kept as PNGs when KELM_SCREENSHOT_DIR is set): every art and icon is a shipped
// image, and no text shows a failed lookup.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/Card.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/PowerData_Manager.h"
#include "game/scenes/CardTemplates.h"
#include "game/text/FontManager.h"
#include "game/text/StringData_Manager.h"
#include "tests/support/UITest.h"

namespace {

// Runs on the shipped data and real font faces. The root, the sprites and the data tables are
// reset in that order before a test, and the data is reset again afterwards so that a language
// chosen here does not carry over.
class ContentScreenshot : public kelm::test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        engine::Resources::ResetRoot();
        engine::Sprites::Reload();
        DataManager::Reset();
        // The flag is remembered before it is switched on, so TearDown can put back whatever value
        // was set rather than assume it was off.
        realFaces = engine::FontLibrary::RealFaces();
        engine::FontLibrary::SetRealFaces(true);
    }
    void TearDown() override {
        engine::FontLibrary::SetRealFaces(realFaces);
        UITest::TearDown();
        DataManager::Reset();
    }
    // A missing sprite comes back null and fails on the first half of the test. A sprite entry
    // that was found but has no image behind it fails on the second half.
    static bool Shipped(const engine::SpriteWidget& s) {
        const engine::Sprite* sprite = engine::Sprites::Load(s.atlas, s.spriteName);
        return sprite && sprite->HasImage();
    }
    bool realFaces = false;
};

TEST_F(ContentScreenshot, AHandOfCardsAndARowOfPowersInEachLanguage) {
    const int hand[] = {1004000, 1002000, 1010000, 1011000, 1020000, 1032000};
    const int powers[] = {11, 118, 13, 37, 36, 124, 117};
    const char* names[] = {"ko", "en", "ja"};
    // CardFace is instantiated by its template name below, so the templates have to be registered
    // before the first row is built.
    CardTemplates::Register();
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(names[language]);
        // The language is held in two places, the data manager's index and the saved settings.
        // Both are set so that a reader of either one sees the same language.
        DataManager::SetLanguageIndex(language);
        DataManager::settingData.LanguageIndex = language;
        engine::Object* row = root->CreateChild("Hand");
        for (size_t i = 0; i < std::size(hand); ++i) {
            engine::Object* o = engine::Templates::Instantiate(CardTemplates::CardFace, row);
            o->SetActive(true);
            // Six cards at a step of 316 run from -790 to -790 + 5 * 316 = 790, so the hand is
            // centred on the screen.
            o->transform.localPosition = {-790.0f + 316.0f * static_cast<float>(i), 150, 0};
            o->transform.localScale = {0.9f, 0.9f, 1};
            Card* face = o->GetComponent<Card>();
            face->Init(DataManager::CardData_Manager().GetBattleCard(hand[i]));
            EXPECT_TRUE(Shipped(*face->sprite_Image.Get()))
                << hand[i] << " " << face->sprite_Image->spriteName;
            for (const auto& label : {face->label_Name, face->label_Desc, face->label_CardType}) {
                EXPECT_EQ(label->Text().find("Error"), std::string::npos) << hand[i] << " " << label->Text();
                EXPECT_FALSE(label->Text().empty()) << hand[i];
            }
        }
        engine::Object* powerRow = root->CreateChild("Powers");
        for (size_t i = 0; i < std::size(powers); ++i) {
            const PowerData& p = DataManager::PowerData_Manager().GetPowerData(powers[i]);
            engine::Object* o = powerRow->CreateChild("Power");
            // Seven powers at a step of 260 run from -800 to -800 + 6 * 260 = 760, below the hand.
            o->transform.localPosition = {-800.0f + 260.0f * static_cast<float>(i), -300, 0};
            auto* icon = o->AddComponent<engine::SpriteWidget>();
            icon->atlas = "Buff";
            icon->spriteName = p.image;
            icon->SetSize({96, 96});
            icon->color = *engine::Color::FromHex("FFE64B");
            EXPECT_TRUE(Shipped(*icon)) << p.index;
            auto* name = o->CreateChild("Name")->AddComponent<engine::Label>();
            name->GetObject().transform.localPosition = {0, -80, 0};
            name->SetText(DataManager::StringData_Manager().GetString(KelmDefine::StringType::PowerName,
                                                                      p.index, nullptr));
            name->SetFontSize(26);
            EXPECT_EQ(name->Text().find("Error"), std::string::npos) << p.index;
        }
        // The language's face, as the game's font manager gives every label.
        const engine::Font* font = FontManager::LanguageFonts()[static_cast<size_t>(language)];
        // This comes after both rows are built, so one pass over the root reaches the card labels
        // and the power names alike, and before the step that precedes the screenshot.
        for (engine::Label* l : root->GetComponentsInChildren<engine::Label>())
            l->SetFont(font);
        driver.Step();
        engine::Renderer::ScreenshotIfEnabled(std::string("content_hand_") + names[language]);
        // Both rows go before the next language builds its own under the same root. The step after
        // them lets the driver run once between the two languages.
        engine::Object::Destroy(row);
        engine::Object::Destroy(powerRow);
        driver.Step();
    }
}

} // namespace
