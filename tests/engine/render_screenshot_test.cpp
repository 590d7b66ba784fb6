// A screen of every widget kind in Korean, English and Japanese, drawn offscreen with the real
// faces and written to PNG (kept in KELM_SCREENSHOT_DIR when that is set); and labels drawn as
// wide as they measure.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/SurfaceBackend.h"
#include "engine/render/TtfFont.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragItem.h"
#include "engine/ui/DropContainer.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PopupList.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/UIRoot.h"
#include "engine/world/Camera.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// The strings of one column. The title needs both plain text and an [FFD700] word, because the
// test counts white and gold pixels in its box. The name in language_name is both an entry of
// every column's pop-up list and the value picked in its own.
struct Texts {
    TextLanguage language;
    const char* title;
    const char* button;
    const char* language_name;
    const char* lines[4];
    const char* card;
    const char* drop;
};

// The order here is the order of the columns from left to right, and the test builds exactly three
// of them.
const Texts kTexts[] = {
    {TextLanguage::Korean,
     "왕의 [FFD700]검[-]을 얻었다",
     "시작",
     "한국어",
     {"피해를 [FF5050]6[-] 줍니다.", "방어도를 [50A0FF]5[-] 얻습니다.", "카드를 1장 뽑습니다.",
      "마나를 1 회복합니다."},
     "강타",
     "여기에 놓기"},
    {TextLanguage::English,
     "The King's [FFD700]Sword[-]",
     "Start",
     "English",
     {"Deal [FF5050]6[-] damage.", "Gain [50A0FF]5[-] armour.", "Draw 1 card.", "Recover 1 mana."},
     "Bash",
     "Drop here"},
    {TextLanguage::Japanese,
     "王の[FFD700]剣[-]を手に入れた。",
     "スタート",
     "日本語",
     {"[FF5050]6[-]ダメージを与える。", "アーマーを[50A0FF]5[-]得る。", "カードを1枚引く。",
      "マナを1回復する。"},
     "強打",
     "ここに置く"},
};

// Builds the widget columns for the first test and lends its small helpers to the second. Real
// faces are on for the length of each test, and the earlier setting is put back afterwards.
class RenderScreenshot : public kelm::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        realFaces = FontLibrary::RealFaces();
        FontLibrary::SetRealFaces(true);
    }
    // Real faces stay on until the base class has finished tearing down; only then is the saved
    // setting restored.
    void TearDown() override {
        EngineTest::TearDown();
        FontLibrary::SetRealFaces(realFaces);
    }

    // The position is relative to the parent, so a column's x moves everything under it.
    Object* At(Object* parent, const char* name, Vec2 at) {
        Object* o = parent->CreateChild(name);
        o->transform.localPosition = Vec3(at, 0);
        return o;
    }
    // Adds the sprite to the object it is given, not to a child, so a widget and its picture can
    // share one object. Text defaults to depth 1 and so sorts apart from sprites at 0.
    SpriteWidget* Sprite(Object* o, const char* name, Vec2 size, int depth = 0) {
        auto* s = o->AddComponent<SpriteWidget>();
        s->atlas = "UI";
        s->spriteName = name;
        s->SetSize(size);
        s->depth = depth;
        return s;
    }
    Label* Text(Object* o, const Font& font, const char* text, float size, int depth = 1) {
        auto* l = o->AddComponent<Label>();
        l->SetFont(&font);
        l->SetFontSize(size);
        l->SetText(text);
        l->depth = depth;
        return l;
    }

    // Only the title is handed back through `titles`. The test finds the other labels by paths
    // such as "Popup/Value", so renaming an object here breaks those lookups.
    void Column(Object* root, const Texts& t, float x, std::vector<Label*>& titles) {
        const Font& font = FontLibrary::ForLanguage(t.language);
        Object* col = At(root, "Column", {x, 0});
        col->AddComponent<Panel>()->depth = 1;

        Label* title = Text(At(col, "Title", {0, 450}), font, t.title, 44);
        // Columns stand 640 apart, so a limit of 600 keeps neighbouring titles at least 40 apart.
        title->SetMaxWidth(600);
        titles.push_back(title);

        Object* button = At(col, "Button", {0, 340});
        Sprite(button, "Button_Blue", {360, 96});
        button->AddComponent<Button>();
        // The sprite must already be on the object here, since it is looked up to receive the
        // collider.
        button->GetComponent<SpriteWidget>()->AddCollider();
        Text(At(button, "Label", {0, 0}), font, t.button, 36);

        // Slider is a kind of ProgressBar, so both variants share the same wiring and differ only
        // in the collider and the thumb.
        auto bar = [&](const char* name, float y, float value, bool slider) {
            Object* o = At(col, name, {0, y});
            auto* back = Sprite(o, "skill_bar_gray", {420, 32});
            Object* fg = At(o, "Foreground", {0, 0});
            auto* front = Sprite(fg, "skill_bar_red", {420, 32}, 1);
            ProgressBar* p = slider ? o->AddComponent<Slider>() : o->AddComponent<ProgressBar>();
            p->background = back;
            p->foreground = front;
            p->SetValue(value);
            if (slider) {
                back->AddCollider();
                // The thumb is placed by hand: the 420 wide bar starts at -210, so a value of 0.3
                // puts it at -210 + 126 = -84.
                Sprite(At(o, "Thumb", {-210 + 420 * value, 0}), "Slider_Thumb", {40, 48}, 2);
            }
        };
        bar("Progress", 250, 0.65f, false);
        bar("Slider", 190, 0.3f, true);

        Object* popup = At(col, "Popup", {0, 110});
        Sprite(popup, "Popup_Back", {320, 60})->AddCollider();
        auto* list = popup->AddComponent<PopupList>();
        // The label starts empty, so the ink the test later looks for in it has to come from the
        // value chosen below.
        list->label = Text(At(popup, "Value", {0, 0}), font, "", 30);
        list->font = &font;
        for (const Texts& other : kTexts)
            list->AddItem(other.language_name);
        list->SetValue(t.language_name, false);

        Object* grid = At(col, "Grid", {-180, 40});
        auto* g = grid->AddComponent<Grid>();
        g->cellWidth = 120;
        g->cellHeight = 100;
        for (const char* icon : {"Icon_Sword", "Icon_Shield", "Icon_Potion", "Icon_Ring"})
            Sprite(At(grid, icon, {0, 0}), icon, {96, 80});
        // All four icons were created at the grid's origin; this call spreads them over the cells.
        g->Reposition();

        Object* view = At(col, "Scroll", {0, -150});
        Sprite(view, "Scroll_Back", {520, 170}, -1);
        Object* content = At(view, "Content", {0, 0});
        auto* sv = content->AddComponent<ScrollView>();
        sv->viewSize = {500, 150};
        for (int i = 0; i < 4; ++i) {
            // Rows lie at y 55, 5, -45 and -95. First to last is 150, the full height of the view,
            // so the four lines cannot all fit in it whole.
            Label* line = Text(At(content, "Line", {0, 55.0f - 50.0f * i}), font, t.lines[i], 30);
            // This comes to about 242, 242, 230 in bytes: too dim for WhitePixels, which wants
            // more than 245, but bright enough for LightPixels.
            line->color = Color(0.95f, 0.95f, 0.9f);
        }

        Object* card = At(col, "Card", {-120, -370});
        Sprite(card, "Card_Front", {150, 200})->AddCollider();
        card->AddComponent<DragItem>();
        Text(At(card, "Name", {0, 60}), font, t.card, 32);

        Object* drop = At(col, "Drop", {120, -370});
        Sprite(drop, "DropZone", {200, 200})->AddCollider();
        drop->AddComponent<DropContainer>();
        Text(At(drop, "Hint", {0, 0}), font, t.drop, 26)->SetMaxWidth(180);
    }

    bool realFaces = false;
};

// Pixels of a screen box (top-left origin) whose colour passes `keep`.
template <class F> int PixelsWhere(SDL_Surface* s, Rect box, F keep) {
    int n = 0;
    // The box is cut to the surface, so one lying wholly outside counts 0. Edges are truncated and
    // the far one is left out: x 10.6 with width 5 covers columns 10 to 14.
    for (int y = std::max(0, static_cast<int>(box.y));
         y < std::min(s->h, static_cast<int>(box.y + box.height)); ++y) {
        for (int x = std::max(0, static_cast<int>(box.x));
             x < std::min(s->w, static_cast<int>(box.x + box.width)); ++x) {
            Uint8 r, g, b;
            // The pitch is in bytes and may be more than the width times four, so the row is found
            // on a byte pointer before the cast. The cast itself requires a surface with 32 bits
            // per pixel.
            Uint32 p =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
            // Going through the surface's format makes the channel order of the loaded PNG
            // irrelevant.
            SDL_GetRGB(p, s->format, &r, &g, &b);
            if (keep(r, g, b)) ++n;
        }
    }
    return n;
}

int WhitePixels(SDL_Surface* s, Rect box) {
    return PixelsWhere(s, box, [](Uint8 r, Uint8 g, Uint8 b) { return r > 245 && g > 245 && b > 245; });
}

// Near-white text (the scroll view's lines are a warm off-white) on any of the sprites.
int LightPixels(SDL_Surface* s, Rect box) {
    return PixelsWhere(s, box, [](Uint8 r, Uint8 g, Uint8 b) { return r > 220 && g > 220 && b > 200; });
}

// The [FFD700] of the titles' coloured word.
int GoldPixels(SDL_Surface* s, Rect box) {
    // FFD700 is 255, 215, 0. The band on green keeps out pure yellow and red, and the low blue
    // keeps out white; glyph edges blended with what lies behind them may drop out too.
    return PixelsWhere(s, box,
                       [](Uint8 r, Uint8 g, Uint8 b) { return r > 230 && g > 190 && g < 235 && b < 60; });
}

// A label's box on a 1920 x 1080 screen, top-left origin.
Rect ScreenBox(const Camera* cam, const Label& label) {
    auto corners = label.WorldCorners();
    Vec3 a = cam->WorldToScreenPoint(corners[1]); // top-left
    Vec3 b = cam->WorldToScreenPoint(corners[3]); // bottom-right
    // Screen points count y upwards from the bottom. With a.y 1000 and b.y 940 the box starts at
    // 80 from the top and is 60 high. The camera must be working with a height of 1080.
    return {a.x, 1080 - a.y, b.x - a.x, a.y - b.y};
}

} // namespace

TEST_F(RenderScreenshot, EveryWidgetKindInThreeLanguages) {
    Object* root = Make("UI Root");
    auto* ui = root->AddComponent<UIRoot>();
    std::vector<Label*> titles;
    for (int i = 0; i < 3; ++i)
        Column(root, kTexts[i], -640.0f + 640.0f * i, titles);
    driver.Step(2);

    const char* keep = std::getenv("KELM_SCREENSHOT_DIR");
    // A variable that is set but empty counts as unset, here and where the picture is removed at
    // the end.
    std::filesystem::path dir =
        keep && *keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(dir);
    std::filesystem::path png = dir / "widgets_all_languages.png";
    ASSERT_TRUE(Renderer::Screenshot(png.string(), 1920, 1080));

    SDL_Surface* shot = IMG_Load(png.string().c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 1920);
    // The camera has to use the picture's size, or the label boxes would not land on its pixels.
    Camera::SetScreenSize({1920, 1080});
    const Camera* cam = ui->GetCamera();
    for (size_t i = 0; i < titles.size(); ++i) {
        // The title's white text, and its coloured word in its own colour, were drawn where the
        // label lies.
        Rect box = ScreenBox(cam, *titles[i]);
        EXPECT_GT(box.width, 50) << i;
        EXPECT_GT(WhitePixels(shot, box), 150) << "title " << i;
        EXPECT_GT(GoldPixels(shot, box), 20) << "title " << i;
    }
    // The text on the button, the pop-up list, in the scroll view, on the card and in the drop
    // container shows in every language too.
    for (size_t c = 0; c < root->ChildCount(); ++c) {
        Object* column = root->Child(c);
        if (column->Name() != "Column") continue; // the root's own camera
        for (const char* name :
             {"Button/Label", "Popup/Value", "Scroll/Content/Line", "Card/Name", "Drop/Hint"}) {
            Object* o = column->FindChild(name);
            ASSERT_NE(o, nullptr) << name;
            // The column number in the message is a child index of the root, which also counts the
            // camera's object, so it need not match the index in kTexts.
            EXPECT_GT(LightPixels(shot, ScreenBox(cam, *o->GetComponent<Label>())), 30)
                << name << " in column " << c;
        }
    }
    // The same boxes with the text hidden are blank: the pixels were the text's.
    for (Label* t : titles)
        t->SetAlpha(0);
    // This second picture goes to the temporary folder even when a screenshot folder is set, so
    // only the full screen is kept.
    std::filesystem::path blank = std::filesystem::temp_directory_path() / "kelm_widgets_blank.png";
    ASSERT_TRUE(Renderer::Screenshot(blank.string(), 1920, 1080));
    SDL_Surface* hidden = IMG_Load(blank.string().c_str());
    ASSERT_NE(hidden, nullptr);
    for (size_t i = 0; i < titles.size(); ++i) {
        Rect box = ScreenBox(cam, *titles[i]);
        // Zero is exact: nothing else drawn within a title's box, backdrop included, may pass
        // either colour test.
        EXPECT_EQ(WhitePixels(hidden, box), 0) << "title " << i;
        EXPECT_EQ(GoldPixels(hidden, box), 0) << "title " << i;
    }
    SDL_FreeSurface(hidden);
    SDL_FreeSurface(shot);
    std::filesystem::remove(blank);
    if (!(keep && *keep)) std::filesystem::remove(png);
}

// Headless runs measure with the layout alone; the SDL back end draws each glyph at the advance
// the layout gave it. With the same face both must agree: the ink of a drawn label spans its
// measured box and stays inside it.
TEST_F(RenderScreenshot, LabelsDrawAsWideAsTheyMeasure) {
    Object* root = Make("UI Root");
    auto* ui = root->AddComponent<UIRoot>();
    const std::pair<TextLanguage, const char*> texts[] = {
        {TextLanguage::English, "Sword of the King"},
        {TextLanguage::Korean, "전설의 검을 얻었다"},
        {TextLanguage::Japanese, "伝説の剣を手に入れた"},
    };
    constexpr float kSize = 48;
    std::vector<Label*> labels;
    for (size_t i = 0; i < std::size(texts); ++i) {
        // The labels are 300 apart because the scan below reads whole screen rows, and ink from
        // another label in those rows would be taken for this one's.
        Label* l = Text(At(root, "Line", {0, 300.0f - 300.0f * static_cast<float>(i)}),
                        FontLibrary::ForLanguage(texts[i].first), texts[i].second, kSize);
        labels.push_back(l);
    }
    driver.Step(1);

    SurfaceBackend surface(1920, 1080);
    DrawList list;
    Renderer::Collect(list, surface.ScreenSize());
    surface.Present(list, Renderer::kBackground);
    const Camera* cam = ui->GetCamera();
    for (size_t i = 0; i < labels.size(); ++i) {
        Rect box = ScreenBox(cam, *labels[i]);
        // Half a pixel of tolerance also fixes the scale: at this screen size one layout unit is
        // one pixel.
        EXPECT_NEAR(box.width, labels[i]->MeasuredSize().x, 0.5f) << i;
        // These start crossed over, so a label with no ink leaves right at -1 and fails the
        // assertion below. The right edge is exclusive, which makes right - left the width of the
        // ink.
        int left = 1920, right = -1;
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
            for (int x = 0; x < 1920; ++x) {
                Color p = surface.PixelAt(x, y);
                // Half of full white is the cut, so faint glyph edges do not count. Columns run
                // over the whole screen, not just the box, so that ink spilling out sideways is
                // caught.
                if (p.r + p.g + p.b < 1.5f) continue;
                left = std::min(left, x);
                right = std::max(right, x + 1);
            }
        }
        ASSERT_GE(right, 0) << "nothing drawn for " << i;
        // Side bearings of the first and last glyph leave a little room at either end.
        EXPECT_GE(left, box.x - 1) << i;
        EXPECT_LE(right, box.x + box.width + 1) << i;
        // A quarter of the font size is 12 pixels here: a box 400 wide needs ink more than 388
        // wide.
        EXPECT_GT(right - left, box.width - 0.25f * kSize)
            << i << " ink from " << left << " to " << right << " in " << box.x << " + " << box.width;
    }
}
