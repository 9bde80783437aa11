/*
 * Checks that a WorldSnapshot can bring a running world back to an earlier moment, and that it
 * refuses when it cannot. The fixture builds a small tree of objects with a label, a scripted
 * screen, a pending timed call and a waiting routine. One test changes nearly everything after the
 * snapshot and compares the world after Restore. The other spoils the world in ways that cannot be
 * undone and looks for the reason Restore gives.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/object/GameObject.h"
#include "engine/object/Snapshot.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "support/TestClient.h"

namespace {

// A screen with fields of its own, a timed call and a routine, as the game's screens have.
class Screen : public eng::Behaviour {
  public:
    int count = 0;
    std::string text = "처음";
    std::vector<eng::Ref<eng::GameObject>> rows;
    int ticks = 0;
    int looped = 0;

    const eng::MethodTable& Methods() const override {
        // Built once on first use. Tick is entered under the name the tests give to Invoke, and
        // the base class's table is passed along with it.
        static const auto table =
            eng::MethodTable::Of<Screen>({{"Tick", &Screen::Tick}}, &Behaviour::Methods());
        return table;
    }
    void Tick() { ++ticks; }
    // Never finishes, so once started it raises looped on every frame until it is stopped.
    eng::Routine Loop() {
        for (;;) {
            co_await eng::NextFrame();
            ++looped;
        }
    }
    // Shares the looped counter with Loop but touches it only after ten seconds.
    eng::Routine Later() {
        co_await eng::Seconds(10);
        ++looped;
    }
};

// The members are public because the captureless lambdas in the refusal cases reach them from
// outside the class.
class WorldSnapshotTest : public ::testing::Test {
  public:
    // Also called directly by the refusal test, so it must build a whole world each time and
    // assign every pointer anew.
    void SetUp() override {
        root = eng::GameObject::Create("root");
        child = eng::GameObject::Create("child", root);
        other = eng::GameObject::Create("other", root);
        label = child->AddComponent<eng::ui::Label>();
        label->text = "첫 글";
        screen = root->AddComponent<Screen>();
        screen->Invoke("Tick", 5.0f);
        screen->StartRoutine(screen->Later(), "Later");
        app.RunFrames(1);
    }

    testsupport::TestClient app;
    eng::GameObject* root = nullptr;
    eng::GameObject* child = nullptr;
    eng::GameObject* other = nullptr;
    eng::ui::Label* label = nullptr;
    Screen* screen = nullptr;
};

TEST_F(WorldSnapshotTest, PutsBackFieldsComponentsPlacesAndFlagsAndDropsWhatWasMadeSince) {
    // No frame runs between this line and the snapshot, so the restored time can be compared for
    // exact equality.
    const double then = eng::Time::timeAsDouble;
    eng::WorldSnapshot snapshot;
    EXPECT_TRUE(snapshot.Uncopied().empty());

    label->text = "바뀐 글";
    label->enabled = false;
    screen->count = 7;
    screen->text = "나중";
    // Held as a Ref, not a raw pointer, so that it can be tested after Restore has destroyed the
    // object.
    const eng::Ref<eng::GameObject> row = eng::GameObject::Create("row", other);
    screen->rows.emplace_back(row);
    const eng::Ref<eng::ui::Label> extra = child->AddComponent<eng::ui::Label>();
    child->SetParent(other);
    child->localPosition = {10, 20, 0};
    other->SetActive(false);
    screen->SetEnabled(false);
    screen->Invoke("Tick", 0.01f);
    screen->StartRoutine(screen->Loop(), "Loop");
    // Moves time on and lets the new call and routine get going, so that Restore has real progress
    // to undo.
    app.RunFrames(3);

    std::string why;
    ASSERT_TRUE(snapshot.Restore(&why)) << why;
    EXPECT_EQ(label->text, "첫 글");
    EXPECT_TRUE(label->enabled);
    EXPECT_EQ(screen->count, 0);
    EXPECT_EQ(screen->text, "처음");
    EXPECT_TRUE(screen->rows.empty());
    EXPECT_FALSE(row);  // destroyed and already freed
    EXPECT_FALSE(extra);
    EXPECT_EQ(child->parent(), root);
    // The place among siblings counts too: child comes back ahead of other, not appended after it.
    EXPECT_EQ(root->GetChild(0), child);
    EXPECT_EQ(child->localPosition, (eng::Vec3{0, 0, 0}));
    EXPECT_TRUE(other->activeSelf());
    EXPECT_TRUE(screen->enabled());
    EXPECT_EQ(eng::Time::timeAsDouble, then);

    // The timed call and routine of then are there, nothing begun since is.
    const int ticks = screen->ticks;
    const int looped = screen->looped;
    // Ten frames end before the 5 second Tick and the 10 second Later are due, so the counters
    // would move only if something started after the snapshot had survived.
    app.RunFrames(10);
    EXPECT_EQ(screen->ticks, ticks);
    EXPECT_EQ(screen->looped, looped);
    EXPECT_TRUE(screen->IsInvoking("Tick"));
    EXPECT_TRUE(screen->IsRunning("Later"));
    EXPECT_FALSE(screen->IsRunning("Loop"));

    // As often as needed.
    screen->count = 3;
    ASSERT_TRUE(snapshot.Restore(&why)) << why;
    EXPECT_EQ(screen->count, 0);
}

TEST_F(WorldSnapshotTest, RefusesWhenSomethingOfThenCannotComeBack) {
    struct Case {
        const char* name;
        // A plain function pointer cannot capture anything, so the fixture is handed in as an
        // argument.
        void (*spoil)(WorldSnapshotTest&);
        const char* why;
    };
    // Each case names a fragment that the refusal must contain. Running 11 seconds carries Later
    // past its 10 second wait, so the routine has ended and cannot be put back.
    const Case cases[] = {
        {"an object destroyed", [](WorldSnapshotTest& t) { eng::GameObject::Destroy(t.other); },
         "object other"},
        {"a component destroyed", [](WorldSnapshotTest& t) { eng::GameObject::Destroy(t.label); },
         "component"},
        {"a routine that ran", [](WorldSnapshotTest& t) { t.app.RunSeconds(11); }, "routine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Throws away the world of the last round, or the one gtest's own SetUp call made, before
        // a new one is built.
        eng::Application::Reset();
        SetUp();
        eng::WorldSnapshot snapshot;
        c.spoil(*this);
        std::string why;
        EXPECT_FALSE(snapshot.Restore(&why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

}  // namespace
