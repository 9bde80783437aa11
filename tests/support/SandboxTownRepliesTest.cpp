#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/records/stHERO.h"
#include "support/SandboxReplyReader.h"
#include "tools/sandbox/SandboxReplies.h"

namespace {

using sandbox::Server;
using testsupport::DecodedReply;
using testsupport::MakeRequest;
using testsupport::TextFields;

TEST(SandboxTownReplies, EveryStartUpRequestOfTheSampleLordGetsItsReply) {
    struct Case {
        const char* code7;
        const char* body;
        const char* reply;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"1140001", "1001|", "114000", {"125000", "34000", "150"}},
        {"1200001", "1001|", "120000", {"1001", "5"}},
        {"1360001", "1001|", "136000", {"14", "1", "1", "20", "30", "3"}},
        {"1330001", "1001|", "133000", {"12"}},
        {"1171001",
         "1001|",
         "117100",
         {"55", "340", "1000", "85", "60", "420", "500", "5.5", "3", "2.5", "12", "10", "8", "9", "150", "0",
          "0"}},
        {"1162501", "1001|", "116250", {"30"}},
        {"1250001", "1001|", "125000", {"1", "1"}},
    };
    sandbox::World world(40001, 40002);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code7);
        std::optional<DecodedReply> d = testsupport::AnswerOne(world, Server::Main, c.code7, c.body);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->code, c.reply);
        EXPECT_EQ(d->head.usnCommand, 0);
        EXPECT_EQ(TextFields(*d), c.fields);
    }
}

TEST(SandboxTownReplies, HeroListSendsTheLordThenCloses) {
    sandbox::World world(40001, 40002);
    const sandbox::Frames heroes = sandbox::Answer(world, Server::Main, MakeRequest("1150001", "1001|"));
    ASSERT_EQ(heroes.size(), 2u);
    std::optional<DecodedReply> first = testsupport::DecodeReply(heroes[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->code, "115000");
    EXPECT_EQ(first->head.usnCommand, 0);
    ASSERT_EQ(first->head.usnCount, 1);
    EXPECT_EQ(first->body.size(), 3 + stHERO::kSize);
    stHERO lord;
    lord.set(&first->payload);
    EXPECT_EQ(lord.nUnique, 1001);
    EXPECT_EQ(lord.nGrade, 0);
    EXPECT_EQ(lord.nLevel, 55);
    EXPECT_EQ(lord.nSTR, 12);
    EXPECT_EQ(lord.nATR, 9);
    std::optional<DecodedReply> closing = testsupport::DecodeReply(heroes[1]);
    ASSERT_TRUE(closing);
    EXPECT_EQ(closing->head.usnCommand, 2);
    EXPECT_EQ(closing->head.usnCount, 0);
}

TEST(SandboxTownReplies, AnUnknownLordOrCastleGetsTheDatabaseRefusal) {
    struct Case {
        const char* code7;
        const char* body;
    };
    const Case cases[] = {{"1140001", "999|"},     {"1171001", "x|"},    {"1150001", "|"},
                          {"1130001", "1001|43|"}, {"1130001", "1001|"}, {"1250001", ""}};
    sandbox::World world(40001, 40002);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code7) + " " + c.body);
        std::optional<DecodedReply> d = testsupport::AnswerOne(world, Server::Main, c.code7, c.body);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->head.usnCommand, 250);
    }
}

}  // namespace
