/*
 * Runs the scripted game server and its frame builder against real loopback TCP connections. The
 * ReplyWriter tests compare bytes directly; the FakeServer tests start a server, connect a Client,
 * send frames and compare what both sides recorded. The client's callbacks append to its lists
 * under a mutex and signal a condition variable, so tests block on that or on the server's own
 * WaitFor calls instead of sleeping for a fixed time. Where a test has both, the server is
 * declared before its clients, so the clients are destroyed first.
 */
#include "support/FakeServer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/TcpClient.h"
#include "engine/zip/Deflate.h"
#include "support/ReplyWriter.h"

using namespace std::chrono_literals;
using testsupport::Bytes;
using testsupport::FakeServer;
using testsupport::Reply;
using testsupport::ReplyWriter;
using testsupport::Request;
using testsupport::RequestFrame;

namespace {

// Upper bound for waits that should succeed. They return as soon as their condition holds, so a
// generous value costs time only when a test fails.
constexpr auto kDeadline = 10s;

// Takes ints so that brace lists of literals need no casts. Each value is narrowed to one byte and
// has to lie in 0 to 255 to survive unchanged.
std::vector<uint8_t> Hex(std::initializer_list<int> v) {
    return std::vector<uint8_t>(v.begin(), v.end());
}

// The left side is taken by value and grown, so nested calls build a frame from left to right and
// leave the caller's vectors unchanged.
std::vector<uint8_t> Cat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A connected client that keeps what it receives.
struct Client {
    eng::net::TcpClient tcp;
    // Guards pieces and errors, which the callbacks fill while the test body reads them.
    std::mutex mutex;
    std::condition_variable changed;
    // One entry per complete message, in order of arrival, with the "<End>" terminator already
    // removed.
    std::vector<std::string> pieces;
    std::vector<std::string> errors;

    // The callbacks are installed before Connect, so nothing that arrives right after the
    // connection opens is missed. They capture this, so the object has to stay where it was built.
    // A failed connection is noted with EXPECT because ASSERT cannot be used in a constructor.
    explicit Client(const FakeServer& server) {
        tcp.OnDataIn = [this](eng::net::Piece&& p) {
            std::lock_guard lock(mutex);
            // Built from a range, so zero bytes inside a binary body are kept and count towards
            // the length.
            pieces.emplace_back(p.bytes.begin(), p.bytes.end());
            changed.notify_all();
        };
        tcp.OnError = [this](const std::string& d) {
            std::lock_guard lock(mutex);
            errors.push_back(d);
            changed.notify_all();
        };
        EXPECT_TRUE(tcp.Connect("127.0.0.1", server.port(), kDeadline));
    }
    // Counts all pieces since the client was created, not further ones: after one piece,
    // WaitPieces(2) needs one more. False when kDeadline passes first.
    bool WaitPieces(size_t n) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, kDeadline, [&] { return pieces.size() >= n; });
    }
    // The end of the connection is reported as an error too, which is how the tests notice a drop.
    // Errors are never cleared, so one from before the call satisfies the wait at once.
    bool WaitError() {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, kDeadline, [&] { return !errors.empty(); });
    }
    // Returns a copy, so the caller can compare it without holding the lock while more pieces
    // arrive.
    std::vector<std::string> Pieces() {
        std::lock_guard lock(mutex);
        return pieces;
    }
};

// For conditions that no condition variable signals, such as the client's byte counter. The
// condition is tested before the clock, so one that already holds passes at once.
template <class F>
bool PollUntil(F condition) {
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::yield();
    }
    return true;
}

}  // namespace

TEST(ReplyWriter, WritesLittleEndianFields) {
    struct Case {
        const char* name;
        ReplyWriter writer;
        std::vector<uint8_t> body;
    };
    // Multi-byte values go out low byte first: -2 as a 16-bit count is 0xFFFE, hence FE FF, and
    // 1.5f is 0x3FC00000, hence 00 00 C0 3F. FixedText counts UTF-16 units, not bytes, so "AB" in
    // 4 units fills 8 bytes. The emoji U+1F600 needs the surrogate pair D83D DE00, written 3D D8
    // 00 DE.
    Case cases[] = {
        {"head", ReplyWriter("116200").Head(2, 5), Hex({0x02, 0x05, 0x00})},
        {"negative count", ReplyWriter("x").Head(250, -2), Hex({0xFA, 0xFE, 0xFF})},
        {"short", ReplyWriter("x").Short(0x1234), Hex({0x34, 0x12})},
        {"ushort", ReplyWriter("x").UShort(0xFFFE), Hex({0xFE, 0xFF})},
        {"int", ReplyWriter("x").Int(-2), Hex({0xFE, 0xFF, 0xFF, 0xFF})},
        {"long", ReplyWriter("x").Long(0x0102030405060708), Hex({8, 7, 6, 5, 4, 3, 2, 1})},
        {"float", ReplyWriter("x").Float(1.5f), Hex({0x00, 0x00, 0xC0, 0x3F})},
        {"double", ReplyWriter("x").Double(-2.0), Hex({0, 0, 0, 0, 0, 0, 0x00, 0xC0})},
        {"bools", ReplyWriter("x").Bool(true).Bool(false), Hex({1, 0})},
        {"fixed text padded", ReplyWriter("x").FixedText(u"AB", 4), Hex({0x41, 0, 0x42, 0, 0, 0, 0, 0})},
        {"fixed text cut", ReplyWriter("x").FixedText("ABCDE", 2), Hex({0x41, 0, 0x42, 0})},
        {"fixed korean", ReplyWriter("x").FixedText("가", 2), Hex({0x00, 0xAC, 0, 0})},
        {"text", ReplyWriter("x").Text("1|가|"), Hex({0x31, 0, 0x7C, 0, 0x00, 0xAC, 0x7C, 0})},
        {"astral text", ReplyWriter("x").Text("😀"), Hex({0x3D, 0xD8, 0x00, 0xDE})},
        {"raw", ReplyWriter("x").Byte(9).Raw(Hex({1, 2})), Hex({9, 1, 2})},
    };
    for (const auto& c : cases) {
        // Puts the row's name into the failure output, which would otherwise show only two byte
        // lists.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.writer.Body(), c.body);
    }
}

TEST(ReplyWriter, FramesPlainAndDeflatedBodies) {
    ReplyWriter w("116200");
    w.Head(0, 1).Int(77).Text("name|");
    EXPECT_EQ(w.Frame(), Cat(Cat(Bytes("1162000"), w.Body()), Bytes("<End>")));

    const std::vector<uint8_t> flagged = w.Frame(true);
    // Seven bytes of code and flag and five of terminator make 12, so only a longer frame has a
    // deflated body. The iterator arithmetic below relies on this, hence ASSERT.
    ASSERT_GT(flagged.size(), 12u);
    EXPECT_EQ(std::vector<uint8_t>(flagged.begin(), flagged.begin() + 7), Bytes("1162001"));
    EXPECT_EQ(std::vector<uint8_t>(flagged.end() - 5, flagged.end()), Bytes("<End>"));
    const auto inflated = eng::zip::InflateRaw(flagged.data() + 7, flagged.size() - 12, 1 << 16);
    ASSERT_TRUE(inflated.has_value());
    EXPECT_EQ(*inflated, w.Body());
}

TEST(ReplyWriter, RequestFrameMatchesTheWireLayout) {
    EXPECT_EQ(RequestFrame("0010000", "80|", false),
              Cat(Bytes("0010000"), Cat(Hex({0x38, 0, 0x30, 0, 0x7C, 0}), Bytes("<End>"))));
    // An empty body adds nothing between head and terminator, which gives the shortest well-formed
    // frame, 12 bytes.
    EXPECT_EQ(RequestFrame("0000000", "", false), Bytes("0000000<End>"));
}

TEST(FakeServer, DecodesPlainAndFlaggedRequests) {
    struct Case {
        const char* code7;
        const char* body;
        bool deflate;
        std::vector<std::string> fields;
    };
    // The rows cover the splitting rules: an empty piece between two bars is kept, text without a
    // bar is one field, and an empty body gives no fields at all.
    const std::vector<Case> cases = {
        {"0010000", "80|", false, {"80"}},
        {"1162001", "a|한글|😀|", true, {"a", "한글", "😀"}},
        {"1000010", "a||b|", false, {"a", "", "b"}},
        {"1000011", "no bar", true, {"no bar"}},
        {"0000000", "", false, {}},
    };
    FakeServer server;
    Client client(server);
    // All of them in one write, then once more a byte at a time.
    std::vector<uint8_t> all;
    for (const auto& c : cases)
        all = Cat(all, RequestFrame(c.code7, c.body, c.deflate));
    ASSERT_TRUE(client.tcp.Send(all));
    // Keeps the two passes apart: the first burst is fully decoded before any byte of the second
    // pass is sent.
    ASSERT_TRUE(server.WaitForRequests(cases.size(), kDeadline));
    for (uint8_t b : all)
        ASSERT_TRUE(client.tcp.Send(&b, 1));
    ASSERT_TRUE(server.WaitForRequests(2 * cases.size(), kDeadline));

    const std::vector<Request> got = server.requests();
    ASSERT_EQ(got.size(), 2 * cases.size());
    for (size_t i = 0; i < got.size(); ++i) {
        // The second pass repeats the table, so request 7 of the ten is checked against case 7 % 5
        // = 2.
        const Case& c = cases[i % cases.size()];
        const Request& r = got[i];
        SCOPED_TRACE(c.code7);
        const std::vector<uint8_t> frame = RequestFrame(c.code7, c.body, c.deflate);
        EXPECT_EQ(r.codeString, c.code7);
        EXPECT_EQ(r.code, std::string(c.code7, 6));
        EXPECT_EQ(r.flag, c.code7[6]);
        EXPECT_EQ(r.fields, c.fields);
        EXPECT_EQ(r.text, testsupport::Utf8ToUtf16(c.body));
        EXPECT_EQ(r.body, testsupport::Utf16Le(std::string_view(c.body)));
        // For a flagged case this compares deflated bytes, so it relies on RequestFrame giving the
        // same output for the same input.
        EXPECT_EQ(r.rawBody, std::vector<uint8_t>(frame.begin() + 7, frame.end() - 5));
        EXPECT_EQ(r.frameSize, frame.size());
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.connection, 1);
    }
    // The raw record spans both passes and keeps the terminators, so it equals the sent stream
    // twice over.
    EXPECT_EQ(server.rawReceived(), Cat(all, all));
    EXPECT_TRUE(server.problems().empty());
}

TEST(FakeServer, NotesMalformedFramesAndKeepsServing) {
    FakeServer server;
    server.OnReply("000100", Bytes("0001000ok<End>"));
    Client client(server);
    // Four faults in one stream: a head shorter than seven characters, a flagged body that does
    // not inflate, letters in place of the code and flag, and a lone body byte that is only half a
    // UTF-16 unit. The last one gets its terminator in the Send below, so each fault stays inside
    // its own frame.
    const std::vector<uint8_t> bad =
        Cat(Cat(Cat(Bytes("12<End>"), Bytes("1162001not deflate<End>")), Bytes("abcdefg<End>")),
            Cat(Bytes("0001000"), Hex({0x41})));  // odd body
    ASSERT_TRUE(client.tcp.Send(Cat(bad, Bytes("<End>"))));
    ASSERT_TRUE(client.tcp.Send(RequestFrame("0001000", "x|", false)));
    // The four malformed frames are recorded like good ones, so the valid request is the fifth.
    ASSERT_TRUE(server.WaitForRequests(5, kDeadline));

    const std::vector<Request> got = server.requests();
    for (size_t i = 0; i < 4; ++i)
        EXPECT_FALSE(got[i].error.empty()) << got[i].codeString;
    EXPECT_EQ(got[0].codeString, "12");
    EXPECT_EQ(got[4].fields, std::vector<std::string>{"x"});
    EXPECT_EQ(got[4].error, "");
    // One note per malformed frame; the valid one adds none.
    EXPECT_EQ(server.problems().size(), 4u);
    // Both 000100 frames were answered, the odd one too: its code is fine.
    ASSERT_TRUE(client.WaitPieces(2));
    EXPECT_EQ(client.Pieces(), (std::vector<std::string>{"0001000ok", "0001000ok"}));
}

TEST(FakeServer, RepliesAsScriptedPerCode) {
    FakeServer server;
    // This script alone would take both flags. With the seven-character one beside it, 1162000
    // lands here and 1162001 goes to the other.
    server.On("116200", [](const Request& r) {
        return std::vector<Reply>{Reply::Send(Cat(Bytes("1162000any:" + r.fields.at(0)), Bytes("<End>")))};
    });
    server.On("1162001", [](const Request& r) {
        return std::vector<Reply>{
            Reply::Send(Cat(Bytes("1162000flagged:" + r.fields.at(0)), Bytes("<End>")))};
    });
    server.OnReply("100001", ReplyWriter("100001").Head(0, 0).Frame());
    Client client(server);

    ASSERT_TRUE(client.tcp.Send(RequestFrame("1000010", "", false)));
    ASSERT_TRUE(client.tcp.Send(RequestFrame("5555550", "nobody answers", false)));
    ASSERT_TRUE(client.tcp.Send(RequestFrame("1162000", "a|", false)));
    ASSERT_TRUE(client.tcp.Send(RequestFrame("1162001", "b|", true)));
    // Four requests but three pieces, because 555555 has no script and gets no reply.
    ASSERT_TRUE(client.WaitPieces(3));
    ASSERT_TRUE(server.WaitForRequests(4, kDeadline));
    // The length is passed because the text holds zero bytes: seven characters of head plus the
    // three bytes of Head(0, 0). Without it the string would end at the first zero.
    const std::string head("1000010\x00\x00\x00", 10);
    EXPECT_EQ(client.Pieces(), (std::vector<std::string>{head, "1162000any:a", "1162000flagged:b"}));

    // The unanswered request was recorded all the same, and WaitForCode also finds one that
    // arrived before the call.
    const std::optional<Request> found = server.WaitForCode("555555", kDeadline);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->fields, std::vector<std::string>{"nobody answers"});
    // The recorded request carries flag 0, so the code ending in 1 must not match it. A miss is
    // expected, so the wait is short.
    EXPECT_FALSE(server.WaitForCode("5555551", 10ms).has_value());
    server.ClearRequests();
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_TRUE(server.rawReceived().empty());
}

TEST(FakeServer, SplitReplyGoesOutAsSeparateWrites) {
    FakeServer server;
    Client client(server);
    // A connect that has succeeded on the client does not prove that the server has accepted it
    // yet, and Push fails without an accepted client.
    ASSERT_TRUE(server.WaitForClient(kDeadline));
    const std::vector<uint8_t> frame = ReplyWriter("116200").Head(0, 0).Text("abc").Frame();
    // Cuts are offsets into the whole frame. It is 7 + 3 + 6 + 5 = 21 bytes long, so 4 and 11 give
    // pieces of 4, 7 and 10 bytes.
    const Reply split = Reply::Split(frame, {4, 11});
    ASSERT_EQ(split.pieces.size(), 3u);
    EXPECT_EQ(Cat(Cat(split.pieces[0], split.pieces[1]), split.pieces[2]), frame);

    // Each later piece waits until the client has read exactly what came before it: had two pieces
    // gone out together, the count would have jumped past the mark.
    std::mutex seenMutex;
    // Written by the gate conditions on the server thread and read by the test, hence its own
    // mutex.
    std::vector<uint64_t> seen;
    // The mark is captured by value because the returned step outlives this call. The other
    // captures refer to locals of the test.
    auto gate = [&](uint64_t mark) {
        return Reply::WaitUntil([&, mark] {
            const uint64_t n = client.tcp.BytesReceived();
            // An early poll leaves no trace; only the one that opens the gate records its count.
            if (n < mark) return false;
            std::lock_guard lock(seenMutex);
            seen.push_back(n);
            return true;
        });
    };
    ASSERT_TRUE(server.Push({Reply::Send(split.pieces[0]), gate(4), Reply::Send(split.pieces[1]), gate(11),
                             Reply::Send(split.pieces[2])}));
    ASSERT_TRUE(client.WaitPieces(1));
    {
        std::lock_guard lock(seenMutex);
        EXPECT_EQ(seen, (std::vector<uint64_t>{4, 11}));
    }
    // Three writes still make one piece, since the client joins bytes until it meets the
    // terminator.
    EXPECT_EQ(client.Pieces(), std::vector<std::string>{std::string(frame.begin(), frame.end() - 5)});
    EXPECT_TRUE(server.problems().empty());
}

TEST(FakeServer, DelayPostponesTheReplyOnly) {
    FakeServer server;
    server.On("000100", [](const Request&) {
        return std::vector<Reply>{Reply::Delay(50ms), Reply::Send(Bytes("0001000late<End>"))};
    });
    server.On("000200", [](const Request&) {
        return std::vector<Reply>{Reply::Delay(1h), Reply::Send(Bytes("0002000never<End>"))};
    });
    Client client(server);
    // Taken before the request is sent, so the measured time includes the whole delay and cannot
    // fall short of it.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(client.tcp.Send(RequestFrame("0001000", "", false)));
    ASSERT_TRUE(client.WaitPieces(1));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);

    // A pending delay holds back only the replies: later requests are still recorded, and
    // stopping the server does not wait for it.
    ASSERT_TRUE(client.tcp.Send(RequestFrame("0002000", "", false)));
    ASSERT_TRUE(client.tcp.Send(RequestFrame("0003000", "", false)));
    ASSERT_TRUE(server.WaitForRequests(3, kDeadline));
    const auto stopStart = std::chrono::steady_clock::now();
    server.Stop();
    // Far below the pending hour, yet loose enough for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - stopStart, 5s);
    ASSERT_TRUE(client.WaitError());
    EXPECT_EQ(client.Pieces(), std::vector<std::string>{"0001000late"});
    // A stopped server has no client left, so a push is refused.
    EXPECT_FALSE(server.Push(Bytes("x<End>")));
}

TEST(FakeServer, GarbageSilenceAndDrop) {
    FakeServer server;
    server.On("000100", [](const Request&) {
        // Silent sends nothing and does not end the script: the garbage after it still goes out.
        return std::vector<Reply>{Reply::Silent(), Reply::Garbage(64)};
    });
    server.On("000200", [](const Request&) { return std::vector<Reply>{Reply::Drop()}; });
    Client client(server);
    ASSERT_TRUE(client.tcp.Send(RequestFrame("0001000", "", false)));
    // Garbage never completes a message, so the byte counter is the only sign that it has arrived.
    ASSERT_TRUE(PollUntil([&] { return client.tcp.BytesReceived() == 64; }));
    ASSERT_TRUE(client.tcp.Send(RequestFrame("0002000", "", false)));
    ASSERT_TRUE(client.WaitError());
    EXPECT_FALSE(client.tcp.Connected());
    EXPECT_TRUE(client.Pieces().empty());  // garbage without a terminator never makes a piece
    // The client may see the drop before the server has updated its own state, so this waits
    // instead of asking HasClient once.
    EXPECT_TRUE(server.WaitForNoClient(kDeadline));
}

TEST(FakeServer, ServesANewConnectionAfterADrop) {
    FakeServer server;
    server.OnReply("000100", Bytes("0001000pong<End>"));
    Client first(server);
    ASSERT_TRUE(server.WaitForClient(kDeadline));
    EXPECT_TRUE(server.HasClient());
    server.DropClient();
    ASSERT_TRUE(first.WaitError());
    // Waiting first makes the HasClient and Push checks below independent of thread timing.
    EXPECT_TRUE(server.WaitForNoClient(kDeadline));
    EXPECT_FALSE(server.HasClient());
    EXPECT_FALSE(server.Push(Bytes("x<End>")));

    Client second(server);
    ASSERT_TRUE(server.WaitForClient(kDeadline));
    ASSERT_TRUE(second.tcp.Send(RequestFrame("0001000", "", false)));
    ASSERT_TRUE(second.WaitPieces(1));
    EXPECT_EQ(second.Pieces(), std::vector<std::string>{"0001000pong"});
    // The first client object still exists here, but the push has to reach the latest connection.
    ASSERT_TRUE(server.Push(Bytes("9999990push<End>")));
    ASSERT_TRUE(second.WaitPieces(2));
    EXPECT_EQ(second.Pieces().back(), "9999990push");
    // The first client sent no request, so entry 0 comes from the second. Connection numbers go on
    // after a drop.
    EXPECT_EQ(server.requests().at(0).connection, 2);
    EXPECT_EQ(server.connectionCount(), 2u);
}

TEST(FakeServer, ListensOnTheAskedPortOnlyWhenItIsFree) {
    // Held by pointer so that it can be destroyed in the middle of the test, which gives its port
    // back.
    auto first = std::make_unique<FakeServer>();
    const int port = first->port();
    ASSERT_GT(port, 0);

    FakeServer taken(port);
    EXPECT_EQ(taken.port(), 0);
    ASSERT_EQ(taken.problems().size(), 1u);
    EXPECT_NE(taken.problems()[0].find(std::to_string(port)), std::string::npos);
    // TCP ports end at 65535, so this one can never be bound.
    FakeServer outOfRange(70000);
    EXPECT_EQ(outOfRange.port(), 0);

    first.reset();
    // The same number that was refused above is accepted once its holder is gone.
    FakeServer fixed(port);
    ASSERT_EQ(fixed.port(), port);
    fixed.OnReply("000100", Bytes("0001000pong<End>"));
    Client client(fixed);
    ASSERT_TRUE(client.tcp.Send(RequestFrame("0001000", "", false)));
    ASSERT_TRUE(client.WaitPieces(1));
    EXPECT_EQ(client.Pieces(), std::vector<std::string>{"0001000pong"});
}

TEST(FakeServer, UnmatchedRequestsGoToTheFallback) {
    FakeServer server;
    server.OnReply("000100", Bytes("0001000scripted<End>"));
    server.OnUnmatched([](const Request& r) {
        return std::vector<Reply>{Reply::Send(Bytes("9999990other:" + r.codeString + "<End>"))};
    });
    Client client(server);
    ASSERT_TRUE(client.tcp.Send(RequestFrame("0001000", "", false)));
    ASSERT_TRUE(client.tcp.Send(RequestFrame("5555551", "x|", true)));
    // Too short to hold a code, so no script can match it and it reaches the fallback with
    // codeString "12".
    ASSERT_TRUE(client.tcp.Send(Bytes("12<End>")));
    ASSERT_TRUE(client.WaitPieces(3));
    EXPECT_EQ(client.Pieces(),
              (std::vector<std::string>{"0001000scripted", "9999990other:5555551", "9999990other:12"}));
}
