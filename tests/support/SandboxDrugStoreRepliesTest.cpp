/*
 * Drug store orders, elixir time and city events are requested from an in-memory sandbox world,
 * and the decoded replies are compared by code, result and text fields. The fixture's helpers send
 * one request and take one reply, and the world keeps what it spent or made between requests of
 * the same test. A making runs in a fixed order: an order puts a task on the lord's own row, the
 * task's end time passes, and a collection removes it and hands over the product.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "support/SandboxReplyReader.h"
#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/Heroes.h"
#include "tools/sandbox/replies/Lord.h"
#include "tools/sandbox/replies/Town.h"

namespace {

using sandbox::Server;
using testsupport::DecodedReply;
using testsupport::TextFields;

constexpr int64_t kLord = 1001;   // the sample lord
constexpr int64_t kLordRow = -1;  // his own row in the hero list

// Reads the clock through localtime_r, so the hour is in the machine's own time zone.
int LocalHour() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour;
}

// The framework builds a new fixture for each test, so materials, gold and tasks start from the
// sample state whatever another test spent.
class SandboxDrugStore : public ::testing::Test {
  protected:
    std::optional<DecodedReply> One(const std::string& code7, const std::string& body) {
        return testsupport::AnswerOne(world, Server::Main, code7, body);
    }
    // An absent reply becomes -1, so the comparison fails instead of reading an empty optional.
    int ResultOf(const std::string& code7, const std::string& body) {
        const std::optional<DecodedReply> d = One(code7, body);
        return d ? d->head.usnCommand : -1;
    }

    sandbox::World world{40001, 40002};
};

TEST_F(SandboxDrugStore, TheSampleLordOwnsTheStoresSampleMaterials) {
    std::optional<DecodedReply> d = One("1168001", "1001|");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->code, "116800");
    EXPECT_EQ(d->head.usnCommand, 0);
    EXPECT_EQ(TextFields(*d), (std::vector<std::string>{"25", "3", "1", "0"}));
    EXPECT_EQ(ResultOf("1168001", "9999|"), sandbox::kDatabaseError);
}

TEST_F(SandboxDrugStore, AnOrderStartsOnlyWhileTheMaterialsCoverIt) {
    struct Case {
        const char* body;
        int result;
    };
    // A body is lord, kind and count. Kind 1 takes two plain herbs a piece: 12 need 24 of the 25
    // and pass, 13 need 26 and get 5.
    const Case cases[] = {
        {"1001|1|12|", 0},     // 24 of the 25 plain herbs
        {"1001|1|13|", 5},     // 26
        {"1001|2|1|", 0},      // 4, 2 and 1
        {"1001|2|2|", 5},      // the one material 3 runs out
        {"1001|3|1|", 5},      // no material 4 at all
        {"1001|4|2|", 0},      // 20 plain herbs refined
        {"1001|5|1|", 5},      // 100 of them
        {"1001|7|1|", 250},    // no such kind
        {"1001|1|0|", 250},    // nothing ordered
        {"1001|1|abc|", 250},  // no count
        {"9999|1|1|", 1},      // no such lord
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // An accepted order leaves the lord busy and his materials reduced, so sharing one world
        // would let an early case change the result of a later one.
        sandbox::World fresh(40001, 40002);  // the sample lord's materials, free to make
        std::optional<DecodedReply> d = testsupport::AnswerOne(fresh, Server::Main, "1169001", c.body);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->code, "116900");
        EXPECT_EQ(d->head.usnCommand, c.result);
    }
}

// An order spends its materials and its gold, the intellect discount taken off as the store's
// estimate shows it; what it makes comes with its collection.
TEST_F(SandboxDrugStore, AnOrderSpendsItsMaterialsAndGoldAndItsCollectionBringsWhatItMade) {
    sandbox::TownState& town = world.Of<sandbox::TownState>(kLord);
    // Asks through the request instead of reading the state, so the spending is checked as a
    // client would see it.
    auto materials = [&] {
        std::optional<DecodedReply> d = One("1168001", "1001|");
        return d ? TextFields(*d) : std::vector<std::string>{};
    };
    // Ends the running task at once, so the collection needs no waiting. The at() throws if no
    // order is running, so it must follow an accepted one.
    auto finish = [&] {
        world.Of<sandbox::Heroes>(kLord).tasks.at(kLordRow).endsAt = sandbox::Heroes::Clock::now();
    };
    // Short of gold: refused with 4 and nothing spent.
    const int64_t gold = town.gold;
    town.gold = 10;
    EXPECT_EQ(ResultOf("1169001", "1001|1|1|"), 4);
    EXPECT_EQ(town.gold, 10);
    EXPECT_EQ(materials(), (std::vector<std::string>{"25", "3", "1", "0"}));
    town.gold = gold;

    // Refining two units of grade 1: 20 plain herbs and 2 × 500 gold less 1 % (intellect 8), which in
    // single precision is 989.
    ASSERT_EQ(ResultOf("1169001", "1001|4|2|"), 0);
    // An exact 1 % off 1000 would leave 990, so this holds the rounding in place as well as the
    // discount.
    EXPECT_EQ(town.gold, gold - 989);
    EXPECT_EQ(materials(), (std::vector<std::string>{"5", "3", "1", "0"}));
    finish();
    ASSERT_EQ(ResultOf("1169501", "1001|"), 0);
    // The two refined units appear only now: the second material stood at 3 after the order and
    // reaches 5 with the collection.
    EXPECT_EQ(materials(), (std::vector<std::string>{"5", "5", "1", "0"}));

    // Two small potions: 4 plain herbs and 98 gold; they go into the bag.
    ASSERT_EQ(ResultOf("1169001", "1001|1|2|"), 0);
    EXPECT_EQ(town.gold, gold - 989 - 98);
    finish();
    ASSERT_EQ(ResultOf("1169501", "1001|"), 0);
    const auto& bag = world.Of<sandbox::LordItems>(kLord).bag;
    ASSERT_FALSE(bag.empty());
    // The new potions are expected as the bag's last entry, both in one stack with a count of 2.
    EXPECT_EQ(bag.back().nItemType, 66);
    EXPECT_EQ(bag.back().count, 2);
}

TEST_F(SandboxDrugStore, AMakingIsTheLordsTaskUntilHeCollectsItOnceItIsDone) {
    EXPECT_EQ(ResultOf("1169501", "1001|"), sandbox::kDatabaseError);  // nothing made
    ASSERT_EQ(ResultOf("1169001", "1001|1|2|"), 0);
    // A reference, not a copy, so the checks further down see the task change and disappear.
    const auto& tasks = world.Of<sandbox::Heroes>(kLord).tasks;
    ASSERT_TRUE(tasks.contains(kLordRow));
    // The state is worked out from the task's end time: 7 while it lies ahead, 8 once it has come,
    // with no request in between.
    const sandbox::LordTask making = sandbox::StateOf(tasks.at(kLordRow));
    EXPECT_EQ(making.nState, 7);
    EXPECT_GT(making.nTime, 0);
    EXPECT_EQ(ResultOf("1169001", "1001|1|1|"), 3);                    // busy making
    EXPECT_EQ(ResultOf("1169501", "1001|"), sandbox::kDatabaseError);  // not done yet

    world.Of<sandbox::Heroes>(kLord).tasks.at(kLordRow).endsAt = sandbox::Heroes::Clock::now();
    EXPECT_EQ(sandbox::StateOf(tasks.at(kLordRow)).nState, 8);
    EXPECT_EQ(ResultOf("1169501", "1001|"), 0);
    EXPECT_FALSE(tasks.contains(kLordRow));
    EXPECT_EQ(ResultOf("1169501", "1001|"), sandbox::kDatabaseError);  // collected once
    EXPECT_EQ(ResultOf("1169501", "9999|"), 1);
}

TEST_F(SandboxDrugStore, HalfAnHourOfTheFirstElixirIsLeftAndTheFieldFillsAfterTheBuffs) {
    const sandbox::Frames frames =
        sandbox::Answer(world, Server::Main, testsupport::MakeRequest("1165601", "1001|"));
    // The buffs must be the first frame, followed by three pushes. The raw frames are taken here
    // because the one-reply helper can't show their order.
    ASSERT_EQ(frames.size(), 4u);
    std::optional<DecodedReply> buffs = testsupport::DecodeReply(frames[0]);
    ASSERT_TRUE(buffs);
    EXPECT_EQ(buffs->code, "116560");
    EXPECT_EQ(TextFields(*buffs), (std::vector<std::string>{"1800", "0"}));
    for (size_t i = 1; i < frames.size(); ++i) {
        std::optional<DecodedReply> push = testsupport::DecodeReply(frames[i]);
        ASSERT_TRUE(push);
        EXPECT_EQ(push->code, "131000");
    }
}

TEST_F(SandboxDrugStore, TheFirstCityEventIsInTheLordsOwnTownThisHourAndTheSecondElsewhereTheNext) {
    // The hour is read on both sides of the request, because it may turn in between; either
    // reading is then accepted.
    const int before = LocalHour();
    std::optional<DecodedReply> d = One("1360001", "1001|");
    const int after = LocalHour();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->code, "136000");
    const std::vector<std::string> f = TextFields(*d);
    ASSERT_EQ(f.size(), 6u);
    const int hour = std::stoi(f[0]);
    EXPECT_TRUE(hour == before || hour == after) << hour;
    const std::string castle = std::to_string(sandbox::SampleAccount().lord.nCastleType);
    EXPECT_EQ(f[1], castle);
    EXPECT_EQ(f[2], "2");
    // The next hour wraps at midnight: 23 gives (23 + 1) % 24 = 0.
    EXPECT_EQ(f[3], std::to_string((hour + 1) % 24));
    EXPECT_NE(f[4], castle);
    EXPECT_EQ(f[5], "3");
}

}  // namespace
