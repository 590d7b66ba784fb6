// The links between the battle's views and the port: every slot a view fills is emptied when the
// view goes, and a view whose neighbour went (its face, the HUD) goes on without it.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/SceneManager.h"
#include "game/battle_ui/Card.h"
#include "tests/game/battlescreen_fixture.h"

namespace {

constexpr int kTwoZombies = 1102;

class BattleScreenLinksTest : public kelm::test::BattleScreenTest {
protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        StartMain();
        StartBattle(kTwoZombies);
    }

    // The port's slots that the main scene's views fill (the battle HUD, the result screen, the
    // fighters' views, the world map), and the slots of the battle's views that the world fills.
    static std::vector<std::pair<const char*, bool>> Slots() {
        using H = BattleHooks;
        using U = BattleUIHooks;
        return {{"setBattleStart", bool(H::setBattleStart)},
                {"checkState", bool(H::checkState)},
                {"setUIBlock", bool(H::setUIBlock)},
                {"showTurn", bool(H::showTurn)},
                {"updateMana", bool(H::updateMana)},
                {"hideBigCard", bool(H::hideBigCard)},
                {"setPanelActive", bool(H::setPanelActive)},
                {"viewResult", bool(H::viewResult)},
                {"worldSetView", bool(H::worldSetView)},
                {"worldInit", bool(H::worldInit)},
                {"finishTileEvent", bool(H::finishTileEvent)},
                {"copyWorldHero", bool(H::copyWorldHero)},
                {"battleWon", bool(H::battleWon)},
                {"cardViews", H::cardViews != nullptr},
                {"takeHPBar", bool(H::takeHPBar)},
                {"showHit", bool(H::showHit)},
                {"playEffect", bool(H::playEffect)},
                {"takePowerIcon", bool(H::takePowerIcon)},
                {"describeShownPowers", bool(H::describeShownPowers)},
                {"takeDropZone", bool(H::takeDropZone)},
                {"showIntent", bool(H::showIntent)},
                {"setTargetIcons", bool(H::setTargetIcons)},
                {"worldPanel", bool(U::worldPanel)},
                {"haveCardDummyPosition", bool(U::haveCardDummyPosition)},
                {"isSelectPanelOpen", bool(U::isSelectPanelOpen)},
                {"dummyConfirmSelect", bool(U::dummyConfirmSelect)},
                {"keepCharacterKeywordDesc", bool(U::keepCharacterKeywordDesc)}};
    }
};

TEST_F(BattleScreenLinksTest, EverySlotTheScreensFillEmptiesWhenTheirSceneGoes) {
    for (const auto& [name, filled] : Slots())
        EXPECT_TRUE(filled) << name;
    engine::SceneManager::Unload(WorldScenes::Main);
    driver.Step(2);
    ASSERT_FALSE(engine::SceneManager::IsLoaded(WorldScenes::Main));
    for (const auto& [name, filled] : Slots())
        EXPECT_FALSE(filled) << name;
}

TEST_F(BattleScreenLinksTest, ACardWithoutItsFaceAndCardsWithoutTheHudPlayOn) {
    ASSERT_GE(Cards().HandCardList.size(), 2u);
    UI_Battle_Card& faceless = *Cards().HandCardList[0];
    ASSERT_NE(faceless.Face(), nullptr);
    engine::Object::Destroy(&faceless.Face()->GetObject());
    driver.Step();
    EXPECT_EQ(faceless.Face(), nullptr);
    faceless.SetAble(); // no cost label to colour
    faceless.RenewCardText();
    faceless.PlaySound(KelmDefine::CardSound::Hand);

    // The HUD goes, with the hand it holds: notices, the big card and the panels it lent the cards
    // are nowhere, a card made now is shown and touched without them, and the turn still ends and
    // comes back with a new hand drawn past it.
    const BattleCard record = *faceless.battleCard;
    engine::Object::Destroy(&Hud().GetObject());
    driver.Step();
    ASSERT_FALSE(UI_Battle_Manager::instance);
    EXPECT_EQ(UI_Battle_Manager::BattlePanel(), nullptr);
    EXPECT_EQ(UI_Battle_Manager::TopPanel(), nullptr);
    UI_Battle_Manager::Notice("MaxHandCardCount");
    UI_Battle_Card& loose = *Cards().MakeUIBattleCardfromBattleCard(std::make_shared<BattleCard>(record));
    loose.SetCardTransform(true); // the big card over it
    UI_Battle_Manager::HideBigCard();
    loose.Release();
    Battle().MyTurnEnd();
    ASSERT_TRUE(driver.RunUntil([] { return Battle().battleState != State::MyTurn; }, 5));
    ASSERT_TRUE(WaitMyTurn());
    EXPECT_FALSE(Cards().HandCardList.empty());
}

} // namespace
