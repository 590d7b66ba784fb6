// Keyword pop-ups: one panel per entry, stacked under each other a frame after they are shown,
// opened by a tap on a card and closed, front first, by a tap outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/UIRoot.h"
#include "engine/world/Camera.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_CardDetail_Manager.h"
#include "game/battle_ui/UI_KeywordDesc.h"
#include "game/text/UIData.h"
#include "tests/game/cardtext_fixture.h"
#include "tests/support/AllocationCount.h"

namespace kelm::test {
namespace {

using KelmDefine::StringType;

class PopupTest : public CardTextTest {
protected:
    void SetUp() override {
        CardTextTest::SetUp();
        pool = MakeKeywordPool();
    }
    // A card cell that opens the detail window for viewing when tapped, as the pile viewer's do.
    void MakeCell(const char* name, int card, engine::Vec2 at) {
        auto* cell = Box(name, at);
        cell->GetObject().AddComponent<engine::Button>()->onClick.push_back([card] {
            UI_CardDetail_Manager::instance->selectType = UI_CardDetail_Manager::SelectType::Select;
            UI_CardDetail_Manager::instance->Init(NewCard(card), false);
        });
    }
    static std::vector<UI_KeywordDesc*> Panels(const UI_KeywordDesc_Manager& m) {
        std::vector<UI_KeywordDesc*> out;
        for (const auto& p : m.uI_KeywordDescsList)
            out.push_back(p.Get());
        return out;
    }
    // The screen point at the middle of a yellow term in a label's text.
    static std::optional<engine::Vec2> TermPoint(const engine::Label& label, const std::string& term) {
        const engine::TextLayout& layout = label.Layout();
        engine::Rect box = label.LocalRect();
        for (size_t i = 0; i < layout.lines.size(); ++i) {
            const engine::TextLine& line = layout.lines[i];
            float offset =
                label.alignment == engine::Label::Alignment::Left ? 0 : (box.width - line.width) / 2;
            for (const engine::TextRun& run : line.runs) {
                if (run.text != term) continue;
                engine::Vec3 local{box.x + offset + run.x + run.width / 2,
                                   box.y + box.height - layout.lineHeight * (static_cast<float>(i) + 0.5f),
                                   0};
                engine::Vec3 world = label.GetTransform().TransformPoint(local);
                engine::Vec3 screen = engine::UIRoot::Main()->GetCamera()->WorldToScreenPoint(world);
                return engine::Vec2{screen.x, screen.y};
            }
        }
        return std::nullopt;
    }
    static std::vector<std::string> Names(const UI_KeywordDesc_Manager& m) {
        std::vector<std::string> out;
        for (const auto& p : m.uI_KeywordDescsList)
            out.push_back(engine::StripMarkup(p->label_Name->Text()));
        return out;
    }
    PoolObjectManager* pool = nullptr;
};

TEST_F(PopupTest, ATapOpensTheStackAndATapOutsideClosesItFrontFirst) {
    UI_CardDetail_Manager* window = MakeView<UI_CardDetail_Manager>(CardTemplates::CardDetail);
    MakeCell("Cell", 4003, {-800, -400});
    driver.Step(2);
    ASSERT_TRUE(driver.TapOn("Cell"));
    driver.Step(1);
    UI_KeywordDesc_Manager& keywords = *window->card->actionDesc.UI_KeywordDesc_Manager;
    ASSERT_TRUE(window->panel_Main->GetObject().ActiveSelf());

    // Card 4003 names the power Poison; Poison's own text names nothing further.
    ASSERT_EQ(keywords.keywordInfoList.size(), 1u);
    auto panels = Panels(keywords);
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0]->label_Name->Text(), UIData::SetStrColor("Poison", UIData::LabelColor::Orange));
    EXPECT_EQ(panels[0]->sprite_Icon->spriteName, "Buff_Poison");
    EXPECT_EQ(panels[0]->sprite_Icon->Alpha(), 1);
    EXPECT_FALSE(panels[0]->OBJ_boxCollider->ActiveSelf());

    // Another card: the window shows its three keywords instead, hidden for one frame, then
    // stacked downwards with 10 units between backs.
    window->Init(NewCard(4001), false);
    panels = Panels(keywords);
    ASSERT_EQ(panels.size(), 3u);
    EXPECT_EQ(panels[1]->myWidget->Alpha(), 0);
    driver.Step(2);
    const char* names[] = {"Unplayable", "Fleeting", "Seal"};
    for (size_t i = 0; i < panels.size(); ++i) {
        EXPECT_EQ(panels[i]->label_Name->Text(), UIData::SetStrColor(names[i], UIData::LabelColor::Orange));
        EXPECT_EQ(panels[i]->myWidget->Alpha(), 1) << i;
        EXPECT_EQ(panels[i]->sprite_Icon->Alpha(), 0) << i;
    }
    EXPECT_EQ(panels[0]->GetObject().transform.localPosition.x, 0); // the window's card is left of centre
    for (size_t i = 1; i < panels.size(); ++i) {
        const engine::Transform& t = panels[i]->GetObject().transform;
        const engine::Transform& above = panels[i - 1]->GetObject().transform;
        float step = panels[i - 1]->sprite_Back->height * t.localScale.y + UI_KeywordDesc_Manager::kStackGap;
        EXPECT_FLOAT_EQ(t.localPosition.y, above.localPosition.y - step) << i;
        // On screen: each panel starts below the back of the one above it.
        auto top = panels[i]->sprite_Back->WorldCorners()[1].y;
        auto bottomAbove = panels[i - 1]->sprite_Back->WorldCorners()[0].y;
        EXPECT_LT(top, bottomAbove) << i;
    }
    // Each back holds its text.
    for (UI_KeywordDesc* p : panels) {
        auto back = p->sprite_Back->WorldCorners();
        auto text = p->label_Desc->WorldCorners();
        EXPECT_GE(text[0].y, back[0].y) << p->label_Name->Text();
        EXPECT_LE(text[2].x, back[2].x + 1e-4f) << p->label_Name->Text();
    }

    // A tap outside the window closes it and returns the panels to the pool, front first.
    driver.Tap({40, 1040});
    driver.Step(1);
    EXPECT_FALSE(window->panel_Main->GetObject().ActiveSelf());
    EXPECT_TRUE(keywords.uI_KeywordDescsList.empty());
    engine::Object* node = pool->PoolList[0].Get();
    ASSERT_GE(node->ChildCount(), 3u);
    size_t n = node->ChildCount();
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(node->Child(n - 3 + i), &panels[i]->GetObject()) << i;
        EXPECT_FALSE(panels[i]->GetObject().ActiveSelf());
    }
}

TEST_F(PopupTest, PanelsNearTheRightEdgeMoveLeftButCharacterPopupsStay) {
    Card* face = MakeView<Card>(CardTemplates::CardFace, {650, 0, 0});
    UI_KeywordDesc_Manager& keywords = *face->actionDesc.UI_KeywordDesc_Manager;
    face->Init(NewCard(4001));
    keywords.ShowKeyword(false);
    driver.Step(2);
    auto panels = Panels(keywords);
    ASSERT_EQ(panels.size(), 3u);
    EXPECT_EQ(panels[0]->GetObject().transform.localPosition.x, UI_KeywordDesc_Manager::kRightQuarterX);
    EXPECT_EQ(panels[1]->GetObject().transform.localPosition.x, UI_KeywordDesc_Manager::kRightQuarterX);
    keywords.DisShowKeyword();

    // Beside a fighter the panels take touches and keep their place; the battle HUD keeps them.
    std::vector<engine::Object*> kept;
    BattleUIHooks::keepCharacterKeywordDesc = [&](engine::Object& panel) { kept.push_back(&panel); };
    keywords.ShowKeyword(true);
    driver.Step(2);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_TRUE(keywords.uI_KeywordDescsList.empty());
    auto* first = kept[0]->GetComponent<UI_KeywordDesc>();
    EXPECT_EQ(kept[0]->transform.localPosition.x, 0);
    EXPECT_TRUE(first->OBJ_boxCollider->ActiveSelf());
}

// In the detail window the names in the card's text and in the pop-ups' texts open pop-ups by
// taps, under the open ones; a tap on a pop-up's text closes it and those after it, last first.
TEST_F(PopupTest, TapsOnNamesStackPopupsAndTapsOnPopupsCloseThemInOrder) {
    UI_CardDetail_Manager* window = MakeView<UI_CardDetail_Manager>(CardTemplates::CardDetail);
    window->Init(NewCard(4001), false);
    driver.Step(2);
    UI_KeywordDesc_Manager& keywords = *window->card->actionDesc.UI_KeywordDesc_Manager;
    using Names_ = std::vector<std::string>;
    ASSERT_EQ(Names(keywords), (Names_{"Unplayable", "Fleeting", "Seal"}));
    auto panel = [&](size_t i) { return keywords.uI_KeywordDescsList.at(i).Get(); };

    // A tap on the second pop-up's text, away from any name, closes it and the one below it.
    engine::Label& fleetingText = *panel(1)->label_Desc;
    auto corners = fleetingText.WorldCorners();
    engine::Vec3 nearStart = engine::UIRoot::Main()->GetCamera()->WorldToScreenPoint(
        corners[1] + (corners[0] - corners[1]) * 0.5f + engine::Vec3{0.004f, 0, 0});
    std::vector<engine::Object*> closed = {&panel(2)->GetObject(), &panel(1)->GetObject()};
    driver.Tap({nearStart.x, nearStart.y});
    driver.Step(1);
    ASSERT_EQ(Names(keywords), Names_{"Unplayable"});
    engine::Object* node = pool->PoolList[0].Get();
    size_t n = node->ChildCount();
    EXPECT_EQ(node->Child(n - 2), closed[0]); // the last one first
    EXPECT_EQ(node->Child(n - 1), closed[1]);

    // The name "Seal" in the card's text opens its pop-up under the open one; the name "Fleeting"
    // in that pop-up's text opens another under it.
    auto seal = TermPoint(*window->card->label_Desc, "Seal");
    ASSERT_TRUE(seal);
    driver.Tap(*seal);
    driver.Step(2);
    ASSERT_EQ(Names(keywords), (Names_{"Unplayable", "Seal"}));
    auto fleeting = TermPoint(*panel(1)->label_Desc, "Fleeting");
    ASSERT_TRUE(fleeting);
    driver.Tap(*fleeting);
    driver.Step(2);
    ASSERT_EQ(Names(keywords), (Names_{"Unplayable", "Seal", "Fleeting"}));
    EXPECT_LT(panel(2)->GetObject().transform.localPosition.y,
              panel(1)->GetObject().transform.localPosition.y);
    // A name whose pop-up is open opens nothing more.
    driver.Tap(*seal);
    driver.Step(2);
    EXPECT_EQ(keywords.uI_KeywordDescsList.size(), 3u);

    // Closing from the first pop-up closes all three.
    corners = panel(0)->label_Desc->WorldCorners();
    engine::Vec3 first =
        engine::UIRoot::Main()->GetCamera()->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    driver.Tap({first.x, first.y});
    driver.Step(1);
    EXPECT_TRUE(keywords.uI_KeywordDescsList.empty());
    EXPECT_TRUE(window->panel_Main->GetObject().ActiveSelf());
}

// A pooled panel shows one term, then another. Once it has shown each of some terms, showing
// them again in any order allocates nothing: a press that opens a term longer than the last one
// shown grows nothing.
TEST_F(PopupTest, APanelShowsTermsItHasShownInAnyOrderWithoutAllocating) {
    UI_KeywordDesc* panel = MakeView<UI_KeywordDesc>(CardTemplates::KeywordDesc);
    using Info = UI_KeywordDesc_Manager::KeywordInfo;
    const std::vector<Info> terms{
        {StringType::Keyword, "Burn", "Burn", "Lose " + R("HP equal to its stacks"), ""},
        {StringType::Keyword, "Weak", "Weak", "Turn end:\nlose " + R("1") + " stack", ""},
        {StringType::Keyword, "Poison", "Poison",
         "Turn end:\nlose " + R("HP equal to its stacks") + "\n" + G("Heal") + " or " + R("cleanse"), ""},
        {StringType::Keyword, "Fixed", "Fixed", "Cannot be removed", ""},
        {StringType::Keyword, "Unuse", "Unusable", "", ""},
    };
    for (const Info& term : terms)
        panel->Init(term, false);
    std::vector<size_t> order{0, 1, 2, 3, 4};
    do {
        for (size_t i : order) {
            ASSERT_EQ(kelm::test::AllocationsOf([&] {
                          panel->Init(terms[i], false);
                          (void)panel->label_Name->Layout();
                          (void)panel->label_Desc->Layout();
                      }),
                      0)
                << "showing " << terms[i].keyword;
            EXPECT_EQ(engine::StripMarkup(panel->label_Desc->Text()), engine::StripMarkup(terms[i].desc));
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(PopupTest, NoPoolShowsNothing) {
    BattleUIHooks::keywordDescPool = nullptr;
    Card* face = MakeView<Card>(CardTemplates::CardFace);
    face->Init(NewCard(4001));
    face->actionDesc.UI_KeywordDesc_Manager->ShowKeyword(false);
    EXPECT_TRUE(face->actionDesc.UI_KeywordDesc_Manager->uI_KeywordDescsList.empty());
}

} // namespace
} // namespace kelm::test
