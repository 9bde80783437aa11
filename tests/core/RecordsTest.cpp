/*
 * Checks that fixed-layout records decode correctly from raw bytes. Wire lays out a body by hand,
 * Buffer() turns it into a ByteBuffer, and ReadOne lets a record's set() consume its own bytes and
 * move the read position on, so records can be read back to back. The first tests compare known
 * values and sizes for one kind at a time, and later ones cover bodies shorter than the record or
 * the announced count. The typed suite at the end repeats size, truncation, view and clear checks
 * over every kind in RecordKinds.
 */
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "core/codec/ByteBuffer.h"
#include "core/codec/stCOMMAND.h"
#include "core/records/stCONNECTUSER.h"
#include "core/records/stChatItem.h"
#include "core/records/stHERO.h"
#include "core/records/stItem.h"
#include "core/records/stLevelRanking.h"
#include "core/records/stMarketItem.h"
#include "core/records/stPostGetItem.h"
#include "core/records/stPostItem.h"
#include "core/records/stTowerRankingItem.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds a little-endian body field by field, the way the server lays records out.
class Wire {
  public:
    Wire& u8(uint8_t v) { return Little(v, 1); }
    Wire& i16(int16_t v) { return Little(static_cast<uint16_t>(v), 2); }
    Wire& i32(int32_t v) { return Little(static_cast<uint32_t>(v), 4); }
    Wire& i64(int64_t v) { return Little(static_cast<uint64_t>(v), 8); }
    // bit_cast keeps the float's exact 32 bits; a numeric cast would send 95 for 95.25.
    Wire& f32(float v) { return Little(std::bit_cast<uint32_t>(v), 4); }
    // A fixed-width text field: the text, then NUL units up to `units`.
    Wire& text(std::u16string_view s, size_t units) {
        // Output is 2 * units bytes whatever the text: two characters in a field of 16 units give
        // 14 NULs and 32 bytes. Text that fills the field gets no terminator, and longer text is
        // cut.
        for (size_t i = 0; i < units; ++i)
            Little(i < s.size() ? s[i] : 0, 2);
        return *this;
    }
    // The three-byte reply head that stCOMMAND reads before the records. The count is written as
    // given and not checked against what follows, so a test can announce more records than it
    // sends.
    Wire& head(uint8_t result, int16_t count) { return u8(result).i16(count); }

    const Bytes& bytes() const { return bytes_; }
    // Tests call this on a temporary Wire that dies at the end of the statement, so the returned
    // buffer must hold its own copy and not point into bytes_.
    ByteBuffer Buffer() const { return ByteBuffer(bytes_.data(), bytes_.size()); }

  private:
    // Emits the low `width` bytes, lowest first: 1234 (0x04D2) in four bytes becomes D2 04 00 00,
    // and -104 in two becomes 98 FF.
    Wire& Little(uint64_t v, int width) {
        for (int i = 0; i < width; ++i)
            bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    Bytes bytes_;
};

template <class Record>
Record ReadOne(ByteBuffer& b) {
    Record r;
    r.set(&b);
    return r;
}

TEST(Records, ConnectedLord) {
    // The 0xEE after the record must stay unread: the position has to stop at 4 + 16 * 2 = 36.
    ByteBuffer b = Wire().i32(1234).text(u"성주", 16).u8(0xEE).Buffer();
    const auto r = ReadOne<stCONNECTUSER>(b);
    EXPECT_EQ(r.nUnique, 1234);
    EXPECT_EQ(r.Nickname(), "성주");
    EXPECT_EQ(b._nPos, 36);
}

TEST(Records, LevelRankingRow) {
    ByteBuffer b = Wire().text(u"Lord", 20).u8(87).Buffer();
    const auto r = ReadOne<stLevelRanking>(b);
    EXPECT_EQ(r.Nickname(), "Lord");
    EXPECT_EQ(r.nLevel, 87);
    EXPECT_EQ(b._nPos, 41);
}

TEST(Records, Hero) {
    // Every field gets a value of its own, so two swapped fields of equal width show up as a
    // mismatch. The negative nATR checks that the sign survives.
    ByteBuffer b = Wire()
                       .i64(9000000001LL)
                       .i32(51)
                       .u8(99)
                       .u8(4)
                       .i16(101)
                       .i16(102)
                       .i16(103)
                       .i16(-104)
                       .i32(30012)
                       .u8(3)
                       .i32(3600)
                       .i32(1)
                       .u8(7)
                       .i16(3000)
                       .i16(9950)
                       .i16(8000)
                       .i16(10000)
                       .u8(2)
                       .i32(120)
                       .Buffer();
    const auto r = ReadOne<stHERO>(b);
    EXPECT_EQ(r.nUnique, 9000000001LL);
    EXPECT_EQ(r.nHeroType, 51);
    EXPECT_EQ(r.nLevel, 99);
    EXPECT_EQ(r.nGrade, 4);
    EXPECT_EQ(r.nSTR, 101);
    EXPECT_EQ(r.nLEAD, 102);
    EXPECT_EQ(r.nINT, 103);
    EXPECT_EQ(r.nATR, -104);
    EXPECT_EQ(r.nItemType, 30012);
    EXPECT_EQ(r.nState, 3);
    EXPECT_EQ(r.nTime, 3600);
    EXPECT_EQ(r.nUse, 1);
    EXPECT_EQ(r.nArmyType, 7);
    EXPECT_EQ(r.nArmyCount, 3000);
    EXPECT_EQ(r.nArmyFaith, 9950);
    EXPECT_EQ(r.nArmyTraining, 8000);
    EXPECT_EQ(r.nArmyMorale, 10000);
    EXPECT_EQ(r.nArmyState, 2);
    EXPECT_EQ(r.nArmyStateTime, 120);
    EXPECT_EQ(b.GetDataSize(), 0);
}

TEST(Records, PostLetter) {
    ByteBuffer b = Wire().i64(-5).u8(3).text(u"운영자", 20).text(u"보상 안내", 26).u8(1).Buffer();
    const auto r = ReadOne<stPostItem>(b);
    EXPECT_EQ(r.nUnique, -5);
    EXPECT_EQ(r.nProfile, 3);
    EXPECT_EQ(r.Nickname(), "운영자");
    EXPECT_EQ(r.Title(), "보상 안내");
    EXPECT_EQ(r.nGift, 1);
    EXPECT_EQ(b._nPos, 102);
}

TEST(Records, PostItemTaken) {
    ByteBuffer b = Wire().i32(20001).i64(5000000000LL).u8(9).Buffer();
    const auto r = ReadOne<stPostGetItem>(b);
    EXPECT_EQ(r.nItemNo, 20001);
    EXPECT_EQ(r.nValue, 5000000000LL);
    EXPECT_EQ(r.nReinforce, 9);
    EXPECT_EQ(b._nPos, 13);
}

TEST(Records, Item) {
    ByteBuffer b = Wire().i64(77).i32(10105).text(u"청룡도", 30).u8(1).u8(6).i32(2).u8(5).u8(40).Buffer();
    const auto r = ReadOne<stItem>(b);
    EXPECT_EQ(r.nUnique, 77);
    EXPECT_EQ(r.nItemType, 10105);
    EXPECT_EQ(r.ItemName(), "청룡도");
    EXPECT_EQ(r.nItemCategory, 1);
    EXPECT_EQ(r.nItemPart, 6);
    EXPECT_EQ(r.nItemCount, 2);
    EXPECT_EQ(r.nReinforce, 5);
    EXPECT_EQ(r.nLevelLock, 40);
    EXPECT_EQ(b._nPos, 80);
}

TEST(Records, ItemNameFillingAllUnitsKeepsEveryCharacter) {
    // With all 30 units used there is no NUL to stop at, so the reader must stop at the field's
    // width and not run into nItemCategory.
    const std::u16string name = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
    ASSERT_EQ(name.size(), 30u);
    ByteBuffer b = Wire().i64(1).i32(2).text(name, 30).u8(1).u8(1).i32(1).u8(0).u8(0).Buffer();
    const auto r = ReadOne<stItem>(b);
    EXPECT_EQ(r.ItemName(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
}

TEST(Records, MarketListingWithOptions) {
    ByteBuffer b = Wire()
                       .i64(555)
                       .i64(1234)
                       .i32(86400)
                       .i16(10203)
                       .text(u"현무갑", 30)
                       .i32(3)
                       .u8(7)
                       .i64(150)
                       .i16(30)
                       .u8(2)
                       .text(u"3&12&7&5", 200)
                       .Buffer();
    const auto r = ReadOne<stMarketItem>(b);
    EXPECT_EQ(r.nUnique, 555);
    EXPECT_EQ(r.nUserUnique, 1234);
    EXPECT_EQ(r.nEndTime, 86400);
    EXPECT_EQ(r.nItemNO, 10203);
    EXPECT_EQ(r.ItemName(), "현무갑");
    EXPECT_EQ(r.nItemValue, 3);
    EXPECT_EQ(r.nItemReinforce, 7);
    EXPECT_EQ(r.nPrice, 150);
    EXPECT_EQ(r.nLeveLock, 30);
    EXPECT_EQ(r.nOptionCount, 2);
    EXPECT_EQ(r.Option(), "3&12&7&5");
    // 8 + 8 + 4 + 2 + 60 + 4 + 1 + 8 + 2 + 1 + 400: the option text takes its full 200 units
    // however short it is.
    EXPECT_EQ(b._nPos, 498);
}

TEST(Records, TowerRankingRow) {
    ByteBuffer b = Wire().text(u"Lord", 20).i16(10).f32(95.25f).Buffer();
    const auto r = ReadOne<stTowerRankingItem>(b);
    EXPECT_EQ(r.Nickname(), "Lord");
    EXPECT_EQ(r.nStage, 10);
    // 95.25 has an exact binary form, so plain equality works here.
    EXPECT_EQ(r.fTime, 95.25f);
    EXPECT_EQ(b._nPos, 46);
}

TEST(Records, ChatLine) {
    ByteBuffer b =
        Wire().u8(12).text(u"lord01", 50).u8(4).text(u"안녕하세요", 200).i16(55).i16(-1).u8(9).Buffer();
    const auto r = ReadOne<stChatItem>(b);
    EXPECT_EQ(r.nChatType, 12);
    EXPECT_EQ(r.SmartID(), "lord01");
    EXPECT_EQ(r.nColor, 4);
    EXPECT_EQ(r.Msg(), "안녕하세요");
    EXPECT_EQ(r.nLevel, 55);
    EXPECT_EQ(r.nItemType, -1);
    EXPECT_EQ(r.nImage, 9);
    EXPECT_EQ(b._nPos, 507);
}

TEST(Records, HeadWithoutPayloadGivesEmptyRecords) {
    ByteBuffer b = Wire().head(0, 5).Buffer();
    stCOMMAND head;
    head.set(&b);
    ASSERT_EQ(head.usnCount, 5);
    // Nothing is left after the head, so each read must give a default record, even with two kinds
    // taking turns on the same buffer.
    for (int i = 0; i < head.usnCount; ++i) {
        EXPECT_EQ(ReadOne<stHERO>(b), stHERO{});
        EXPECT_EQ(ReadOne<stPostItem>(b).Title(), "");
    }
}

TEST(Records, CountBeyondTheBodyYieldsEmptyRecordsAfterTheRealOnes) {
    Wire w;
    w.head(2, 3);
    for (int i = 1; i <= 2; ++i)
        w.i64(i).i32(100 + i).text(u"검", 30).u8(1).u8(1).i32(1).u8(0).u8(0);
    ByteBuffer b = w.Buffer();
    stCOMMAND head;
    head.set(&b);
    std::vector<stItem> items;
    for (int i = 0; i < head.usnCount; ++i)
        items.push_back(ReadOne<stItem>(b));
    EXPECT_EQ(items[1].nItemType, 102);
    EXPECT_EQ(items[1].ItemName(), "검");
    // Two 80-byte items follow a head that announces three, so this one was read at the very end
    // of the buffer and holds only defaults.
    EXPECT_EQ(items[2].nUnique, 0);
    EXPECT_EQ(items[2].nItemType, 0);
    EXPECT_EQ(items[2].ItemName(), "");
}

TEST(Records, LordComesInTheHeroListAsGradeZero) {
    Wire w;
    w.head(2, 2);
    const int grades[] = {0, 3};
    for (int g : grades) {
        // Grade 0 gives nUnique 10 and hero type 0; grade 3 gives 13 and 12. With the next line
        // each row is a full 49-byte hero, so the second read starts on the right byte.
        w.i64(10 + g).i32(g == 0 ? 0 : 12).u8(50).u8(static_cast<uint8_t>(g)).i16(1).i16(2).i16(3).i16(4);
        w.i32(0).u8(0).i32(0).i32(0).u8(1).i16(100).i16(0).i16(0).i16(0).u8(0).i32(0);
    }
    ByteBuffer b = w.Buffer();
    stCOMMAND head;
    head.set(&b);
    const auto lord = ReadOne<stHERO>(b);
    const auto hero = ReadOne<stHERO>(b);
    EXPECT_EQ(lord.nGrade, 0);
    EXPECT_EQ(lord.nUnique, 10);
    EXPECT_EQ(hero.nGrade, 3);
    EXPECT_EQ(hero.nHeroType, 12);
    EXPECT_EQ(b.GetDataSize(), 0);
}

// The body ends three bytes into nHeroType: those bytes must not slide into nLevel, nGrade or nState.
TEST(Records, CutRecordReadsZerosAfterTheCut) {
    ByteBuffer b = Wire().i64(42).u8(0x21).u8(0x22).u8(0x23).Buffer();
    const auto r = ReadOne<stHERO>(b);
    EXPECT_EQ(r.nUnique, 42);
    // The bytes 21 22 23 came lowest first and fill the low part of the int; the missing top byte
    // counts as zero.
    EXPECT_EQ(r.nHeroType, 0x232221);
    EXPECT_EQ(r.nLevel, 0);
    EXPECT_EQ(r.nGrade, 0);
    EXPECT_EQ(r.nState, 0);
    EXPECT_EQ(b.GetDataSize(), 0);
    EXPECT_EQ(ReadOne<stHERO>(b), stHERO{});
}

TEST(Records, CutTextKeepsTheUnitsThatCame) {
    // The last unit is cut in half: only its low byte 'C' (0x43) arrives, and the absent high byte
    // reads as zero, which still makes a 'C'.
    ByteBuffer b = Wire().i64(1).i32(2).text(u"AB", 2).u8('C').Buffer();
    const auto r = ReadOne<stItem>(b);
    EXPECT_EQ(r.ItemName(), "ABC");
    EXPECT_EQ(r.nItemCategory, 0);
    EXPECT_EQ(r.nItemCount, 0);
}

// To join these tests a kind is added to RecordKinds; it needs kSize, set(), clear(), a default
// constructor and equality comparison.
template <class Record>
class EveryRecord : public testing::Test {};
using RecordKinds = testing::Types<stCONNECTUSER, stLevelRanking, stHERO, stPostItem, stPostGetItem, stItem,
                                   stMarketItem, stTowerRankingItem, stChatItem>;
TYPED_TEST_SUITE(EveryRecord, RecordKinds);

// Neighbouring bytes differ (0x11, 0x18, 0x1F), so a field read at a wrong offset gets another
// value. The step of 7 is odd, so no byte repeats within 256.
Bytes Pattern(size_t n) {
    Bytes out(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<uint8_t>(0x11 + i * 7);
    return out;
}

TYPED_TEST(EveryRecord, ReadsExactlyItsWireSize) {
    // The spare byte lets a read that is too long move past kSize; with an exact body the buffer's
    // end could hide it.
    const Bytes body = Pattern(TypeParam::kSize + 1);
    ByteBuffer b(body.data(), body.size());
    ReadOne<TypeParam>(b);
    EXPECT_EQ(b._nPos, static_cast<int32_t>(TypeParam::kSize));
}

// Cut anywhere, a record reads as if the missing bytes were zeros, and the body is used up.
TYPED_TEST(EveryRecord, CutAnywhereReadsAsZeroPadded) {
    const Bytes whole = Pattern(TypeParam::kSize);
    for (size_t n = 0; n < TypeParam::kSize; ++n) {
        SCOPED_TRACE(n);
        ByteBuffer cut(whole.data(), n, TypeParam::kSize);
        Bytes padded(whole.begin(), whole.begin() + n);
        padded.resize(TypeParam::kSize, 0);
        ByteBuffer full(padded.data(), padded.size(), TypeParam::kSize);
        EXPECT_EQ(ReadOne<TypeParam>(cut), ReadOne<TypeParam>(full));
        // A field cut in the middle must still take its leftover bytes, or the next record would
        // start on them.
        EXPECT_EQ(cut.GetDataSize(), 0);
    }
}

// A reply's buffer is a view of the link's bytes: whole or cut, it reads as a copy would.
TYPED_TEST(EveryRecord, ViewOfTheBodyReadsAsACopy) {
    const Bytes whole = Pattern(TypeParam::kSize + 3);
    for (size_t n : {size_t{0}, size_t{1}, TypeParam::kSize - 1, TypeParam::kSize, TypeParam::kSize + 3}) {
        SCOPED_TRACE(n);
        ByteBuffer view = ByteBuffer::View(whole.data(), n);
        ByteBuffer copy(whole.data(), n);
        EXPECT_EQ(ReadOne<TypeParam>(view), ReadOne<TypeParam>(copy));
        EXPECT_EQ(view._nPos, copy._nPos);
    }
}

TYPED_TEST(EveryRecord, ClearMakesItNewAgain) {
    const Bytes body = Pattern(TypeParam::kSize);
    ByteBuffer b(body.data(), body.size());
    auto r = ReadOne<TypeParam>(b);
    // Guards the check below: had the pattern read as a blank record, a clear() that did nothing
    // would pass.
    ASSERT_NE(r, TypeParam{});
    r.clear();
    EXPECT_EQ(r, TypeParam{});
}

}  // namespace
