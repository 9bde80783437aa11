#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/codec/ByteBuffer.h"
#include "core/codec/R_STRING.h"
#include "core/codec/ReplyFields.h"
#include "core/codec/stCOMMAND.h"
#include "core/records/stHERO.h"
#include "support/FakeServer.h"
#include "support/ReplyWriter.h"
#include "tools/sandbox/SandboxReplies.h"

namespace {

using sandbox::Server;
using testsupport::Request;

Request MakeRequest(const std::string& code7, const std::string& body) {
    Request r;
    r.codeString = code7;
    r.code = code7.substr(0, 6);
    r.flag = code7[6];
    r.text = testsupport::Utf8ToUtf16(body);
    for (size_t start = 0; start < body.size();) {
        const size_t bar = std::min(body.find('|', start), body.size());
        r.fields.push_back(body.substr(start, bar - start));
        start = bar + 1;
    }
    return r;
}

// One frame as the client's link and dispatcher read it: code, head, and the body after the head.
struct Decoded {
    std::string code;
    stCOMMAND head;
    std::vector<uint8_t> body;
    ByteBuffer payload;
};

std::optional<Decoded> Decode(const std::vector<uint8_t>& frame) {
    constexpr size_t kEnd = 5;
    if (frame.size() < 7 + kEnd) return std::nullopt;
    if (std::string(frame.end() - kEnd, frame.end()) != "<End>") return std::nullopt;
    std::vector<uint8_t> body(frame.begin() + 7, frame.end() - kEnd);
    if (frame[6] == '1') {
        auto inflated = testsupport::RawInflate(body);
        if (!inflated) return std::nullopt;
        body = std::move(*inflated);
    }
    Decoded d{std::string(frame.begin(), frame.begin() + 6), {}, body, {}};
    d.payload.assign(d.body.data(), d.body.size());
    d.head.set(&d.payload);
    return d;
}

std::vector<std::string> TextFields(Decoded& d) {
    R_STRING text;
    text.recv(&d.payload);
    ReplyFields fields(text.strMsg);
    std::vector<std::string> out;
    for (size_t i = 0; i + 1 < fields.size(); ++i)
        out.emplace_back(fields.Text(i));
    return out;
}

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
        {"1159901", "1001|", "115990", {"1"}},
        {"1130001", "1001|1|", "113000", {"1234"}},
        {"1330001", "1001|", "133000", {"12"}},
        {"1171001",
         "1001|",
         "117100",
         {"12", "340", "1000", "85", "60", "420", "500", "5.5", "3", "2.5", "12", "10", "8", "9", "150", "0",
          "0"}},
        {"1162501", "1001|", "116250", {"30"}},
        {"1165601", "1001|", "116560", {"0", "0"}},
        {"1250001", "1001|", "125000", {"1", "1"}},
    };
    sandbox::World world(40001, 40002);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code7);
        const sandbox::Frames frames = sandbox::Answer(world, Server::Main, MakeRequest(c.code7, c.body));
        ASSERT_EQ(frames.size(), 1u);
        std::optional<Decoded> d = Decode(frames[0]);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->code, c.reply);
        EXPECT_EQ(d->head.usnCommand, 0);
        EXPECT_EQ(TextFields(*d), c.fields);
    }
}

TEST(SandboxTownReplies, HeroListSendsTheLordThenClosesAndTheEquipmentListOnlyCloses) {
    sandbox::World world(40001, 40002);
    const sandbox::Frames heroes = sandbox::Answer(world, Server::Main, MakeRequest("1150001", "1001|"));
    ASSERT_EQ(heroes.size(), 2u);
    std::optional<Decoded> first = Decode(heroes[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->code, "115000");
    EXPECT_EQ(first->head.usnCommand, 0);
    ASSERT_EQ(first->head.usnCount, 1);
    EXPECT_EQ(first->body.size(), 3 + stHERO::kSize);
    stHERO lord;
    lord.set(&first->payload);
    EXPECT_EQ(lord.nUnique, 1001);
    EXPECT_EQ(lord.nGrade, 0);
    EXPECT_EQ(lord.nLevel, 12);
    EXPECT_EQ(lord.nSTR, 12);
    EXPECT_EQ(lord.nATR, 9);
    std::optional<Decoded> closing = Decode(heroes[1]);
    ASSERT_TRUE(closing);
    EXPECT_EQ(closing->head.usnCommand, 2);
    EXPECT_EQ(closing->head.usnCount, 0);

    const sandbox::Frames equipment =
        sandbox::Answer(world, Server::Main, MakeRequest("1160501", "1001|200|"));
    ASSERT_EQ(equipment.size(), 1u);
    std::optional<Decoded> list = Decode(equipment[0]);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->code, "116050");
    EXPECT_EQ(list->head.usnCommand, 2);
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
        const sandbox::Frames frames = sandbox::Answer(world, Server::Main, MakeRequest(c.code7, c.body));
        ASSERT_EQ(frames.size(), 1u);
        std::optional<Decoded> d = Decode(frames[0]);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->head.usnCommand, 250);
    }
}

}  // namespace
