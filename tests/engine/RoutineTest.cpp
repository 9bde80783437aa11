/*
 * Runs coroutines of a Behaviour through simulated frames and checks when they resume, end, or
 * fail to start. Runner's routines append a label and the current frame number to the global
 * marks; a test starts them, advances the TestClient and compares what was marked. A started
 * routine runs at once to its first co_await, so some marks exist before any frame has passed. The
 * list is shared by the tests, which is why the fixture clears it before each one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "support/TestClient.h"

namespace {

std::vector<std::pair<std::string, int64_t>> marks;

void Mark(const char* what) {
    marks.emplace_back(what, eng::Time::frameCount);
}

// Calls onFree when the routine frame that holds it is freed.
struct Held {
    std::function<void()> onFree;
    // Runs when the coroutine frame is destroyed, even if the routine is suspended in a loop that
    // never ends. That makes the moment of freeing visible to a test.
    ~Held() {
        if (onFree) onFree();
    }
};

class Runner : public eng::Behaviour {
  public:
    bool flag = false;

    const eng::MethodTable& Methods() const override {
        // Built once and shared by all Runners. Only Named can be started by its text name; the
        // other routines are started by passing the Routine they return.
        static const auto table = eng::MethodTable::Of<Runner>({{"Named", &Runner::Named}});
        return table;
    }

    eng::Routine Named() {
        Mark("named-start");
        co_await eng::Seconds(0.5f);
        Mark("named-end");
    }
    eng::Routine Frames3() {
        Mark("f0");
        co_await eng::NextFrame();
        Mark("f1");
        co_await eng::Frames(2);
        Mark("f3");
    }
    eng::Routine WaitFlag() {
        co_await eng::Until([this] { return flag; });
        Mark("flag");
    }
    eng::Routine Child() {
        Mark("child-start");
        co_await eng::Seconds(0.25f);
        Mark("child-end");
    }
    eng::Routine Parent() {
        Mark("parent-start");
        // The child starts within the same call, so "child-start" follows "parent-start" without a
        // frame between. The parent goes on once the child has ended.
        co_await Child();
        Mark("parent-end");
    }
    eng::Routine Forever() {
        for (;;) {
            Mark("tick");
            co_await eng::NextFrame();
        }
    }
    eng::Routine Holding(std::function<void()> onFree) {
        // The callback arrives by value and moves into a local, so the coroutine frame owns it and
        // freeing that frame calls it.
        Held held{std::move(onFree)};
        for (;;)
            co_await eng::NextFrame();
    }
    eng::Routine StopsItself() {
        Mark("before");
        co_await eng::NextFrame();
        StopAllRoutines();
        Mark("after-stop");  // still runs to the next wait, then ends
        co_await eng::NextFrame();
        Mark("never");
    }
};

class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override { marks.clear(); }
    // Members are built in order of declaration, so the client exists before the object r belongs
    // to is created.
    testsupport::TestClient app;
    Runner* r = eng::GameObject::Create("r")->AddComponent<Runner>();

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& m : marks)
            out.push_back(m.first);
        return out;
    }
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenResumesByFrames) {
    r->StartRoutine(r->Frames3());
    EXPECT_EQ(Names(), (std::vector<std::string>{"f0"}));
    app.RunFrames(1);
    // Started at frame 0, NextFrame resumes at frame 1 and Frames(2) at 1 + 2 = 3, so the second
    // frame adds no mark.
    EXPECT_EQ(marks.back(), (std::pair<std::string, int64_t>{"f1", 1}));
    app.RunFrames(1);
    EXPECT_EQ(marks.size(), 2u);
    app.RunFrames(1);
    EXPECT_EQ(marks.back(), (std::pair<std::string, int64_t>{"f3", 3}));
}

TEST_F(RoutineTest, SecondsAndNamedStartStop) {
    EXPECT_NE(r->StartRoutine("Named"), 0u);
    EXPECT_TRUE(r->IsRunning("Named"));
    // At 60 frames a second, 0.5 s takes 30 frames: after 29 the routine still waits, and one more
    // ends it.
    app.RunFrames(29);
    EXPECT_EQ(Names(), (std::vector<std::string>{"named-start"}));
    app.RunFrames(1);
    EXPECT_EQ(Names().back(), "named-end");
    EXPECT_FALSE(r->IsRunning("Named"));

    marks.clear();
    r->StartRoutine("Named");
    r->StopRoutine("Named");
    app.RunSeconds(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"named-start"}));
    // An id of 0 means that nothing was started.
    EXPECT_EQ(r->StartRoutine("NoSuchRoutine"), 0u);
}

TEST_F(RoutineTest, UntilPredicateAndNestedRoutine) {
    r->StartRoutine(r->WaitFlag());
    r->StartRoutine(r->Parent());
    app.RunFrames(5);
    // The child's 0.25 s take 15 frames, so after 5 it still waits, as does the routine watching
    // the flag.
    EXPECT_EQ(Names(), (std::vector<std::string>{"parent-start", "child-start"}));
    r->flag = true;
    app.RunSeconds(0.5f);
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"parent-start", "child-start", "flag", "child-end", "parent-end"}));
}

TEST_F(RoutineTest, EndsWithDeactivationAndDestruction) {
    r->StartRoutine(r->Forever());
    app.RunFrames(2);
    // One tick at the start and one for each of the two frames.
    EXPECT_EQ(marks.size(), 3u);
    r->gameObject()->SetActive(false);
    app.RunFrames(3);
    EXPECT_EQ(marks.size(), 3u);
    r->gameObject()->SetActive(true);
    app.RunFrames(3);
    EXPECT_EQ(marks.size(), 3u);  // deactivation ended it for good

    r->StartRoutine(r->Forever());
    eng::GameObject::Destroy(r->gameObject());
    // Counted after Destroy, so the tick that Forever made when it started is already included.
    const size_t n = marks.size();
    app.RunFrames(3);
    EXPECT_EQ(marks.size(), n);
}

TEST_F(RoutineTest, InactiveObjectCannotStartRoutine) {
    r->gameObject()->SetActive(false);
    EXPECT_EQ(r->StartRoutine(r->Forever()), 0u);
    // Calling Forever() only creates the coroutine; since the start is refused, not even its first
    // tick runs.
    EXPECT_TRUE(marks.empty());
}

TEST_F(RoutineTest, StopFromInsideIsSafe) {
    r->StartRoutine(r->StopsItself());
    app.RunFrames(4);
    EXPECT_EQ(Names(), (std::vector<std::string>{"before", "after-stop"}));
}

TEST_F(RoutineTest, AStoppedRoutineFreesWhatItHoldsEvenWhenThatStopsAnother) {
    std::vector<std::string> freed;
    r->StartRoutine(r->Holding([&] { freed.push_back("other"); }), "Other");
    r->StartRoutine(r->Holding([&] {
        freed.push_back("first");
        // This runs from the destructor of Held while the stop of "First" is still under way, so
        // the set of routines changes in the middle of a stop.
        r->StopRoutine("Other");
    }),
                    "First");
    app.RunFrames(2);
    r->StopRoutine("First");
    // Both callbacks have run by the time StopRoutine returns, with no frame in between.
    EXPECT_EQ(freed, (std::vector<std::string>{"first", "other"}));
    EXPECT_FALSE(r->IsRunning("First"));
    EXPECT_FALSE(r->IsRunning("Other"));
}

TEST_F(RoutineTest, ARoutineStartedAgainAndAgainRunsEachTimeAsTheFirst) {
    // Each round runs the routine to its end, so the next must start from the top with its full
    // wait, untouched by the round before.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        marks.clear();
        EXPECT_NE(r->StartRoutine("Named"), 0u);
        EXPECT_TRUE(r->IsRunning("Named"));
        app.RunSeconds(0.5f);
        EXPECT_EQ(Names(), (std::vector<std::string>{"named-start", "named-end"}));
        EXPECT_FALSE(r->IsRunning("Named"));
    }
}

}  // namespace
