/*
 * Checks the sandbox's answers by calling sandbox::Answer and its helpers directly. In most tests
 * a request goes through AnswerOne, which demands exactly one frame and decodes it; the test then
 * reads the head's usnCommand as the result and the payload as bar-separated text or as chat
 * records. The rows of a case table share one World and run in order, so an account registered or
 * a line said by an earlier row is there for later ones. The last tests look at the log line and
 * the request table, which need no World.
 */
#include "tools/sandbox/SandboxReplies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/ReplyCodeTable.h"
#include "core/codec/ReplyFields.h"
#include "core/records/stChatItem.h"
#include "support/FakeServer.h"
#include "support/ReplyWriter.h"
#include "support/SandboxReplyReader.h"

using sandbox::Server;
using testsupport::AnswerOne;
using testsupport::DecodedReply;
using testsupport::MakeRequest;
using testsupport::Request;
using testsupport::TextOf;

namespace {

// The two ports differ so that a gateway reply shows which server it chose.
constexpr int kMainPort = 40001;
constexpr int kChatPort = 40002;

// Reads as many records as the head announces, one after another from the payload's cursor. The
// cursor moves with each record, so call it once per reply.
std::vector<stChatItem> ChatItemsOf(DecodedReply& d) {
    // usnCount is signed: without the clamp, a count of -1 would turn into a huge size_t and the
    // vector's constructor would throw.
    std::vector<stChatItem> items(static_cast<size_t>(std::max<int16_t>(d.head.usnCount, 0)));
    for (stChatItem& item : items)
        item.set(&d.payload);
    return items;
}

}  // namespace

TEST(SandboxReplies, GatewayPointsEachGroupAtItsServer) {
    struct Case {
        const char* body;
        int result;
        int port;
    };
    // Groups 80 and 180 lead to the main port, 10 and 104 to the chat port. An unknown group (7)
    // and one that is not a number (x) both get result 1.
    const Case cases[] = {
        {"80|", 0, kMainPort},  {"180|", 0, kMainPort}, {"10|", 0, kChatPort},
        {"104|", 0, kChatPort}, {"7|", 1, 0},           {"x|", 1, 0},
    };
    sandbox::World world(kMainPort, kChatPort);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        std::optional<DecodedReply> d = AnswerOne(world, Server::Gateway, "0010000", c.body);
        // The ASSERT leaves the whole test, not just this row, because the lines below dereference
        // d. SCOPED_TRACE puts the row's body into any failure message.
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->code, "001000");
        EXPECT_EQ(d->head.usnCommand, c.result);
        // A refusal is a head with nothing after it, so there is no text to read and the row ends
        // here.
        if (c.result != 0) {
            EXPECT_EQ(d->payload.GetDataSize(), 0);
            continue;
        }
        const ReplyFields f = TextOf(*d);
        // The reply repeats the group it was asked for; dropping the body's last character removes
        // the bar, so "180|" is compared as "180".
        EXPECT_EQ(f.Text(0), std::string(c.body, std::string(c.body).size() - 1));
        EXPECT_EQ(f.Text(1), "127.0.0.1");
        EXPECT_EQ(f.Int(2), c.port);
    }
}

TEST(SandboxReplies, LoginGivesTheSampleLordOrTheRefusal) {
    struct Case {
        const char* body;
        int result;
    };
    // The second field is the account, the third its password and the fourth has to be 103. The
    // first may be empty or filled. A wrong or empty password gives 3, an unknown account 2, and a
    // fourth field that is 102 or absent gives 1.
    const Case cases[] = {
        {"|sandbox|sandbox1|103|", 0}, {"01099998888|sandbox|sandbox1|103|", 0},
        {"|sandbox|sandbox2|103|", 3}, {"|sandbox||103|", 3},
        {"|nobody|sandbox1|103|", 2},  {"|sandbox|sandbox1|102|", 1},
        {"|sandbox|sandbox1|", 1},
    };
    sandbox::World world(kMainPort, kChatPort);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        std::optional<DecodedReply> d = AnswerOne(world, Server::Main, "1000001", c.body);
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->code, "100000");
        EXPECT_EQ(d->head.usnCommand, c.result);
        const ReplyFields f = TextOf(*d);
        // Result 1 tells the client which value was wanted in the fourth field.
        if (c.result == 1) {
            EXPECT_EQ(f.Text(0), "103");
        }
        // Only an accepted login carries the lord's fields checked below.
        if (c.result != 0) continue;
        // A named lord with stats and a town: the client goes to the town.
        EXPECT_EQ(f.Int(0), 1001);
        EXPECT_EQ(f.Text(1), "sandbox@example.com");
        EXPECT_EQ(f.Text(2), "01000000000");
        EXPECT_EQ(f.Int(3), 1);
        EXPECT_EQ(f.Int(4), 1);
        EXPECT_EQ(f.Text(5), "모래성주");
        EXPECT_EQ(f.Int(6), 12);
        EXPECT_EQ(f.Int(7), 10);
        EXPECT_EQ(f.Int(8), 8);
        EXPECT_EQ(f.Int(9), 9);
    }
}

TEST(SandboxReplies, RegisteredAccountLogsInAsANewLord) {
    struct Case {
        const char* body;
        int result;
    };
    // The order of the rows matters. The first registers newbie with phone 01011112222 and device
    // dev1; later rows then clash with it on one point each: the same id gives 1 although phone
    // and device are new, the same phone gives 2, the same device gives 3. The id sandbox is taken
    // from the start by the sample account. An empty id gives 250.
    const Case cases[] = {
        {"newbie|pw12|a@b.c|01011112222|dev1|", 0},
        {"newbie|other|x@y.z|01033334444|dev2|", 1},
        {"sandbox|pw12|a@b.c||dev3|", 1},
        {"second|pw12|a@b.c|01011112222|dev4|", 2},
        {"third|pw12|a@b.c|01055556666|dev1|", 3},
        {"fourth|pw12||||", 0},
        {"fifth|pw12||||", 0},  // no phone and no device id: nothing to clash with
        {"|pw12||||", 250},
    };
    sandbox::World world(kMainPort, kChatPort);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        std::optional<DecodedReply> d = AnswerOne(world, Server::Main, "9500001", c.body);
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->code, "950000");
        EXPECT_EQ(d->head.usnCommand, c.result);
        // Registering answers with the head alone, whether it succeeds or not.
        EXPECT_EQ(d->payload.GetDataSize(), 0);
    }

    // Uses the World the rows above have filled: newbie exists only because the first row
    // registered it, and the refused second row must not have changed its password, mail or phone.
    std::optional<DecodedReply> d = AnswerOne(world, Server::Main, "1000001", "|newbie|pw12|103|");
    ASSERT_TRUE(d.has_value());
    ASSERT_EQ(d->head.usnCommand, 0);
    const ReplyFields f = TextOf(*d);
    // The new lord's id has to lie above the sample lord's 1001. value_or(0) turns a missing
    // number into a failure here.
    EXPECT_GT(f.Int(0).value_or(0), 1001);
    EXPECT_EQ(f.Text(1), "a@b.c");
    EXPECT_EQ(f.Text(2), "01011112222");
    EXPECT_EQ(f.Text(5), "");  // no name yet: the client sends the new lord to the world map
    EXPECT_EQ(f.Int(3), 0);
    EXPECT_EQ(f.Int(6), 0);
}

TEST(SandboxReplies, ChatLogsInSendsHistoryAndEchoesALine) {
    sandbox::World world(kMainPort, kChatPort);
    struct LoginCase {
        const char* body;
        int result;
    };
    // Chat has its own rules: the third field has to be 100, not the main server's 103, and the
    // second has to be a known lord. Lord 4242 gives 2; 99 gives 1, with the wanted 100 as text.
    for (const LoginCase& c :
         {LoginCase{"7|1001|100|", 0}, LoginCase{"7|4242|100|", 2}, LoginCase{"7|1001|99|", 1}}) {
        SCOPED_TRACE(c.body);
        std::optional<DecodedReply> d = AnswerOne(world, Server::Chat, "1000000", c.body);
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->code, "100000");
        EXPECT_EQ(d->head.usnCommand, c.result);
        if (c.result == 1) {
            EXPECT_EQ(TextOf(*d).Text(0), "100");
        }
    }

    // The body is the lord and the channel whose history is wanted.
    std::optional<DecodedReply> history = AnswerOne(world, Server::Chat, "2051000", "1001|10|");
    ASSERT_TRUE(history.has_value());
    EXPECT_EQ(history->code, "205000");
    EXPECT_EQ(history->head.usnCommand, 2);  // hides the client's busy overlay
    std::vector<stChatItem> items = ChatItemsOf(*history);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].nChatType, 10);
    EXPECT_EQ(items[0].SmartID(), "운영자");
    EXPECT_EQ(items[0].Msg(), "샌드박스 서버입니다. 채팅을 시험해 보세요.");
    EXPECT_EQ(items[1].Msg(), "안녕하세요!");
    // Holds only after ChatItemsOf has run: the two records must use up the payload to its last
    // byte, so a record read with the wrong length shows here.
    EXPECT_EQ(history->payload.GetDataSize(), 0);

    struct SendCase {
        const char* body;
        int channel;
        const char* msg;
    };
    // The second field is the channel, the fourth the addressee (empty for a line to all) and the
    // fifth the text. Both rows must come back to the sender.
    for (const SendCase& c : {SendCase{"1001|10|0||반가워요|0|0|1|", 10, "반가워요"},
                              SendCase{"1001|11|0|friend|쉿|0|0|1|", 11, "쉿"}}) {
        SCOPED_TRACE(c.body);
        std::optional<DecodedReply> echo = AnswerOne(world, Server::Chat, "2050000", c.body);
        ASSERT_TRUE(echo.has_value());
        EXPECT_EQ(echo->code, "205000");
        EXPECT_EQ(echo->head.usnCommand, 2);
        items = ChatItemsOf(*echo);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].nChatType, c.channel);
        // The request carries only the id 1001; the name on the echoed line is looked up by the
        // sandbox.
        EXPECT_EQ(items[0].SmartID(), "모래성주");
        EXPECT_EQ(items[0].Msg(), c.msg);
    }

    // The line to all is kept; the whisper is not.
    history = AnswerOne(world, Server::Chat, "2051000", "1001|10|");
    ASSERT_TRUE(history.has_value());
    items = ChatItemsOf(*history);
    // Two lines from the start plus the one sent on channel 10 above.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2].Msg(), "반가워요");
    history = AnswerOne(world, Server::Chat, "2051000", "1001|11|");
    ASSERT_TRUE(history.has_value());
    // An empty history is still answered, with a count of 0: AnswerOne has already required one
    // frame.
    EXPECT_EQ(history->head.usnCount, 0);
}

// A line's text is as long as its record holds (200 UTF-16 units); a longer one is cut there, and
// only a text far past it is refused.
TEST(SandboxReplies, ALongChatLineIsEchoedAsMuchAsItsRecordHolds) {
    sandbox::World world(kMainPort, kChatPort);
    // Repeats whole strings, not bytes, so that a Korean character of several UTF-8 bytes stays
    // intact.
    auto repeat = [](const std::string& s, size_t n) {
        std::string out;
        for (size_t i = 0; i < n; ++i)
            out += s;
        return out;
    };
    struct Case {
        const char* what;
        std::string text;
        size_t lines;
        std::string echoed;
    };
    // The third row has 199 units, then an emoji of two units, then b. A cut at exactly 200 would
    // keep half the emoji, so the echo stops at 199. The 2000 units of the last row are refused
    // outright: the reply comes, but with no record in it.
    const std::vector<Case> cases = {
        {"240 Korean characters", repeat("가", 240), 1, repeat("가", 200)},
        {"200 exactly", repeat("나", 200), 1, repeat("나", 200)},
        {"a character of two units at the cut", repeat("a", 199) + "\U0001F600b", 1, repeat("a", 199)},
        {"past what any typing sends", repeat("x", 2000), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<DecodedReply> echo =
            AnswerOne(world, Server::Chat, "2050000", "1001|10|0||" + c.text + "|0|0|1|");
        ASSERT_TRUE(echo.has_value());
        std::vector<stChatItem> items = ChatItemsOf(*echo);
        ASSERT_EQ(items.size(), c.lines);
        // The refused row has no items[0] to look at.
        if (c.lines) {
            EXPECT_EQ(items[0].Msg(), c.echoed);
        }
    }
}

// Calls sandbox::Answer itself, because AnswerOne fails a test that gets no frame.
TEST(SandboxReplies, PingsPausesAndUnknownRequestsGetNoAnswer) {
    struct Case {
        Server server;
        const char* code7;
        const char* body;
    };
    // A code counts only at its own server: 1000001 logs in at the main server, but chat and
    // gateway stay silent on it.
    const Case cases[] = {
        {Server::Main, "0000000", ""},        {Server::Main, "0000020", "1001|1|"},
        {Server::Chat, "0000020", "1001|0|"}, {Server::Main, "5555551", "1001|"},
        {Server::Chat, "1000001", "x|"},      {Server::Gateway, "1000001", "|sandbox|sandbox1|103|"},
    };
    sandbox::World world(kMainPort, kChatPort);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code7);
        EXPECT_TRUE(sandbox::Answer(world, c.server, MakeRequest(c.code7, c.body)).empty());
    }
    // The same request is a good login in the test above, so the error mark alone has to silence
    // it.
    Request broken = MakeRequest("1000001", "|sandbox|sandbox1|103|");
    broken.error = "body has an odd number of bytes";
    EXPECT_TRUE(sandbox::Answer(world, Server::Main, broken).empty());
}

TEST(SandboxReplies, PrintedLineMasksPasswords) {
    struct Case {
        Server server;
        const char* code7;
        const char* body;
        const char* line;
    };
    // The password is found by its place: third field of a login, second of a registration. It is
    // masked when empty and when no bar closes it, but a body that ends before that field gets no
    // mask. Control bytes such as 0x1b and 0x7f are printed as '?', so a chat line cannot steer
    // the terminal.
    const Case cases[] = {
        {Server::Main, "1000001", "|sandbox|sandbox1|103|", "main: 1000001 |sandbox|***|103|"},
        {Server::Main, "1000001", "010|sandbox||103|", "main: 1000001 010|sandbox|***|103|"},
        {Server::Main, "1000001", "|sandbox|sandbox1", "main: 1000001 |sandbox|***"},
        {Server::Main, "1000001", "|sandbox|", "main: 1000001 |sandbox|"},
        {Server::Main, "9500001", "newbie|sandbox1|a@b.c|010|dev|",
         "main: 9500001 newbie|***|a@b.c|010|dev|"},
        {Server::Gateway, "0010000", "80|", "gateway: 0010000 80|"},
        {Server::Chat, "2050000", "1001|10|0||a\x1b[2Jb\x7f|0|0|1|",
         "chat: 2050000 1001|10|0||a?[2Jb?|0|0|1|"},
        {Server::Chat, "0000000", "", "chat: 0000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const std::string line = sandbox::LogLine(c.server, MakeRequest(c.code7, c.body));
        EXPECT_EQ(line, c.line);
        // Guards against the password turning up in any part of the line, whatever the expected
        // text of a row says.
        EXPECT_EQ(line.find("sandbox1"), std::string::npos);
    }

    // A long body is cut on a character boundary.
    std::string longText;
    // 500 characters of three UTF-8 bytes each make 1500 bytes of text.
    for (int i = 0; i < 500; ++i)
        longText += "가";
    const std::string line =
        sandbox::LogLine(Server::Chat, MakeRequest("2050000", "1001|10|0||" + longText + "|"));
    EXPECT_LE(line.size(), sandbox::kMaxLogBytes + 3);
    // A cut inside a three-byte character would leave bytes that decode to U+FFFD, so its absence
    // shows that the cut fell between characters.
    EXPECT_EQ(testsupport::Utf8ToUtf16(line).find(u'\uFFFD', 0), std::u16string::npos);
}

TEST(SandboxReplies, EveryRequestIsRegisteredOnce) {
    // Comparing with an empty list, instead of testing for emptiness, makes a failure print the
    // doubled rows.
    EXPECT_EQ(sandbox::DuplicateRows(), std::vector<std::string>());
    // Each reply file's table is in: one request of each.
    for (const auto& [server, code7] :
         {std::pair{Server::Gateway, "0010000"}, std::pair{Server::Main, "1000001"},
          std::pair{Server::Chat, "2051000"}, std::pair{Server::Main, "1140001"},
          std::pair{Server::Main, "1150001"}}) {
        SCOPED_TRACE(code7);
        EXPECT_NE(sandbox::FindRow(server, code7), nullptr);
    }
}

// Every reply the client has a handler for is one the sandbox sends, so no built screen waits on
// the busy overlay against it. The main server's reply carries the first six characters of its
// request.
TEST(SandboxReplies, EveryReplyTheClientHandlesIsOneTheSandboxSends) {
    // Sent by the server on its own: no request to answer.
    constexpr std::array<std::string_view, 5> kUnasked = {"110100", "122100", "122210", "130000", "131000"};
    for (const ReplyCodeRow& reply : ReplyCodeTable::Rows()) {
        // Table rows without a function have no handler to wait for, and the unasked ones have no
        // request to match.
        if (!reply.fn || std::find(kUnasked.begin(), kUnasked.end(), reply.code) != kUnasked.end()) continue;
        SCOPED_TRACE(std::string(reply.handler));
        const std::vector<sandbox::Row>& rows = sandbox::Rows();
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const sandbox::Row& r) {
            // Chat rows are left out because chat shares codes with the main server: its login
            // 1000000 also shortens to 100000 and would hide a missing main reply. A row without a
            // build function does not count as answering.
            return r.server != Server::Chat && r.build && r.code.substr(0, 6) == reply.code;
        }));
    }
}
