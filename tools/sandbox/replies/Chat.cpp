// The chat server: its login, the history of a channel and a line sent.

#include <algorithm>
#include <limits>

#include "tools/sandbox/SandboxReplies.h"

namespace sandbox {
namespace {

constexpr size_t kMaxChatLines = 200;
constexpr size_t kHistoryLines = 30;
// The text of a line as its record holds it, in UTF-16 units; what the client may send for it,
// in bytes, before the line is refused.
constexpr size_t kMessageUnits = 200;
constexpr size_t kMaxMessageBytes = 4 * kMessageUnits;
constexpr size_t kMessageField = 4;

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

// Every channel's lines, oldest first; the sandbox starts with a few.
struct ChatRoom {
    std::deque<ChatLine> lines = {
        {10, "운영자", 0, "샌드박스 서버입니다. 채팅을 시험해 보세요.", 99, 0, 0},
        {10, "모래성주", 0, "안녕하세요!", 5, 0, 0},
        {20, "여행자", 0,
         "월드 채팅도 됩니다. 다른 성의 군주들과도 이야기를 나누어 보세요. 긴 줄은 다음 줄로 이어집니다.", 3,
         0, 0},
    };

    void Add(ChatLine line) {
        lines.push_back(std::move(line));
        if (lines.size() > kMaxChatLines) lines.pop_front();
    }

    // The latest lines of one channel, oldest first.
    std::vector<ChatLine> History(uint8_t channel) const {
        std::vector<ChatLine> found;
        for (auto it = lines.rbegin(); it != lines.rend() && found.size() < kHistoryLines; ++it)
            if (it->nChatType == channel) found.push_back(*it);
        std::reverse(found.begin(), found.end());
        return found;
    }
};

void PutChatLine(testsupport::ReplyWriter& w, const ChatLine& line) {
    w.Byte(line.nChatType)
        .FixedText(line.sender, 50)
        .Byte(line.nColor)
        .FixedText(line.msg, kMessageUnits)
        .Short(line.nLevel)
        .Short(line.nItemType)
        .Byte(line.nImage);
}

// Chat lines go out with result 2, the client's sign that the list is complete: it hides the busy
// overlay that the history request and the send both raised.
std::vector<uint8_t> ChatReply(const std::vector<ChatLine>& lines) {
    testsupport::ReplyWriter w("205000");
    w.Head(2, static_cast<int16_t>(lines.size()));
    for (const ChatLine& line : lines)
        PutChatLine(w, line);
    return w.Frame(true);  // records are mostly NUL padding; deflated as a real server sends them
}

// "1000000": 7|lord id|chat version|.
Frames ChatLogin(World& world, const testsupport::Request& r) {
    if (Field(r, 2) != kChatVersion) return {TextReply("100000", 1, Fields({std::string(kChatVersion)}))};
    const std::optional<int32_t> id = Number(Field(r, 1));
    if (!id || !world.FindLord(*id)) return {HeadOnly("100000", 2)};
    return {HeadOnly("100000", 0)};
}

// "2051000": lord id|channel|.
Frames ChatHistory(World& world, const testsupport::Request& r) {
    const std::optional<uint8_t> channel = ByteNumber(Field(r, 1));
    if (!channel) return {ChatReply({})};
    return {ChatReply(world.Shared<ChatRoom>().History(*channel))};
}

// The fields of a line but its text are short; the text may be as long as its record holds.
bool TooLong(const testsupport::Request& r) {
    for (size_t i = 0; i < r.fields.size(); ++i)
        if (r.fields[i].size() > (i == kMessageField ? kMaxMessageBytes : kMaxFieldBytes)) return true;
    return false;
}

// The text cut to what the record holds, never inside a character.
std::string ToRecord(std::string_view text) {
    std::u16string units = testsupport::Utf8ToUtf16(text);
    if (units.size() <= kMessageUnits) return std::string(text);
    size_t keep = kMessageUnits;
    if (units[keep - 1] >= 0xD800 && units[keep - 1] <= 0xDBFF) --keep;  // half a pair
    units.resize(keep);
    return testsupport::Utf16ToUtf8(units);
}

// "2050000": lord id|channel|colour|to|text|item|image|castle|. Echoed to the sender as a live line;
// whispers are not kept for the history.
Frames ChatSend(World& world, const testsupport::Request& r) {
    const Lord* lord = LordOf(world, r);
    const std::optional<uint8_t> channel = ByteNumber(Field(r, 1));
    if (!lord || !channel || TooLong(r)) return {ChatReply({})};
    ChatLine line;
    line.nChatType = *channel;
    line.sender = lord->strNickname.empty() ? std::to_string(lord->nUniqueID) : lord->strNickname;
    line.nColor = ByteNumber(Field(r, 2)).value_or(0);
    line.msg = ToRecord(Field(r, kMessageField));
    line.nItemType = Number<int16_t>(Field(r, 5)).value_or(0);
    line.nImage = ByteNumber(Field(r, 6)).value_or(0);
    if (line.nChatType != 11) world.Shared<ChatRoom>().Add(line);
    return {ChatReply({line})};
}

// A full history in every channel: senders of a lord name's full width, lines of the record's.
constexpr size_t kLineUnits = 200;
const ExtremeFill kExtreme([](World& world, Lord&) {
    ChatRoom& room = world.Shared<ChatRoom>();
    if (room.lines.size() == kMaxChatLines) return;  // filled for the first lord already
    room.lines.clear();
    for (size_t i = 0; i < kMaxChatLines; ++i)
        room.Add({static_cast<uint8_t>(i % 2 == 0 ? 10 : 20), WidestName(16, i), 0, WidestName(kLineUnits, i),
                  std::numeric_limits<int16_t>::max(), 0, 0});
});

const Registration kRows({
    {Server::Chat, "1000000", -1, ChatLogin},
    {Server::Chat, "2050000", -1, ChatSend},
    {Server::Chat, "2051000", -1, ChatHistory},
});

}  // namespace
}  // namespace sandbox
