// Card faces, the big preview with its pop-ups and a detail window, drawn with the real faces in
// each language from the shipped tables. Every text must lie inside its frame and be drawn there.
// The PNGs are kept under KELM_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include <unistd.h>

#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/UIRoot.h"
#include "engine/world/Camera.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_CardDetail_Manager.h"
#include "game/battle_ui/UI_EquipCard.h"
#include "game/battle_ui/UI_EquipCardDetail_Manager.h"
#include "game/battle_ui/UI_KeywordDesc.h"
#include "game/battle_ui/UI_KeywordDesc_Manager.h"
#include "game/battle_ui/UI_SelectBigCard.h"
#include "game/common/PoolObjectManager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/EquipData_Manager.h"
#include "game/scenes/CardTemplates.h"
#include "game/text/FontManager.h"
#include "game/text/StringData_Manager.h"
#include "tests/support/UITest.h"

namespace kelm::test {
namespace {

// Draws cards, equipment and detail windows from the shipped tables in three languages and checks
// that their texts fit. Some tests save a screenshot and look for bright pixels where each label
// should be; the others compare measured sizes or world rectangles only. The order within a
// language matters: set the language, pick the cards that are hardest to fit, build a screen with
// its pop-up pool, and only then fill the views, because pop-ups are taken from the pool through a
// hook. Each screen is destroyed before the next language starts.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0; // screen pixels, top-left origin
    // The slack, one pixel by default, applies to each side on its own and absorbs rounding. In a
    // frame starting at x = 100, a box at 99.5 passes and one at 98.5 fails.
    bool Inside(const ScreenRect& o, float slack = 1) const {
        return x >= o.x - slack && y >= o.y - slack && x + w <= o.x + o.w + slack &&
               y + h <= o.y + o.h + slack;
    }
};

ScreenRect ScreenBox(const engine::Widget& w) {
    const engine::Camera* cam = engine::UIRoot::Main()->GetCamera();
    auto c = w.WorldCorners();
    // Corner 1 is the top left and corner 3 the bottom right, which is enough for a widget that is
    // not rotated.
    engine::Vec3 a = cam->WorldToScreenPoint(c[1]);
    engine::Vec3 b = cam->WorldToScreenPoint(c[3]);
    // The camera's y grows upwards from the bottom, while ScreenRect and the image count from the
    // top, hence the flip on a screen 1080 high. Corners at y = 980 and 780 give a box at y = 100
    // with height 200.
    return {a.x, 1080 - a.y, b.x - a.x, a.y - b.y};
}

// Bright text pixels (the light lines, the orange and yellow names, the white captions) in a box.
int TextPixels(SDL_Surface* s, const ScreenRect& box) {
    int n = 0;
    SDL_LockSurface(s);
    // The loops are clamped to the image, so a box that is partly off screen reads no memory
    // outside it and one that is wholly outside counts 0.
    for (int y = std::max(0, int(box.y)); y < std::min(s->h, int(box.y + box.h)); ++y) {
        for (int x = std::max(0, int(box.x)); x < std::min(s->w, int(box.x + box.w)); ++x) {
            Uint32 p = 0;
            // Rows are found by pitch, since a row may be padded, and only the pixel's own bytes
            // are copied, so images with three or four bytes per pixel both work.
            std::memcpy(&p, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                        s->format->BytesPerPixel);
            Uint8 r, g, b;
            SDL_GetRGB(p, s->format, &r, &g, &b);
            // The sum catches light text and the red test catches strong warm colours. The line
            // colour ECECE5 adds up to 701 and the yellow FFE64B to 560, so both count. The impact
            // colour 888BEC reaches only 511 with red at 136 and does not.
            if (r + g + b > 520 || r > 240) ++n;
        }
    }
    SDL_UnlockSurface(s);
    return n;
}

class CardScreenshot : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // These tests read from the default resource root, whereas CardTextTest points the root at
        // its fixture directory. The data is reset after the root is set, so that it is loaded
        // from there.
        engine::Resources::ResetRoot();
        DataManager::Reset();
        // A process-wide switch: TearDown turns it off again so that later tests do not run with
        // the real faces.
        engine::FontLibrary::SetRealFaces(true);
        fontManager = Make("Fonts")->AddComponent<FontManager>();
        fontManager->fonts = FontManager::LanguageFonts();
        CardTemplates::Register();
        const char* keep = std::getenv("KELM_SCREENSHOT_DIR");
        // An empty variable counts as unset.
        keep_ = keep && *keep;
        // The process id keeps test runs that go on side by side from sharing, and deleting, one
        // temporary directory.
        dir = keep_
                  ? std::filesystem::path(keep)
                  : std::filesystem::temp_directory_path() / ("kelm-cardtext-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        engine::FontLibrary::SetRealFaces(false);
        UITest::TearDown();
        DataManager::Reset();
        // Only the temporary directory is deleted. One named by the variable may hold other files
        // and is left alone.
        if (!keep_) std::filesystem::remove_all(dir);
    }

    // Call this before Pick and before making views: the texts that Pick measures depend on the
    // language, and the fonts are changed in the templates that views are made from.
    void SetLanguage(int language) {
        DataManager::SetLanguageIndex(language);
        DataManager::settingData.LanguageIndex = language;
        fontManager->ChangeFontInTemplates();
    }
    // Makes a parent for one language's views, with a pop-up pool of its own. It replaces the
    // global pool hook, so pop-ups shown from here on come from the newest screen. The views must
    // be filled after this call.
    engine::Object* Screen(const std::string& name) {
        engine::Object* s = root->CreateChild(name);
        engine::Object* pool = s->CreateChild("KeywordPool");
        auto* p = pool->AddComponent<PoolObjectManager>();
        p->DefaultCount = 4;
        p->PoolParent = pool->CreateChild("Parked");
        p->ObjectList = {std::string(CardTemplates::KeywordDesc)};
        p->MakePool();
        BattleUIHooks::keywordDescPool = [ref = engine::Ref<PoolObjectManager>(p)] {
            // Slot 0 is the only template in ObjectList, the keyword panel.
            return std::optional<BattleUIHooks::PoolSlot>(BattleUIHooks::PoolSlot{ref.Get(), 0});
        };
        return s;
    }
    // The view belongs to its parent, so the returned pointer must not be used once the screen is
    // destroyed.
    template <class T> T* View(engine::Object* parent, std::string_view path, engine::Vec3 at) {
        engine::Object* o = engine::Templates::Instantiate(path, parent);
        o->SetActive(true);
        o->transform.localPosition = at;
        return o->GetComponent<T>();
    }

    // Shipped cards picked by what is hardest to fit: the longest name, the longest text and the
    // one that names the most terms.
    struct Picks {
        // These are data indexes, not list positions. A field stays 0 if nothing qualifies, for
        // example mostTerms when no card names a term.
        int longestName = 0, longestText = 0, mostTerms = 0, secondMostTerms = 0;
        int equip = 0;
    };
    // Goes through all shipped cards and items with a throwaway manager. Lengths are in bytes, a
    // rough measure of drawn width that is only compared within one language. For cards a tie
    // keeps the earlier one.
    Picks Pick() {
        Picks p;
        ActionDesc probe;
        engine::Object* o = root->CreateChild("Probe");
        auto* m = o->AddComponent<UI_KeywordDesc_Manager>();
        probe.UI_KeywordDesc_Manager = m;
        size_t name = 0, text = 0, terms = 0, second = 0;
        const auto& strings = DataManager::StringData_Manager();
        for (const CardData& c : DataManager::CardData_Manager().cardDataList) {
            std::string n =
                engine::StripMarkup(strings.GetString(KelmDefine::StringType::CardName, c.index, nullptr));
            // Passing false empties the entry list first, so the count taken below belongs to this
            // card alone. Markup is stripped so that colour tags do not make a text look longer.
            std::string t = engine::StripMarkup(
                probe.Init(DataManager::CardData_Manager().GetBattleCard(c.index), false));
            size_t k = m->keywordInfoList.size();
            if (n.size() > name) name = n.size(), p.longestName = c.index;
            if (t.size() > text) text = t.size(), p.longestText = c.index;
            if (k > terms) {
                // The old leader becomes the runner-up before it is overwritten. With counts 2, 5,
                // 3 the second value goes 0, 2, 3 and the leader stays at 5. A card that ties with
                // the leader can still become runner-up through the branch below.
                second = terms, p.secondMostTerms = p.mostTerms;
                terms = k, p.mostTerms = c.index;
            } else if (k > second) {
                second = k, p.secondMostTerms = c.index;
            }
        }
        size_t equipText = 0;
        for (const EquipData& e : DataManager::EquipData_Manager().equipDataList) {
            const CardData& c = DataManager::CardData_Manager().GetCardData(e.cardDataIndex);
            BattleCard card = DataManager::CardData_Manager().GetBattleCard(c.index);
            std::string t =
                probe.InitActionDesc(&card, ActionDesc::ActionRows(c.action), nullptr).value_or("");
            // Unlike the card picks, this accepts equality, so some item is chosen even if every
            // text is empty. Among equals the last one wins.
            if (t.size() >= equipText) equipText = t.size(), p.equip = e.index;
        }
        // The probe's manager lives on this object, so the probe must not be used after this.
        engine::Object::Destroy(o);
        return p;
    }

    // Every label of a face lies inside the face, and every non-empty one shows text.
    void CheckFace(SDL_Surface* shot, const engine::Widget& frame, const engine::Object& face,
                   const std::string& what) {
        ScreenRect outer = ScreenBox(frame);
        EXPECT_TRUE(outer.Inside({0, 0, 1920, 1080})) << what;
        // Null for a card or button face, and the panel itself when a pop-up is being checked.
        // Comparing each label's enclosing pop-up with it keeps a card's check to the card's own
        // labels and a pop-up's check to that pop-up's.
        const UI_KeywordDesc* own = face.GetComponent<UI_KeywordDesc>();
        for (engine::Label* l : face.GetComponentsInChildren<engine::Label>()) {
            // Empty or nearly transparent labels draw nothing to find, so the pixel count would
            // fail on them.
            if (l->Text().empty() || l->EffectiveAlpha() < 0.01f) continue;
            // The pop-ups beside a face are checked against their own backs.
            if (l->GetObject().GetComponentInParent<UI_KeywordDesc>() != own) continue;
            ScreenRect b = ScreenBox(*l);
            // Labels with a wrap width report it as their width; their text lies within.
            EXPECT_TRUE(b.Inside(outer)) << what << ": " << l->GetObject().Name() << " '" << l->Text() << "'";
            // The box test alone would pass for a label that was laid out well but never drawn.
            EXPECT_GT(TextPixels(shot, b), 10) << what << ": " << l->GetObject().Name();
        }
    }
    // Checks each pop-up against its own back and against the one before it, so the list must run
    // from top to bottom. An empty list passes without a check.
    void CheckPanels(SDL_Surface* shot, const UI_KeywordDesc_Manager& m, const std::string& what) {
        const UI_KeywordDesc* above = nullptr;
        for (const auto& ref : m.uI_KeywordDescsList) {
            const UI_KeywordDesc& p = *ref;
            std::string name = what + " pop-up " + engine::StripMarkup(p.label_Name->Text());
            CheckFace(shot, *p.sprite_Back, p.GetObject(), name);
            if (above) {
                ScreenRect upper = ScreenBox(*above->sprite_Back);
                // Here y grows downwards. With the upper back at y = 100 and 80 high, the next may
                // start at 179 or lower, which allows one pixel for rounding.
                EXPECT_GE(ScreenBox(*p.sprite_Back).y, upper.y + upper.h - 1) << name;
            }
            above = &p;
        }
    }
    // Returns null if the image cannot be loaded. A fatal assertion cannot be used in a function
    // that returns a value, so callers must check the result, and they must free the surface.
    SDL_Surface* Shoot(const std::string& name) {
        // Pop-ups stay hidden for a frame and are stacked only afterwards, so a shot taken at once
        // would miss them.
        driver.Step(3);
        std::filesystem::path png = dir / (name + ".png");
        EXPECT_TRUE(engine::Renderer::Screenshot(png.string()));
        SDL_Surface* shot = IMG_Load(png.string().c_str());
        EXPECT_NE(shot, nullptr) << png;
        return shot;
    }

    FontManager* fontManager = nullptr;
    std::filesystem::path dir;

private:
    bool keep_ = false;
};

// Indexed by the language number, so the order must match it. The names appear in failure traces
// and in the file names.
const char* kLanguages[] = {"korean", "english", "japanese"};

// Plain faces and an item fill the left half, and the right half is left to the preview and its
// pop-ups. The preview gets the card with the most terms, as it has the tallest stack to fit, and
// the runner-up goes to a plain face.
TEST_F(CardScreenshot, FacesAndPreviewInEveryLanguage) {
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(kLanguages[language]);
        SetLanguage(language);
        Picks p = Pick();
        engine::Object* screen = Screen("Faces");
        const auto& cards = DataManager::CardData_Manager();
        struct Shown {
            Card* face;
            int card;
        } shown[] = {
            {View<Card>(screen, CardTemplates::CardFace, {-760, 265, 0}), p.longestName},
            {View<Card>(screen, CardTemplates::CardFace, {-400, 265, 0}), p.longestText},
            {View<Card>(screen, CardTemplates::CardFace, {-760, -265, 0}), p.secondMostTerms},
        };
        for (auto& s : shown)
            s.face->Init(cards.GetBattleCard(s.card));
        auto* equip = View<UI_EquipCard>(screen, CardTemplates::EquipCard, {-400, -265, 0});
        equip->Init(DataManager::EquipData_Manager().GetEquipData(p.equip));
        auto* preview = View<UI_SelectBigCard>(screen, CardTemplates::SelectBigCard, {560, 40, 0});
        preview->ShowBigCard(cards.GetBattleCard(p.mostTerms), true);

        SDL_Surface* shot = Shoot(std::string("cardtext_faces_") + kLanguages[language]);
        ASSERT_NE(shot, nullptr);
        for (auto& s : shown)
            CheckFace(shot, *s.face->sprite_Board, s.face->GetObject(), "card " + std::to_string(s.card));
        CheckFace(shot, *equip->sprite_Back, equip->GetObject(), "equipment " + std::to_string(p.equip));
        Card& big = *preview->card;
        CheckFace(shot, *big.sprite_Board, big.GetObject(), "preview " + std::to_string(p.mostTerms));
        CheckPanels(shot, *big.actionDesc.UI_KeywordDesc_Manager, "preview");
        // CheckPanels says nothing about an empty list, so this makes sure that pop-ups were there
        // to check.
        EXPECT_FALSE(big.actionDesc.UI_KeywordDesc_Manager->uI_KeywordDescsList.empty());
        SDL_FreeSurface(shot);
        engine::Object::Destroy(screen);
        // Runs a frame after the old screen is destroyed, before the next language builds its own.
        driver.Step();
    }
}

TEST_F(CardScreenshot, DetailWindowInEveryLanguage) {
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(kLanguages[language]);
        SetLanguage(language);
        Picks p = Pick();
        engine::Object* screen = Screen("Detail");
        auto* window = View<UI_CardDetail_Manager>(screen, CardTemplates::CardDetail, {});
        window->Init(DataManager::CardData_Manager().GetBattleCard(p.mostTerms), true);

        SDL_Surface* shot = Shoot(std::string("cardtext_detail_") + kLanguages[language]);
        ASSERT_NE(shot, nullptr);
        Card& face = *window->card;
        CheckFace(shot, *face.sprite_Board, face.GetObject(), "detail");
        CheckPanels(shot, *face.actionDesc.UI_KeywordDesc_Manager, "detail");
        // Each button's caption is checked against the button's own sprite, not against the card's
        // board.
        for (const char* button : {"Click_ButtonSelect", "Click_ButtonCancel"}) {
            engine::Object* b = window->GetObject().FindDescendant(button);
            ASSERT_NE(b, nullptr);
            CheckFace(shot, *b->GetComponent<engine::SpriteWidget>(), *b, button);
        }
        SDL_FreeSurface(shot);
        engine::Object::Destroy(screen);
        // Cleared by hand so that no pointer to the destroyed window is carried into the next
        // language.
        UI_CardDetail_Manager::instance = nullptr;
        driver.Step();
    }
}

// Every item's text fits its plate in every language, stepping down as a card's text does: two
// items' texts ran 7 pixels past it in Korean and Japanese.
TEST_F(CardScreenshot, EveryItemsTextFitsItsPlate) {
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(kLanguages[language]);
        SetLanguage(language);
        engine::Object* shown = Screen("Items");
        // One face serves all the items, so each Init has to fit its text afresh, whatever size
        // the item before it needed. No frame is run in between, so the fit must be there as soon
        // as the label is measured.
        auto* face = View<UI_EquipCard>(shown, CardTemplates::EquipCard, {});
        for (const EquipData& item : DataManager::EquipData_Manager().equipDataList) {
            face->Init(item);
            const engine::Label& desc = *face->label_Desc;
            EXPECT_LE(desc.MeasuredSize().y, desc.height) << item.index << " at " << desc.FontSize();
            EXPECT_LE(desc.MeasuredSize().x, desc.MaxWidth()) << item.index;
            // Shrinking has a floor: a text may not be made to fit by going below the smallest
            // size allowed on cards.
            EXPECT_GE(desc.FontSize(), Card::kMinDescSize);
        }
        engine::Object::Destroy(shown);
        driver.Step();
    }
}

// Both detail windows show their face in the middle of the screen (it stood left of it, at 507
// of 1280), and nothing of the window covers the face it enlarges: its pop-ups stand beside it,
// on the screen, and its buttons under it.
TEST_F(CardScreenshot, DetailWindowsStandInTheMiddleAndLeaveTheirFaceInView) {
    // Works in world units with y upwards, from the bottom left and top right corners, unlike
    // ScreenBox, which gives pixels from the top.
    auto box = [](const engine::Widget& w) {
        auto c = w.WorldCorners();
        return engine::Rect::FromMinMax({c[0].x, c[0].y}, {c[2].x, c[2].y});
    };
    // The view is 2 world units high and centred on the origin, so at 1920 by 1080 it is about
    // 3.56 wide and its right edge lies near x = 1.78.
    const engine::Rect screen = engine::Rect::FromCenter({}, {2 * 1920.f / 1080, 2});
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(kLanguages[language]);
        SetLanguage(language);
        Picks p = Pick();
        engine::Object* shown = Screen("Detail");
        auto* cards = View<UI_CardDetail_Manager>(shown, CardTemplates::CardDetail, {});
        cards->Init(DataManager::CardData_Manager().GetBattleCard(p.mostTerms), true);
        // Both windows are open at once on the same spot. That does no harm here, because each is
        // compared only with its own pop-ups and buttons and no picture is taken.
        auto* items = View<UI_EquipCardDetail_Manager>(shown, CardTemplates::EquipCardDetail, {});
        items->Init(DataManager::EquipData_Manager().GetEquipData(p.equip), true);
        driver.Step(3);
        struct Window {
            const char* name;
            engine::Object& root;
            const engine::Widget& face;
            const UI_KeywordDesc_Manager& popups;
        } windows[] = {
            {"card", cards->GetObject(), *cards->card->sprite_Board,
             *cards->card->actionDesc.UI_KeywordDesc_Manager},
            {"item", items->GetObject(), *items->equipCard->sprite_Back,
             *items->equipCard->actionDesc.UI_KeywordDesc_Manager},
        };
        for (const Window& w : windows) {
            SCOPED_TRACE(w.name);
            const engine::Rect face = box(w.face);
            // The tolerance is two pixels, converted to world units.
            EXPECT_NEAR(face.Center().x, screen.Center().x, 2 * engine::UIRoot::kUnitsPerPixel);
            for (const auto& ref : w.popups.uI_KeywordDescsList) {
                const engine::Rect panel = box(*ref->sprite_Back);
                EXPECT_FALSE(panel.Overlaps(face)) << engine::StripMarkup(ref->label_Name->Text());
                EXPECT_LE(panel.Max().x, screen.Max().x);
            }
            for (const char* name : {"Click_ButtonSelect", "Click_ButtonCancel"}) {
                // Searched from the window's own root, since both windows have buttons with these
                // names.
                engine::Object* b = w.root.FindDescendant(name);
                ASSERT_NE(b, nullptr);
                EXPECT_FALSE(box(*b->GetComponent<engine::SpriteWidget>()).Overlaps(face)) << name;
            }
        }
        // Only the card window must have pop-ups. The item picked for its long text may name no
        // term, and then its loop above checks nothing.
        EXPECT_FALSE(cards->card->actionDesc.UI_KeywordDesc_Manager->uI_KeywordDescsList.empty());
        engine::Object::Destroy(shown);
        // Both windows keep a static instance, so both are cleared before the next pair is made.
        UI_CardDetail_Manager::instance = nullptr;
        UI_EquipCardDetail_Manager::instance = nullptr;
        driver.Step();
    }
}

} // namespace
} // namespace kelm::test
