// A fighter's pop-ups opened from its drop zone: an enemy's announced card first, then one entry
// per power icon, shown as panels of the battle card manager's keyword pool on the pop-up layer.
#include "game/battle/BattleCharacter.h"
#include "game/battle_ui/UI_Battle_BuffDesc_Manager.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone.h"
#include "game/battle_ui/UI_KeywordDesc.h"
#include "game/battle_ui/UI_KeywordDesc_Manager.h"
#include "tests/game/cardpick_fixture.h"

namespace kelm::test {
namespace {

using KelmDefine::StringType;

// Each test gives a fighter a drop zone, calls ShowBuffDesc and then reads the
// UI_KeywordDesc_Manager found on the zone's own object: its keywordInfoList holds the entries,
// its uI_KeywordDescsList the panels made for them.
class FighterDescTest : public PickTest {
protected:
    void SetUp() override {
        PickTest::SetUp();
        // The base leaves sides null, so this has to run before a test calls AddBattleCharacter
        // through it.
        MakeSides();
    }
    // A fighter standing in a drop zone of its own.
    UI_Battle_Character_Card_DropZone* Zone(BattleCharacter* fighter, const char* name) {
        engine::Object* o = root->CreateChild(name);
        auto* zone = o->AddComponent<UI_Battle_Character_Card_DropZone>();
        zone->BattleCharacter = fighter;
        fighter->UI_Battle_Character_Card_DropZone = zone;
        return zone;
    }
    static std::vector<std::pair<StringType, std::string>>
    Entries(const UI_Battle_Character_Card_DropZone& zone) {
        std::vector<std::pair<StringType, std::string>> out;
        // The component is dereferenced unchecked, so an opening that had something to show must
        // come first; a zone opened for a hero without powers has no such component.
        for (const auto& e : zone.GetObject().GetComponent<UI_KeywordDesc_Manager>()->keywordInfoList)
            out.emplace_back(e.stringType, e.keyword);
        return out;
    }
    static size_t Panels(const UI_Battle_Character_Card_DropZone& zone) {
        return zone.GetObject().GetComponent<UI_KeywordDesc_Manager>()->uI_KeywordDescsList.size();
    }
};

TEST_F(FighterDescTest, EnemyIntentFirstThenItsPowersOnThePopupLayer) {
    BattleCharacter* enemy = sides->AddBattleCharacter(0, KelmDefine::Faction::Enemy, 1, nullptr);
    ASSERT_NE(enemy, nullptr);
    enemy->BattleCharacter_Enemy.SetMyAction();
    // The first entry expected below comes from this card, so the test stops here if SetMyAction
    // chose none.
    ASSERT_NE(enemy->BattleCharacter_Enemy.GetUseEnemyCardData(), nullptr);
    enemy->AddPower(21, 2);
    enemy->AddPower(45, 1);
    driver.RunFor(1);
    UI_Battle_Character_Card_DropZone* zone = Zone(enemy, "EnemyZone");

    zone->ShowBuffDesc();
    std::vector<std::pair<StringType, std::string>> entries = Entries(*zone);
    // Three is the least possible: the announced card plus powers 21 and 45. More entries are
    // allowed.
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries[0].first, StringType::EnemyCardName);
    // Looks a power up anywhere in the list, so the order of the two powers is left open.
    auto has = [&](const char* key) {
        return std::find(entries.begin(), entries.end(),
                         std::pair{StringType::PowerName, std::string(key)}) != entries.end();
    };
    EXPECT_TRUE(has("21"));
    EXPECT_TRUE(has("45"));
    EXPECT_EQ(Panels(*zone), entries.size());
    engine::Object* layer = UI_Battle_BuffDesc_Manager::instance->ObjectParent.Get();
    EXPECT_TRUE(layer->ActiveInHierarchy());
    for (const auto& panel : zone->GetObject().GetComponent<UI_KeywordDesc_Manager>()->uI_KeywordDescsList) {
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->GetObject().Parent(), layer);
        EXPECT_TRUE(panel->OBJ_boxCollider->ActiveSelf()); // character pop-ups take touches
    }

    // Opening again rebuilds the entries and returns the old panels first.
    zone->ShowBuffDesc();
    // With three entries, a list that was appended to instead of rebuilt would hold six here.
    EXPECT_EQ(Entries(*zone), entries);
    EXPECT_EQ(Panels(*zone), entries.size());
}

TEST_F(FighterDescTest, HeroWithoutPowersShowsNothing) {
    BattleCharacter* hero = sides->AddBattleCharacter(0, KelmDefine::Faction::Player, 0, nullptr);
    ASSERT_NE(hero, nullptr);
    UI_Battle_Character_Card_DropZone* zone = Zone(hero, "HeroZone");
    zone->ShowBuffDesc();
    // Nothing to show means the component is not even added, so Entries() and Panels() cannot be
    // used yet and the pointer itself is checked.
    EXPECT_EQ(zone->GetObject().GetComponent<UI_KeywordDesc_Manager>(), nullptr);

    hero->AddPower(21, 2);
    driver.RunFor(1);
    zone->ShowBuffDesc();
    // The whole list is compared, which also shows that a player's fighter gets no EnemyCardName
    // entry in front.
    EXPECT_EQ(Entries(*zone),
              (std::vector<std::pair<StringType, std::string>>{{StringType::PowerName, "21"}}));
}

} // namespace
} // namespace kelm::test
