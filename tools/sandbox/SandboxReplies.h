#pragma once

// What the sandbox's gateway, main and chat servers answer. Header-only, so that the sandbox
// program and the tests both build it without a library of its own.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/FakeServer.h"
#include "support/ReplyWriter.h"

namespace sandbox {

enum class Server { Gateway, Main, Chat };

inline const char* ServerName(Server s) {
    switch (s) {
        case Server::Gateway:
            return "gateway";
        case Server::Main:
            return "main";
        case Server::Chat:
            return "chat";
    }
    return "?";
}

inline constexpr std::string_view kHost = "127.0.0.1";
inline constexpr std::string_view kMainVersion = "103";
inline constexpr std::string_view kChatVersion = "100";

// Everything below comes from the client, so it is bounded: a flood of registrations or chat
// lines must not grow the sandbox without end.
inline constexpr size_t kMaxAccounts = 1000;
inline constexpr size_t kMaxFieldBytes = 200;
inline constexpr size_t kMaxChatLines = 200;
inline constexpr size_t kHistoryLines = 30;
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

// One line of chat as the 205000 records carry it.
struct ChatLine {
    uint8_t nChatType = 0;
    std::string sender;
    uint8_t nColor = 0;
    std::string msg;
    int16_t nLevel = 1;
    int16_t nItemType = 0;
    uint8_t nImage = 0;
};

// The one account the sandbox starts with. Its lord already has a name, stats and a town, so a login
// goes straight to the town; an account registered here starts without them, as a new one would.
inline Account SampleAccount() {
    Account a;
    a.id = "sandbox";
    a.password = "sandbox1";
    a.lord = {1001, "sandbox@example.com", "01000000000", 1, 1, "모래성주", 12, 10, 8, 9};
    return a;
}

inline std::vector<ChatLine> SampleChat() {
    return {
        {10, "운영자", 0, "샌드박스 서버입니다. 채팅을 시험해 보세요.", 99, 0, 0},
        {10, "모래성주", 0, "안녕하세요!", 5, 0, 0},
        {20, "여행자", 0, "월드 채팅도 됩니다.", 3, 0, 0},
    };
}

// Registration results of reply 950000.
enum RegisterResult : uint8_t {
    kRegistered = 0,
    kIdTaken = 1,
    kPhoneTaken = 2,
    kDeviceTaken = 3,
    kDatabaseError = 250,
};

// What the three servers share. Each server answers on its own thread, so every access locks.
class World {
  public:
    World(int mainPort, int chatPort) : mainPort_(mainPort), chatPort_(chatPort) {
        accounts_.push_back(SampleAccount());
        for (ChatLine& line : SampleChat())
            chat_.push_back(std::move(line));
    }

    int MainPort() const { return mainPort_; }
    int ChatPort() const { return chatPort_; }

    std::optional<Account> FindAccount(std::string_view id) const {
        std::lock_guard lock(mutex_);
        for (const Account& a : accounts_)
            if (a.id == id) return a;
        return std::nullopt;
    }

    std::optional<Lord> FindLord(int32_t nUniqueID) const {
        std::lock_guard lock(mutex_);
        for (const Account& a : accounts_)
            if (a.lord.nUniqueID == nUniqueID) return a.lord;
        return std::nullopt;
    }

    RegisterResult Register(Account a) {
        if (a.id.empty() || a.password.empty()) return kDatabaseError;
        std::lock_guard lock(mutex_);
        for (const Account& old : accounts_) {
            if (old.id == a.id) return kIdTaken;
            if (!a.lord.strPhoneNumber.empty() && old.lord.strPhoneNumber == a.lord.strPhoneNumber)
                return kPhoneTaken;
            if (!a.phoneID.empty() && old.phoneID == a.phoneID) return kDeviceTaken;
        }
        if (accounts_.size() >= kMaxAccounts) return kDatabaseError;
        a.lord.nUniqueID = nextUniqueID_++;
        accounts_.push_back(std::move(a));
        return kRegistered;
    }

    void AddChat(ChatLine line) {
        std::lock_guard lock(mutex_);
        chat_.push_back(std::move(line));
        if (chat_.size() > kMaxChatLines) chat_.pop_front();
    }

    // The latest lines of one channel, oldest first.
    std::vector<ChatLine> ChatHistory(uint8_t channel) const {
        std::lock_guard lock(mutex_);
        std::vector<ChatLine> lines;
        for (auto it = chat_.rbegin(); it != chat_.rend() && lines.size() < kHistoryLines; ++it)
            if (it->nChatType == channel) lines.push_back(*it);
        std::reverse(lines.begin(), lines.end());
        return lines;
    }

  private:
    const int mainPort_;
    const int chatPort_;
    mutable std::mutex mutex_;
    std::vector<Account> accounts_;
    std::deque<ChatLine> chat_;
    int32_t nextUniqueID_ = 2001;
};

using Frames = std::vector<std::vector<uint8_t>>;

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

inline std::optional<uint8_t> Channel(std::string_view text) {
    const std::optional<int32_t> n = Number(text);
    if (!n || *n < 0 || *n > 255) return std::nullopt;
    return static_cast<uint8_t>(*n);
}

inline bool AnyTooLong(const testsupport::Request& r) {
    return std::any_of(r.fields.begin(), r.fields.end(),
                       [](const std::string& f) { return f.size() > kMaxFieldBytes; });
}

// ---- Writing replies ----

inline std::string Fields(std::initializer_list<std::string> fields) {
    std::string text;
    for (const std::string& f : fields)
        text += f + "|";
    return text;
}

inline std::vector<uint8_t> HeadOnly(const char* code, uint8_t result) {
    return testsupport::ReplyWriter(code).Head(result, 0).Frame();
}

inline std::vector<uint8_t> TextReply(const char* code, uint8_t result, const std::string& text) {
    return testsupport::ReplyWriter(code).Head(result, 0).Text(text).Frame();
}

inline void PutChatLine(testsupport::ReplyWriter& w, const ChatLine& line) {
    w.Byte(line.nChatType)
        .FixedText(line.sender, 50)
        .Byte(line.nColor)
        .FixedText(line.msg, 200)
        .Short(line.nLevel)
        .Short(line.nItemType)
        .Byte(line.nImage);
}

// Chat lines go out with result 2, the client's sign that the list is complete: it hides the busy
// overlay that the history request and the send both raised.
inline std::vector<uint8_t> ChatReply(const std::vector<ChatLine>& lines) {
    testsupport::ReplyWriter w("205000");
    w.Head(2, static_cast<int16_t>(lines.size()));
    for (const ChatLine& line : lines)
        PutChatLine(w, line);
    return w.Frame(true);  // records are mostly NUL padding; deflated as a real server sends them
}

// ---- Reply builders, one per request ----

// "0010000": group|. Groups 80 and 180 are the main server, 10 and 104 the chat server.
inline Frames GatewayLookUp(World& world, const testsupport::Request& r) {
    const std::optional<int32_t> group = Number(Field(r, 0));
    int port = 0;
    if (group == 80 || group == 180) port = world.MainPort();
    if (group == 10 || group == 104) port = world.ChatPort();
    if (port == 0) return {HeadOnly("001000", 1)};
    return {
        TextReply("001000", 0, Fields({std::to_string(*group), std::string(kHost), std::to_string(port)}))};
}

// "1000001": phone|id|password|version|.
inline Frames Login(World& world, const testsupport::Request& r) {
    if (Field(r, 3) != kMainVersion) return {TextReply("100000", 1, Fields({std::string(kMainVersion)}))};
    const std::optional<Account> account = world.FindAccount(Field(r, 1));
    if (!account) return {HeadOnly("100000", 2)};
    if (account->password != Field(r, 2)) return {HeadOnly("100000", 3)};
    const Lord& l = account->lord;
    return {TextReply(
        "100000", 0,
        Fields({std::to_string(l.nUniqueID), l.strGmail, l.strPhoneNumber, std::to_string(l.nCastleType),
                std::to_string(l.nProfile), l.strNickname, std::to_string(l.nSTR), std::to_string(l.nLEAD),
                std::to_string(l.nINT), std::to_string(l.nATR)}))};
}

// "9500001": id|password|email|phone|device id|.
inline Frames Register(World& world, const testsupport::Request& r) {
    if (AnyTooLong(r)) return {HeadOnly("950000", kDatabaseError)};
    Account a;
    a.id = Field(r, 0);
    a.password = Field(r, 1);
    a.lord.strGmail = Field(r, 2);
    a.lord.strPhoneNumber = Field(r, 3);
    a.phoneID = Field(r, 4);
    return {HeadOnly("950000", world.Register(std::move(a)))};
}

// "1000000": 7|lord id|chat version|.
inline Frames ChatLogin(World& world, const testsupport::Request& r) {
    if (Field(r, 2) != kChatVersion) return {TextReply("100000", 1, Fields({std::string(kChatVersion)}))};
    const std::optional<int32_t> id = Number(Field(r, 1));
    if (!id || !world.FindLord(*id)) return {HeadOnly("100000", 2)};
    return {HeadOnly("100000", 0)};
}

// "2051000": lord id|channel|.
inline Frames ChatHistory(World& world, const testsupport::Request& r) {
    const std::optional<uint8_t> channel = Channel(Field(r, 1));
    if (!channel) return {ChatReply({})};
    return {ChatReply(world.ChatHistory(*channel))};
}

// "2050000": lord id|channel|colour|to|text|item|image|castle|. Echoed to the sender as a live line;
// whispers are not kept for the history.
inline Frames ChatSend(World& world, const testsupport::Request& r) {
    const std::optional<int32_t> id = Number(Field(r, 0));
    const std::optional<Lord> lord = id ? world.FindLord(*id) : std::nullopt;
    const std::optional<uint8_t> channel = Channel(Field(r, 1));
    if (!lord || !channel || AnyTooLong(r)) return {ChatReply({})};
    ChatLine line;
    line.nChatType = *channel;
    line.sender = lord->strNickname.empty() ? std::to_string(lord->nUniqueID) : lord->strNickname;
    line.nColor = Channel(Field(r, 2)).value_or(0);
    line.msg = Field(r, 4);
    line.nItemType = Number<int16_t>(Field(r, 5)).value_or(0);
    line.nImage = Channel(Field(r, 6)).value_or(0);
    if (line.nChatType != 11) world.AddChat(line);
    return {ChatReply({line})};
}

// ---- The town's start-up requests ----

// What the sample lord's town shows: money, figures, mail, buffs and the farm and mine. Every lord
// of the sandbox gets the same town; only the name, stats and castle are the account's own.
struct Town {
    int64_t gold = 125000;
    int64_t food = 34000;
    int64_t gems = 150;
    int32_t level = 12;
    int64_t exp = 340;
    int64_t expNext = 1000;
    int32_t attack = 85;
    int32_t defense = 60;
    int32_t hp = 420;
    int32_t maxHp = 500;
    std::string critical = "5.5";
    std::string block = "3";
    std::string evasion = "2.5";
    int32_t fatigue = 150;
    int32_t duelTickets = 5;
    int32_t potions = 12;
    int32_t bagSize = 30;
    int32_t heroesInCastle = 1234;
    bool unreadMail = true;
    bool farmReady = true;
    bool mineReady = true;
};

inline std::optional<Lord> LordOf(World& world, const testsupport::Request& r) {
    const std::optional<int32_t> id = Number(Field(r, 0));
    return id ? world.FindLord(*id) : std::nullopt;
}

// A text reply for a known lord; an unknown one gets the database refusal every handler knows.
template <class Text>
Frames LordText(World& world, const testsupport::Request& r, const char* code, Text text) {
    const std::optional<Lord> lord = LordOf(world, r);
    if (!lord) return {HeadOnly(code, kDatabaseError)};
    return {TextReply(code, 0, text(*lord, Town{}))};
}

// "1140001": lord id|. Gold, food, gems.
inline Frames NewMoney(World& world, const testsupport::Request& r) {
    return LordText(world, r, "114000", [](const Lord&, const Town& t) {
        return Fields({std::to_string(t.gold), std::to_string(t.food), std::to_string(t.gems)});
    });
}

// "1200001": lord id|. The duel tickets are the second field.
inline Frames CarrotCount(World& world, const testsupport::Request& r) {
    return LordText(world, r, "120000", [](const Lord& l, const Town& t) {
        return Fields({std::to_string(l.nUniqueID), std::to_string(t.duelTickets)});
    });
}

// "1360001": lord id|. Two timed city events: hour|town|event, twice.
inline Frames FlashEvent(World& world, const testsupport::Request& r) {
    return LordText(world, r, "136000", [](const Lord& l, const Town&) {
        return Fields({"14", std::to_string(l.nCastleType), "1", "20", "30", "3"});
    });
}

// "1159901": lord id|. "0" without unread mail.
inline Frames PostNew(World& world, const testsupport::Request& r) {
    return LordText(world, r, "115990",
                    [](const Lord&, const Town& t) { return Fields({t.unreadMail ? "1" : "0"}); });
}

// "1130001": lord id|castle|. The heroes of that castle.
inline Frames CastleInfo(World& world, const testsupport::Request& r) {
    const std::optional<int32_t> castle = Number(Field(r, 1));
    if (!castle || *castle < 1 || *castle > 42) return {HeadOnly("113000", kDatabaseError)};
    return LordText(world, r, "113000",
                    [](const Lord&, const Town& t) { return Fields({std::to_string(t.heroesInCastle)}); });
}

// "1330001": lord id|. Equipped potions.
inline Frames EquiePotionCount(World& world, const testsupport::Request& r) {
    return LordText(world, r, "133000",
                    [](const Lord&, const Town& t) { return Fields({std::to_string(t.potions)}); });
}

// "1171001": lord id|. The seventeen lord figures, the stats the account's own.
inline Frames KingInfo(World& world, const testsupport::Request& r) {
    return LordText(world, r, "117100", [](const Lord& l, const Town& t) {
        return Fields({std::to_string(t.level), std::to_string(t.exp), std::to_string(t.expNext),
                       std::to_string(t.attack), std::to_string(t.defense), std::to_string(t.hp),
                       std::to_string(t.maxHp), t.critical, t.block, t.evasion, std::to_string(l.nSTR),
                       std::to_string(l.nLEAD), std::to_string(l.nINT), std::to_string(l.nATR),
                       std::to_string(t.fatigue), "0", "0"});
    });
}

// "1162501": lord id|. Bag size.
inline Frames ItemSlotCount(World& world, const testsupport::Request& r) {
    return LordText(world, r, "116250",
                    [](const Lord&, const Town& t) { return Fields({std::to_string(t.bagSize)}); });
}

inline void PutHero(testsupport::ReplyWriter& w, const Lord& l, const Town& t) {
    w.Long(l.nUniqueID)
        .Int(l.nProfile)  // the lord has no hero type; his portrait stands in
        .Byte(static_cast<uint8_t>(t.level))
        .Byte(0)  // grade 0: the lord himself
        .Short(static_cast<int16_t>(l.nSTR))
        .Short(static_cast<int16_t>(l.nLEAD))
        .Short(static_cast<int16_t>(l.nINT))
        .Short(static_cast<int16_t>(l.nATR))
        .Int(0)   // no held item
        .Byte(0)  // no task
        .Int(0)
        .Int(0)
        .Byte(0)  // no troops
        .Short(0)
        .Short(0)
        .Short(0)
        .Short(0)
        .Byte(0)
        .Int(0);
}

// "1150001": lord id|. The lord's own row, then the closing message of the list.
inline Frames HeroList(World& world, const testsupport::Request& r) {
    const std::optional<Lord> lord = LordOf(world, r);
    if (!lord) return {HeadOnly("115000", kDatabaseError)};
    testsupport::ReplyWriter w("115000");
    w.Head(0, 1);
    PutHero(w, *lord, Town{});
    return {w.Frame(true), HeadOnly("115000", 2)};
}

// "1160501": lord id|200|. Nothing equipped: the closing message alone.
inline Frames ItemEquitList(World& world, const testsupport::Request& r) {
    if (!LordOf(world, r)) return {HeadOnly("116050", kDatabaseError)};
    return {HeadOnly("116050", 2)};
}

// "1165601": lord id|. Seconds left of the two elixir buffs; none active.
inline Frames BurfSetting(World& world, const testsupport::Request& r) {
    return LordText(world, r, "116560", [](const Lord&, const Town&) { return Fields({"0", "0"}); });
}

// "1250001": lord id|. Farm ready, mine ready.
inline Frames FarmMineInfo(World& world, const testsupport::Request& r) {
    return LordText(world, r, "125000", [](const Lord&, const Town& t) {
        return Fields({t.farmReady ? "1" : "0", t.mineReady ? "1" : "0"});
    });
}

// ---- The table ----

struct Row {
    Server server;
    std::string_view code;                                 // the 7 characters as the client sends them
    int secretField;                                       // the field that is never printed, or -1
    Frames (*build)(World&, const testsupport::Request&);  // null: printed, never answered
};

// Every request the sandbox knows, one row each, grouped by server. When the client learns a new
// request, add its row here with a builder above; a request without a row is printed and left
// unanswered. Mark a field that holds a password in secretField.
inline constexpr std::array kRows = std::to_array<Row>({
    {Server::Gateway, "0010000", -1, GatewayLookUp},
    {Server::Gateway, "0000000", -1, nullptr},  // ping
    {Server::Main, "0000000", -1, nullptr},     // ping
    {Server::Main, "0000020", -1, nullptr},     // pause report
    {Server::Main, "1000001", 2, Login},
    {Server::Main, "9500001", 1, Register},
    {Server::Main, "1140001", -1, NewMoney},
    {Server::Main, "1200001", -1, CarrotCount},
    {Server::Main, "1360001", -1, FlashEvent},
    {Server::Main, "1159901", -1, PostNew},
    {Server::Main, "1130001", -1, CastleInfo},
    {Server::Main, "1330001", -1, EquiePotionCount},
    {Server::Main, "1171001", -1, KingInfo},
    {Server::Main, "1162501", -1, ItemSlotCount},
    {Server::Main, "1150001", -1, HeroList},
    {Server::Main, "1160501", -1, ItemEquitList},
    {Server::Main, "1165601", -1, BurfSetting},
    {Server::Main, "1250001", -1, FarmMineInfo},
    {Server::Chat, "0000000", -1, nullptr},  // ping
    {Server::Chat, "0000020", -1, nullptr},  // pause report
    {Server::Chat, "1000000", -1, ChatLogin},
    {Server::Chat, "2050000", -1, ChatSend},
    {Server::Chat, "2051000", -1, ChatHistory},
});

inline const Row* FindRow(Server server, std::string_view code7) {
    for (const Row& row : kRows)
        if (row.server == server && row.code == code7) return &row;
    return nullptr;
}

// The frames that answer one request; none for a malformed frame or a request without a builder.
inline Frames Answer(World& world, Server server, const testsupport::Request& r) {
    if (!r.error.empty()) return {};
    const Row* row = FindRow(server, r.codeString);
    if (!row || !row->build) return {};
    return row->build(world, r);
}

// ---- The printed line ----

// Control characters (C0, DEL and the UTF-8 form of C1) become '?', so that nothing the client
// sends can drive the terminal; the line is cut at a character boundary.
inline std::string Printable(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool c1 = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0 &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80;
        if (c1) {
            out += '?';
            ++i;
        } else {
            out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
        }
    }
    if (out.size() <= kMaxLogBytes) return out;
    size_t cut = kMaxLogBytes;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
        --cut;
    out.resize(cut);
    return out + "...";
}

// "main: 1000001 |sandbox|***|103|": the server, the code and the body text, with the row's
// password field masked whatever it holds.
inline std::string LogLine(Server server, const testsupport::Request& r) {
    const Row* row = FindRow(server, r.codeString);
    const std::string text = testsupport::Utf16ToUtf8(r.text);
    std::string body;
    size_t start = 0;
    for (int i = 0; start <= text.size(); ++i) {
        const size_t bar = std::min(text.find('|', start), text.size());
        const std::string_view piece = std::string_view(text).substr(start, bar - start);
        const bool afterLastBar = bar == text.size() && piece.empty();
        if (i > 0) body += '|';
        body += (row && i == row->secretField && !afterLastBar) ? std::string_view("***") : piece;
        start = bar + 1;
    }
    std::string line = std::string(ServerName(server)) + ": " + r.codeString;
    if (!body.empty()) line += " " + body;
    if (!r.error.empty()) line += " (" + r.error + ")";
    return Printable(line);
}

}  // namespace sandbox
