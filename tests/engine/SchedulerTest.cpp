/*
 * Checks delayed and repeating calls by method name: when they come due, in what order they run,
 * and how they are cancelled. Timed's methods append their name and the frame number to the global
 * calls, which the fixture clears before each test. The tests ask for calls, advance the client in
 * steps of 1/60 s and read the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "support/TestClient.h"

namespace {

std::vector<std::pair<std::string, int64_t>> calls;

class Timed : public eng::Behaviour {
  public:
    const eng::MethodTable& Methods() const override {
        // Invoke finds a method through this table, so a name not listed here is turned down.
        static const auto table = eng::MethodTable::Of<Timed>({
            {"A", &Timed::A},
            {"B", &Timed::B},
            {"SelfCancel", &Timed::SelfCancel},
            {"Chain", &Timed::Chain},
        });
        return table;
    }
    void A() { calls.emplace_back("A", eng::Time::frameCount); }
    void B() { calls.emplace_back("B", eng::Time::frameCount); }
    void SelfCancel() {
        calls.emplace_back("SelfCancel", eng::Time::frameCount);
        // Cancels the repeat from within the very call the scheduler is making.
        CancelInvoke("SelfCancel");
    }
    void Chain() {
        calls.emplace_back("Chain", eng::Time::frameCount);
        Invoke("A", 0);  // asked during the step: runs in the next frame's step
    }
};

class SchedulerTest : public ::testing::Test {
  protected:
    void SetUp() override { calls.clear(); }
    testsupport::TestClient app;
    Timed* t = eng::GameObject::Create("t")->AddComponent<Timed>();
};

TEST_F(SchedulerTest, InvokeDueExactlyOnceAtItsFrame) {
    ASSERT_TRUE(t->Invoke("A", 1.0f));
    EXPECT_TRUE(t->IsInvoking("A"));
    // 59 steps reach about 0.983 s, just short of the second asked for.
    app.RunFrames(59);
    EXPECT_TRUE(calls.empty());
    app.RunFrames(1);  // 60 steps of 1/60 s reach 1 s
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].second, 60);
    app.RunFrames(120);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(t->IsInvoking("A"));
}

TEST_F(SchedulerTest, EqualDueTimesRunInRequestOrder) {
    t->Invoke("B", 0.5f);
    t->Invoke("A", 0.5f);
    // Asked last but due first, at frame 15. At frame 30 the other two run as they were asked, B
    // before A, which gives B, B, A.
    t->Invoke("B", 0.25f);
    app.RunSeconds(1);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].first, "B");
    EXPECT_EQ(calls[1].first, "B");
    EXPECT_EQ(calls[2].first, "A");
    EXPECT_EQ(calls[1].second, calls[2].second);
}

TEST_F(SchedulerTest, UnknownNamesAndCancelling) {
    EXPECT_FALSE(t->Invoke("Nope", 0));
    EXPECT_FALSE(t->IsInvoking("Nope"));
    t->Invoke("A", 0.1f);
    t->Invoke("B", 0.1f);
    t->CancelInvoke("A");
    app.RunSeconds(0.5f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, "B");
    t->Invoke("A", 0.1f);
    // Without a name, everything still pending on this object is dropped.
    t->CancelInvoke();
    app.RunSeconds(0.5f);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(SchedulerTest, RepeatingKeepsRateAndCanCancelItself) {
    t->InvokeRepeating("A", 0.5f, 1.0f);
    app.RunSeconds(3.0f);  // at 0.5, 1.5, 2.5
    EXPECT_EQ(calls.size(), 3u);
    t->CancelInvoke("A");
    calls.clear();
    // Left alone, a rate of 0.1 s would give about ten calls in the second that follows;
    // cancelling itself leaves one.
    t->InvokeRepeating("SelfCancel", 0, 0.1f);
    app.RunSeconds(1);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(SchedulerTest, CallAskedDuringStepWaitsForNextFrame) {
    t->Invoke("Chain", 0);
    app.RunFrames(1);
    ASSERT_EQ(calls.size(), 1u);
    app.RunFrames(1);
    ASSERT_EQ(calls.size(), 2u);
    // Even with a delay of 0, a call asked for during a step cannot join that step, so a method
    // that keeps asking for itself cannot hang a frame.
    EXPECT_EQ(calls[1].second, calls[0].second + 1);
}

TEST_F(SchedulerTest, DestroyedOwnerNeverCalled) {
    t->Invoke("A", 0.2f);
    // Destroyed well before the call is due at 0.2 s, so the pending call must go with its owner.
    eng::GameObject::Destroy(t->gameObject());
    app.RunSeconds(1);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
