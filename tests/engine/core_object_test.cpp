// Objects, components, references, transforms, templates: the lifecycle contract.
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/world/Collider.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Builds small object trees, steps a headless driver frame by frame, and checks which hooks ran,
// which references still read and where transforms end up. Probe writes its lifecycle hooks into
// this shared list, which the fixture empties before each test and tests empty again to watch one
// stretch alone. Scene loads, destruction and first starts wait for a step, so the order of
// change, step and check is part of what is tested. The transform tests read world values, change
// something above them, and compare with a chain built afresh.
std::vector<std::string> events;

// Records every hook as "<object>.<hook>".
class Probe : public Component {
public:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    // Frame hooks are counted and not noted, so stepping more frames leaves the expected event
    // lists unchanged.
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    int updates = 0;
    int lateUpdates = 0;

private:
    // Reads the name through the object, which must therefore still be there during OnDisable and
    // OnDestroy.
    void Note(const char* hook) { events.push_back(GetObject().Name() + "." + hook); }
};

class Singleton : public Component {
public:
    // A Ref and not a bare pointer: it reads empty once the component is gone, so no OnDestroy has
    // to clear it.
    static inline Ref<Singleton> instance;
    void OnCreate() override {
        // The first one alive keeps the place. A later one takes it only when the reference reads
        // empty.
        if (!instance) instance = this;
    }
};

// Has no hooks at all: something to search for, and the counterexample for the frame hook check.
class Other : public Component {};

class ObjectTest : public kelm::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        events.clear();
    }
};

// Allows 1e-4 on each axis for rounding in the rotations. Angles are compared as plain numbers, so
// 0 and 360 would count as different.
bool Near(Vec3 a, Vec3 b) {
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f && std::fabs(a.z - b.z) < 1e-4f;
}

TEST_F(ObjectTest, SceneLoadRunsEveryCreateBeforeAnyStartAndStartBeforeUpdate) {
    SceneManager::Register("Lifecycle", [](Scene& scene) {
        Object* a = scene.CreateObject("a");
        a->AddComponent<Probe>();
        Object* b = a->CreateChild("b");
        b->AddComponent<Probe>();
        Object* hidden = scene.CreateObject("hidden");
        // Switched off before the Probe is added, so the load gives it no create or enable.
        hidden->SetActive(false);
        hidden->AddComponent<Probe>();
    });
    SceneManager::Load("Lifecycle");
    EXPECT_FALSE(SceneManager::IsLoaded("Lifecycle")) << "loads happen at the end of the frame";
    driver.Step();
    ASSERT_TRUE(SceneManager::IsLoaded("Lifecycle"));
    // The load ran at the end of that step, too late for starts or updates. Both creates come
    // before the first enable, parent before child.
    EXPECT_EQ(events, (std::vector<std::string>{"a.create", "b.create", "a.enable", "b.enable"}));
    driver.Step();
    // The four events of the load plus one start for each of the two active probes; the same frame
    // goes on to one Update and one LateUpdate.
    EXPECT_EQ(events.size(), 6u);
    EXPECT_EQ(events[4], "a.start");
    EXPECT_EQ(events[5], "b.start");
    Object* a = Object::Find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetComponent<Probe>()->updates, 1);
    EXPECT_EQ(a->GetComponent<Probe>()->lateUpdates, 1);

    // The inactive object is made on first activation.
    events.clear();
    // Taken by root index because Object::Find passes over inactive objects. Roots count in
    // creation order and `b` is a child, so `hidden` is 1.
    Object* hidden = SceneManager::Get("Lifecycle")->Root(1);
    hidden->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"hidden.create", "hidden.enable"}));
    hidden->SetActive(false);
    hidden->SetActive(true);
    EXPECT_EQ(events.back(), "hidden.enable");
    // Switching off and on again adds a disable and an enable, but no second create.
    EXPECT_EQ(std::count(events.begin(), events.end(), "hidden.create"), 1);
}

TEST_F(ObjectTest, DestroyIsDeferredAndThenEveryRefReadsEmpty) {
    Object* parent = Make("parent");
    Object* child = parent->CreateChild("child");
    Probe* probe = child->AddComponent<Probe>();
    Ref<Object> parentRef = parent;
    Ref<Object> childRef = child;
    Ref<Probe> probeRef = probe;
    driver.Step();
    events.clear();

    // Marks the whole subtree at once, while the hooks and the emptying of references wait for the
    // end of the frame.
    Object::Destroy(parent);
    EXPECT_TRUE(parent->IsDestroyed());
    EXPECT_TRUE(child->IsDestroyed());
    EXPECT_TRUE(parentRef) << "still alive until the end of the frame";
    EXPECT_TRUE(events.empty());
    driver.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(probeRef.Get(), nullptr);
    // Only the child carries a Probe, so the parent leaves no trace here. The disable comes before
    // the destroy.
    EXPECT_EQ(events, (std::vector<std::string>{"child.disable", "child.destroy"}));
    EXPECT_EQ(TestScene().RootCount(), 0u);
}

TEST_F(ObjectTest, AComponentThatForgetsItsRefsIsEmptyToOldRefsAndLiveToNewOnes) {
    Object* o = Make("kept");
    Probe* probe = o->AddComponent<Probe>();
    Ref<Probe> before = probe;
    Ref<Object> object = o;
    // Cuts the references taken so far, while the component stays alive on its object. A reference
    // taken afterwards works and does not revive the old ones, neither at once nor after a step.
    probe->ForgetRefs();
    EXPECT_FALSE(before);
    EXPECT_TRUE(object) << "its object is not forgotten with it";
    Ref<Probe> after = probe;
    EXPECT_EQ(after.Get(), probe);
    EXPECT_EQ(o->GetComponent<Probe>(), probe);
    events.clear();
    driver.Step();
    EXPECT_FALSE(before);
    EXPECT_EQ(after.Get(), probe);
    Object::Destroy(o); // and it still goes as any other
    driver.Step();
    EXPECT_FALSE(after);
}

TEST_F(ObjectTest, AChildMovedOutOfADestroyedParentInThatFrameIsDestroyedWithIt) {
    // Destroy takes the subtree as it is at the call; moving a child out afterwards does not save it.
    for (bool toRoot : {true, false}) {
        SCOPED_TRACE(toRoot ? "to the scene root" : "under a live object");
        // Starts the second round with an empty scene; the keeper of the first would otherwise
        // spoil the root count.
        Runtime::Reset();
        Object* keeper = Make("keeper");
        Object* parent = Make("parent");
        Object* child = parent->CreateChild("child");
        child->AddComponent<Probe>();
        Ref<Object> childRef = child;
        driver.Step();
        events.clear();
        Object::Destroy(parent);
        child->SetParent(toRoot ? nullptr : keeper);
        EXPECT_TRUE(childRef) << "alive until the end of the frame";
        driver.Step();
        EXPECT_FALSE(childRef);
        EXPECT_EQ(events, (std::vector<std::string>{"child.disable", "child.destroy"}));
        EXPECT_EQ(keeper->ChildCount(), 0u);
        // Only the keeper is left. In the round that moves the child to the top, a surviving child
        // would make this 2.
        EXPECT_EQ(TestScene().RootCount(), 1u);
    }
}

// A component with a reference into its own tree, and one with no copy hook.
class Pointer : public Component {
public:
    Ref<Label> target;
    // The plain copy still points at the original's target; OnCloned puts that right.
    std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
    // Map gives the counterpart for something inside the copied tree and hands back the same
    // reference for something outside it.
    void OnCloned(const CloneMap& map) override { target = map.Map(target); }
};
// Keeps the Clone it inherits, so copying a tree leaves it out with a warning.
class Uncopyable : public Component {};

TEST_F(ObjectTest, CloneCopiesALiveTreeWithItsComponentsAndPointsReferencesIntoTheCopy) {
    Object* outside = Make("outside");
    Label* outsideLabel = outside->AddComponent<Label>();
    Object* card = Make("Card");
    card->SetTag("card");
    card->transform.localPosition = {1, 2, 3};
    auto* face = card->AddComponent<SpriteWidget>();
    face->spriteName = "card_face";
    face->width = 200;
    // Gives the card a collider that takes its bounds from this face, a link the copy must turn to
    // its own face.
    face->AddCollider();
    card->AddComponent<Uncopyable>();
    Object* title = card->CreateChild("Title");
    Label* label = title->AddComponent<Label>();
    label->SetText("Strike");
    Object* hidden = card->CreateChild("Hidden");
    hidden->SetActive(false);
    auto* pointer = card->AddComponent<Pointer>();
    pointer->target = label;
    // Sits inside the copied tree but points out of it, the opposite of the pointer on the card.
    auto* away = hidden->AddComponent<Pointer>();
    away->target = outsideLabel;
    driver.Step();

    LogCapture capture;
    Log::SetEcho(false);
    // `outside` becomes the parent of the copy but is not part of what is copied, so references to
    // its label must stay as they are.
    Object* copy = Object::Clone(*card, outside);
    Log::SetEcho(true);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1) << "the component with no copy hook is named";
    ASSERT_EQ(copy->Parent(), outside);
    EXPECT_EQ(copy->Name(), "Card");
    EXPECT_EQ(copy->Tag(), "card");
    EXPECT_EQ(copy->transform.localPosition.y, 2);
    EXPECT_EQ(copy->GetComponent<Uncopyable>(), nullptr);
    ASSERT_EQ(copy->ChildCount(), 2u);
    EXPECT_FALSE(copy->FindChild("Hidden")->ActiveSelf());
    EXPECT_TRUE(copy->FindChild("Title")->ActiveSelf());

    auto* copyFace = copy->GetComponent<SpriteWidget>();
    ASSERT_NE(copyFace, nullptr);
    EXPECT_NE(copyFace, face);
    EXPECT_EQ(copyFace->spriteName, "card_face");
    EXPECT_TRUE(copyFace->IsActiveAndEnabled()) << "its hooks ran";
    auto* copyCollider = copy->GetComponent<Collider>();
    ASSERT_NE(copyCollider, nullptr);
    EXPECT_EQ(copyCollider->GetBoundsProvider(), copyFace);

    Label* copyLabel = copy->FindChild("Title")->GetComponent<Label>();
    ASSERT_NE(copyLabel, nullptr);
    EXPECT_EQ(copy->GetComponent<Pointer>()->target.Get(), copyLabel)
        << "a reference inside the tree follows";
    EXPECT_EQ(copy->FindChild("Hidden")->GetComponent<Pointer>()->target.Get(), outsideLabel)
        << "a reference outside stays";
    copyLabel->SetText("Defend");
    EXPECT_EQ(label->Text(), "Strike") << "the copy is independent";

    // With the original gone, a text still shared with it would show here.
    Object::Destroy(card);
    driver.Step();
    EXPECT_EQ(copyLabel->Text(), "Defend");
}

TEST_F(ObjectTest, DelayedDestroyWaitsGameTime) {
    Ref<Object> obj = Make("x");
    Object::Destroy(obj.Get(), 0.5f);
    // Together the two runs bracket the delay: about 27 steps of 1/60 s reach 0.45, and some 6
    // more pass 0.5.
    driver.RunFor(0.45);
    EXPECT_TRUE(obj);
    driver.RunFor(0.1);
    EXPECT_FALSE(obj);
}

TEST_F(ObjectTest, SceneSingletonReadsEmptyAfterItsSceneUnloadsAndTheNextSceneTakesIt) {
    // The static outlives tests and scenes, and a live leftover would keep the new component from
    // taking the place.
    Singleton::instance.Reset();
    SceneManager::Register("WithSingleton",
                           [](Scene& scene) { scene.CreateObject("s")->AddComponent<Singleton>(); });
    SceneManager::Load("WithSingleton");
    driver.Step();
    Singleton* first = Singleton::instance.Get();
    ASSERT_NE(first, nullptr);

    SceneManager::Unload("WithSingleton");
    driver.Step();
    EXPECT_FALSE(SceneManager::IsLoaded("WithSingleton"));
    // Nothing in Singleton resets the reference; the destruction of the component empties it.
    EXPECT_FALSE(Singleton::instance);

    SceneManager::Load("WithSingleton");
    driver.Step();
    ASSERT_TRUE(Singleton::instance);
    // Compared with the object found by name and not with `first`, whose memory may have been
    // given out again.
    EXPECT_EQ(&Singleton::instance->GetObject(), Object::Find("s"));
}

TEST_F(ObjectTest, LoadReplacesAllScenesAndAdditiveKeepsThem) {
    SceneManager::Register("A", [](Scene& s) { s.CreateObject("inA"); });
    SceneManager::Register("B", [](Scene& s) { s.CreateObject("inB"); });
    SceneManager::Load("A");
    // Asked for in the same frame as the load before it. Requests run in order, so B joins A and
    // is not swept away by A's replacing load.
    SceneManager::LoadAdditive("B");
    driver.Step();
    EXPECT_TRUE(SceneManager::IsLoaded("A"));
    EXPECT_TRUE(SceneManager::IsLoaded("B"));
    EXPECT_NE(Object::Find("inB"), nullptr);
    // A replacing load drops the additive scene too, so one scene is left and not two.
    SceneManager::Load("B");
    driver.Step();
    EXPECT_FALSE(SceneManager::IsLoaded("A"));
    EXPECT_EQ(SceneManager::LoadedCount(), 1u);
    // An unknown name throws at the call itself, without waiting for the end of the frame.
    EXPECT_THROW(SceneManager::Load("Nowhere"), ResourceError);
}

TEST_F(ObjectTest, FindingByNamePathComponentAndTag) {
    Object* root = Make("root");
    Object* a = root->CreateChild("a");
    Object* b = a->CreateChild("b");
    Object* hidden = root->CreateChild("hidden");
    hidden->SetActive(false);
    Object* deep = hidden->CreateChild("deep");
    deep->AddComponent<Other>();
    b->AddComponent<Other>();
    b->SetTag("Enemy");
    deep->SetTag("Enemy");

    EXPECT_EQ(root->FindChild("a/b"), b);
    // A path is followed through inactive objects, unlike the global searches below.
    EXPECT_EQ(root->FindChild("hidden/deep"), deep);
    EXPECT_EQ(root->FindChild("a/x"), nullptr);
    EXPECT_EQ(root->FindDescendant("deep"), deep);
    EXPECT_EQ(Object::Find("b"), b);
    EXPECT_EQ(Object::Find("deep"), nullptr) << "inactive objects are not found globally";
    EXPECT_EQ(Object::FindAllWithTag("Enemy"), std::vector<Object*>{b});
    // `deep` has its own active flag on, but its parent is off, and that is enough to leave it out
    // unless inactive ones are asked for.
    EXPECT_EQ(root->GetComponentsInChildren<Other>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Other>(true).size(), 2u);
    EXPECT_EQ(hidden->GetComponentInChildren<Other>(), nullptr);
    EXPECT_EQ(hidden->GetComponentInChildren<Other>(true), deep->GetComponent<Other>());
    // The search upwards begins with the object itself. From `a` it meets only `a` and `root`, and
    // does not look down at `b`.
    EXPECT_EQ(b->GetComponentInParent<Other>(), b->GetComponent<Other>());
    EXPECT_EQ(a->GetComponentInParent<Other>(), nullptr);
}

TEST_F(ObjectTest, SiblingOrderAndReparenting) {
    Object* root = Make("root");
    Object* a = root->CreateChild("a");
    Object* b = root->CreateChild("b");
    Object* c = root->CreateChild("c");
    // The order goes from a, b, c to b, c, a; index 0 below brings back a, b, c.
    a->SetAsLastSibling();
    EXPECT_EQ(root->Child(0), b);
    EXPECT_EQ(root->Child(2), a);
    a->SetSiblingIndex(0);
    EXPECT_EQ(a->SiblingIndex(), 0);
    EXPECT_EQ(c->SiblingIndex(), 2);

    c->SetParent(a);
    EXPECT_EQ(c->Parent(), a);
    EXPECT_EQ(root->ChildCount(), 2u);
    LogCapture log;
    Log::SetEcho(false);
    // The tree now stands root > a > c. The move is refused with one logged error, and the root
    // keeps its empty parent.
    root->SetParent(c); // would make a cycle
    Log::SetEcho(true);
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(ObjectTest, TransformWorldSpaceAndReparentKeepingIt) {
    Object* parent = Make("parent");
    parent->transform.localPosition = {10, 0, 0};
    parent->transform.localEulerAngles = {0, 0, 90};
    parent->transform.localScale = {2, 2, 1};
    Object* child = parent->CreateChild("child");
    child->transform.localPosition = {1, 0, 0};
    // Scale first, then turn, then move: (1, 0, 0) doubles to (2, 0, 0), turns 90 degrees to (0,
    // 2, 0), and the parent's place makes it (10, 2, 0).
    EXPECT_TRUE(Near(child->transform.Position(), {10, 2, 0}));
    EXPECT_TRUE(Near(child->transform.EulerAngles(), {0, 0, 90}));
    EXPECT_TRUE(Near(child->transform.LossyScale(), {2, 2, 1}));
    EXPECT_TRUE(Near(parent->transform.InverseTransformPoint({10, 2, 0}), {1, 0, 0}));

    // Sets the local position that gives this world place: (0, 0, 5) less the parent's place is
    // (-10, 0, 5), turned back (0, 10, 5), and divided by the scale (0, 5, 5).
    child->transform.SetPosition({0, 0, 5});
    EXPECT_TRUE(Near(child->transform.Position(), {0, 0, 5}));

    Object* other = Make("other");
    // With true the world values are kept and the local ones recalculated. `other` has no offset,
    // turn or scale, so here the two come out the same.
    child->SetParent(other, true);
    EXPECT_TRUE(Near(child->transform.Position(), {0, 0, 5}));
    EXPECT_TRUE(Near(child->transform.EulerAngles(), {0, 0, 90}));
    EXPECT_TRUE(Near(child->transform.LossyScale(), {2, 2, 1}));
    // With false the local values stay, so the child jumps in the world, here to (10, 0, 5).
    child->SetParent(parent, false);
    EXPECT_TRUE(Near(child->transform.localPosition, {0, 0, 5})) << "local values kept as they were";

    // A y flip mirrors x.
    Object* flipped = Make("flipped");
    flipped->transform.localEulerAngles = {0, 180, 0};
    Object* inside = flipped->CreateChild("inside");
    inside->transform.localPosition = {3, 1, 0};
    EXPECT_TRUE(Near(inside->transform.Position(), {-3, 1, 0}));
    // The same turn can also be written as (180, 0, 180), which Near would refuse, so the angles
    // must be read back in this form.
    EXPECT_TRUE(Near(inside->transform.EulerAngles(), {0, 180, 0}));
}

// What a transform reports, for comparing bit for bit.
struct WorldView {
    // `out` is a fixed local point taken to the world and `in` a fixed world point taken to local
    // space, so the matrix is tried in both directions.
    Vec3 position, euler, scale, out, in;
    // Adds no tolerance: a matrix kept from an earlier look must give the same numbers as one made
    // anew.
    bool operator==(const WorldView&) const = default;
};

// Reads everything through the transform and again through its WorldPlacement, and expects both to
// agree. Looking is also what gets a matrix stored, so some callers want only that and drop the
// result.
WorldView Look(const Transform& t) {
    WorldView v{t.Position(), t.EulerAngles(), t.LossyScale(), t.TransformPoint({1, 2, 3}),
                t.InverseTransformPoint({4, 5, 6})};
    const Transform::Placement p = t.WorldPlacement();
    EXPECT_EQ(WorldView(v.position, v.euler, v.scale, p.TransformPoint({1, 2, 3}),
                        p.InverseTransformPoint({4, 5, 6})),
              v);
    EXPECT_EQ(p.Position(), v.position);
    return v;
}

// GoogleTest finds this by its name and argument type when a comparison fails. Two views that
// print alike can still differ in angles or scale, which are not printed, or in digits the stream
// rounds off.
void PrintTo(const WorldView& v, std::ostream* os) {
    *os << "position " << v.position.x << "," << v.position.y << "," << v.position.z << "; point out "
        << v.out.x << "," << v.out.y << "," << v.out.z << "; point in " << v.in.x << "," << v.in.y << ","
        << v.in.z;
}

// The same chain of local values as from `leaf` up to its root, made anew (nothing looked at yet).
Object* FreshChain(Scene& scene, const Object& leaf) {
    // Collected from the leaf upwards but built from the root downwards, because a child can only
    // be made on a parent that exists.
    std::vector<const Object*> chain;
    for (const Object* o = &leaf; o; o = o->Parent())
        chain.push_back(o);
    Object* made = nullptr;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        made = made ? made->CreateChild("fresh") : scene.CreateObject("fresh");
        made->transform.localPosition = (*it)->transform.localPosition;
        made->transform.localEulerAngles = (*it)->transform.localEulerAngles;
        made->transform.localScale = (*it)->transform.localScale;
    }
    // The counterpart of the leaf. The chain holds at least the leaf itself, so this is not null.
    return made;
}

TEST_F(ObjectTest, AWorldMatrixLookedAtBeforeFollowsEveryChangeAboveIt) {
    // root > mid > leaf (and its sibling), spare elsewhere; each case looks at the leaf (and its
    // sibling, which makes the shared parent's matrix anew first), changes something, and the leaf
    // must then report exactly what a chain made afresh with the new values reports.
    struct Case {
        const char* what;
        // A plain function pointer, so the cases can capture nothing and get the tree of the
        // current round as arguments.
        void (*change)(Object& root, Object& mid, Object& leaf, Object& spare);
    };
    const Case cases[] = {
        {"the root moved", [](Object& r, Object&, Object&, Object&) { r.transform.localPosition.x += 3; }},
        {"the parent turned",
         [](Object&, Object& m, Object&, Object&) { m.transform.localEulerAngles.z = 30; }},
        {"the parent flipped",
         [](Object&, Object& m, Object&, Object&) { m.transform.localEulerAngles.y = 180; }},
        {"the root scaled",
         [](Object& r, Object&, Object&, Object&) {
             r.transform.localScale = {2, 0.5f, 1};
         }},
        {"the parent scaled to nothing",
         [](Object&, Object& m, Object&, Object&) { m.transform.localScale.x = 0; }},
        {"the leaf itself moved",
         [](Object&, Object&, Object& l, Object&) { l.transform.localPosition.y -= 1; }},
        {"moved to another parent", [](Object&, Object&, Object& l, Object& s) { l.SetParent(&s, false); }},
        {"moved to the top", [](Object&, Object&, Object& l, Object&) { l.SetParent(nullptr, false); }},
        {"moved keeping its place",
         [](Object&, Object&, Object& l, Object& s) {
             s.transform.localEulerAngles.z = 90;
             // Keeping the place rewrites the leaf's local values for the turned parent. The fresh
             // chain copies those new values, so both sides start from the same numbers.
             l.SetParent(&s, true);
         }},
        {"the parent moved and came back",
         [](Object& r, Object& m, Object& l, Object&) {
             // The look in between stores a matrix for the shifted place. When x goes back,
             // neither that one nor the one from before may be used, since the root has moved too.
             m.transform.localPosition.x += 1;
             (void)Look(l.transform);
             m.transform.localPosition.x -= 1;
             r.transform.localPosition.z = 2;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object* root = Make("root");
        root->transform.localPosition = {5, -2, 1};
        root->transform.localEulerAngles = {0, 0, 15};
        Object* mid = root->CreateChild("mid");
        mid->transform.localPosition = {1, 1, 0};
        mid->transform.localScale = {1.5f, 1.5f, 1};
        Object* leaf = mid->CreateChild("leaf");
        leaf->transform.localPosition = {0.5f, 2, -1};
        leaf->transform.localEulerAngles = {0, 0, -40};
        Object* sibling = mid->CreateChild("sibling");
        Object* spare = Make("spare");
        spare->transform.localPosition = {-7, 3, 0};
        (void)Look(leaf->transform);
        (void)Look(sibling->transform);

        c.change(*root, *mid, *leaf, *spare);
        (void)Look(sibling->transform); // the parent's matrix made anew before the leaf asks
        // The fresh chain is built after the change and follows the leaf's present parents, so it
        // fits the cases that move the leaf elsewhere as well.
        EXPECT_EQ(Look(leaf->transform), Look(FreshChain(TestScene(), *leaf)->transform));
    }
}

// Inside a scope a matrix may be used without checking the chain above it again. The watched tree
// is therefore changed only while no scope is open, and each later look must notice the change.
TEST_F(ObjectTest, AWorldMatrixTakenAsItStandsInASteadyScopeIsCheckedAgainInTheNext) {
    Object* root = Make("root");
    Object* mid = root->CreateChild("mid");
    mid->transform.localPosition = {1, 0, 0};
    Object* leaf = mid->CreateChild("leaf");
    leaf->transform.localPosition = {0, 2, 0};
    Object* sibling = mid->CreateChild("sibling");
    {
        // The look at the sibling brings the shared parent up to date, and the leaf then relies on
        // it within the same scope.
        const Transform::SteadyScope steady;
        (void)Look(sibling->transform);
        { const Transform::SteadyScope inner; } // closing a nested one keeps the outer open
        EXPECT_EQ(Look(leaf->transform), Look(FreshChain(TestScene(), *leaf)->transform));
    }
    // `mid` goes from x = 1 to 3 after its matrix was used in the first scope, so the second must
    // not carry on with the old one.
    mid->transform.localPosition.x += 2; // between scopes
    {
        const Transform::SteadyScope steady;
        (void)Look(sibling->transform);
        EXPECT_EQ(Look(leaf->transform), Look(FreshChain(TestScene(), *leaf)->transform));
    }
    root->transform.localScale = {3, 3, 1}; // after every scope closed
    EXPECT_EQ(Look(leaf->transform), Look(FreshChain(TestScene(), *leaf)->transform));
}

TEST_F(ObjectTest, AWorldMatrixDeeperThanOneLookFollowsItsRoot) {
    // 70 levels, each a quarter unit along its parent's x and turned one degree further.
    Object* top = Make("top");
    Object* o = top;
    for (int i = 0; i < 70; ++i) {
        o = o->CreateChild("level");
        o->transform.localPosition = {0.25f, 0, 0};
        o->transform.localEulerAngles = {0, 0, 1};
    }
    // Works out the end of the chain without matrices, starting from the top's x. Level 1 adds
    // (0.25, 0), level 2 adds a quarter unit at 1 degree, and the last one at 69 degrees.
    auto expected = [](double x) {
        double y = 0;
        for (int i = 0; i < 70; ++i) { // level i + 1 stands in level i's frame, turned i degrees
            x += 0.25 * std::cos(i * 3.14159265358979 / 180);
            y += 0.25 * std::sin(i * 3.14159265358979 / 180);
        }
        return Vec3(static_cast<float>(x), static_cast<float>(y), 0);
    };
    EXPECT_TRUE(Near(o->transform.Position(), expected(0)));
    // Moves only the top after the whole chain has been looked at, so the change has to reach an
    // object 70 levels below.
    top->transform.localPosition = {100, 0, 0};
    EXPECT_TRUE(Near(o->transform.Position(), expected(100)));
    // 70 turns of one degree add up, the last level's own included.
    EXPECT_TRUE(Near(o->transform.EulerAngles(), {0, 0, 70}));
}

TEST_F(ObjectTest, TemplatesMakeNamedTreesInactiveWhenAskedAndRunHooksAfterTheBuilder) {
    Templates::Register("UI/Card", [](Object& root) {
        root.AddComponent<Probe>();
        root.CreateChild("Face");
    });
    // The false at the end makes the tree come out inactive, so its Probe gets no create or
    // enable.
    Templates::Register(
        "UI/Hidden", [](Object& root) { root.AddComponent<Probe>(); }, false);
    std::vector<std::string> seen;
    // Notes the root's name with the number of events so far, which shows where in the making of
    // the tree the hook runs.
    Templates::AddInstantiateHook(
        [&](Object& root) { seen.push_back(root.Name() + ":" + std::to_string(events.size())); });

    Object* parent = Make("parent");
    Object* card = Templates::Instantiate("UI/Card", parent);
    // The name is the part of the template's path after the last slash.
    EXPECT_EQ(card->Name(), "Card");
    EXPECT_EQ(card->Parent(), parent);
    EXPECT_NE(card->FindChild("Face"), nullptr);
    EXPECT_EQ(seen, std::vector<std::string>{"Card:0"}) << "hooks run after the builder, before OnCreate";
    EXPECT_EQ(events, (std::vector<std::string>{"Card.create", "Card.enable"}));

    // Without a parent the tree becomes a root of the test scene.
    Object* hidden = Templates::Instantiate("UI/Hidden", nullptr);
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_EQ(hidden->GetScene(), &TestScene());
    // Still the two events of the card.
    EXPECT_EQ(events.size(), 2u);

    // An unknown name and a path that climbs out with `..` both throw, and no null is returned.
    EXPECT_THROW(Templates::Instantiate("UI/Missing", parent), ResourceError);
    EXPECT_THROW(Templates::Instantiate("../UI/Card", parent), ResourceError);
}

TEST_F(ObjectTest, DisablingAComponentStopsItsUpdates) {
    Probe* p = Make("p")->AddComponent<Probe>();
    driver.Step(2);
    // The first step runs the start and an update in the same frame, so two steps give two
    // updates.
    EXPECT_EQ(p->updates, 2);
    p->SetEnabled(false);
    driver.Step(2);
    EXPECT_EQ(p->updates, 2);
    EXPECT_EQ(events.back(), "p.disable");
    p->SetEnabled(true);
    driver.Step();
    EXPECT_EQ(p->updates, 3);
    // Enabling again brings the updates back but does not repeat the start.
    EXPECT_EQ(std::count(events.begin(), events.end(), "p.start"), 1);
}

// Frame hooks that come to a component from a base other than Component itself.
class Counting : public Component {
public:
    void Update() override { ++updates; }
    int updates = 0;
    std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
};
class CountingHeir : public Counting {
public:
    // Needed although Counting has one: the inherited Clone would make a plain Counting, and the
    // copy would not be found as a CountingHeir.
    std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
};
class LateOnly : public Component {
public:
    // Overrides this hook alone, so a check that looked only for Update would miss the class.
    void LateUpdate() override { ++lateUpdates; }
    int lateUpdates = 0;
};
class Overloaded : public Component {
public:
    void Update() override { ++updates; }
    // With this overload the bare name Update stands for two functions, so finding the hook must
    // go by its signature. The frame calls the one without arguments.
    void Update(int times) { updates += times; }
    int updates = 0;
};

TEST_F(ObjectTest, EveryComponentWithAFrameHookOfItsOwnOrInheritedRunsIt) {
    Object* o = Make("o");
    auto* own = o->AddComponent<Counting>();
    auto* heir = o->AddComponent<CountingHeir>();
    auto* late = o->AddComponent<LateOnly>();
    auto* overloaded = o->AddComponent<Overloaded>();
    o->AddComponent<Other>(); // none: never in the way of the others
    Object* original = Make("original");
    original->AddComponent<CountingHeir>();
    // Copied before the first step, so the copy starts at 0 and has the same three frames ahead of
    // it as the original.
    Object* copy = Object::Clone(*original, nullptr);
    driver.Step(3);
    EXPECT_EQ(own->updates, 3);
    EXPECT_EQ(heir->updates, 3);
    EXPECT_EQ(late->lateUpdates, 3);
    EXPECT_EQ(overloaded->updates, 3);
    EXPECT_EQ(copy->GetComponent<CountingHeir>()->updates, 3) << "a copy updates as its original";
    // Checked when compiling. Singleton has a hook, but OnCreate is not one that runs each frame.
    static_assert(!detail::HasFrameHooks<Other>() && !detail::HasFrameHooks<Singleton>());
    static_assert(detail::HasFrameHooks<CountingHeir>() && detail::HasFrameHooks<LateOnly>());
}

TEST_F(ObjectTest, ASystemClearsItsStateAndPutsItsHooksBackAtEveryReset) {
    // Systems live for the process, so this one keeps its state in statics.
    static std::vector<std::string> calls;
    static int frames = 0;
    calls.clear();
    frames = 0;
    auto install = [] {
        calls.push_back("install");
        // A reset drops the hooks, so a system has to add its own here, where it is called again
        // after each reset.
        Runtime::AddHook(FramePhase::EndOfFrame, [] { ++frames; });
    };
    auto reset = [] { calls.push_back("reset"); };
    EXPECT_TRUE(Runtime::InstallSystem("TestSystem", install, reset));
    // The refused second call does not run `install` either: the list below has one entry before
    // the reset.
    EXPECT_FALSE(Runtime::InstallSystem("TestSystem", install, reset)) << "a name installs once";
    driver.Step();
    Runtime::Reset();
    driver.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"install", "reset", "install"}));
    // One frame before the reset and one after. A hook that was added twice would give 3, a lost
    // one 1.
    EXPECT_EQ(frames, 2) << "the hook came back after the reset, once";
}

TEST_F(ObjectTest, HooksRunInPhaseOrderAndCanBeRemoved) {
    std::vector<std::string> order;
    Runtime::AddHook(FramePhase::Render, [&] { order.push_back("render"); });
    Runtime::AddHook(FramePhase::Input, [&] { order.push_back("input"); });
    // The last argument orders hooks within a phase, lower first: -5 runs before 5 although it is
    // added later. Between phases the time of adding does not count, as Render is added before
    // Input here.
    int late = Runtime::AddHook(
        FramePhase::AfterLateUpdate, [&] { order.push_back("late2"); }, 5);
    Runtime::AddHook(
        FramePhase::AfterLateUpdate, [&] { order.push_back("late1"); }, -5);
    driver.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "late1", "late2", "render"}));
    // Removes by the number AddHook gave; the other hook of the same phase stays.
    Runtime::RemoveHook(late);
    order.clear();
    driver.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "late1", "render"}));
}

} // namespace
