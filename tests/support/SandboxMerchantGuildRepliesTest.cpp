/*
 * Sends coded requests straight into a sandbox World and checks the result code in the reply's
 * head.usnCommand, then the town, relocation and lord state left behind. Result() cuts a reply
 * down to that code, while LordRow() reads the lord's task back from the hero list, as a client
 * would see it. The requests of one test share one World, so their order matters: a start must
 * come before its cancel or completion, and the totals at the end add up what went before.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/records/stHERO.h"
#include "support/SandboxReplyReader.h"
#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/MerchantGuild.h"
#include "tools/sandbox/replies/Town.h"

namespace {

using sandbox::Server;
using testsupport::DecodedReply;
using testsupport::MakeRequest;
using testsupport::TextFields;

int Result(sandbox::World& world, const char* code7, const std::string& body) {
    std::optional<DecodedReply> d = testsupport::AnswerOne(world, Server::Main, code7, body);
    // -1 keeps a reply that never came apart from result 0, which means success.
    return d ? d->head.usnCommand : -1;
}

// The task of the lord's own row in the hero list.
stHERO LordRow(sandbox::World& world) {
    const sandbox::Frames heroes = sandbox::Answer(world, Server::Main, MakeRequest("1150001", "1001|"));
    stHERO lord;
    // An empty answer or an undecodable first frame gives back a default record, so the caller's
    // checks decide the outcome.
    if (heroes.empty()) return lord;
    std::optional<DecodedReply> first = testsupport::DecodeReply(heroes[0]);
    if (first) lord.set(&first->payload);
    return lord;
}

TEST(SandboxMerchantGuildReplies, SecondSampleLordLogsInToATownOfItsOwn) {
    sandbox::World world(40001, 40002);
    std::optional<DecodedReply> d =
        testsupport::AnswerOne(world, Server::Main, "1000001", "01000000002|sandbox2|sandbox2|103|");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->head.usnCommand, 0);
    const std::vector<std::string> fields = TextFields(*d);
    ASSERT_GE(fields.size(), 6u);
    EXPECT_EQ(fields[0], "1002");
    EXPECT_EQ(fields[3], "29");
    EXPECT_EQ(fields[5], "강변성주");
}

TEST(SandboxMerchantGuildReplies, TransportMovesGoldAndFoodToTheLordNamed) {
    struct Case {
        const char* body;
        int result;
    };
    // The six refusals run first and must move nothing, since the sums below allow for the last
    // row alone. 125001 gold and 34001 food are one more than the sender holds.
    const Case cases[] = {
        {"1001|55|0|0|10|10|없는성주|", 7},    {"1001|55|0|0|10|10|모래성주|", 8},
        {"1001|55|0|0|125001|0|강변성주|", 4}, {"1001|55|0|0|0|34001|강변성주|", 5},
        {"1001|55|0|0|x|0|강변성주|", 250},    {"999|55|0|0|1|1|강변성주|", 250},
        {"1001|55|0|0|1000|500|강변성주|", 0},
    };
    sandbox::World world(40001, 40002);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(Result(world, "1159501", c.body), c.result);
    }
    // The sender ends at 125000 - 1000 gold and 34000 - 500 food, and the receiver gains exactly
    // those amounts.
    const sandbox::TownState& from = world.Of<sandbox::TownState>(1001);
    const sandbox::TownState& to = world.Of<sandbox::TownState>(1002);
    EXPECT_EQ(from.gold, 124000);
    EXPECT_EQ(from.food, 33500);
    EXPECT_EQ(to.gold, 126000);
    EXPECT_EQ(to.food, 34500);
}

TEST(SandboxMerchantGuildReplies, RelocationRunsThirtySecondsThenCompletesIntoTheNewTown) {
    sandbox::World world(40001, 40002);
    EXPECT_EQ(Result(world, "1159201", "1001|"), 2) << "nothing to complete";
    EXPECT_EQ(Result(world, "1159001", "1001|1|"), 6) << "the lord's own town";
    EXPECT_EQ(Result(world, "1159001", "1001|30|"), 0);
    EXPECT_EQ(Result(world, "1159001", "1001|31|"), 2) << "one relocation at a time";

    stHERO lord = LordRow(world);
    EXPECT_EQ(lord.nState, 10);
    // A whole second may tick over between the start and this read, so 29 passes as well as 30.
    EXPECT_GE(lord.nTime, 29);
    EXPECT_LE(lord.nTime, 30);
    EXPECT_EQ(Result(world, "1159201", "1001|"), 3) << "not yet over";

    // Pulling the deadline to the present ends the wait without sleeping. The task then shows 11
    // with no time left, and stays until 1159201 completes it.
    world.Of<sandbox::Relocation>(1001).until = sandbox::Relocation::Clock::now();
    lord = LordRow(world);
    EXPECT_EQ(lord.nState, 11);
    EXPECT_EQ(lord.nTime, 0);

    std::optional<DecodedReply> done = testsupport::AnswerOne(world, Server::Main, "1159201", "1001|");
    ASSERT_TRUE(done);
    EXPECT_EQ(done->head.usnCommand, 0);
    EXPECT_EQ(TextFields(*done), std::vector<std::string>{"30"});
    EXPECT_EQ(world.FindLord(1001)->nCastleType, 30);
    EXPECT_EQ(LordRow(world).nState, 0);
}

TEST(SandboxMerchantGuildReplies, CancelledRelocationLeavesNoTask) {
    sandbox::World world(40001, 40002);
    EXPECT_EQ(Result(world, "1159101", "1001|"), 2);
    EXPECT_EQ(Result(world, "1159001", "1001|30|"), 0);
    EXPECT_EQ(Result(world, "1159101", "1001|"), 0);
    EXPECT_EQ(LordRow(world).nState, 0);
    // The lord's town changes on completion, not at the start, so a cancel has nothing to move
    // back.
    EXPECT_EQ(world.FindLord(1001)->nCastleType, 1);
    EXPECT_EQ(Result(world, "1159101", "x|"), 250);
}

}  // namespace
