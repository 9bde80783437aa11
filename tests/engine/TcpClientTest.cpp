/*
 * Exercises the stream cutter and the TCP client, the latter over real loopback sockets. The
 * cutter tests stay in memory: one stream is fed in different chunkings and the resulting pieces
 * are compared. The client tests put a hand-driven peer, a fake server or an unanswering port at
 * the other end. Callbacks gather pieces and errors off the test thread, so the tests wait on a
 * condition variable or poll a counter before they assert. Order matters throughout: callbacks are
 * set before connecting, and a hand-driven peer accepts only once the client's connect has
 * returned.
 */
#include "engine/net/TcpClient.h"

#include <gtest/gtest.h>

#include <asio.hpp>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/StreamCutter.h"
#include "support/FakeServer.h"
#include "support/ReplyWriter.h"
#include "support/UnansweringPort.h"

using eng::net::Piece;
using eng::net::StreamCutter;
using eng::net::TcpClient;
using namespace std::chrono_literals;

namespace {

// Upper bound, not a delay: a wait returns as soon as its condition holds, so the length costs
// time only when a test is about to fail.
constexpr auto kDeadline = 10s;

// Comparable, printable form of a Piece, with the bytes as a string so that tables can use
// literals. The flag is true when a terminator closed the piece and false when the limit forced
// out a slice of a longer message.
struct Expected {
    std::string bytes;
    bool end;
    bool operator==(const Expected&) const = default;
};

// Copies and leaves the source pieces untouched, so a test may take several snapshots of the same
// growing list.
std::vector<Expected> Collect(const std::vector<Piece>& pieces) {
    std::vector<Expected> out;
    for (const Piece& p : pieces)
        out.push_back({std::string(p.bytes.begin(), p.bytes.end()), p.end});
    return out;
}

// Lives in the same namespace as Expected so that argument-dependent look-up finds it when a
// failed comparison is printed, for example as {"abcd", more}.
std::ostream& operator<<(std::ostream& os, const Expected& e) {
    return os << "{\"" << e.bytes << "\", " << (e.end ? "end" : "more") << "}";
}

// Feeds the stream to a fresh cutter cut at the given offsets.
std::vector<Expected> CutWith(const std::string& stream, size_t limit, const std::vector<size_t>& cuts) {
    StreamCutter cutter("<End>", limit);
    std::vector<Piece> got;
    size_t from = 0;
    // Takes the absolute end offset of the next chunk and feeds the bytes from the previous end up
    // to it. Cuts must therefore ascend and stay within the stream, or the unsigned length would
    // wrap. Equal neighbours are allowed and feed an empty chunk: cuts {3, 3} on a ten-byte stream
    // give chunks of 3, 0 and 7 bytes.
    auto feed = [&](size_t to) {
        cutter.Feed(reinterpret_cast<const uint8_t*>(stream.data()) + from, to - from,
                    [&](Piece&& p) { got.push_back(std::move(p)); });
        from = to;
    };
    for (size_t c : cuts)
        feed(c);
    // The rest of the stream goes last; with no cuts this is the whole stream in one chunk.
    feed(stream.size());
    return Collect(got);
}

// For state that has no notification to wait on, such as a byte counter. The condition is tested
// before the clock, so it is evaluated at least once even with a zero deadline.
template <class F>
bool PollUntil(F condition, std::chrono::milliseconds deadline = kDeadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::yield();
    }
    return true;
}

// What a client raised on its reader thread.
struct Events {
    // Guards both lists, which the client's callbacks fill while the test thread reads them.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Piece> pieces;
    std::vector<std::string> errors;

    // Must run before the client connects, or a piece arriving early would find no handler.
    void Attach(TcpClient& c) {
        c.OnDataIn = [this](Piece&& p) {
            std::lock_guard lock(mutex);
            pieces.push_back(std::move(p));
            changed.notify_all();
        };
        c.OnError = [this](const std::string& d) {
            std::lock_guard lock(mutex);
            errors.push_back(d);
            changed.notify_all();
        };
    }
    // Waits for at least n pieces, counting those that came before the call, since the predicate
    // is checked first. Surplus pieces are not noticed here; the comparison of the full list
    // afterwards catches them.
    bool WaitPieces(size_t n) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, kDeadline, [&] { return pieces.size() >= n; });
    }
    // The count runs from the moment of attaching and is never reset, so n is a total and not a
    // number of new errors.
    bool WaitErrors(size_t n) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, kDeadline, [&] { return errors.size() >= n; });
    }
    std::vector<Expected> Pieces() {
        std::lock_guard lock(mutex);
        return Collect(pieces);
    }
    // Returns a copy, so the caller compares it after the lock is released.
    std::vector<std::string> Errors() {
        std::lock_guard lock(mutex);
        return errors;
    }
};

// A bare peer whose writes the test times by hand.
struct Peer {
    // Never run: every call on this peer is synchronous and happens on the test thread. It is
    // declared first because the acceptor and the socket are built on it and must be destroyed
    // before it.
    asio::io_context io;
    // This constructor opens, binds and listens at once, so a client can connect as soon as the
    // peer exists. Port 0 lets the system pick a free port, which port() then reads back.
    asio::ip::tcp::acceptor acceptor{io, {asio::ip::make_address("127.0.0.1"), 0}};
    asio::ip::tcp::socket sock{io};

    int port() { return acceptor.local_endpoint().port(); }
    // Only after the client's connect has returned: the connection then waits in the backlog.
    void Accept() { acceptor.accept(sock); }
    // Blocks until the kernel has taken all the bytes. TCP keeps no boundary between two writes,
    // so a test that needs two separate reads has to wait in between. A failed assertion leaves
    // only this function, and the calling test goes on.
    void Write(const std::string& s) {
        std::error_code ec;
        asio::write(sock, asio::buffer(s), ec);
        ASSERT_FALSE(ec) << ec.message();
    }
    // Shuts down before closing so that the client first reads what was already written and then
    // sees the end of the stream. Error codes are ignored because the other side may already be
    // gone.
    void Close() {
        std::error_code ec;
        sock.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
        sock.close(ec);
    }
};

}  // namespace

// The pieces may depend only on the bytes, never on where the network happened to split them.
TEST(StreamCutter, EveryChunkingGivesTheSamePieces) {
    struct Case {
        const char* stream;
        size_t limit;
        std::vector<Expected> pieces;
    };
    // With limit 4 and the five-byte terminator, eight plain bytes yield nothing, because a
    // terminator starting at offset 4 would end at byte nine. The ninth byte rules that out and
    // releases "abcd". Without this hold, "abcd<End>" cut after its fourth byte would give an
    // unfinished slice followed by an empty final piece.
    const std::vector<Case> cases = {
        {"0001000ab<End>1162000<End>", 100, {{"0001000ab", true}, {"1162000", true}}},
        {"<End><End>", 100, {{"", true}, {"", true}}},
        {"a<b<E<En<End>", 100, {{"a<b<E<En", true}}},
        {"<<End>", 100, {{"<", true}}},
        {"ab<End>cd", 100, {{"ab", true}}},                 // the tail waits for its terminator
        {"abcd<End>", 4, {{"abcd", true}}},                 // terminator right at the limit
        {"abcde<End>", 4, {{"abcd", false}, {"e", true}}},  // one byte over
        {"abc<End>", 4, {{"abc", true}}},                   // terminator straddles the limit
        {"abcdefghij<End>xy<End>", 4, {{"abcd", false}, {"efgh", false}, {"ij", true}, {"xy", true}}},
        {"abcdefgh<End>", 4, {{"abcd", false}, {"efgh", true}}},  // no empty piece after a full slice
        {"abcdefgh", 4, {}},                  // held: a terminator could still start at the limit
        {"abcdefghi", 4, {{"abcd", false}}},  // a slice goes once no terminator can fit in it
    };
    for (const auto& c : cases) {
        const std::string s = c.stream;
        SCOPED_TRACE(s + " limit " + std::to_string(c.limit));
        EXPECT_EQ(CutWith(s, c.limit, {}), c.pieces);
        // Offsets 1 to size - 1, so that each chunk is exactly one byte; the final feed supplies
        // the last one.
        std::vector<size_t> everyByte;
        for (size_t i = 1; i < s.size(); ++i)
            everyByte.push_back(i);
        EXPECT_EQ(CutWith(s, c.limit, everyByte), c.pieces);
        // Tries each pair with i <= j, which splits the stream in three; i == j adds an empty
        // middle chunk. A ten-byte stream has nine offsets and so 45 pairs.
        for (size_t i = 1; i < s.size(); ++i) {
            for (size_t j = i; j < s.size(); ++j) {
                // Asserts rather than expects, so a broken cutter reports its first bad pair
                // instead of hundreds.
                ASSERT_EQ(CutWith(s, c.limit, {i, j}), c.pieces) << "cut at " << i << " and " << j;
            }
        }
    }
}

TEST(StreamCutter, StopHaltsEmittingMidChunk) {
    StreamCutter cutter("<End>", 100);
    int seen = 0;
    // Becomes true while the first piece is being handled. The cutter has to ask again between
    // pieces, otherwise "b" and "c" from the same chunk would still be delivered after a handler
    // had asked for a halt.
    cutter.SetStop([&] { return seen >= 1; });
    const std::string s = "a<End>b<End>c<End>";
    cutter.Feed(reinterpret_cast<const uint8_t*>(s.data()), s.size(), [&](Piece&&) { ++seen; });
    EXPECT_EQ(seen, 1);
}

TEST(TcpClient, RefusedConnectFailsQuicklyWithoutThrowing) {
    int port;
    {
        // Binds a port only to learn a free number; leaving the scope closes the listener, so the
        // connect below meets a port on which this peer no longer listens.
        Peer closed;
        port = closed.port();
    }
    TcpClient client;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.Connect("127.0.0.1", port, 10s));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);  // refused at once, not timed out
    EXPECT_FALSE(client.Connected());
    EXPECT_FALSE(client.LastError().empty());
    // Sending without a connection reports failure through the return value, not by an exception.
    EXPECT_FALSE(client.Send(testsupport::Bytes("0000000<End>")));
}

TEST(TcpClient, InvalidTargetsFail) {
    struct Case {
        const char* host;
        int port;
    };
    // Port 0 cannot be connected to, and -1 and 65536 lie just outside the 16-bit range. Narrowed
    // without a check they would turn into 65535 and 0.
    const Case cases[] = {{"127.0.0.1", 0}, {"127.0.0.1", -1}, {"127.0.0.1", 65536}, {"", 1234}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.host) + ":" + std::to_string(c.port));
        TcpClient client;
        EXPECT_FALSE(client.Connect(c.host, c.port, 1s));
        EXPECT_FALSE(client.Connected());
    }
}

TEST(TcpClient, ConnectTimesOutWhenServerNeverAnswers) {
    testsupport::UnansweringPort silent;
    // Some systems refuse or accept at once where this test needs silence, so it is skipped there
    // rather than failed.
    if (!silent.hangs()) GTEST_SKIP() << "this network stack never lets a handshake hang";

    TcpClient client;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.Connect("127.0.0.1", silent.port(), 250ms));
    // Far above the 250 ms limit to tolerate a slow machine, yet low enough to show that the given
    // timeout was applied.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_NE(client.LastError().find("timed out"), std::string::npos) << client.LastError();
    EXPECT_FALSE(client.Connected());
    EXPECT_FALSE(client.Send(testsupport::Bytes("x")));
}

TEST(TcpClient, BeginConnectReturnsAtOnceAndRaisesTheOutcomeOnItsOwnThread) {
    testsupport::UnansweringPort silent;
    if (!silent.hangs()) GTEST_SKIP() << "this network stack never lets a handshake hang";

    // Shared between the test thread and the thread that raises the outcome. It is declared before
    // the client and so destroyed after it, since the client's callback refers to it.
    struct Outcome {
        std::mutex mutex;
        std::condition_variable cv;
        std::vector<bool> raised;
        std::thread::id thread;
    } outcome;
    TcpClient client;
    client.OnConnect = [&](bool connected) {
        std::lock_guard lock(outcome.mutex);
        outcome.raised.push_back(connected);
        outcome.thread = std::this_thread::get_id();
        outcome.cv.notify_all();
    };
    const auto start = std::chrono::steady_clock::now();
    // True means only that the attempt has started; success or failure comes later through
    // OnConnect.
    ASSERT_TRUE(client.BeginConnect("127.0.0.1", silent.port(), 400ms));
    // Half of the 400 ms timeout, so a call that secretly waited for the outcome would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 200ms);
    EXPECT_TRUE(client.Connecting());
    EXPECT_FALSE(client.Connected());

    std::unique_lock lock(outcome.mutex);
    ASSERT_TRUE(outcome.cv.wait_for(lock, kDeadline, [&] { return !outcome.raised.empty(); }));
    // Compares the whole list, so an outcome raised twice by now would fail as well as a wrong
    // one.
    EXPECT_EQ(outcome.raised, std::vector<bool>{false});
    EXPECT_NE(outcome.thread, std::this_thread::get_id());
    // A shorter time would mean the attempt failed for some reason other than the timeout.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 400ms);
    lock.unlock();
    // There is no wait between the callback and this check, so the client must leave its
    // connecting state before it raises the outcome.
    EXPECT_FALSE(client.Connecting());
    EXPECT_NE(client.LastError().find("timed out"), std::string::npos) << client.LastError();
}

TEST(TcpClient, DisconnectCancelsAConnectUnderWayAtOnceAndNothingIsRaised) {
    testsupport::UnansweringPort silent;
    if (!silent.hangs()) GTEST_SKIP() << "this network stack never lets a handshake hang";
    {
        const char* host = "127.0.0.1";
        // Atomic because the callback would run on another thread; declared before the client so
        // that it outlives it.
        std::atomic<int> raised{0};
        auto client = std::make_unique<TcpClient>();
        client->OnConnect = [&](bool) { ++raised; };
        ASSERT_TRUE(client->BeginConnect(host, silent.port(), 5s));
        const auto start = std::chrono::steady_clock::now();
        client->Disconnect();
        // Well below the 5 s timeout, which shows that the attempt was cancelled and did not
        // simply run out.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
        EXPECT_FALSE(client->Connecting());
        // A cancelled client must accept a new attempt straight away.
        ASSERT_TRUE(client->BeginConnect(host, silent.port(), 5s));
        client.reset();  // destroying it cancels too
        // The start time is not reset, so 4 s covers both cancellations together and is still less
        // than one full timeout.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);
        EXPECT_EQ(raised, 0);
    }
}

TEST(TcpClient, TheGateRefusesConnectsBeforeAnyLookUp) {
    std::vector<std::string> asked;
    // The gate is static and applies to all clients in the process. It records what it was asked
    // and refuses everything.
    TcpClient::SetConnectGate([&](const std::string& host, int port) {
        asked.push_back(host + ":" + std::to_string(port));
        return false;
    });
    TcpClient client;
    bool raised = false;
    client.OnConnect = [&](bool) { raised = true; };
    // The .invalid domain never resolves, so the recorded name shows that the gate receives the
    // host as given and not a looked-up address.
    EXPECT_FALSE(client.BeginConnect("example.invalid", 80, 1s));
    EXPECT_FALSE(client.Connect("127.0.0.1", 9, 1s));
    // Must be cleared before the test ends: the gate refers to a local list, and later tests would
    // be refused.
    TcpClient::SetConnectGate(nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{"example.invalid:80", "127.0.0.1:9"}));
    EXPECT_EQ(client.LastError(), "Refused by the connect gate");
    // A refusal is told by the return value alone; OnConnect stays silent because no attempt was
    // started.
    EXPECT_FALSE(raised);
}

TEST(TcpClient, CutsStreamAtTerminatorIncludingOneSplitAcrossReads) {
    struct Case {
        size_t limit;
        std::string first, second;
        std::vector<Expected> pieces;
    };
    // In the last row the first read brings 8 bytes, below the limit of 10, so nothing is cut. The
    // second brings the total to 18: ten bytes leave as an unfinished slice, and "abc" follows,
    // closed by the terminator.
    const std::vector<Case> cases = {
        {16384, "0001000ab<End>1162000xyz<End>", "", {{"0001000ab", true}, {"1162000xyz", true}}},
        {16384, "1234567hello<En", "d>", {{"1234567hello", true}}},
        {16384, "1234567hello<", "End>9999999<End>", {{"1234567hello", true}, {"9999999", true}}},
        // The terminator starts right at the line limit and is cut by the read boundary.
        {10, "0123456789<E", "nd>", {{"0123456789", true}}},
        {10, "01234567", "89abc<End>", {{"0123456789", false}, {"abc", true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first + " | " + c.second);
        Peer peer;
        TcpClient client;
        // Set before connecting, so that the limit already holds for the first byte read.
        client.SetLineLimit(c.limit);
        Events events;
        events.Attach(client);
        ASSERT_TRUE(client.Connect("127.0.0.1", peer.port(), kDeadline));
        peer.Accept();
        peer.Write(c.first);
        // The second write goes only once the reader has taken the first, so they are two reads.
        ASSERT_TRUE(PollUntil([&] { return client.BytesReceived() == c.first.size(); }));
        if (!c.second.empty()) peer.Write(c.second);
        ASSERT_TRUE(events.WaitPieces(c.pieces.size()));
        // The counter includes terminators: the first row counts 14 + 15 = 29 bytes. Waiting for
        // the full count makes sure the reader has taken the whole stream before the lists are
        // compared.
        ASSERT_TRUE(PollUntil([&] { return client.BytesReceived() == c.first.size() + c.second.size(); }));
        EXPECT_EQ(events.Pieces(), c.pieces);
        EXPECT_TRUE(client.Connected());
    }
}

TEST(TcpClient, LongMessageArrivesInLineLimitPieces) {
    Peer peer;
    TcpClient client;
    Events events;
    events.Attach(client);
    ASSERT_TRUE(client.Connect("127.0.0.1", peer.port(), kDeadline));
    peer.Accept();
    // No line limit is set here, so this also pins the default of 16384 bytes.
    std::string message = "1162000";
    // The letters repeat every 26 bytes and 16384 is not a multiple of 26, so the second slice
    // starts with 'e' and the third with 'i'. A swapped or repeated slice would therefore show up
    // when the parts are joined again.
    for (size_t i = message.size(); i < 40 * 1024; ++i)
        message += static_cast<char>('a' + i % 26);
    peer.Write(message + "<End>0000000<End>");

    ASSERT_TRUE(events.WaitPieces(4));
    const std::vector<Expected> got = events.Pieces();
    // Asserted so that the indexing below cannot run past the end.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].bytes.size(), 16384u);
    EXPECT_EQ(got[1].bytes.size(), 16384u);
    // 40960 - 32768 leaves 8192 bytes for the last slice, the only one of the three that carries
    // the end flag.
    EXPECT_EQ(got[2].bytes.size(), 40u * 1024 - 2 * 16384);
    EXPECT_FALSE(got[0].end);
    EXPECT_FALSE(got[1].end);
    EXPECT_TRUE(got[2].end);
    EXPECT_EQ(got[0].bytes + got[1].bytes + got[2].bytes, message);
    EXPECT_EQ(got[3], (Expected{"0000000", true}));
}

TEST(TcpClient, PeerClosingMidMessageReportsAndDropsTheTail) {
    Peer peer;
    TcpClient client;
    Events events;
    events.Attach(client);
    ASSERT_TRUE(client.Connect("127.0.0.1", peer.port(), kDeadline));
    peer.Accept();
    peer.Write("0001000whole<End>1162000half");
    peer.Close();

    // Waits for the error and not for the piece: the close is noticed after the data before it has
    // been read, so the list of pieces is final by then.
    ASSERT_TRUE(events.WaitErrors(1));
    EXPECT_EQ(events.Errors(), std::vector<std::string>{"Connection closed by peer"});
    EXPECT_FALSE(client.Connected());
    // "1162000half" never got its terminator and must not be handed out as if it were a message.
    EXPECT_EQ(events.Pieces(), (std::vector<Expected>{{"0001000whole", true}}));
    EXPECT_FALSE(client.Send(testsupport::Bytes("0000000<End>")));
}

TEST(TcpClient, SendsBytesAndStopsAfterDisconnect) {
    testsupport::FakeServer server;
    TcpClient client;
    Events events;
    events.Attach(client);
    ASSERT_TRUE(client.Connect("127.0.0.1", server.port(), kDeadline));
    EXPECT_TRUE(client.Connected());
    const std::vector<uint8_t> frame = testsupport::RequestFrame("0010000", "80|", false);
    ASSERT_TRUE(client.Send(frame));
    ASSERT_TRUE(server.WaitForRequests(1, kDeadline));
    EXPECT_EQ(server.rawReceived(), frame);

    client.Disconnect();
    // A second call has nothing left to close and must do no harm.
    client.Disconnect();
    EXPECT_FALSE(client.Connected());
    EXPECT_FALSE(client.Send(frame));
    EXPECT_EQ(client.BytesReceived(), 0u);
    // Only once the server has seen the connection go can the next comparison prove that the
    // refused send put no further bytes on the wire.
    ASSERT_TRUE(server.WaitForNoClient(kDeadline));
    EXPECT_EQ(server.rawReceived(), frame);
    EXPECT_TRUE(events.Errors().empty());  // a local close is not an error
}

TEST(TcpClient, ConnectAgainClosesTheEarlierConnection) {
    testsupport::FakeServer gateway, game;
    TcpClient client;
    Events events;
    events.Attach(client);
    ASSERT_TRUE(client.Connect("127.0.0.1", gateway.port(), kDeadline));
    // Without this wait, the later check for no client could pass merely because the server had
    // not yet noticed the first connection.
    ASSERT_TRUE(gateway.WaitForClient(kDeadline));
    // No Disconnect in between: connecting again has to close the old connection by itself.
    ASSERT_TRUE(client.Connect("127.0.0.1", game.port(), kDeadline));
    EXPECT_TRUE(gateway.WaitForNoClient(kDeadline));

    ASSERT_TRUE(game.WaitForClient(kDeadline));
    ASSERT_TRUE(game.Push(testsupport::Bytes("1000010hi<End>")));
    ASSERT_TRUE(events.WaitPieces(1));
    EXPECT_EQ(events.Pieces(), (std::vector<Expected>{{"1000010hi", true}}));
    // Replacing a connection counts as a local close, so the old one must not report an error.
    EXPECT_TRUE(events.Errors().empty());

    // And back to the first server, as after a relocation.
    ASSERT_TRUE(client.Connect("127.0.0.1", gateway.port(), kDeadline));
    ASSERT_TRUE(client.Send(testsupport::Bytes("0000000<End>")));
    ASSERT_TRUE(gateway.WaitForRequests(1, kDeadline));
    // One connection from the start of the test and one from coming back.
    EXPECT_EQ(gateway.connectionCount(), 2u);
}

TEST(TcpClient, DisconnectFromWithinDataEventDoesNotDeadlock) {
    testsupport::FakeServer server;
    TcpClient client;
    std::mutex m;
    std::condition_variable cv;
    bool handled = false;
    // The handler runs on the client's reader thread, so a Disconnect that waited for that thread
    // to finish would wait for itself forever.
    client.OnDataIn = [&](Piece&&) {
        client.Disconnect();
        std::lock_guard lock(m);
        handled = true;
        cv.notify_all();
    };
    ASSERT_TRUE(client.Connect("127.0.0.1", server.port(), kDeadline));
    ASSERT_TRUE(server.WaitForClient(kDeadline));
    ASSERT_TRUE(server.Push(testsupport::Bytes("1<End>2<End>")));
    {
        std::unique_lock lock(m);
        ASSERT_TRUE(cv.wait_for(lock, kDeadline, [&] { return handled; }));
    }
    EXPECT_FALSE(client.Connected());
    EXPECT_FALSE(client.Send(testsupport::Bytes("x")));
    EXPECT_TRUE(server.WaitForNoClient(kDeadline));
    // Usable again afterwards.
    client.OnDataIn = nullptr;
    // The last connection was ended from its own reader thread; the client must still be able to
    // start a new one from here.
    EXPECT_TRUE(client.Connect("127.0.0.1", server.port(), kDeadline));
}

TEST(TcpClient, OwnerMayBeDestroyedFromWithinDataEvent) {
    testsupport::FakeServer server;
    std::mutex m;
    std::condition_variable cv;
    auto owner = std::make_unique<TcpClient>();
    bool gone = false;
    owner->OnDataIn = [&](Piece&&) {
        std::unique_ptr<TcpClient> doomed;
        {
            std::lock_guard lock(m);
            // Moved out under the mutex because the test thread checks the pointer under the same
            // mutex. The destruction itself happens after the lock is released.
            doomed = std::move(owner);
        }
        // Runs the destructor on the client's own reader thread, where joining that thread is
        // impossible.
        doomed.reset();
        std::lock_guard lock(m);
        gone = true;
        cv.notify_all();
    };
    ASSERT_TRUE(owner->Connect("127.0.0.1", server.port(), kDeadline));
    ASSERT_TRUE(server.WaitForClient(kDeadline));
    // Three messages in one push, so that more pieces can be waiting when the first one destroys
    // the client.
    ASSERT_TRUE(server.Push(testsupport::Bytes("1<End>2<End>3<End>")));
    std::unique_lock lock(m);
    ASSERT_TRUE(cv.wait_for(lock, kDeadline, [&] { return gone; }));
    EXPECT_EQ(owner, nullptr);
    lock.unlock();
    EXPECT_TRUE(server.WaitForNoClient(kDeadline));
}

TEST(TcpClient, SendTimesOutWhenPeerStopsReading) {
    Peer peer;  // accepts and never reads
    TcpClient client;
    Events events;
    events.Attach(client);
    // Bounds the send; the connect below brings its own deadline.
    client.SetTimeout(300ms);
    ASSERT_TRUE(client.Connect("127.0.0.1", peer.port(), kDeadline));
    peer.Accept();
    // 64 x 2^20 is 67,108,864 bytes. The send has to block once the buffers are full, because
    // nobody drains them.
    const std::vector<uint8_t> huge(64u << 20, 'x');  // far beyond both socket buffers
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.Send(huge));
    EXPECT_LT(std::chrono::steady_clock::now() - start, kDeadline);
    EXPECT_FALSE(client.Connected());
    ASSERT_TRUE(events.WaitErrors(1));
    // The failed send shows up twice, as the return value and as exactly one error event, and the
    // connection is closed too.
    EXPECT_EQ(events.Errors(), std::vector<std::string>{"Send timed out"});
}

TEST(TcpClient, ConnectsByHostName) {
    // "localhost" comes from the hosts file, so the look-up never leaves this machine.
    testsupport::FakeServer server;
    eng::net::TcpClient client;
    // A name can resolve to several addresses, for instance IPv6 and IPv4 loopback, so the client
    // has to end up at the one the server listens on.
    ASSERT_TRUE(client.Connect("localhost", server.port(), kDeadline));
    EXPECT_TRUE(server.WaitForClient(kDeadline));
    EXPECT_TRUE(client.Connected());
}
