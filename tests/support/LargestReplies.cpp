/*
 * Makes the longest message each list reply can carry, to try the client at its upper limit. A
 * table ties a reply code to the client's record size and to a writer of one record; Largest works
 * out how many records fit, runs the writer that many times and frames the result. The size comes
 * from the client's structs and the bytes from the writers here, so the two check each other.
 */
#include "support/LargestReplies.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "core/codec/NETWORK_DEFINE.h"
#include "core/records/stCONNECTUSER.h"
#include "core/records/stChatItem.h"
#include "core/records/stHERO.h"
#include "core/records/stItem.h"
#include "core/records/stLevelRanking.h"
#include "core/records/stMarketItem.h"
#include "core/records/stPostGetItem.h"
#include "core/records/stPostItem.h"
#include "core/records/stTowerRankingItem.h"
#include "support/HeroRecord.h"
#include "support/ItemRecord.h"
#include "support/MarketRecord.h"
#include "support/ReplyWriter.h"

namespace testsupport {
namespace {

constexpr size_t kHeadSize = 3;  // result byte and int16 count

// An int of 4 bytes and a name of 16 units, 32 bytes, make 36 in all, which has to equal
// stCONNECTUSER::kSize.
void ConnectedLord(ReplyWriter& w, int i) {
    w.Int(2000 + i).FixedText(std::string_view("접속한군주"), 16);
}

// Levels run from 99 down to 1 and start over: i = 98 gives 1, i = 99 gives 99 again.
void RankedLord(ReplyWriter& w, int i) {
    w.FixedText(std::string_view("랭킹에오른군주"), 20).Byte(static_cast<uint8_t>(99 - i % 99));
}

void Hero(ReplyWriter& w, int i) {
    HeroRecord h;
    h.nUnique = 100000 + i;
    h.nHeroType = 1 + i % 51;
    h.nLevel = 30;
    h.nGrade = static_cast<uint8_t>(1 + i % 4);
    h.nSTR = h.nLEAD = h.nINT = h.nATR = 50;
    h.nArmyType = 1;
    h.nArmyCount = 100;
    h.WriteTo(w);
}

void Letter(ReplyWriter& w, int i) {
    w.Long(500000 + i)
        .Byte(1)
        .FixedText(std::string_view("보낸군주"), 20)
        .FixedText(std::string_view("받으세요"), 26)
        .Byte(static_cast<uint8_t>(i % 2));
}

// Item types cycle through 40 to 79.
void Received(ReplyWriter& w, int i) {
    w.Int(40 + i % 40).Long(1).Byte(0);
}

void Item(ReplyWriter& w, int i) {
    ItemRecord{.nUnique = 700000 + i, .nItemType = 40, .name = "청동검", .part = 1}.WriteTo(w);
}

void Listing(ReplyWriter& w, int i) {
    MarketRecord{.nUnique = 800000 + i,
                 .nUserUnique = 9,
                 .nEndTime = 3600,
                 .nItemNO = 40,
                 .name = "청동검",
                 .price = 100,
                 .optionCount = 2,
                 .options = "3&12&7&5"}
        .WriteTo(w);
}

void TowerRanked(ReplyWriter& w, int i) {
    w.FixedText(std::string_view("구름탑군주"), 20).Short(static_cast<int16_t>(1 + i % 10)).Float(60.5f + i);
}

void ChatLine(ReplyWriter& w, int i) {
    w.Byte(10)
        .FixedText(std::string_view("말하는군주"), 50)
        .Byte(0)
        .FixedText(std::string_view("안녕하세요 모두들 반갑습니다"), 200)
        .Short(static_cast<int16_t>(i % 100))
        .Short(0)
        .Byte(0);
}

// The chat reply stays last, as the header promises. Codes whose records have the same layout
// share one writer.
constexpr std::array<ListReply, 13> kLists{{
    {"114100", stCONNECTUSER::kSize, ConnectedLord},
    {"114300", stLevelRanking::kSize, RankedLord},
    {"115000", stHERO::kSize, Hero},
    {"115955", stPostItem::kSize, Letter},
    {"115965", stPostGetItem::kSize, Received},
    {"115967", stPostGetItem::kSize, Received},
    {"116000", stItem::kSize, Item},
    {"116050", stItem::kSize, Item},
    {"119010", stMarketItem::kSize, Listing},
    {"119020", stMarketItem::kSize, Listing},
    {"126050", stHERO::kSize, Hero},
    {"135200", stTowerRankingItem::kSize, TowerRanked},
    {"205000", stChatItem::kSize, ChatLine},
}};

}  // namespace

// The division rounds down, so a record that fits only in part is left out: a limit of 100 bytes
// with 36-byte records gives (100 - 3) / 36 = 2. The cap comes before the cast, which could
// otherwise turn a large count negative.
int16_t ListReply::LargestCount() const {
    const size_t fit = (static_cast<size_t>(NETWORK_DEFINE::MAX_REPLY_BODY_LENGTH) - kHeadSize) / recordSize;
    return static_cast<int16_t>(std::min<size_t>(fit, std::numeric_limits<int16_t>::max()));
}

std::vector<uint8_t> ListReply::Largest(uint8_t result, bool deflate) const {
    const int16_t count = LargestCount();
    ReplyWriter w(code);
    w.Head(result, count);
    for (int i = 0; i < count; ++i)
        write(w, i);
    // A writer that drifts from the client's record size fails here by name, instead of sending
    // records the client would read out of step.
    if (w.Body().size() != kHeadSize + static_cast<size_t>(count) * recordSize)
        throw std::logic_error(std::string("record writer of ") + code + " writes another size");
    return w.Frame(deflate);
}

std::span<const ListReply> ListReplies() {
    return kLists;
}

// Compares characters, not pointers, so any string with the same text matches. The reference stays
// valid, since the table is static; an unknown code throws.
const ListReply& FindListReply(const char* code) {
    for (const ListReply& l : kLists)
        if (std::strcmp(l.code, code) == 0) return l;
    throw std::logic_error(std::string("no list reply ") + code);
}

}  // namespace testsupport
