/*
 * Checks box contacts between colliders, the fall and drift of bodies, and timed destruction. In
 * the contact cases MakeBox places tagged boxes, Frame writes a marker such as F1 and runs one
 * frame, and the Recorder on a box adds the trigger events it receives, so the shared list events
 * shows what came in which frame and order. For a contact the older box is told first; within a
 * pass exits come before enters and enters before stays. The fixtures clear the list in SetUp,
 * before a test creates anything.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "support/CaseName.h"
#include "support/TestClient.h"

namespace {

std::vector<std::string> events;

// Writes every contact it is told of as "self>event>other", the tags read as the event arrives,
// and runs what a case asks of it on an event.
class Recorder : public eng::Behaviour {
  public:
    // Optional hook of a case, run after the event has been written, so what it changes shows up
    // in later entries.
    std::function<void(const char* event, eng::Collider* other)> onEvent;

    void OnTriggerEnter(eng::Collider* other) override { Note("enter", other); }
    void OnTriggerStay(eng::Collider* other) override { Note("stay", other); }
    void OnTriggerExit(eng::Collider* other) override { Note("exit", other); }

  private:
    void Note(const char* event, eng::Collider* other) {
        events.push_back(gameObject()->tag + ">" + event + ">" + other->gameObject()->tag);
        if (onEvent) onEvent(event, other);
    }
};

// Runs a case's actions before each frame's update: frame 1 is the first RunFrame.
class Script : public eng::Behaviour {
  public:
    std::function<void(int64_t frame)> step;
    void Update() override {
        if (step) step(eng::Time::frameCount);
    }
};

struct Box {
    eng::GameObject* obj;
    eng::Collider* col;
    Recorder* rec;
};

// The box is 100 by 100 around its position, so two unscaled boxes at the same height meet while
// their x differ by less than 100. The order of calls sets which box is the older one.
Box MakeBox(const std::string& tag, float x, float y = 0, eng::GameObject* parent = nullptr) {
    eng::GameObject* obj = eng::GameObject::Create(tag, parent);
    obj->tag = tag;
    obj->localPosition = {x, y, 0};
    auto* col = obj->AddComponent<eng::Collider>();
    col->size = {100, 100};
    auto* rec = obj->AddComponent<Recorder>();
    return {obj, col, rec};
}

void Frame(testsupport::TestClient& app, int n = 1) {
    for (int i = 0; i < n; ++i) {
        // frameCount does not yet include the coming frame, hence the + 1: the marker names the
        // frame about to run and stands ahead of its events.
        events.push_back("F" + std::to_string(eng::Time::frameCount + 1));
        app.RunFrames(1);
    }
}

struct PairCase {
    const char* name;
    // Builds the boxes, runs the frames; the events are recorded.
    std::function<void(testsupport::TestClient&)> run;
    std::vector<std::string> expected;
};

// Found by googletest through the argument's namespace; a failing case is then shown by its name
// instead of the raw bytes of the struct.
void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.name;
}

// The table is built before the test bodies run, so a case must create its boxes inside run, where
// a client exists, and not while the table is being made.
std::vector<PairCase> PairCases() {
    return {
        {"OverlappingBoxesEnterThenStayOlderSideFirst",
         [](testsupport::TestClient& app) {
             MakeBox("a", 0);
             MakeBox("b", 50);
             Frame(app, 2);
         },
         {"F1", "a>enter>b", "b>enter>a", "F2", "a>stay>b", "b>stay>a"}},
        {"BoxesThatPartExit",
         [](testsupport::TestClient& app) {
             MakeBox("a", 0);
             Box b = MakeBox("b", 50);
             Frame(app);
             b.obj->localPosition.x = 150;  // edges touching is no contact
             Frame(app, 2);
         },
         {"F1", "a>enter>b", "b>enter>a", "F2", "a>exit>b", "b>exit>a", "F3"}},
        {"PairsGoByOlderThenNewerBox",
         [](testsupport::TestClient& app) {
             // The tags are not in alphabetical order, which tells age apart from name: c comes
             // first, with a and then b, and the pair of a and b is last.
             MakeBox("c", 0);
             MakeBox("a", 10);
             MakeBox("b", 20);
             Frame(app);
         },
         {"F1", "c>enter>a", "a>enter>c", "c>enter>b", "b>enter>c", "a>enter>b", "b>enter>a"}},
        {"EveryExitThenEveryEnterThenEveryStay",
         [](testsupport::TestClient& app) {
             Box a = MakeBox("a", 0);
             MakeBox("stays", 40);
             // leaves spans -110 to -10 and stays spans -10 to 90; they share an edge but no area,
             // so no event passes between them. comes ends up in the same place in the second
             // frame.
             Box leaves = MakeBox("leaves", -60);
             Box comes = MakeBox("comes", 500);
             Frame(app);
             leaves.obj->localPosition.x = -500;
             comes.obj->localPosition.x = -60;
             (void)a;
             Frame(app);
         },
         {"F1", "a>enter>stays", "stays>enter>a", "a>enter>leaves", "leaves>enter>a", "F2", "a>exit>leaves",
          "leaves>exit>a", "a>enter>comes", "comes>enter>a", "a>stay>stays", "stays>stay>a"}},
        {"BoxSwitchedOnOverAnotherEntersInTheNextPass",
         [](testsupport::TestClient& app) {
             MakeBox("a", 0);
             Box b = MakeBox("b", 10);
             b.col->SetEnabled(false);
             Frame(app);
             b.col->SetEnabled(true);
             Frame(app);
         },
         {"F1", "F2", "a>enter>b", "b>enter>a"}},
        {"TagsAreReadWhenTheEventArrives",
         [](testsupport::TestClient& app) {
             MakeBox("a", 0);
             Box b = MakeBox("b", 10);
             Frame(app);
             b.obj->tag = "dead";
             Frame(app);
         },
         {"F1", "a>enter>b", "b>enter>a", "F2", "a>stay>dead", "dead>stay>a"}},
        {"BoxSwitchedOffInAHandlerGetsNothingMoreAndPartsWithoutExit",
         [](testsupport::TestClient& app) {
             Box a = MakeBox("a", 0);
             Box b = MakeBox("b", 10);
             MakeBox("c", 20);
             // Switches b off during the first event a receives, the enter with b. The other half
             // of that contact and b's meeting with c are then dropped, no exit follows in F2, and
             // in F3 b enters anew with both.
             a.rec->onEvent = [b, once = true](const char* event, eng::Collider* other) mutable {
                 if (once && std::string(event) == "enter" && other == b.col) b.col->SetEnabled(false);
                 once = false;
             };
             Frame(app, 2);
             b.col->SetEnabled(true);
             Frame(app);
         },
         {"F1", "a>enter>b", "a>enter>c", "c>enter>a", "F2", "a>stay>c", "c>stay>a", "F3", "a>enter>b",
          "b>enter>a", "b>enter>c", "c>enter>b", "a>stay>c", "c>stay>a"}},
        {"BoxOffAndOnAgainBetweenPassesMeetsAnew",
         [](testsupport::TestClient& app) {
             MakeBox("a", 0);
             Box b = MakeBox("b", 10);
             Frame(app);
             // Off and on without a frame between still ends the old contact: F2 brings a new
             // enter, neither a stay nor an exit.
             b.obj->SetActive(false);
             b.obj->SetActive(true);
             Frame(app);
         },
         {"F1", "a>enter>b", "b>enter>a", "F2", "a>enter>b", "b>enter>a"}},
        {"HiddenOrDestroyedBoxPartsWithoutExit",
         [](testsupport::TestClient& app) {
             MakeBox("a", 0);
             Box b = MakeBox("b", 10);
             Box c = MakeBox("c", -10);
             Frame(app);
             b.obj->SetActive(false);
             eng::GameObject::Destroy(c.obj);
             Frame(app, 2);
         },
         {"F1", "a>enter>b", "b>enter>a", "a>enter>c", "c>enter>a", "b>enter>c", "c>enter>b", "F2", "F3"}},
        {"BoxMadeThisFrameJoinsTheNext",
         [](testsupport::TestClient& app) {
             MakeBox("a", 0);
             auto* script = eng::GameObject::Create("script")->AddComponent<Script>();
             script->step = [](int64_t frame) {
                 if (frame == 2) MakeBox("new", 10);
             };
             Frame(app, 3);
         },
         {"F1", "F2", "F3", "a>enter>new", "new>enter>a"}},
        {"OffsetTurnsWithTheFigure",
         [](testsupport::TestClient& app) {
             MakeBox("left", -120);
             MakeBox("right", 120);
             Box turned = MakeBox("turned", 0);
             // 60 wide and 100 off centre, the box covers 70 to 130 and meets right, which starts
             // at 70. The half turn about y mirrors the offset to -100, so it then covers -130 to
             // -70 and meets left.
             turned.col->size = {60, 60};
             turned.col->offset = {100, 0};
             Frame(app);
             turned.obj->localEulerAngles.y = 180;
             Frame(app);
         },
         {"F1", "right>enter>turned", "turned>enter>right", "F2", "right>exit>turned", "turned>exit>right",
          "left>enter>turned", "turned>enter>left"}},
        {"ScaleAndParentsPlaceTheBox",
         [](testsupport::TestClient& app) {
             eng::GameObject* lane = eng::GameObject::Create("lane");
             lane->localPosition = {1000, 0, 0};
             lane->localScale = {0.5f, 0.5f, 1};
             // The parent's scale counts for the position as well: 1000 - 1800 * 0.5 = 100. At 50
             // wide the box covers 75 to 125 and reaches into near.
             Box inLane = MakeBox("inLane", -1800, 0, lane);  // world x 100, 50 wide
             (void)inLane;
             MakeBox("near", 160);  // 110 to 210
             MakeBox("far", 400);
             Frame(app);
         },
         {"F1", "inLane>enter>near", "near>enter>inLane"}},
        {"LayersMeetOnlyWhereBothMasksAllow",
         [](testsupport::TestClient& app) {
             Box a = MakeBox("a", 0);
             Box b = MakeBox("b", 10);
             Box c = MakeBox("c", 20);
             // A pair needs each layer in the other's mask. a and c fail on one side: a's mask 2
             // takes c's layer 2, but c's mask 2 lacks a's layer 1.
             a.col->layer = 1;
             a.col->mask = 2;
             b.col->layer = 2;
             b.col->mask = 1 | 2;
             c.col->layer = 2;
             c.col->mask = 2;  // takes b, but a is not in its mask
             Frame(app);
         },
         {"F1", "a>enter>b", "b>enter>a", "b>enter>c", "c>enter>b"}},
    };
}

class PhysicsPairs : public ::testing::TestWithParam<PairCase> {
  protected:
    void SetUp() override { events.clear(); }
    testsupport::TestClient app;
};

TEST_P(PhysicsPairs, EventsComeInOrder) {
    GetParam().run(app);
    EXPECT_EQ(events, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, PhysicsPairs, ::testing::ValuesIn(PairCases()), testsupport::CaseName());

class PhysicsTest : public ::testing::Test {
  protected:
    void SetUp() override { events.clear(); }
    testsupport::TestClient app;
};

TEST_F(PhysicsTest, GravityPullsABodyUntilItIsStopped) {
    eng::GameObject* stone = eng::GameObject::Create("stone");
    stone->localPosition = {0, 500, 0};
    auto* body = stone->AddComponent<eng::Body>();
    app.RunFrames(1);  // made before the first frame: moves from it on
    const float dt = testsupport::TestClient::kStep;
    const float g = eng::Physics::gravity.y;
    // Velocity is changed first and the new value moves the object, so the first step already
    // falls by g * dt * dt; with the order swapped the stone would still be at 500.
    EXPECT_FLOAT_EQ(body->velocity.y, g * dt);
    EXPECT_FLOAT_EQ(stone->localPosition.y, 500 + g * dt * dt);
    app.RunFrames(59);
    EXPECT_NEAR(body->velocity.y, g, 1);
    EXPECT_LT(stone->localPosition.y, 500 + g * 0.5f + 10);  // about half g t squared below
    // Stop clears the velocity and also ends the pull of gravity; otherwise the 30 frames below
    // would move the stone again.
    body->Stop();
    const eng::Vec3 at = stone->localPosition;
    app.RunFrames(30);
    EXPECT_EQ(stone->localPosition, at);
    EXPECT_EQ(body->velocity, (eng::Vec3{}));
}

TEST_F(PhysicsTest, BodyMovesInItsParentsUnitsWithItsOwnVelocityAndScaledGravity) {
    eng::GameObject* lane = eng::GameObject::Create("lane");
    lane->localScale = {0.5f, 0.5f, 1};
    eng::GameObject* knife = eng::GameObject::Create("knife", lane);
    auto* body = knife->AddComponent<eng::Body>();
    body->velocity = {-300, 0, 0};
    body->gravityScale = 0;
    app.RunSeconds(1);
    // The velocity is in the lane's units: the local position moves by the full 300 although the
    // lane's scale makes that 150 in the world.
    EXPECT_NEAR(knife->localPosition.x, -300, 1);
    EXPECT_FLOAT_EQ(knife->localPosition.y, 0);
}

TEST_F(PhysicsTest, BodyOnAHiddenObjectStandsStill) {
    eng::GameObject* stone = eng::GameObject::Create("stone");
    stone->AddComponent<eng::Body>();
    stone->SetActive(false);
    app.RunFrames(10);
    EXPECT_EQ(stone->localPosition, (eng::Vec3{}));
}

TEST_F(PhysicsTest, FallingBoxMeetsWhatLiesBelow) {
    Box ground = MakeBox("ground", 0, 0);
    ground.col->size = {1000, 160};
    Box stone = MakeBox("stone", 0, 600);
    stone.col->size = {40, 40};
    stone.obj->AddComponent<eng::Body>();
    // The top of the ground is at 80 and half the stone is 20, so they meet once the stone's
    // centre falls below 100. The wait has to end in the frame of first contact, before a stay is
    // written.
    ASSERT_TRUE(app.RunUntil([&] { return eng::Physics::Touching(*ground.col, *stone.col); }, 120));
    EXPECT_EQ(events, (std::vector<std::string>{"ground>enter>stone", "stone>enter>ground"}));
}

// The shorter time wins, whichever call came first: 2.0 then 0.5 and 0.5 then 2.0 both end at 0.5.
TEST_F(PhysicsTest, TimedDestroyKeepsTheEarliestAsk) {
    struct Case {
        const char* name;
        float first, second;
        float expected;
    };
    for (const Case& c : {Case{"later ask", 0.5f, 2.0f, 0.5f}, Case{"earlier ask", 2.0f, 0.5f, 0.5f},
                          Case{"at once", 1.0f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.name);
        eng::GameObject* obj = eng::GameObject::Create("doomed");
        const eng::Ref<eng::GameObject> ref(obj);
        const float start = eng::Time::time;
        eng::GameObject::Destroy(obj, c.first);
        eng::GameObject::Destroy(obj, c.second);
        float goneAt = -1;
        for (int i = 0; i < 200 && goneAt < 0; ++i) {
            if (!ref)
                goneAt = eng::Time::time - start;
            else
                app.RunFrames(1);
        }
        // Covers an object that vanished in the last frame of the loop, which ends before looking
        // at ref again.
        if (!ref && goneAt < 0) goneAt = eng::Time::time - start;
        EXPECT_NEAR(goneAt, c.expected, 1.5f * testsupport::TestClient::kStep);
    }
}

}  // namespace
