// Object pools: slot stock, growth, first-in first-out hand-out, parking, rebuilds and refusals.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "game/common/PoolObjectManager.h"
#include "game/common/PoolableObject.h"
#include "tests/support/EngineTest.h"

namespace {

// Counts creations, to show that parked stock stays uncreated until it is first handed out.
struct CreateCounter : engine::Component {
    // One count shared by all counters and outliving each test, which is why SetUp puts it back to
    // 0.
    static inline int created = 0;
    void OnCreate() override { ++created; }
};

void RegisterPoolTemplates() {
    engine::Templates::Register("PoolTest/Card", [](engine::Object& root) {
        root.AddComponent<PoolableObject>();
        root.AddComponent<CreateCounter>();
        root.CreateChild("Face");
    });
    engine::Templates::Register("PoolTest/Icon",
                                [](engine::Object& root) { root.AddComponent<PoolableObject>(); });
    // Same last part as PoolTest/Card, from another folder.
    engine::Templates::Register("PoolTestOther/Card",
                                [](engine::Object& root) { root.AddComponent<PoolableObject>(); });
    // Has no PoolableObject, so a pool must refuse it.
    engine::Templates::Register("PoolTest/Bare", [](engine::Object&) {});
}

class PoolTest : public kelm::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterPoolTemplates();
        CreateCounter::created = 0;
        managerObject = Make("Pool");
        hidden = Make("PoolRoot");
        out = Make("Out");
        pool = managerObject->AddComponent<PoolObjectManager>();
        // The expected counts below build on this stock of 3 copies for each template.
        pool->DefaultCount = 3;
        pool->PoolParent = hidden;
        pool->ObjectParent = out;
    }

    // The object that a slot's parked copies sit under. Valid only for slots MakePool has built.
    engine::Object* Node(int slot) const { return pool->PoolList[static_cast<size_t>(slot)].Get(); }

    engine::Object* managerObject = nullptr;
    engine::Object* hidden = nullptr;
    engine::Object* out = nullptr;
    PoolObjectManager* pool = nullptr;
};

TEST_F(PoolTest, BuildsOneNodePerTemplateWithInactiveStockInSlotOrder) {
    pool->ObjectList = {"PoolTest/Card", "PoolTest/Icon"};
    pool->MakePool();

    ASSERT_EQ(pool->PoolList.size(), 2u);
    EXPECT_EQ(Node(0)->Name(), "Card");
    EXPECT_EQ(Node(1)->Name(), "Icon");
    EXPECT_EQ(Node(0)->Parent(), hidden);
    EXPECT_EQ(pool->Dic_Index.at("Card"), 0);
    EXPECT_EQ(pool->Dic_Index.at("Icon"), 1);
    for (int slot = 0; slot < 2; ++slot) {
        ASSERT_EQ(Node(slot)->ChildCount(), 3u);
        for (size_t c = 0; c < 3; ++c) {
            engine::Object* copy = Node(slot)->Child(c);
            EXPECT_FALSE(copy->ActiveSelf());
            EXPECT_EQ(copy->Name(), Node(slot)->Name());
            // Tran_Pool is the way home: PushObject puts the copy back under this node.
            EXPECT_EQ(copy->GetComponent<PoolableObject>()->Tran_Pool.Get(), Node(slot));
            // Fresh stock lies at zero; only a copy that has been pushed back is moved to
            // ParkedPosition.
            EXPECT_EQ(copy->transform.localPosition, engine::Vec3::Zero());
        }
    }
    // Parked copies are not created until they are first taken.
    EXPECT_EQ(CreateCounter::created, 0);
    engine::Object* view = pool->PopObject(0);
    EXPECT_TRUE(view->ActiveInHierarchy());
    EXPECT_EQ(CreateCounter::created, 1);
}

TEST_F(PoolTest, FourthPopGrowsAndPushedCopiesComeBackLongestParkedFirst) {
    pool->ObjectList = {"PoolTest/Card"};
    pool->MakePool();

    std::vector<engine::Object*> taken;
    for (int n = 0; n < 3; ++n) {
        taken.push_back(pool->PopObject(0));
        // PopObject leaves the copy under its node, so the caller has to move it out; otherwise
        // the next pop would return the same one.
        taken.back()->SetParent(out);
    }
    EXPECT_EQ(Node(0)->ChildCount(), 0u);
    // The node is empty by now, so this pop makes a new copy instead of failing.
    engine::Object* fourth = pool->PopObject(0);
    fourth->SetParent(out);
    EXPECT_EQ(out->ChildCount(), 4u);
    for (engine::Object* t : taken)
        EXPECT_NE(fourth, t);

    // Pushing 2 and then 0 leaves the node's children in that order, and a pop takes the first
    // child, so 2 comes out before 0. It also shows that growth made just one copy: a spare would
    // have stood ahead of both.
    taken[2]->GetComponent<PoolableObject>()->PushObject();
    taken[0]->GetComponent<PoolableObject>()->PushObject();
    EXPECT_EQ(pool->PopObject(0), taken[2]);
    taken[2]->SetParent(out);
    EXPECT_EQ(pool->PopObject(0), taken[0]);
}

// A warm-up counts the copies already made, handed out or parked, and makes the rest one a frame.
TEST_F(PoolTest, WarmUpMakesTheMissingCopiesOneAFrame) {
    pool->ObjectList = {"PoolTest/Card", "PoolTest/Icon"};
    pool->MakePool();
    pool->PopObject(0)->SetParent(out);
    // Slot 0 has made 3 copies and needs 5, so 2 are missing; slot 1 has 3 and needs 4, so 1 is
    // missing; the last entry asks for 2 and is already met.
    pool->StartRoutine(pool->WarmUp({{0, 5}, {1, 4}, {0, 2}}));
    std::vector<std::pair<size_t, size_t>> parked;
    for (int frame = 0; frame < 4; ++frame) {
        // Read before the step, so the first entry shows that the routine makes a copy as soon as
        // it starts: slot 0 had 2 parked after the pop and now has 3. The next two frames add one
        // copy to slot 0 and one to slot 1, and the fourth adds none.
        parked.emplace_back(Node(0)->ChildCount(), Node(1)->ChildCount());
        driver.Step();
    }
    EXPECT_EQ(parked, (std::vector<std::pair<size_t, size_t>>{{3, 3}, {4, 3}, {4, 4}, {4, 4}}));
    // Four parked and one handed out.
    EXPECT_EQ(pool->MadeCount(0), 5);
    EXPECT_EQ(pool->MadeCount(1), 4);
    EXPECT_EQ(CreateCounter::created, 1) << "warmed copies wait parked like the others";
}

TEST_F(PoolTest, PopWithoutReparentingGivesTheSameViewAndPushParksItLastAndFarAway) {
    pool->ObjectList = {"PoolTest/Card"};
    pool->MakePool();

    engine::Object* first = pool->PopObject(0);
    EXPECT_EQ(pool->PopObject(0), first);
    EXPECT_EQ(first->SiblingIndex(), 0);

    first->transform.localPosition = {5, 6, 7};
    first->GetComponent<PoolableObject>()->PushObject();
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->Parent(), Node(0));
    // Last of the three children, so the other two are handed out before it.
    EXPECT_EQ(first->SiblingIndex(), 2);
    EXPECT_EQ(first->transform.Position(), PoolableObject::ParkedPosition);
}

TEST_F(PoolTest, MakePoolAgainOnlyBuildsAppendedTemplates) {
    pool->ObjectList = {"PoolTest/Card"};
    pool->MakePool();
    // Templates that already have a node are skipped: the second call adds neither a node nor
    // stock.
    pool->MakePool();
    ASSERT_EQ(pool->PoolList.size(), 1u);
    EXPECT_EQ(Node(0)->ChildCount(), 3u);
    EXPECT_EQ(hidden->ChildCount(), 1u);

    pool->ObjectList.push_back("PoolTest/Icon");
    pool->MakePool();
    ASSERT_EQ(pool->PoolList.size(), 2u);
    EXPECT_EQ(Node(0)->ChildCount(), 3u);
    EXPECT_EQ(Node(1)->ChildCount(), 3u);
    EXPECT_EQ(pool->Dic_Index.at("Icon"), 1);
}

TEST_F(PoolTest, TwoTemplatesOfOneNameAreRefusedBeforeAnythingIsBuilt) {
    engine::Log::SetEcho(false);
    engine::LogCapture log;
    // The index is keyed by the last part of the template name, so both Card templates would claim
    // one entry. The check covers the whole list first, which is why even the two good templates
    // leave no node behind.
    pool->ObjectList = {"PoolTest/Card", "PoolTest/Icon", "PoolTestOther/Card"};
    EXPECT_THROW(pool->MakePool(), PoolError);
    EXPECT_TRUE(pool->PoolList.empty());
    EXPECT_TRUE(log.Contains("\"Card\""));
    engine::Log::SetEcho(true);
}

TEST_F(PoolTest, BadSlotsAndTemplatesWithoutPoolableObjectAreErrors) {
    pool->ObjectList = {"PoolTest/Card"};
    pool->MakePool();
    EXPECT_THROW(pool->PopObject(1), std::out_of_range);
    EXPECT_THROW(pool->PopObject(-1), std::out_of_range);

    // The first template is already built, so the refusal comes from the appended one alone.
    pool->ObjectList.push_back("PoolTest/Bare");
    EXPECT_THROW(pool->MakePool(), PoolError);
}

TEST(PoolSlotList, PutsEachTemplateAtItsNamedSlotAndRefusesGapsAndDoubles) {
    enum Slot : int { First, Second, Third, Count };
    EXPECT_EQ(PoolObjectManager::SlotList(Count, {{Third, "c"}, {First, "a"}, {Second, "b"}}),
              (std::vector<std::string>{"a", "b", "c"}));
    // The three refusals in turn: slot 2 left empty; slot 0 named twice, which also leaves 2
    // empty; and slot 3, which is outside 0 to 2.
    EXPECT_THROW(PoolObjectManager::SlotList(Count, {{First, "a"}, {Second, "b"}}), PoolError);
    EXPECT_THROW(PoolObjectManager::SlotList(Count, {{First, "a"}, {First, "b"}, {Second, "c"}}), PoolError);
    EXPECT_THROW(PoolObjectManager::SlotList(Count, {{First, "a"}, {Second, "b"}, {Count, "c"}}), PoolError);
}

TEST_F(PoolTest, PushOfAViewNotFromAPoolDeactivatesItAtTheSceneRoot) {
    engine::Object* loose = out->CreateChild("Loose");
    // Tran_Pool is left unset, so there is no node to go back to and the push detaches the object
    // from Out instead.
    auto* poolable = loose->AddComponent<PoolableObject>();
    poolable->PushObject();
    EXPECT_EQ(loose->Parent(), nullptr);
    EXPECT_FALSE(loose->ActiveSelf());
}

} // namespace
