// Fonts by language and label localisation, and a screenshot of the message window in each
// language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"
#include "game/common/PoolObjectManager.h"
#include "game/common/PoolableObject.h"
#include "game/common/UI_PopMessageWindow.h"
#include "game/text/FontInit.h"
#include "game/text/FontManager.h"
#include "game/text/LabelInit.h"
#include "game/text/LabelLoad.h"
#include "game/text/SpriteInit.h"
#include "game/text/StringData_Manager.h"
#include "game/text/UI_Font.h"
#include "tests/game/common_fixture.h"

namespace {

// Checks which font, text and colour a widget ends up with as the language index changes. The
// set-up registers a small card template with a FontInit-marked label and hands a FontManager
// three stand-alone fonts; the tests then set a language, re-font a scene, a list of markers or
// the templates, and compare font pointers. Setting the language re-fonts nothing by itself: a
// label keeps its font until a re-font call reaches it, and a copy starts with whatever its
// template held. The last test swaps in the real faces and renders the message window.
class FontTest : public kelm::test::CommonTest {
protected:
    void SetUp() override {
        CommonTest::SetUp();
        fontManager = Make("Fonts")->AddComponent<FontManager>();
        // The position in this list is the language index: 0 Korean, 1 English, 2 Japanese. Labels
        // point at these members, so the tests can compare addresses, and index 3 has no font at
        // all.
        fontManager->fonts = {&korean, &english, &japanese};
        engine::Templates::Register("FontTest/Card", [](engine::Object& root) {
            root.AddComponent<PoolableObject>();
            engine::Object* name = root.CreateChild("Name");
            name->AddComponent<engine::Label>();
            name->AddComponent<FontInit>();
            // Inactive on purpose: re-fonting the templates has to reach labels that are switched
            // off too.
            name->SetActive(false);
        });
    }
    // Marked label at the end of a chain of objects.
    engine::Label* MarkedLabel(engine::Object& parent, const std::string& name) {
        engine::Object* o = parent.CreateChild(name);
        auto* label = o->AddComponent<engine::Label>();
        // FontInit is the mark that ChangeFont looks for; a label without it is passed over.
        o->AddComponent<FontInit>();
        return label;
    }
    static const engine::Font* FontOfCard(engine::Object& card) {
        return card.FindChild("Name")->GetComponent<engine::Label>()->GetFont();
    }

    engine::FixedFont korean{"KR"}, english{"EN"}, japanese{"JP"};
    FontManager* fontManager = nullptr;
};

TEST_F(FontTest, ASceneRootReFontsEveryMarkedLabelInactiveSubtreesIncluded) {
    engine::Object* hidden = uiRoot->CreateChild("Hidden");
    engine::Object* deeper = hidden->CreateChild("Deeper");
    // Only Hidden is switched off. Deeper stays active itself but not in the hierarchy, so the
    // search has to go down through an inactive parent to find Buried.
    hidden->SetActive(false);
    engine::Label* shown = MarkedLabel(*uiRoot, "Shown");
    engine::Label* buried = MarkedLabel(*deeper, "Buried");
    engine::Object* plain = uiRoot->CreateChild("Plain");
    auto* unmarked = plain->AddComponent<engine::Label>();
    const engine::Font* before = unmarked->GetFont();

    SetLanguage(2);
    fontManager->ChangeFont(*uiRoot);
    EXPECT_EQ(shown->GetFont(), &japanese);
    EXPECT_EQ(buried->GetFont(), &japanese);
    EXPECT_EQ(unmarked->GetFont(), before);

    SetLanguage(0);
    FontInit* marker = shown->GetObject().GetComponent<FontInit>();
    // This overload touches just the markers it is given, so Shown turns Korean while Buried keeps
    // the Japanese font of the earlier pass.
    fontManager->ChangeFont(std::span<FontInit* const>(&marker, 1));
    EXPECT_EQ(shown->GetFont(), &korean);
    EXPECT_EQ(buried->GetFont(), &japanese);

    engine::Log::SetEcho(false);
    engine::LogCapture log;
    // Index 3 lies past the three fonts. The call logs one error for the whole scene, not one for
    // each marked label, and leaves the fonts as they were.
    SetLanguage(3);
    fontManager->ChanageFontInScene(*uiRoot);
    engine::Log::SetEcho(true);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(shown->GetFont(), &korean);
}

TEST_F(FontTest, TemplatesAndPoolCopiesStartInTheLanguageTheyWereReFontedIn) {
    engine::Object* before = engine::Templates::Instantiate("FontTest/Card", uiRoot);
    // The language is already English here, yet the copy has the label's default font, because no
    // re-font has touched the templates so far.
    EXPECT_EQ(FontOfCard(*before), &engine::Label::DefaultFont());

    SetLanguage(2);
    fontManager->ChangeFontInTemplates();
    SetLanguage(0); // the templates keep the font of the moment they were re-fonted
    engine::Object* after = engine::Templates::Instantiate("FontTest/Card", uiRoot);
    EXPECT_EQ(FontOfCard(*after), &japanese);

    // A pool re-fonts its templates in the current language before it copies them.
    engine::Object* poolObject = Make("Pool");
    auto* pool = poolObject->AddComponent<PoolObjectManager>();
    pool->DefaultCount = 2;
    // MakePool re-fonts through this manager, so it is set before the pool is built.
    pool->fontManager = fontManager;
    pool->ObjectList = {"FontTest/Card"};
    pool->MakePool();
    EXPECT_EQ(FontOfCard(*pool->PopObject(0)), &korean);
    // The pop before this one left its copy under the pool's node, so the same copy comes back.
    // Moving it and the next one out uses up the stock of 2, and the final pop has to make a new
    // copy, which must be Korean as well.
    engine::Object* grown = pool->PopObject(0);
    grown->SetParent(uiRoot);
    pool->PopObject(0)->SetParent(uiRoot);
    EXPECT_EQ(FontOfCard(*pool->PopObject(0)), &korean);
}

TEST_F(FontTest, LanguageNameLabelsKeepTheirOwnLanguage) {
    SetLanguage(0);
    std::vector<std::string> names;
    for (int language : {0, 1, 2}) {
        engine::Object* o = uiRoot->CreateChild("Lang" + std::to_string(language));
        // The object stays inactive until langaugeIndex is set, because UI_Font fills the label
        // when it is created, and that waits for the first activation.
        o->SetActive(false);
        o->AddComponent<engine::Label>();
        o->AddComponent<UI_Font>()->langaugeIndex = language;
        o->SetActive(true);
        names.push_back(o->GetComponent<engine::Label>()->Text());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"한국어", "English", "日本語"}));

    // Tables without the row show the error line rather than fail.
    engine::Resources::SetRoot(std::string(KELM_FIXTURE_DIR) + "/holder");
    // Drops the tables read from the earlier root, so the next lookup uses the new folder.
    // TearDown puts the root back.
    DataManager::Reset();
    engine::Object* o = uiRoot->CreateChild("NoRow");
    o->SetActive(false);
    o->AddComponent<engine::Label>();
    o->AddComponent<UI_Font>()->langaugeIndex = 1;
    o->SetActive(true);
    EXPECT_EQ(o->GetComponent<engine::Label>()->Text(), StringData_Manager::ErrorText("UI", "44"));
}

TEST_F(FontTest, LabelLoadAndColourInitsFillTheirWidgetsWhenCreated) {
    struct Case {
        int index;
        std::string key;
        KelmDefine::StringType type;
        std::string text;
    };
    // Index 1004 picks a row of the UI table by number; index 0 with a key picks a Message row by
    // that key; the last case finds neither and shows the plain word Error.
    for (const Case& c :
         {Case{1004, "", KelmDefine::StringType::UI, "Warning"},
          Case{0, "GetEquipAble", KelmDefine::StringType::Message, "Wear the new equipment now?"},
          Case{0, "", KelmDefine::StringType::UI, "Error"}}) {
        engine::Object* o = uiRoot->CreateChild("Load");
        o->SetActive(false);
        o->AddComponent<engine::Label>();
        auto* load = o->AddComponent<LabelLoad>();
        load->stringIndex = c.index;
        load->stringIndexStr = c.key;
        load->stringType = c.type;
        load->labelColor = UIData::LabelColor::Yellow;
        o->SetActive(true);
        // The test never assigns uILabel: the component has it by the time activation returns.
        EXPECT_EQ(load->uILabel->Text(), c.text);
        EXPECT_EQ(load->uILabel->color, UIData::SetColor(UIData::LabelColor::Yellow));
    }

    engine::Object* o = uiRoot->CreateChild("Inits");
    o->SetActive(false);
    o->AddComponent<engine::Label>();
    o->AddComponent<LabelInit>()->labelColor = UIData::LabelColor::Accent;
    engine::Object* s = uiRoot->CreateChild("Sprite");
    s->SetActive(false);
    s->AddComponent<engine::SpriteWidget>();
    s->AddComponent<SpriteInit>()->spriteColor = UIData::LabelColor::Green;
    o->SetActive(true);
    s->SetActive(true);
    EXPECT_EQ(o->GetComponent<engine::Label>()->color, UIData::SetColor(UIData::LabelColor::Accent));
    EXPECT_EQ(s->GetComponent<engine::SpriteWidget>()->color, UIData::SetColor(UIData::LabelColor::Green));
}

// The message window in each language with the real faces, written as PNG; kept only when
// KELM_SCREENSHOT_DIR is set.
TEST_F(FontTest, MessageWindowScreenshotInEveryLanguage) {
    const char* keepDir = std::getenv("KELM_SCREENSHOT_DIR");
    // A folder of this process's own, so test processes run side by side never share a file.
    std::filesystem::path dir;
    if (keepDir && *keepDir) {
        dir = keepDir;
        std::filesystem::create_directories(dir);
    } else {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelm-common-test-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so it needs the string's own
        // buffer, and pattern then holds the real path.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    // A global switch, turned on before the fonts are fetched and off again at the end so that
    // later tests get the plain faces.
    engine::FontLibrary::SetRealFaces(true);
    fontManager->fonts = FontManager::LanguageFonts();
    const char* names[] = {"korean", "english", "japanese"};
    for (int language : {0, 1, 2}) {
        SCOPED_TRACE(names[language]);
        SetLanguage(language);
        // Comes before Instantiate, since the new window takes its font from the template.
        fontManager->ChangeFontInTemplates();
        engine::Object* o = engine::Templates::Instantiate(CommonTemplates::PopMessageWindow, uiRoot);
        auto* window = o->GetComponent<UI_PopMessageWindow>();
        window->InitYesNo(true, 1004, "WarningNewGame", [] {});
        // Long enough for the whole opening: the pop-in, the wait before the buttons and their
        // bounce are over by 0.8 s.
        driver.RunFor(0.8);
        EXPECT_EQ(window->label_Comment->GetFont(), fontManager->fonts[static_cast<size_t>(language)]);
        std::filesystem::path png = dir / ("common_message_window_" + std::string(names[language]) + ".png");
        EXPECT_TRUE(engine::Renderer::Screenshot(png.string()));
        EXPECT_GT(std::filesystem::file_size(png), 1000u);
        if (!keepDir || !*keepDir) std::filesystem::remove(png);
        engine::Object::Destroy(o);
        driver.Step();
    }
    engine::FontLibrary::SetRealFaces(false);
    // Only the temporary folder is deleted; a folder named by the caller keeps its pictures.
    if (!keepDir || !*keepDir) std::filesystem::remove_all(dir);
}

} // namespace
