// A summon called again in the same battle comes back as the fighter that died, reset: it must
// play and look exactly like the one built for the first call.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/Random.h"
#include "engine/world/Animator.h"
#include "engine/world/FigureRig.h"
#include "engine/world/SpriteRenderer.h"
#include "game/battle/BattlePower.h"
#include "game/battle_ui/UI_Battle_HP.h"
#include "game/battle_ui/UI_Battle_TargetIcon_Manager.h"
#include "game/battle_ui/UI_Enemy_TargetIcons.h"
#include "game/data/ActionData_Manager.h"
#include "game/data/PowerId.h"
#include "tests/game/battlescreen_fixture.h"

namespace {

constexpr int kBoneLordGroup = 1131; // the boss alone in the middle slot
constexpr int kCallTwoMinions = 5121;
constexpr int kMinion = 1108;

class BattleScreenSummonTest : public kelm::test::BattleScreenTest {
protected:
    // The boss calls its two minions into the free slots (0 and 2); the call runs to its end.
    void Call() {
        BattleCharacter* boss = Enemy(1);
        ASSERT_NE(boss, nullptr);
        Action call;
        call.actionData = Action::TableRow(DataManager::ActionData_Manager().GetActionData(kCallTwoMinions));
        call.actionCharacter = boss;
        call.actorSet = true;
        engine::Random::Seed(99); // the same HP and choices for every call
        engine::RoutineHandle h =
            Action_Manager::instance->StartRoutine(Action_Manager::instance->DoActionList({call}));
        ASSERT_TRUE(driver.RunUntil([&] { return h.IsDone(); }, 10));
        driver.RunFor(1.0); // walked in, views settled
        for (int slot : {0, 2}) {
            BattleCharacter* minion = Enemy(slot);
            ASSERT_NE(minion, nullptr);
            ASSERT_EQ(minion->GetEnemyData()->index, kMinion);
            engine::Random::Seed(7);
            minion->BattleCharacter_Enemy.SetMyAction();
        }
        driver.RunFor(0.5);
    }
    // Both minions die and are off the field.
    void KillMinions() {
        for (int slot : {0, 2})
            Enemy(slot)->Damaged(999, "0", true);
        ASSERT_TRUE(driver.RunUntil([] { return !Enemy(0) && !Enemy(2); }, 5));
        driver.RunFor(2.0);
    }

    // What a player and the rules can tell of a fighter.
    static std::string Describe(BattleCharacter& c) {
        std::ostringstream out;
        engine::Object& o = c.GetObject();
        auto v3 = [&](engine::Vec3 v) { out << "(" << v.x << "," << v.y << "," << v.z << ")"; };
        out << o.Name() << " active " << o.ActiveInHierarchy() << " under " << o.Parent()->Name() << " at ";
        v3(o.transform.localPosition);
        v3(o.transform.localScale);
        out << " slot " << c.SpawnIndex << " dead " << c.isDead << " hp " << c.CurrentHP() << "/"
            << c.MaxHP();
        out << " armour " << c.battleStatus.armor << "/" << c.turnStatus.armor << " hits "
            << c.battleStatus.realDamageList.size() << "/" << c.turnStatus.realDamageList.size()
            << "\n powers";
        for (const auto& p : c.PowerList)
            out << " " << p->powerData->index << ":" << p->lifeCount;
        const BattleCharacter_Enemy& e = c.BattleCharacter_Enemy;
        out << "\n phase " << e.enemyPhaseIndex << " turn " << e.phaseTurn << " changes "
            << e.phaseChangeCount << " card " << e.useCardIndex << "x" << e.useCardRepeatCount << " actions "
            << e.actionList.size() << " bans " << e.enemyBanCardList.size() << " cards";
        for (const auto& card : e.enemyCardList)
            out << " " << card->index << "/" << card->battleCard.UseCount;
        out << "\n model";
        engine::Object* modelParent = c.transform_ModelParent.Get();
        v3(modelParent->transform.localScale);
        for (auto* sprite : modelParent->GetComponentsInChildren<engine::SpriteRenderer>(true))
            out << " " << sprite->GetObject().Name() << ":" << sprite->GetObject().ActiveInHierarchy()
                << sprite->Enabled() << sprite->color.a;
        if (auto* rig = c.character.Get()) out << " armour shown " << rig->ArmourShown();
        const engine::Animator::Pose pose = c.animator->CurrentPose();
        out << "\n pose " << pose.offset.x << "," << pose.offset.y << "," << pose.degrees << " calls";
        for (const auto& call : c.animator->History())
            out << " " << call.name << "=" << call.value;
        out << "\n hp bar";
        if (auto* bar = c.UI_Battle_HP.Get())
            out << " " << bar->GetObject().ActiveInHierarchy() << " '" << bar->label_HP->Text() << "' for "
                << (bar->character.Get() == &c);
        out << " zone";
        if (auto* zone = c.UI_Battle_Character_Card_DropZone.Get())
            out << " " << zone->GetObject().ActiveInHierarchy() << " for "
                << (zone->BattleCharacter.Get() == &c) << " intent "
                << (zone->MyAction && zone->MyAction->GetObject().ActiveInHierarchy());
        if (auto* icons = UI_Battle_TargetIcon_Manager::Icons(c.SpawnIndex))
            out << " target icons " << icons->GetObject().ActiveInHierarchy();
        return out.str();
    }
};

TEST_F(BattleScreenSummonTest, AMinionCalledAgainIsTheOneThatDiedAndPlaysAndShowsAsWhenNew) {
    StartMain();
    StartBattle(kBoneLordGroup);
    ASSERT_EQ(Enemy(0), nullptr);
    ASSERT_EQ(Enemy(2), nullptr);

    const long builtBefore = BattleCharacter_Manager::fightersBuilt;
    Call();
    EXPECT_EQ(BattleCharacter_Manager::fightersBuilt, builtBefore + 2); // the first call builds them
    BattleCharacter* first[] = {Enemy(0), Enemy(2)};
    const std::string fresh[] = {Describe(*first[0]), Describe(*first[1])};
    EXPECT_NE(fresh[0].find("powers 119:"), std::string::npos) << fresh[0]; // a pawn
    EXPECT_NE(fresh[0].find("intent 1"), std::string::npos) << fresh[0];

    // What held the dead minions lets go of them, as when they were destroyed.
    engine::Ref<BattleCharacter> held(first[0]);
    first[0]->AddPower(PowerId::Fury, 2); // a power, armour and a hit the new life must not keep
    first[0]->GetArmor(3, "0");
    KillMinions();
    EXPECT_FALSE(held);

    Call();
    EXPECT_EQ(BattleCharacter_Manager::fightersBuilt, builtBefore + 2); // nothing built again
    EXPECT_TRUE(Enemy(0) == first[0] || Enemy(0) == first[1]);
    EXPECT_TRUE(Enemy(2) == first[0] || Enemy(2) == first[1]);
    EXPECT_EQ(Describe(*Enemy(0)), fresh[0]);
    EXPECT_EQ(Describe(*Enemy(2)), fresh[1]);

    // A reused minion fights and dies as a new one: the hit shows and its death takes it off again.
    const int hp = Enemy(0)->CurrentHP();
    EXPECT_EQ(Enemy(0)->Damaged(1, "0", true), 1);
    EXPECT_EQ(Enemy(0)->CurrentHP(), hp - 1);
    KillMinions();
    EXPECT_EQ(Battle_Manager::instance->battleState, State::MyTurn); // the boss still stands
}

} // namespace
