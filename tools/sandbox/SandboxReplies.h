#pragma once

// What the sandbox's gateway, main and chat servers answer, and the state the answers share.
//
// Adding answers for a feature
//   Put them in a file of the feature's own, tools/sandbox/replies/<Feature>.cpp (the build takes
//   every .cpp under tools/sandbox/replies; no other file changes). The file writes one builder per
//   request and registers all of them with one table (here the bag size, as replies/Town.cpp
//   answers it today):
//
//       #include "tools/sandbox/SandboxReplies.h"
//
//       namespace sandbox {
//       namespace {
//
//       struct Bag {
//           int32_t size = 30;
//       };
//
//       // "1162501": lord id|. Bag size.
//       Frames ItemSlotCount(World& world, const testsupport::Request& r) {
//           return LordText(world, r, "116250", [&](const Lord& l) {
//               return Fields({std::to_string(world.Of<Bag>(l.nUniqueID).size)});
//           });
//       }
//
//       const Registration kRows({
//           {Server::Main, "1162501", -1, ItemSlotCount},
//       });
//
//       }  // namespace
//       }  // namespace sandbox
//
//   A row names the server, the request's 7 characters as the client sends them, the field that is
//   never printed (a password) or -1, and the builder; a null builder prints the request and leaves
//   it unanswered. A request without a row is printed and left unanswered. A request registered
//   twice is refused: the sandbox does not start and SandboxReplies.EveryRequestIsRegisteredOnce
//   fails. The feature's tests go in tests/support/Sandbox<Feature>RepliesTest.cpp and read the
//   answers with tests/support/SandboxReplyReader.h (AnswerOne, TextFields).
//
// Messages the server sends of its own accord
//   A builder that wants the main server to send something later (the next monster of an automatic
//   hunt, once the last one's body is gone) hands the frame to world.Later(after, frame); the
//   sandbox sends it to the client that connected to the main server last when it falls due.
//
// State that outlives one request
//   The accounts and their lords belong to the world. A feature keeps its own on top: per lord with
//   `world.Of<T>(nUniqueID)`, for the whole sandbox with `world.Shared<T>()`; T is the feature's
//   own struct, made from its default member values on first use. A feature whose state others
//   read or change (the town's money) declares its struct in a header beside its file, e.g.
//   replies/Town.h. Every builder runs under the world's lock, so it uses the state freely.
//
// The extreme world
//   The gallery's second run shows every screen with the largest values the client's models
//   allow: names of their full width, figures at kMaxFigure (or at 0 where that is the edge),
//   full lists. A feature brings its own state there in its file, with one fill per file, run for
//   every lord by MakeExtreme:
//
//       const ExtremeFill kExtreme([](World& world, Lord& lord) {
//           world.Of<Bag>(lord.nUniqueID).size = kMaxFigure;
//       });

#include <algorithm>
#include <any>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <typeindex>
#include <utility>
#include <vector>

#include "support/FakeServer.h"
#include "support/ReplyWriter.h"

namespace sandbox {

enum class Server { Gateway, Main, Chat };

const char* ServerName(Server s);

inline constexpr std::string_view kHost = "127.0.0.1";
inline constexpr std::string_view kMainVersion = "103";
inline constexpr std::string_view kChatVersion = "100";

// The result byte every handler of the client reads as a database failure.
inline constexpr uint8_t kDatabaseError = 250;

// Everything below comes from the client, so it is bounded: a flood of registrations or chat
// lines must not grow the sandbox without end.
inline constexpr size_t kMaxAccounts = 1000;
inline constexpr size_t kMaxFieldBytes = 200;
inline constexpr size_t kMaxLogBytes = 400;

// The lord of an account, field for field as the login reply carries it.
struct Lord {
    int32_t nUniqueID = 0;
    std::string strGmail;
    std::string strPhoneNumber;
    int32_t nCastleType = 0;
    int32_t nProfile = 0;
    std::string strNickname;
    int32_t nSTR = 0;
    int32_t nLEAD = 0;
    int32_t nINT = 0;
    int32_t nATR = 0;
};

struct Account {
    std::string id;
    std::string password;
    std::string phoneID;
    Lord lord;
};

// The account every sandbox starts with: id "sandbox", password "sandbox1", its lord settled in a town.
Account SampleAccount();
// A second one beside it, so that there is another lord to send goods and whispers to: id
// "sandbox2", password "sandbox2", its lord "강변성주" settled in another town.
Account SecondSampleAccount();
// A third, whose lord starts at kTowerSampleLevel, high enough for the cloud tower (from 70): id
// "sandbox3", password "sandbox3", its lord "구름성주" in a town of its own.
Account TowerSampleAccount();
inline constexpr int32_t kTowerSampleLevel = 72;

// Registration results of reply 950000.
enum RegisterResult : uint8_t {
    kRegistered = 0,
    kIdTaken = 1,
    kPhoneTaken = 2,
    kDeviceTaken = 3,
    kRegisterFailed = kDatabaseError,
};

// What the three servers share. It starts with the three sample accounts, whose lords already have a
// name, stats and a town, so a login goes straight to the town; an account registered here starts
// without them, as a new one would.
class World {
  public:
    World(int mainPort, int chatPort);

    int MainPort() const { return mainPort_; }
    int ChatPort() const { return chatPort_; }

    const Account* FindAccount(std::string_view id) const;
    const Lord* FindLord(int32_t nUniqueID) const;
    // The lord to change: its name, stats and castle as creation and the castle choice set them.
    Lord* FindLord(int32_t nUniqueID);
    // Every lord of the sandbox, in the order the accounts were made.
    template <class F>
    void ForEachLord(F&& f) const {
        for (const Account& a : accounts_)
            f(a.lord);
    }
    template <class F>
    void ForEachLord(F&& f) {
        for (Account& a : accounts_)
            f(a.lord);
    }
    // By the lord's name, exactly as the client sends it; null for none.
    const Lord* FindLordByName(std::string_view strNickname) const;
    RegisterResult Register(Account a);

    // The feature's own state of one lord.
    template <class T>
    T& Of(int32_t nUniqueID) {
        return Slot<T>(perLord_[{nUniqueID, std::type_index(typeid(T))}]);
    }

    // The feature's own state of the whole sandbox.
    template <class T>
    T& Shared() {
        return Slot<T>(shared_[std::type_index(typeid(T))]);
    }

    // Held by Answer around every builder; the servers answer on three threads.
    std::mutex& Lock() { return mutex_; }

    using Clock = std::chrono::steady_clock;
    // A frame for the main server to send unasked once `after` has passed. Bounded: while
    // kMaxLater frames wait, a new one is dropped.
    void Later(Clock::duration after, std::vector<uint8_t> frame);
    // The frames due by `now`, in the order they fall due, taken out of the wait.
    std::vector<std::vector<uint8_t>> TakeDue(Clock::time_point now);
    static constexpr size_t kMaxLater = 64;

  private:
    template <class T>
    static T& Slot(std::any& slot) {
        if (!slot.has_value()) slot.emplace<T>();
        return *std::any_cast<T>(&slot);
    }

    const int mainPort_;
    const int chatPort_;
    std::mutex mutex_;
    std::deque<Account> accounts_;  // a deque, so that a found account stays put while others join
    int32_t nextUniqueID_ = 2001;
    std::map<std::pair<int32_t, std::type_index>, std::any> perLord_;
    std::map<std::type_index, std::any> shared_;
    std::mutex laterMutex_;  // its own, so that the clock takes the due frames without the world's
    std::multimap<Clock::time_point, std::vector<uint8_t>> later_;
};

using Frames = std::vector<std::vector<uint8_t>>;
using Builder = Frames (*)(World&, const testsupport::Request&);

// ---- The registry ----

struct Row {
    Server server;
    std::string_view code;  // the 7 characters as the client sends them
    int secretField;        // the field that is never printed, or -1
    Builder build;          // null: printed, never answered
};

// One feature's rows, registered as the program starts: define one at namespace scope per file.
class Registration {
  public:
    Registration(std::initializer_list<Row> rows);
};

// Every registered row, in no particular order across files.
const std::vector<Row>& Rows();
const Row* FindRow(Server server, std::string_view code7);
// "main 1000001" for every request that more than one row registers.
std::vector<std::string> DuplicateRows();

// The frames that answer one request; none for a malformed frame or a request without a builder.
Frames Answer(World& world, Server server, const testsupport::Request& r);

// ---- The extreme world ----

// The largest figure of the wire's 32-bit fields.
inline constexpr int32_t kMaxFigure = 2147483647;
// The extreme lords' town: the one with the longest name ("후쿠오카").
inline constexpr int32_t kExtremeCastle = 34;
// A name of n UTF-16 units, each a wide (Hangul) character, so the widest such a field carries;
// different seeds give different names.
std::string WidestName(size_t units, size_t seed = 0);

class ExtremeFill {
  public:
    using Fill = void (*)(World&, Lord&);
    explicit ExtremeFill(Fill fill);
};

// Runs every feature's fill for every lord of the world.
void MakeExtreme(World& world);

// ---- Reading requests ----

inline std::string_view Field(const testsupport::Request& r, size_t i) {
    return i < r.fields.size() ? std::string_view(r.fields[i]) : std::string_view();
}

// A decimal field, whole or nothing.
template <class T = int32_t>
std::optional<T> Number(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || at != end) return std::nullopt;
    return value;
}

// A decimal field from 0 to 255.
std::optional<uint8_t> ByteNumber(std::string_view text);

bool AnyTooLong(const testsupport::Request& r);

// The lord whose id is field 0 of the request; null for an unknown one.
const Lord* LordOf(World& world, const testsupport::Request& r);

// ---- Writing replies ----

// "a|b|c|": every field closed by a bar, as the client's replies read them.
std::string Fields(std::initializer_list<std::string> fields);
std::vector<uint8_t> HeadOnly(const char* code, uint8_t result);
std::vector<uint8_t> TextReply(const char* code, uint8_t result, const std::string& text);

// A list of records over replies of at most perReply records each, deflated: result 0 while more
// follow and 2 on the last, so an empty list is the closing reply alone. put(writer, item) writes
// one record.
template <class Items, class Put>
Frames ListReplies(const char* code, const Items& items, size_t perReply, Put put) {
    Frames frames;
    size_t at = 0;
    do {
        const size_t end = std::min(at + perReply, items.size());
        testsupport::ReplyWriter w(code);
        w.Head(end == items.size() ? 2 : 0, static_cast<int16_t>(end - at));
        for (size_t i = at; i < end; ++i)
            put(w, items[i]);
        frames.push_back(w.Frame(true));
        at = end;
    } while (at < items.size());
    return frames;
}

// A text reply for the lord of field 0; an unknown lord gets the database refusal.
template <class Text>
Frames LordText(World& world, const testsupport::Request& r, const char* code, Text text) {
    const Lord* lord = LordOf(world, r);
    if (!lord) return {HeadOnly(code, kDatabaseError)};
    return {TextReply(code, 0, text(*lord))};
}

// ---- The printed line ----

// Control characters (C0, DEL and the UTF-8 form of C1) become '?', so that nothing the client
// sends can drive the terminal; the line is cut at a character boundary.
std::string Printable(std::string_view text);

// "main: 1000001 |sandbox|***|103|": the server, the code and the body text, with the row's
// password field masked whatever it holds.
std::string LogLine(Server server, const testsupport::Request& r);

}  // namespace sandbox
