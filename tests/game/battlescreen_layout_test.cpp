// Where the battle screen puts what a player reads, with the real faces: a fighter's power
// pop-ups stand clear of every other fighter's HP bar and intent in the shipped groups, on an
// opaque panel; the armour badge holds its number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/WidgetBounds.h"
#include "engine/world/FigureRig.h"
#include "engine/world/SpriteRenderer.h"
#include "game/battle_ui/BattleView.h"
#include "game/battle_ui/Card.h"
#include "game/battle_ui/UI_Battle_CharacterInfo.h"
#include "game/battle_ui/UI_Battle_HP.h"
#include "game/battle_ui/UI_KeywordDesc.h"
#include "game/data/ActionData_Manager.h"
#include "game/data/EnemyCardData_Manager.h"
#include "game/data/EnemyGroupData_Manager.h"
#include "game/data/PowerId.h"
#include "game/world/UI_Top_Manager.h"
#include "tests/game/battlescreen_fixture.h"
#include "tests/game/screens_fixture.h"
#include "tests/support/AllocationCount.h"

namespace {

using kelm::test::kLanguageCodes;

std::string Describe(const engine::Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.3f, %.3f) %.3f x %.3f", r.x, r.y, r.width, r.height);
    return text;
}

// The box on the screen around a fighter's figure parts `first` to `last`, as drawn.
bool FigureOnScreen(const BattleCharacter& c, engine::FigurePart first, engine::FigurePart last,
                    engine::Rect& out) {
    bool any = false;
    for (int i = static_cast<int>(first); i <= static_cast<int>(last); ++i) {
        const engine::SpriteRenderer* r = c.character->Part(static_cast<engine::FigurePart>(i));
        if (!r || !r->sprite || !r->IsActiveAndEnabled()) continue;
        const engine::Vec2 h = r->size * 0.5f;
        for (engine::Vec2 k : {engine::Vec2{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}) {
            const engine::Vec3 p = BattleView::ToUI(r->GetTransform().TransformPoint({k.x, k.y, 0}));
            out = any ? out.Encapsulate({p.x, p.y}) : engine::Rect(p.x, p.y, 0, 0);
            any = true;
        }
    }
    return any;
}

class BattleScreenLayoutTest : public kelm::test::ScreensTest<kelm::test::BattleScreenTest> {
protected:
    BattleScreenLayoutTest() : ScreensTest("layout_") {}

    void Restart(int language) {
        engine::Runtime::Reset();
        Restore(language);
        RegisterGameScenes();
        SetLanguage(language);
    }
    static std::vector<BattleCharacter*> Fighters() {
        std::vector<BattleCharacter*> out;
        for (const auto& c : BattleCharacter_Manager::instance->PlayerCharacterList)
            if (c) out.push_back(c.Get());
        for (const auto& c : BattleCharacter_Manager::instance->EnemyCharacterList)
            if (c) out.push_back(c.Get());
        return out;
    }
    // A fighter's HP bar (bar, number, armour badge) and intent, as boxes on the screen.
    static std::vector<std::pair<std::string, engine::Rect>> BarAndIntent(BattleCharacter& c) {
        std::vector<std::pair<std::string, engine::Rect>> out;
        engine::Rect box;
        UI_Battle_HP& bar = *c.UI_Battle_HP;
        if (engine::ShownBounds(bar.hpSlider_Current->GetObject(), box)) out.emplace_back("bar", box);
        if (engine::ShownBounds(bar.label_HP->GetObject(), box)) out.emplace_back("HP", box);
        if (engine::ShownBounds(bar.sprite_Armor->GetObject(), box)) out.emplace_back("armour", box);
        if (engine::ShownBounds(bar.grid_Buff->GetObject(), box)) out.emplace_back("powers", box);
        UI_Battle_Character_Card_DropZone* zone = c.UI_Battle_Character_Card_DropZone.Get();
        if (zone && zone->MyAction && zone->MyAction->shown &&
            engine::ShownBounds(zone->MyAction->GetObject(), box))
            out.emplace_back("intent", box);
        return out;
    }
    // The minions a boss calls, beside it, with their intents.
    void CallMinions(int call) {
        Action a;
        a.actionData = Action::TableRow(DataManager::ActionData_Manager().GetActionData(call));
        a.actionCharacter = Enemy(1);
        a.actorSet = true;
        engine::RoutineHandle h =
            Action_Manager::instance->StartRoutine(Action_Manager::instance->DoActionList({a}));
        ASSERT_TRUE(driver.RunUntil([&] { return h.IsDone(); }, 10));
        driver.RunFor(1.0);
        ASSERT_TRUE(Enemy(0) && Enemy(2));
        for (int slot : {0, 2})
            Enemy(slot)->BattleCharacter_Enemy.SetMyAction();
        driver.RunFor(0.5);
    }
    // The fighter's pop-ups from a tap on its HP bar, checked against everyone else's bar and
    // intent and the screen's edges, then closed by a tap beside them.
    void CheckPopups(BattleCharacter& tapped, const std::string& what, int shotLanguage = -1) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(engine::InputSimulator::TapOn(tapped.UI_Battle_HP->ui_Battle_CharacterInfo->GetObject()));
        driver.Step(3);
        const auto& panels = Hud().uI_KeywordDescsList;
        ASSERT_FALSE(panels.empty());
        const engine::Rect screen = engine::Rect::FromCenter({}, {2 * 1920.f / 1080, 2});
        for (const auto& ref : panels) {
            ASSERT_TRUE(ref);
            engine::Rect panel;
            ASSERT_TRUE(engine::ShownBounds(ref->sprite_Back->GetObject(), panel));
            const std::string name = ref->label_Name->Text();
            EXPECT_GE(ref->sprite_Back->EffectiveAlpha(), 1.0f)
                << name << ": the panel shows what lies under it";
            EXPECT_TRUE(panel.x >= screen.x && panel.y >= screen.y &&
                        panel.x + panel.width <= screen.Max().x && panel.y + panel.height <= screen.Max().y)
                << name << " " << Describe(panel);
            for (BattleCharacter* other : Fighters()) {
                if (other == &tapped) continue;
                for (const auto& [part, box] : BarAndIntent(*other))
                    EXPECT_FALSE(panel.Overlaps(box))
                        << name << " covers the " << part << " of " << other->GetObject().Name() << ": "
                        << Describe(panel) << " over " << Describe(box);
            }
        }
        if (shotLanguage >= 0) Shot("popups_" + what, shotLanguage);
        driver.Tap({1600, 800}); // beside the pop-ups: closes them
        driver.Step(2);
        EXPECT_TRUE(Hud().uI_KeywordDescsList.empty());
    }
    // Every fighter with a power or two (the hero shows pop-ups only then), each fighter's
    // pop-ups checked in turn.
    void CheckEveryFighter(const std::string& group, int shotLanguage) {
        for (BattleCharacter* c : Fighters()) {
            c->AddPower(PowerId::Fury, 2);
            c->AddPower(PowerId::Entrench, 1);
        }
        driver.RunFor(1.0);
        for (BattleCharacter* c : Fighters())
            CheckPopups(*c, group + "_" + std::to_string(c->SpawnIndex) + (c->IsEnemy() ? "e" : "h"),
                        shotLanguage);
    }
};

// One, two and three enemies, of each act's kinds and sizes, and each act's boss with the minions
// it calls: 17 pop-ups covered a neighbour's bar in four of these groups, the hero's the first
// enemy's in all of them.
TEST_F(BattleScreenLayoutTest, FighterPopupsStandClearOfEveryOtherFightersBarAndIntent) {
    struct Group {
        int index;
        int call; // the boss's call of its minions, or 0
    };
    const Group groups[] = {{1101, 0}, {1111, 0},    {1113, 0}, {1131, 5121},
                            {1214, 0}, {1231, 5223}, {1315, 0}, {1331, 5324}};
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(kLanguageCodes[language]);
        for (const Group& g : groups) {
            const std::string name = std::to_string(g.index);
            SetLanguage(language);
            StartMain();
            StartBattle(g.index);
            driver.RunFor(1.5); // the fighters in their places, the banner gone
            if (g.call) {
                SCOPED_TRACE(name);
                CallMinions(g.call);
            }
            CheckEveryFighter(name, g.index == 1131 || g.index == 1113 ? language : -1);
            Restart(language);
        }
    }
}

// The gap between two boxes, in design pixels (0 when they touch or overlap).
float GapInPixels(const engine::Rect& a, const engine::Rect& b) {
    const float dx = std::max({0.f, b.x - a.Max().x, a.x - b.Max().x});
    const float dy = std::max({0.f, b.y - a.Max().y, a.y - b.Max().y});
    return std::max(dx, dy) * 1080.f / 2;
}

// Enemy cards whose intents differ in size: one mark alone, a number, hits, two marks and a number
// (their table indexes: the tables are read again after every runtime reset).
std::vector<int> IntentsOfEachSize() {
    using Icon = KelmDefine::ActionIcon;
    std::vector<int> out;
    auto hits = [](const EnemyCardData& c) {
        const ActionData* row = DataManager::ActionData_Manager().GetActionData(c.GetMainAction());
        return row ? row->value[1] : 0;
    };
    const std::function<bool(const EnemyCardData&)> kinds[] = {
        [](const EnemyCardData& c) { return c.actionIcon == Icon::Etc; },
        [&](const EnemyCardData& c) { return c.actionIcon == Icon::Attack && hits(c) == 0; },
        [&](const EnemyCardData& c) { return c.actionIcon == Icon::Attack && hits(c) > 1; },
        [](const EnemyCardData& c) { return c.actionIcon == Icon::AttackBuff; },
    };
    for (const auto& kind : kinds) {
        for (const EnemyCardData& c : DataManager::EnemyCardData_Manager().enemyCardDataList) {
            if (kind(c)) {
                out.push_back(c.index);
                break;
            }
        }
    }
    return out;
}

// Every enemy's intent, in every shipped group and with each boss's minions called beside it,
// stands at its own fighter's head, misses that head and every other fighter's figure, HP bar,
// powers and intent, and stays under the top bar: it sat on the bosses' faces and on the top of
// ordinary heads, and a boss's stood 100 pixels off its head over a minion's intent. It is placed
// again for each new intent, whose size changes. Placing it again once warm allocates nothing.
TEST_F(BattleScreenLayoutTest, IntentsStandAtTheirHeadsClearOfEveryoneElse) {
    using engine::FigurePart;
    const std::pair<int, int> bossCalls[] = {{1131, 5121}, {1231, 5223}, {1331, 5324}};
    std::vector<std::pair<int, int>> battles; // group, the boss's call or 0
    for (const EnemyGroupData& g : DataManager::EnemyGroupData_Manager().enemyGroupDataList)
        battles.emplace_back(g.index, 0);
    battles.insert(battles.end(), std::begin(bossCalls), std::end(bossCalls));
    const std::vector<int> sizes = IntentsOfEachSize();
    ASSERT_EQ(sizes.size(), 4u);
    int checked = 0;
    auto checkIntents = [&](const std::string& name) {
        SCOPED_TRACE(name);
        engine::Rect topBar;
        ASSERT_TRUE(engine::ShownBounds(UI_Top_Manager::instance->panel_Top->GetObject(), topBar));
        for (BattleCharacter* enemy : Fighters()) {
            UI_Battle_Character_Card_DropZone* zone = enemy->UI_Battle_Character_Card_DropZone.Get();
            if (!enemy->IsEnemy() || !zone || !zone->MyAction || !zone->MyAction->shown) continue;
            engine::Rect intent, head;
            ASSERT_TRUE(engine::ShownBounds(zone->MyAction->GetObject(), intent));
            ASSERT_TRUE(FigureOnScreen(*enemy, FigurePart::Ears, FigurePart::Helmet, head));
            const std::string who = enemy->GetObject().Name() + " " + Describe(intent);
            ++checked;
            EXPECT_FALSE(intent.Overlaps(head)) << who << " covers its head " << Describe(head);
            EXPECT_LE(GapInPixels(intent, head), 2 * UI_Battle_Character_Card_DropZone::IntentGap)
                << who << " stands off its head " << Describe(head);
            EXPECT_LE(intent.Max().y, topBar.y) << who << " runs under the top bar";
            for (BattleCharacter* other : Fighters()) {
                if (other == enemy) continue;
                engine::Rect figure;
                if (FigureOnScreen(*other, FigurePart::SecondaryWeapon, FigurePart::PrimaryWeapon, figure)) {
                    EXPECT_FALSE(intent.Overlaps(figure))
                        << who << " covers " << other->GetObject().Name() << " " << Describe(figure);
                }
                for (const auto& [part, box] : BarAndIntent(*other))
                    EXPECT_FALSE(intent.Overlaps(box))
                        << who << " covers the " << part << " of " << other->GetObject().Name();
            }
            EXPECT_EQ(kelm::test::AllocationsOf([&] { zone->PlaceIntent(); }), 0) << who;
        }
    };
    for (auto [group, call] : battles) {
        const std::string name = std::to_string(group) + (call ? "+minions" : "");
        SCOPED_TRACE(name);
        StartMain();
        StartBattle(group);
        driver.RunFor(1.5);
        if (call) CallMinions(call);
        for (BattleCharacter* c : Fighters()) {
            c->AddPower(PowerId::Fury, 2);
            c->AddPower(PowerId::Entrench, 1);
        }
        driver.RunFor(2.0); // the added-power pop-ups gone
        checkIntents("as the battle shows them");
        if (call || group == 1113) {
            Shot("intents_" + name, 0);
            // New intents of each size: on the middle enemy alone (a boss among its minions), then
            // on every enemy at once.
            BattleCharacter* hero = BattleCharacter_Manager::instance->FirstPlayer();
            for (bool everyone : {false, true}) {
                for (int index : sizes) {
                    const EnemyCardData& card = DataManager::EnemyCardData_Manager().GetEnemyCardData(index);
                    for (BattleCharacter* enemy : Fighters())
                        if (enemy->IsEnemy() && (everyone || enemy->SpawnIndex == 1))
                            BattleHooks::showIntent(*enemy, card, hero, &card.battleCard);
                    driver.Step(2);
                    checkIntents("intent " + std::to_string(index) + (everyone ? " on every enemy" : ""));
                    if (!everyone && index == sizes.back()) Shot("intents_wide_" + name, 0);
                }
            }
        }
        Restart(0);
    }
    EXPECT_GT(checked, 100);
}

// The armour number lies inside the shield, in its middle (55% of the badge wide where the number
// stands), at 14 pixels or more on 1280 x 720 up to three digits, and the badge stays between its
// bar and the bar of the enemy on its left. "13" was wider than the shield.
TEST_F(BattleScreenLayoutTest, TheArmourBadgeHoldsItsNumber) {
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(kLanguageCodes[language]);
        SetLanguage(language);
        StartMain();
        StartBattle(1113); // three zombies: a neighbour on each side of the middle one
        driver.RunFor(1.5);
        UI_Battle_HP& bar = *Enemy(1)->UI_Battle_HP;
        engine::Rect own, left;
        ASSERT_TRUE(engine::ShownBounds(bar.hpSlider_Current->GetObject(), own));
        ASSERT_TRUE(engine::ShownBounds(Enemy(0)->UI_Battle_HP->hpSlider_Current->GetObject(), left));
        for (int armour : {7, 13, 48, 99, 123, 999, 1234}) {
            SCOPED_TRACE(armour);
            bar.SetArmorLabel(armour);
            bar.SetArmorAlpha(1);
            driver.Step();
            const engine::SpriteWidget& badge = *bar.sprite_Armor;
            const engine::Label& number = *bar.label_Armor;
            EXPECT_EQ(number.Text(), std::to_string(armour));
            EXPECT_LE(number.MeasuredSize().x + 8, badge.width * 0.55f)
                << number.FontSize() << " in " << badge.width;
            engine::Rect box;
            ASSERT_TRUE(engine::ShownBounds(badge.GetObject(), box));
            EXPECT_LE(box.Max().x, own.x + 0.01f);
            if (armour < 1000) {
                EXPECT_GE(number.FontSize(), 21.f); // 14 pixels on 1280 x 720
                EXPECT_GT(box.x, left.Max().x);
            }
            if (armour == 13) Shot("armour_13", language);
        }
        Restart(language);
    }
}

// A held attack card's damage preview never hides the card's name, cost, type or text, wherever
// over a fighter the finger holds it: it covered the last line ("hand." on Onslaught). Whirlwind
// previews on every enemy at once.
TEST_F(BattleScreenLayoutTest, TheHeldCardsPreviewLeavesItsTextInView) {
    constexpr int kOnslaught = 1012002, kWhirlwind = 1011003;
    // Where the finger holds the card, from the zone's middle (screen pixels, y up): the card hangs
    // above the finger, so these put it over the fighter's legs, body and head, and off to a side.
    const engine::Vec2 holds[] = {{0, -160}, {0, -120}, {0, -60}, {0, 0}, {60, -120}, {-60, -120}, {90, -40}};
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(kLanguageCodes[language]);
        SetLanguage(language);
        StartMain();
        OwnOnly({{kOnslaught, 3}, {kWhirlwind, 2}});
        StartBattle(1113);
        driver.RunFor(1.5);
        for (int cardIndex : {kOnslaught, kWhirlwind}) {
            SCOPED_TRACE(cardIndex);
            const int inHand = HandIndexOf(cardIndex);
            ASSERT_GE(inHand, 0);
            const engine::Vec2 start = HandCardPoint(inHand);
            PickCard(inHand);
            Lift();
            UI_Battle_Card* held = Pad().SelectCard.Get();
            ASSERT_NE(held, nullptr);
            const Card& face = *held->card->GetComponent<Card>();
            int previewed = 0;
            for (int slot = 0; slot < 3; ++slot) {
                const engine::Vec2 zone = ZonePoint(*Zones().Zone(KelmDefine::Faction::Enemy, slot));
                for (engine::Vec2 hold : holds) {
                    DragTo(zone + hold, 3);
                    std::vector<engine::Rect> text;
                    for (const engine::Object* part :
                         {&face.sprite_Cost->GetObject(), &face.sprite_Name->GetObject(),
                          face.label_CardType->GetObject().Parent(), face.label_Desc->GetObject().Parent()}) {
                        engine::Rect box;
                        if (engine::ShownBounds(*part, box)) text.push_back(box);
                    }
                    for (int other = 0; other < 3; ++other) {
                        UI_Battle_Action* preview =
                            Zones().Zone(KelmDefine::Faction::Enemy, other)->Battle_Action.Get();
                        engine::Rect box;
                        if (!preview || !preview->shown || !engine::ShownBounds(preview->GetObject(), box))
                            continue;
                        ++previewed;
                        for (const engine::Rect& t : text)
                            EXPECT_FALSE(box.Overlaps(t)) << "slot " << slot << " hold " << hold.x << ","
                                                          << hold.y << ": the preview on enemy " << other
                                                          << " covers the card at " << Describe(t);
                    }
                    if (slot == 1 && hold.y == -120 && hold.x == 0)
                        Shot("preview_" + std::to_string(cardIndex), language);
                }
            }
            EXPECT_GT(previewed, 10);
            DragTo(start);
            Release();
            driver.RunFor(0.5);
        }
        Restart(language);
    }
}

} // namespace
