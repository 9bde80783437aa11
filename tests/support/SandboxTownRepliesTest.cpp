/*
 * Sends requests one at a time to a sandbox::World through AnswerOne and compares the decoded
 * replies with tables of expected values. The first test checks the code, the command byte and the
 * text fields of successful replies; the second checks only the command byte of refusals. Each
 * test builds one World for its whole table, so its rows share state.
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
using testsupport::MakeRequest;
using testsupport::TextFields;

TEST(SandboxTownReplies, EveryStartUpRequestOfTheSampleLordGetsItsReply) {
    struct Case {
        const char* code7;
        const char* body;
        // The request's code without its seventh character: 1140001 is answered as 114000.
        const char* reply;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"1140001", "1001|", "114000", {"125000", "34000", "150"}},
        {"1200001", "1001|", "120000", {"1001", "5"}},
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

TEST(SandboxTownReplies, AnUnknownLordOrCastleGetsTheDatabaseRefusal) {
    struct Case {
        const char* code7;
        const char* body;
    };
    // An unknown lord, a lord that is no number, an empty field, a castle past 42, a castle left
    // out and an empty body.
    const Case cases[] = {{"1140001", "999|"},     {"1171001", "x|"},    {"1150001", "|"},
                          {"1130001", "1001|43|"}, {"1130001", "1001|"}, {"1250001", ""}};
    sandbox::World world(40001, 40002);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code7) + " " + c.body);
        std::optional<DecodedReply> d = testsupport::AnswerOne(world, Server::Main, c.code7, c.body);
        ASSERT_TRUE(d);
        // The world map tests name this value sandbox::kDatabaseError for the same castle 43
        // request, so the two must agree.
        EXPECT_EQ(d->head.usnCommand, 250);
    }
}

}  // namespace
