/*
 * Sends item requests to a simulated game server and checks the replies: item details, sales, the
 * use of items and refusals. Result takes a reply's result code and Text its text fields, both
 * through AnswerOne. The requests inside a test share one world, so a sale or a used item changes
 * later answers and the order of the lines matters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/SandboxReplyReader.h"
#include "tools/sandbox/SandboxReplies.h"

namespace {

using sandbox::Server;
using testsupport::DecodedReply;

// Gives -1 when AnswerOne brings no reply, a value no test here expects, so a missing reply fails
// the comparison.
int Result(sandbox::World& world, const std::string& code7, const std::string& body) {
    std::optional<DecodedReply> d = testsupport::AnswerOne(world, Server::Main, code7, body);
    return d ? d->head.usnCommand : -1;
}

std::vector<std::string> Text(sandbox::World& world, const std::string& code7, const std::string& body) {
    std::optional<DecodedReply> d = testsupport::AnswerOne(world, Server::Main, code7, body);
    return d ? testsupport::TextFields(*d) : std::vector<std::string>{};
}

TEST(SandboxItemReplies, TheDetailsGiveAPriceAndOptionsOfWhatTheLordCarriesOrWears) {
    sandbox::World world(40001, 40002);
    // The second field counts the options and the third joins them as kind&value pairs: 3 options
    // give 5&21, 7&1.5 and 9&-2. Without options the third field is absent, as for 5003 below.
    EXPECT_EQ(Text(world, "1161001", "1001|5006|"),
              (std::vector<std::string>{"1900", "3", "5&21&7&1.5&9&-2"}));
    EXPECT_EQ(Text(world, "1161001", "1001|5009|"), (std::vector<std::string>{"1000", "2", "1&5&4&3"}));
    EXPECT_EQ(Text(world, "1161001", "1001|5003|"), (std::vector<std::string>{"90", "0"}));
    EXPECT_EQ(Text(world, "1161001", "1001|6001|").at(1), "3");
    EXPECT_EQ(Result(world, "1161001", "1001|9999|"), 1);
}

TEST(SandboxItemReplies, ASaleRaisesTheGoldAndRefusesWhatIsWornOrTooMany) {
    sandbox::World world(40001, 40002);
    EXPECT_EQ(Result(world, "1162001", "1001|6001|1|"), 2);
    EXPECT_EQ(Result(world, "1162001", "1001|9999|1|"), 1);
    EXPECT_EQ(Result(world, "1162001", "1001|5001|21|"), 3);
    EXPECT_EQ(Result(world, "1162001", "1001|5001|0|"), 3);
    EXPECT_EQ(Result(world, "1162001", "1001|5001|20|"), 0);
    // The stack held 20, since 21 was refused and 20 sold. At 30 gold apiece the sale adds 600,
    // and the exact total of 125600 also shows that the refused sales paid nothing.
    EXPECT_EQ(Text(world, "1140001", "1001|").at(0), std::to_string(125000 + 30 * 20));
    EXPECT_EQ(Result(world, "1162001", "1001|5001|1|"), 1);  // the stack is gone
}

TEST(SandboxItemReplies, EachUsableItemAnswersItsUse) {
    sandbox::World world(40001, 40002);
    EXPECT_EQ(Text(world, "1165001", "1001|5011|"), (std::vector<std::string>{"1500"}));
    // Has to follow the use of 5011, whose 1500 is part of this total.
    EXPECT_EQ(Text(world, "1140001", "1001|").at(2), "1650");
    EXPECT_EQ(Result(world, "1165001", "1001|5012|"), 2);
    EXPECT_EQ(Result(world, "1165101", "1001|5012|"), 16);
    EXPECT_EQ(Text(world, "1165151", "1001|5016|"), (std::vector<std::string>{"73"}));
    EXPECT_EQ(Result(world, "1165151", "1001|5016|"), 1);  // opened
    EXPECT_EQ(Result(world, "1165201", "1001|1001|5013|"), 0);
    EXPECT_EQ(Result(world, "1165201", "1001|1001|5011|"), 3);
    EXPECT_EQ(Text(world, "1165401", "1001|5015|"), (std::vector<std::string>{"21"}));
    EXPECT_EQ(Result(world, "1165501", "1001|5017|0|"), 0);
    EXPECT_EQ(Result(world, "1165501", "1001|5017|0|"), 0);
    EXPECT_EQ(Result(world, "1165501", "1001|5017|0|"), 1);  // both drunk
}

TEST(SandboxItemReplies, AnUnknownLordGetsTheDatabaseRefusal) {
    sandbox::World world(40001, 40002);
    for (const char* code7 :
         {"1161001", "1162001", "1165001", "1165101", "1165151", "1165201", "1165401", "1165501"}) {
        SCOPED_TRACE(code7);
        EXPECT_EQ(Result(world, code7, "999|5011|1|"), 250);
    }
}

}  // namespace
