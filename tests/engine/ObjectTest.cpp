/*
 * Checks the life of game objects and their behaviours: creation, activation, destruction, lookup
 * by name or class, calls by method name, copying, parenting and reuse through a pool. Probe
 * writes its callbacks into the shared list events, so a test can act on a small tree, run frames
 * with the TestClient and compare the list. Awake and OnEnable run inside AddComponent on an
 * active object, and OnDisable and OnDestroy inside the call that causes them, while Start and
 * Update wait for a frame. Tests clear the list midway to look at one part alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/SparePool.h"
#include "support/TestClient.h"

namespace {

// Shared by the Probe objects in call order. The fixture clears it before a test; a test outside
// the fixture has to do so itself.
std::vector<std::string> events;

class Probe : public eng::Cloneable<Probe, eng::Behaviour> {
  public:
    std::string tagName = "p";
    eng::GameObject* child = nullptr;  // points into its own subtree
    int pings = 0;

    const eng::MethodTable& Methods() const override {
        // Built once on the first call and shared by the Probe objects; a method missing from this
        // list cannot be reached by name.
        static const auto table = eng::MethodTable::Of<Probe>({
            {"Ping", &Probe::Ping},
            {"Say", &Probe::Say},
        });
        return table;
    }
    void Ping() { ++pings; }
    void Say(const std::string& s) { events.push_back(tagName + ":say:" + s); }

    void Awake() override { events.push_back(tagName + ":Awake"); }
    void OnEnable() override { events.push_back(tagName + ":OnEnable"); }
    void Start() override { events.push_back(tagName + ":Start"); }
    void Update() override { events.push_back(tagName + ":Update"); }
    void OnDisable() override { events.push_back(tagName + ":OnDisable"); }
    void OnDestroy() override { events.push_back(tagName + ":OnDestroy"); }
    // The copied field still points at the template's child. Map turns it into the matching object
    // of the copy; without this the copy would reach into the template's tree.
    void OnCloned(const eng::CloneMap& map) override { child = map.Map(child); }
};

class ObjectTest : public ::testing::Test {
  protected:
    void SetUp() override { events.clear(); }
    testsupport::TestClient app;
};

TEST_F(ObjectTest, LifecycleRunsInOrderAndUpdatesFollowCreation) {
    auto* a = eng::GameObject::Create("a")->AddComponent<Probe>();
    a->tagName = "a";
    auto* b = eng::GameObject::Create("b")->AddComponent<Probe>();
    b->tagName = "b";
    // Awake and OnEnable ran during AddComponent with the default name.
    EXPECT_EQ(events, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Awake", "p:OnEnable"}));
    events.clear();
    // Both Starts come before the first Update, and the second frame adds Updates alone, since
    // Start runs once.
    app.RunFrames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"a:Start", "b:Start", "a:Update", "b:Update", "a:Update",
                                                "b:Update"}));
}

TEST_F(ObjectTest, InactiveObjectAwakesOnFirstActivation) {
    auto* parent = eng::GameObject::Create("parent");
    // Switched off before the child exists, so AddComponent below finds an inactive parent and
    // holds Awake back until the activation.
    parent->SetActive(false);
    auto* p = eng::GameObject::Create("child", parent)->AddComponent<Probe>();
    app.RunFrames(1);
    EXPECT_TRUE(events.empty());
    parent->SetActive(true);
    app.RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:Update"}));
    events.clear();
    parent->SetActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"p:OnDisable"}));
    EXPECT_FALSE(p->isActiveAndEnabled());
}

TEST_F(ObjectTest, DestroyIsImmediateForCallbacksAndHandles) {
    auto* obj = eng::GameObject::Create("victim");
    auto* p = obj->AddComponent<Probe>();
    auto* child = eng::GameObject::Create("kid", obj);
    eng::Ref<Probe> ref(p);
    eng::Ref<eng::GameObject> childRef(child);
    app.RunFrames(1);
    events.clear();

    eng::GameObject::Destroy(obj);
    EXPECT_EQ(events, (std::vector<std::string>{"p:OnDisable", "p:OnDestroy"}));
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(childRef.get(), nullptr);
    EXPECT_EQ(eng::GameObject::Find("victim"), nullptr);
    // p may still be used here because the memory is freed at the frame end; the call is refused
    // since the component already counts as destroyed.
    EXPECT_FALSE(p->CallByName("Ping"));
    events.clear();
    app.RunFrames(2);  // freed at the frame end: no more Update, no crash under ASan
    EXPECT_TRUE(events.empty());
    eng::GameObject::Destroy(static_cast<eng::GameObject*>(nullptr));  // null is harmless
}

// A tree wider than the kill's fixed stack: every object of it is disabled once, parents first.
TEST_F(ObjectTest, DestroyingABigTreeDisablesEveryObjectOnceParentBeforeChildren) {
    auto* root = eng::GameObject::Create("root");
    root->AddComponent<Probe>()->tagName = "root";
    // Gives 1 + 100 * 2 = 201 probes: the root, 100 rows and a cell under each row.
    for (int i = 0; i < 100; ++i) {
        auto* row = eng::GameObject::Create("row", root);
        row->AddComponent<Probe>()->tagName = "row" + std::to_string(i);
        eng::GameObject::Create("cell", row)->AddComponent<Probe>()->tagName = "cell" + std::to_string(i);
    }
    app.RunFrames(1);
    events.clear();
    eng::GameObject::Destroy(root);
    // Names in the order they were disabled. The suffix :OnDisable has 10 characters, so
    // row5:OnDisable is cut to row5.
    std::vector<std::string> disabled;
    for (const std::string& e : events)
        if (e.ends_with(":OnDisable")) disabled.push_back(e.substr(0, e.size() - 10));
    ASSERT_EQ(disabled.size(), 201u);
    EXPECT_EQ(disabled.front(), "root");
    for (int i = 0; i < 100; ++i) {
        const auto row = std::find(disabled.begin(), disabled.end(), "row" + std::to_string(i));
        const auto cell = std::find(disabled.begin(), disabled.end(), "cell" + std::to_string(i));
        ASSERT_NE(row, disabled.end());
        EXPECT_LT(row, cell);
        EXPECT_EQ(std::count(disabled.begin(), disabled.end(), *row), 1);
    }
}

TEST_F(ObjectTest, FindSeesOnlyActiveLiveObjectsAndPaths) {
    auto* root = eng::GameObject::Create("UI Root");
    auto* panel = eng::GameObject::Create("P_Hero", root);
    eng::GameObject::Create("Label", panel);
    EXPECT_EQ(eng::GameObject::Find("P_Hero"), panel);
    EXPECT_NE(eng::GameObject::Find("P_Hero/Label"), nullptr);
    EXPECT_EQ(root->FindChild("P_Hero/Label"), panel->GetChild(0));
    panel->SetActive(false);
    EXPECT_EQ(eng::GameObject::Find("P_Hero"), nullptr);
    EXPECT_EQ(root->FindChild("P_Hero"), panel);  // child lookup sees inactive ones
}

TEST_F(ObjectTest, NameBindingCallsListedMethodsOnly) {
    auto* p = eng::GameObject::Create("o")->AddComponent<Probe>();
    struct Case {
        const char* name;
        bool found;
    };
    // Names are compared with case, so ping fails where Ping works. Say counts as found although
    // no argument is given.
    for (Case c :
         {Case{"Ping", true}, Case{"Say", true}, Case{"ping", false}, Case{"", false}, Case{"Nope", false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(p->CallByName(c.name), c.found);
    }
    EXPECT_EQ(p->pings, 1);
    EXPECT_TRUE(p->CallByName("Say", std::string("hi")));
    EXPECT_TRUE(p->gameObject()->SendMessage("Say", "again"));
    EXPECT_FALSE(p->gameObject()->SendMessage("Missing"));
    EXPECT_EQ(events.back(), "p:say:again");
}

TEST_F(ObjectTest, InstantiateCopiesTreeAndRemapsInternalPointers) {
    auto* tmpl = eng::GameObject::Create("row");
    tmpl->localPosition = {1, 2, 0};
    auto* p = tmpl->AddComponent<Probe>();
    p->tagName = "t";
    p->child = eng::GameObject::Create("label", tmpl);
    // Done before the list is cleared, so the template's own callbacks are dropped and the copy
    // starts out inactive too.
    tmpl->SetActive(false);
    events.clear();

    auto* parent = eng::GameObject::Create("grid");
    auto* copy = eng::GameObject::Instantiate(tmpl, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->localPosition, (eng::Vec3{1, 2, 0}));
    auto* cp = copy->GetComponent<Probe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_NE(cp, p);
    EXPECT_EQ(cp->child, copy->FindChild("label"));
    EXPECT_TRUE(events.empty());  // copy of an inactive template stays asleep
    copy->SetActive(true);
    app.RunFrames(1);
    // The t shows that tagName was copied before Awake ran; a freshly added Probe would have
    // written p.
    EXPECT_EQ(events, (std::vector<std::string>{"t:Awake", "t:OnEnable", "t:Start", "t:Update"}));
}

TEST_F(ObjectTest, ComponentDestroyLeavesObject) {
    auto* obj = eng::GameObject::Create("G_GLOBALMANAGER");
    auto* p = obj->AddComponent<Probe>();
    eng::GameObject::Destroy(p);
    EXPECT_EQ(obj->GetComponent<Probe>(), nullptr);
    auto* fresh = obj->AddComponent<Probe>();
    // After this frame the component list must hold the fresh Probe alone, with no trace of the
    // destroyed one.
    app.RunFrames(1);
    EXPECT_EQ(obj->GetComponent<Probe>(), fresh);
    EXPECT_EQ(obj->components().size(), 1u);
}

namespace kinds {
// A chain of component classes as the client has them: copyable ones that name their own kind,
// a behaviour that does not (it inherits its base's), and one of its own kind below that.
class Base : public eng::Cloneable<Base, eng::Behaviour> {};
class Leaf : public eng::Cloneable<Leaf, Base> {};
class Plain : public eng::Behaviour {};
class BelowPlain : public eng::Cloneable<BelowPlain, Plain> {};
class Other : public eng::Cloneable<Other, eng::Behaviour> {};
}  // namespace kinds

TEST_F(ObjectTest, AComponentIsFoundAsItsOwnClassAndAsEveryBaseButNoOther) {
    using namespace kinds;
    eng::GameObject* o = eng::GameObject::Create("kinds");
    Leaf* leaf = o->AddComponent<Leaf>();
    BelowPlain* below = o->AddComponent<BelowPlain>();
    EXPECT_EQ(o->GetComponent<Leaf>(), leaf);
    EXPECT_EQ(o->GetComponent<Base>(), leaf);
    EXPECT_EQ(o->GetComponent<eng::Behaviour>(), leaf);
    EXPECT_EQ(o->GetComponent<BelowPlain>(), below);
    EXPECT_EQ(o->GetComponent<Plain>(), below);  // not its own kind: found by its type
    EXPECT_EQ(o->GetComponent<Other>(), nullptr);
    std::vector<eng::Behaviour*> all;
    // The search takes in the object itself: it has no children here, and both of its components
    // come back in the order they were added.
    o->GetComponentsInChildren<eng::Behaviour>(all);
    EXPECT_EQ(all, (std::vector<eng::Behaviour*>{leaf, below}));

    eng::GameObject* p = eng::GameObject::Create("plain");
    p->AddComponent<Plain>();
    EXPECT_EQ(p->GetComponent<BelowPlain>(), nullptr);
    EXPECT_EQ(p->GetComponent<Base>(), nullptr);
    EXPECT_NE(p->GetComponent<Plain>(), nullptr);
}

TEST_F(ObjectTest, SetParentRejectsCyclesAndFollowsActivity) {
    auto* a = eng::GameObject::Create("a");
    auto* b = eng::GameObject::Create("b", a);
    a->SetParent(b);  // would be a cycle
    EXPECT_EQ(a->parent(), nullptr);
    auto* off = eng::GameObject::Create("off");
    off->SetActive(false);
    // Moves b out of a and under an inactive parent: b turns inactive in the hierarchy though
    // SetActive was not called on it.
    b->SetParent(off);
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_EQ(a->childCount(), 0u);
}

}  // namespace

namespace {

class Thrower : public eng::Behaviour {
  public:
    int updates = 0;
    const eng::MethodTable& Methods() const override {
        static const auto table = eng::MethodTable::Of<Thrower>({{"Boom", &Thrower::Boom}});
        return table;
    }
    void Update() override {
        // Counted before the throw, so updates tells how often the frame called it, not how often
        // it succeeded.
        ++updates;
        throw std::runtime_error("bad update");
    }
    void Boom() { throw std::runtime_error("bad call"); }
};

// Stands outside the fixture, so it makes its own client and clears events by hand, which also
// drops the Awake and OnEnable of the Probe. Thrower is created first and so updates ahead of the
// Probe; two updates in two frames show that it is not switched off for failing.
TEST(FrameGuard, AThrowingBehaviourIsLoggedAndTheFrameGoesOn) {
    testsupport::TestClient app;
    auto* t = eng::GameObject::Create("t")->AddComponent<Thrower>();
    auto* after = eng::GameObject::Create("after")->AddComponent<Probe>();
    events.clear();
    t->Invoke("Boom", 0);
    app.RunFrames(2);
    EXPECT_EQ(t->updates, 2);
    EXPECT_TRUE(app.Logged("Update failed: bad update"));
    EXPECT_TRUE(app.Logged("Timed call Boom failed: bad call"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "p:Update"), 2);  // later behaviours still ran
    (void)after;
}

}  // namespace

namespace {

TEST_F(ObjectTest, ASparePoolCopiesItsTemplateOnlyWhenNoSpareIsLeft) {
    eng::GameObject* parent = eng::GameObject::Create("parent");
    eng::GameObject* templ = eng::GameObject::Create("light", parent);
    templ->SetActive(false);
    eng::SparePool pool;
    // The pool is empty, so this copies the template; the template itself is not handed out.
    eng::GameObject* first = pool.Take(templ, parent);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, templ);
    EXPECT_EQ(first->parent(), parent);
    first->SetActive(true);
    pool.PutAway(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(pool.spareCount(), 1u);
    // The spare is handed out again instead of a new copy, so parent has two children: the
    // template and first.
    EXPECT_EQ(pool.Take(templ, parent), first);
    EXPECT_EQ(parent->childCount(), 2u);
    // A spare destroyed meanwhile is passed over; without a template nothing is made.
    pool.PutAway(first);
    eng::GameObject::Destroy(first);
    EXPECT_EQ(pool.spareCount(), 0u);
    EXPECT_EQ(pool.Take(nullptr, parent), nullptr);
    pool.PutAway(nullptr);
    EXPECT_EQ(pool.spareCount(), 0u);
}

}  // namespace
