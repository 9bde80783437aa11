/*
 * Checks that named groups of game objects pass messages to their members by method name, in
 * joining order, and that destroyed or removed members drop out. Each test builds Member
 * behaviours with Make, joins their objects to a group called g and sends to it. The members write
 * what reached them to the shared list heard, which is then compared with the expected text. The
 * fixture empties that list before a test and holds the TestClient that runs the frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/Group.h"
#include "engine/object/World.h"
#include "support/TestClient.h"

namespace {

std::vector<std::string> heard;

class Member : public eng::Behaviour {
  public:
    std::string who;
    const eng::MethodTable& Methods() const override {
        static const auto table = eng::MethodTable::Of<Member>({
            {"Ping", &Member::Ping},
            {"Say", &Member::Say},
            {"Take", &Member::Take},
        });
        return table;
    }
    void Ping() { heard.push_back(who + ":ping"); }
    void Say(const std::string& s) { heard.push_back(who + ":" + s); }
    void Take(eng::Component& c) {
        // The parameter is a plain Component, so it is cast back to Member here; a component of
        // another class would be written as a question mark.
        auto* other = eng::ComponentAs<Member>(&c);
        heard.push_back(who + ":took:" + (other ? other->who : "?"));
    }
};

Member* Make(const std::string& who) {
    auto* m = eng::GameObject::Create(who)->AddComponent<Member>();
    m->who = who;
    return m;
}

class GroupTest : public ::testing::Test {
  protected:
    void SetUp() override { heard.clear(); }
    testsupport::TestClient app;
};

TEST_F(GroupTest, MembersAreReachedByNameInTheOrderTheyJoinedAndOnce) {
    Member* a = Make("a");
    Member* b = Make("b");
    eng::Group::Add(b->gameObject(), "g");
    eng::Group::Add(a->gameObject(), "g");
    // b joins a second time, which must neither add a second entry nor move it: b stays first and
    // hears each message once.
    eng::Group::Add(b->gameObject(), "g");
    EXPECT_TRUE(eng::Group::SendMessage("g", "Ping"));
    EXPECT_TRUE(eng::Group::SendMessage("g", "Say", std::string("hi")));
    EXPECT_TRUE(eng::Group::SendMessage("g", "Take", *a));
    EXPECT_EQ(heard, (std::vector<std::string>{"b:ping", "a:ping", "b:hi", "a:hi", "b:took:a", "a:took:a"}));
}

TEST_F(GroupTest, AGroupNobodyJoinedOrAMethodNobodyHasDoesNothing) {
    Member* a = Make("a");
    eng::Group::Add(a->gameObject(), "g");
    EXPECT_FALSE(eng::Group::SendMessage("none", "Ping"));
    EXPECT_FALSE(eng::Group::SendMessage("g", "Nothing"));
    // A method that takes a component is not called without one, nor a plain one with one.
    EXPECT_FALSE(eng::Group::SendMessage("g", "Take"));
    EXPECT_FALSE(eng::Group::SendMessage("g", "Ping", *a));
    EXPECT_EQ(eng::Group::First("none", [](eng::GameObject&) { return true; }), nullptr);
    EXPECT_TRUE(heard.empty());
}

TEST_F(GroupTest, ADestroyedOrRemovedMemberIsNoLongerReached) {
    Member* a = Make("a");
    Member* b = Make("b");
    Member* c = Make("c");
    for (Member* m : {a, b, c})
        eng::Group::Add(m->gameObject(), "g");
    eng::GameObject::Destroy(a->gameObject());
    eng::Group::Remove(c->gameObject(), "g");
    EXPECT_FALSE(eng::Group::Contains(c->gameObject(), "g"));
    EXPECT_TRUE(eng::Group::Contains(b->gameObject(), "g"));
    eng::Group::SendMessage("g", "Ping");
    EXPECT_EQ(heard, (std::vector<std::string>{"b:ping"}));
    // Destroyed objects are freed at the frame end, so the second Ping checks that the group holds
    // no leftover of a after that.
    app.RunFrames(1);
    heard.clear();
    eng::Group::SendMessage("g", "Ping");
    EXPECT_EQ(heard, (std::vector<std::string>{"b:ping"}));
}

TEST_F(GroupTest, AWalkStopsWhenAskedAndSkipsWhoJoinsDuringIt) {
    Member* a = Make("a");
    Member* b = Make("b");
    Member* late = Make("late");
    eng::Group::Add(a->gameObject(), "g");
    eng::Group::Add(b->gameObject(), "g");
    std::vector<std::string> seen;
    eng::Group::ForEach("g", [&](eng::GameObject& obj) {
        seen.push_back(obj.name);
        // Runs for a and again for b, so late joins while the walk is going on, yet seen ends as
        // a, b.
        eng::Group::Add(late->gameObject(), "g");
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    seen.clear();
    eng::Group::ForEach("g", [&](eng::GameObject& obj) {
        seen.push_back(obj.name);
        // late is now the third member; returning false at b ends the walk before it. A callback
        // without a return value, as above, walks on.
        return obj.name != "b";
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(eng::Group::First("g", [](eng::GameObject& o) { return o.name == "late"; }),
              late->gameObject());
}

TEST_F(GroupTest, ASceneChangeEmptiesTheGroupsOfItsObjects) {
    Member* a = Make("a");
    Member* keep = Make("keep");
    eng::GameObject::DontDestroyOnLoad(keep->gameObject());
    eng::Group::Add(a->gameObject(), "g");
    eng::Group::Add(keep->gameObject(), "g");
    // Destroys a but spares keep, which was marked persistent above, so one ping arrives.
    eng::World::Get().DestroyNonPersistent();
    eng::Group::SendMessage("g", "Ping");
    EXPECT_EQ(heard, (std::vector<std::string>{"keep:ping"}));
}

}  // namespace
