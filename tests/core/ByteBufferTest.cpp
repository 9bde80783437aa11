/*
 * Checks the buffer that replies are read from and values are written to. Writers append at
 * _nAddPos, readers take from _nPos, and the bytes between the two are unread. One rule runs
 * through the cases: a read or write that does not fit moves no cursor, and such a read gives
 * zero. The same is tried with cursors and capacity set by hand, with allocate and its upper
 * limit, and with views, which read a body in place and take no writes until allocate gives them
 * storage.
 */
#include "core/codec/ByteBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/codec/stCOMMAND.h"
#include "engine/log/Log.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The bytes are copied in, so a temporary list may be passed. The capacity is the default of
// 49152.
ByteBuffer Filled(const Bytes& body) {
    return ByteBuffer(body.data(), body.size());
}

// Collects log lines while in scope.
class LogCapture {
  public:
    // lines is declared before handle_ and so exists before the sink is added. The sink holds
    // this, so the object must stay where it is.
    LogCapture() : handle_(eng::Log::AddSink([this](const std::string& l) { lines.push_back(l); })) {}
    // Without this the log would go on writing into lines after the scope had ended.
    ~LogCapture() { eng::Log::RemoveSink(handle_); }
    std::vector<std::string> lines;

  private:
    int handle_;
};

TEST(ByteBuffer, NewBufferIsEmptyWithFullZeroedStorage) {
    ByteBuffer b;
    EXPECT_EQ(b.MAX_BUFFER_SIZE, 49152);
    // The storage has its full length from the start; only the cursors tell how much of it is
    // data.
    EXPECT_EQ(b._ArrayByte.size(), 49152u);
    EXPECT_EQ(b._nPos, 0);
    EXPECT_EQ(b._nAddPos, 0);
    EXPECT_EQ(b.GetDataSize(), 0);
    EXPECT_TRUE(b.array().empty());
    for (uint8_t v : b._ArrayByte)
        ASSERT_EQ(v, 0);
}

// The head is one byte for the result and two for a signed count, low byte first: FA FF FF gives
// 250 and -1. An empty body reads as 0 and 0.
TEST(ByteBuffer, HeadWithoutPayloadReadsResultAndCount) {
    struct Case {
        Bytes body;
        int result;
        int count;
    };
    const Case cases[] = {
        {{0x00, 0x05, 0x00}, 0, 5},
        {{0x02, 0x00, 0x00}, 2, 0},  // the last reply of a list, adding nothing
        {{0xFA, 0xFF, 0xFF}, 250, -1},
        {{}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.body));
        ByteBuffer b = Filled(c.body);
        stCOMMAND head;
        head.set(&b);
        EXPECT_EQ(head.usnCommand, c.result);
        EXPECT_EQ(head.usnCount, c.count);
        EXPECT_EQ(b.GetDataSize(), 0);
    }
}

// Each reader on a body one byte short of its width, then on exactly its width.
TEST(ByteBuffer, ReaderOnShortBodyGivesEmptyValueAndKeepsCursor) {
    struct Case {
        const char* name;
        int width;
        // All readers return a double here so that they fit one table. The values are chosen to be
        // exact in it, such as -2^52 for getLong.
        std::function<double(ByteBuffer&)> read;
        Bytes whole;
        double value;
    };
    const Case cases[] = {
        {"getByte", 1, [](ByteBuffer& b) { return b.getByte(); }, {0xC8}, 200},
        {"getBool", 1, [](ByteBuffer& b) { return b.getBool(); }, {0x02}, 1},
        {"getChar", 2, [](ByteBuffer& b) { return b.getChar(); }, {0x41, 0xAC}, 0x41},
        {"getShort", 2, [](ByteBuffer& b) { return b.getShort(); }, {0xFE, 0xFF}, -2},
        {"getInt", 4, [](ByteBuffer& b) { return b.getInt(); }, {0x12, 0x34, 0x56, 0x78}, 0x78563412},
        {"getFloat", 4, [](ByteBuffer& b) { return b.getFloat(); }, {0x00, 0x00, 0xC0, 0x3F}, 1.5},
        {"getLong",
         8,
         [](ByteBuffer& b) { return static_cast<double>(b.getLong()); },
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0xFF},
         -4503599627370496.0},
        {"getDouble",
         8,
         [](ByteBuffer& b) { return b.getDouble(); },
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0},
         -2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each shorter length is tried, from 0 up, so that no reader takes part of a value.
        for (int len = 0; len < c.width; ++len) {
            ByteBuffer b = Filled(Bytes(c.whole.begin(), c.whole.begin() + len));
            EXPECT_EQ(c.read(b), 0.0);
            EXPECT_EQ(b._nPos, 0);
        }
        ByteBuffer b = Filled(c.whole);
        EXPECT_EQ(c.read(b), c.value);
        EXPECT_EQ(b._nPos, c.width);
    }
}

TEST(ByteBuffer, IntOnThreeBytesLeavesThemForTheNextReader) {
    ByteBuffer b = Filled({0x07, 0x08, 0x09});
    // The int needs four bytes. Since the failed read leaves the cursor alone, a narrower reader
    // can still take the first of the three.
    EXPECT_EQ(b.getInt(), 0);
    EXPECT_EQ(b._nPos, 0);
    EXPECT_EQ(b.getByte(), 0x07);
    EXPECT_EQ(b._nPos, 1);
}

TEST(ByteBuffer, EmptyBufferReadsZeroAndFalse) {
    ByteBuffer b;
    EXPECT_EQ(b.getByte(), 0);
    EXPECT_FALSE(b.getBool());
    EXPECT_EQ(b._nPos, 0);
}

TEST(ByteBuffer, GetCharTakesLowByteOfTwo) {
    ByteBuffer b = Filled({0x41, 0x00, 0x42});
    // Two bytes are used up although only the first gives the value, so 0x42 is the next to be
    // read.
    EXPECT_EQ(b.getChar(), 65);
    EXPECT_EQ(b._nPos, 2);
}

TEST(ByteBuffer, PutIsAllOrNothing) {
    ByteBuffer b;
    // This leaves 49152 - 49150 = 2 bytes free: three are refused, and two then fit exactly.
    const Bytes almost(49150, 0x11);
    b.put(almost);
    ASSERT_EQ(b._nAddPos, 49150);
    b.put(Bytes{1, 2, 3});  // one byte too many
    EXPECT_EQ(b._nAddPos, 49150);
    // Not even the first of the three bytes was written.
    EXPECT_EQ(b._ArrayByte[49150], 0);
    b.put(Bytes{});
    EXPECT_EQ(b._nAddPos, 49150);
    b.put(Bytes{4, 5});
    EXPECT_EQ(b._nAddPos, 49152);
    EXPECT_EQ(b._ArrayByte[49151], 5);
}

TEST(ByteBuffer, BodyLargerThanCapacityLeavesBufferEmpty) {
    // One byte more than the default capacity, so the body is refused whole and the head reads as
    // zeros.
    const Bytes big(49153, 0x01);
    ByteBuffer b(big.data(), big.size());
    EXPECT_EQ(b._nAddPos, 0);
    stCOMMAND head;
    head.set(&b);
    EXPECT_EQ(head.usnCommand, 0);
    EXPECT_EQ(head.usnCount, 0);

    // The third argument raises the capacity, and the same body then fits to the last byte.
    ByteBuffer grown(big.data(), big.size(), big.size());
    EXPECT_EQ(grown._nAddPos, 49153);
    EXPECT_EQ(grown.MAX_BUFFER_SIZE, 49153);
}

TEST(ByteBuffer, CapacityGivenAtConstructionIsCapped) {
    const Bytes body{1, 2, 3};
    // Asks for 2^30 bytes; the capacity is cut to the largest reply body, and the short body still
    // goes in.
    ByteBuffer b(body.data(), body.size(), size_t{1} << 30);
    EXPECT_EQ(b.MAX_BUFFER_SIZE, NETWORK_DEFINE::MAX_REPLY_BODY_LENGTH);
    EXPECT_EQ(b._ArrayByte.size(), static_cast<size_t>(NETWORK_DEFINE::MAX_REPLY_BODY_LENGTH));
    EXPECT_EQ(b.array(), body);
}

TEST(ByteBuffer, AssignReplacesContent) {
    ByteBuffer b = Filled({9, 9, 9, 9});
    // Moves the read cursor to 2, so that assign can be seen setting it back to 0.
    b.getShort();
    const Bytes body{1, 2};
    b.assign(body.data(), body.size());
    EXPECT_EQ(b._nPos, 0);
    EXPECT_EQ(b.array(), body);
    // A null source counts as no data whatever length comes with it, and the old content is gone
    // all the same.
    b.assign(nullptr, 5);
    EXPECT_EQ(b._nAddPos, 0);
}

TEST(ByteBuffer, GetCopiesOnlyWhenEnoughIsUnreadAndDestinationHoldsIt) {
    ByteBuffer b = Filled({1, 2, 3, 4});
    Bytes dest(3, 0xEE);
    // The arguments after dest are the offset in it and the length. The length is held against
    // both the unread bytes and the room in dest.
    b.get(dest, 0, 5);  // more than is unread
    EXPECT_EQ(b._nPos, 0);
    b.get(dest, 0, 4);  // more than dest holds
    EXPECT_EQ(b._nPos, 0);
    b.get(dest, 0, 0);
    EXPECT_EQ(b._nPos, 0);
    b.get(dest, 0, 3);
    EXPECT_EQ(dest, (Bytes{1, 2, 3}));
    EXPECT_EQ(b._nPos, 3);
    EXPECT_EQ(b.GetDataSize(), 1);
}

TEST(ByteBuffer, PutRangeChecksSourceBounds) {
    const Bytes src{10, 11, 12, 13};
    struct Case {
        int offset;
        int length;
        Bytes expected;
    };
    // Offset 3 with length 2 would end at 5, past the four bytes, so nothing is copied, not even
    // the byte at 3. Negative values are refused too.
    const Case cases[] = {
        {1, 2, {11, 12}}, {0, 4, {10, 11, 12, 13}}, {3, 2, {}}, {0, 0, {}}, {-1, 2, {}}, {2, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << "," << c.length);
        ByteBuffer b;
        b.put(src, c.offset, c.length);
        EXPECT_EQ(b.array(), c.expected);
    }
}

TEST(ByteBuffer, AddBytesLogsWhyItRefuses) {
    ByteBuffer src = Filled({1, 2, 3});
    ByteBuffer dst;
    LogCapture log;

    dst.addBytes(src, 1, 2);
    EXPECT_EQ(dst.array(), (Bytes{2, 3}));

    // 49150 + 3 = 49153 goes past the source's storage of 49152, so the range is refused before
    // the destination's room matters.
    dst.addBytes(src, 49150, 3);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "nn> clsByteBuffer:addBytes, (offset+length) overflow..");

    // With the two bytes already there this makes 49151. One byte is free, so the next two are
    // refused, now for want of room.
    dst.put(Bytes(49149, 0));
    dst.addBytes(src, 0, 2);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[1], "nn> clsByteBuffer:addBytes, MAX_BUFFER_SIZE overflow..");
    EXPECT_EQ(dst._nAddPos, 49151);
}

TEST(ByteBuffer, AddBytesFromItselfCopiesTheOldBytes) {
    ByteBuffer b = Filled({1, 2, 3});
    // Source and destination are one storage here; the appended bytes must be the three that stood
    // there before the call.
    b.addBytes(b, 0, 3);
    EXPECT_EQ(b.array(), (Bytes{1, 2, 3, 1, 2, 3}));
}

TEST(ByteBuffer, WritersAppendLittleEndianAndReadBack) {
    ByteBuffer b;
    b.put(uint8_t{0xAB});
    b.putShort(-2);
    b.putuShort(0xBEEF);
    b.putInt(-123456789);
    b.putLong(0x0102030405060708);
    b.putDouble(0.1);
    EXPECT_EQ(b._nAddPos, 1 + 2 + 2 + 4 + 8 + 8);
    // Index 3 follows the byte and the first short, 1 + 2, and holds the low byte of 0xBEEF. Index
    // 9 is 1 + 2 + 2 + 4, the low byte of the long.
    EXPECT_EQ(b._ArrayByte[3], 0xEF);
    EXPECT_EQ(b._ArrayByte[9], 0x08);

    EXPECT_EQ(b.getByte(), 0xAB);
    EXPECT_EQ(b.getShort(), -2);
    // getShort is signed and gives -16657 for these bits, so the cast is needed for the
    // comparison.
    EXPECT_EQ(static_cast<uint16_t>(b.getShort()), 0xBEEF);
    EXPECT_EQ(b.getInt(), -123456789);
    EXPECT_EQ(b.getLong(), 0x0102030405060708);
    // An exact comparison is right, because the eight bytes come back unchanged.
    EXPECT_EQ(b.getDouble(), 0.1);
    EXPECT_EQ(b.GetDataSize(), 0);
}

TEST(ByteBuffer, WriterThatDoesNotFitAppendsNothing) {
    ByteBuffer b;
    // Three bytes are left: too few for the int, the long and the double, but exactly enough for a
    // short and a byte.
    b.put(Bytes(49149, 0));
    b.putInt(-1);
    b.putLong(-1);
    b.putDouble(1.0);
    EXPECT_EQ(b._nAddPos, 49149);
    b.putShort(-1);
    b.put(uint8_t{7});
    EXPECT_EQ(b._nAddPos, 49152);
    b.put(uint8_t{8});
    EXPECT_EQ(b._nAddPos, 49152);
}

TEST(ByteBuffer, ClearAndRewindMoveOnlyTheCursors) {
    ByteBuffer b = Filled({5, 6});
    b.getByte();
    b.rewind();
    EXPECT_EQ(b.getByte(), 5);
    b.clear();
    EXPECT_EQ(b._nAddPos, 0);
    EXPECT_EQ(b.GetDataSize(), 0);
    // The byte is still in the storage after clear, so old content is out of reach of the readers
    // but not wiped.
    EXPECT_EQ(b._ArrayByte[0], 5);
}

TEST(ByteBuffer, AllocateGrowsUpToTheCapOnly) {
    ByteBuffer b = Filled({1, 2, 3});
    b.allocate(100);  // smaller than the capacity: storage kept, buffer emptied
    EXPECT_EQ(b.MAX_BUFFER_SIZE, 49152);
    EXPECT_EQ(b._nAddPos, 0);
    EXPECT_EQ(b._ArrayByte[0], 1);

    b.allocate(60000);
    EXPECT_EQ(b.MAX_BUFFER_SIZE, 60000);
    EXPECT_EQ(b._ArrayByte.size(), 60000u);
    // Growing gives zeroed storage and does not carry the old bytes over; index 0 held a 1 before.
    EXPECT_EQ(b._ArrayByte[0], 0);
    b.put(Bytes(60000, 1));
    EXPECT_EQ(b._nAddPos, 60000);

    LogCapture log;
    // Above the limit the capacity stays as it was, but the buffer is emptied all the same and the
    // refusal is logged.
    b.allocate(NETWORK_DEFINE::MAX_REPLY_BODY_LENGTH + 1);
    EXPECT_EQ(b.MAX_BUFFER_SIZE, 60000);
    EXPECT_EQ(b._nAddPos, 0);
    EXPECT_EQ(log.lines.size(), 1u);
}

// Found by the fuzz target (f00000cead5745b237fc146ab5): a capacity set by hand below a negative size
// once made that size a storage of nearly 2^64 bytes, and the program ended.
TEST(ByteBuffer, AllocateRefusesANegativeSizeWhateverTheCapacitySays) {
    // Against -1000 and -2 a size of -1 looks like growth, and against 0 and 49152 like a size
    // that already fits. It has to be refused on its sign alone.
    for (const int32_t capacity : {-1000, -2, 0, 49152}) {
        SCOPED_TRACE(capacity);
        ByteBuffer b = Filled({1, 2, 3});
        b.MAX_BUFFER_SIZE = capacity;
        LogCapture log;
        b.allocate(-1);
        EXPECT_EQ(b.MAX_BUFFER_SIZE, capacity);
        EXPECT_EQ(b._ArrayByte.size(), 49152u);
        EXPECT_EQ(b._nAddPos, 0);
        EXPECT_EQ(log.lines, (std::vector<std::string>{"nn> clsByteBuffer:allocate, -1 below 0.."}));
    }
}

// Found by the byte buffer's fuzz target, whose memory climbed to 2.5 GB: a view given storage of
// its own took a capacity set by hand for its size, up to 2^31 bytes at once.
TEST(ByteBuffer, AViewGivenStorageTakesNoMoreThanTheLargestBodyWhateverTheCapacitySays) {
    const std::vector<uint8_t> body = {1, 2, 3};
    ByteBuffer b = ByteBuffer::View(body.data(), body.size());
    b.MAX_BUFFER_SIZE = INT32_MAX;
    // A view has no storage of its own, so even a small size makes allocate create some. Its
    // length follows the capacity field, cut to the largest body.
    b.allocate(10);
    EXPECT_EQ(b._ArrayByte.size(), static_cast<size_t>(NETWORK_DEFINE::MAX_REPLY_BODY_LENGTH));
    EXPECT_EQ(b.MAX_BUFFER_SIZE, NETWORK_DEFINE::MAX_REPLY_BODY_LENGTH);
    b.putInt(7);
    EXPECT_EQ(b.getInt(), 7);
}

// The fields are public; a caller that sets them out of bounds must not make a reader leave the storage.
TEST(ByteBuffer, CursorsSetOutOfBoundsReadAsEmpty) {
    ByteBuffer b = Filled({1, 2, 3, 4});
    // Far past the end of the storage, so the readers must hold the cursor against the storage and
    // not only against the other cursor.
    b._nAddPos = 1 << 30;
    EXPECT_EQ(b.getInt(), 0);
    EXPECT_EQ(b.GetDataSize(), 0);
    b._nAddPos = 4;
    // Eight bytes from here would end just before index 0, although the span up to _nAddPos looks
    // long enough.
    b._nPos = -8;
    EXPECT_EQ(b.getLong(), 0);
    EXPECT_TRUE(b.array().empty());
    b._nPos = 0;
    b.put(uint8_t{1});
    // A write cursor past the storage has no room either: the put leaves it where it was set and
    // writes nothing.
    b._nAddPos = 49152 + 10;
    b.put(uint8_t{1});
    EXPECT_EQ(b._nAddPos, 49152 + 10);
}

}  // namespace

// Follows a view from reading a reply, through refused writes, to storage of its own, with the
// caller's bytes checked on the way.
TEST(ByteBuffer, ViewReadsTheBodyInPlaceAndTakesNoWrites) {
    const Bytes body{0x02, 0x05, 0x00, 0x78, 0x56, 0x34, 0x12};
    ByteBuffer v = ByteBuffer::View(body.data(), body.size());
    // The capacity is the length of the body, 7, so the view counts as full from the start.
    EXPECT_EQ(v.MAX_BUFFER_SIZE, 7);
    EXPECT_TRUE(v._ArrayByte.empty());
    EXPECT_EQ(v.array(), body);
    stCOMMAND head;
    head.set(&v);
    EXPECT_EQ(head.usnCommand, 2);
    EXPECT_EQ(head.usnCount, 5);
    EXPECT_EQ(v.getLong(), 0);  // four bytes left: empty value, cursor kept
    EXPECT_EQ(v.getInt(), 0x12345678);
    EXPECT_EQ(v.GetDataSize(), 0);

    // Full, and its bytes are not its own: no writer touches them, even after clear.
    v.put(uint8_t{9});
    v.putInt(-1);
    // With _nAddPos back at 0 the capacity alone would allow seven bytes, so the writes after this
    // must be refused because the view owns no storage.
    v.clear();
    v.putInt(-1);
    v.put(Bytes{1, 2});
    EXPECT_EQ(v._nAddPos, 0);
    EXPECT_EQ(body, (Bytes{0x02, 0x05, 0x00, 0x78, 0x56, 0x34, 0x12}));

    // Fields moved by hand past the view read nothing.
    ByteBuffer moved = ByteBuffer::View(body.data(), body.size());
    // Both fields now claim 100 bytes where the view has 7. Even the first byte, which does exist,
    // is no longer given out.
    moved._nAddPos = 100;
    moved.MAX_BUFFER_SIZE = 100;
    EXPECT_EQ(moved.getByte(), 0);
    EXPECT_EQ(moved.GetDataSize(), 0);

    // allocate gives it zeroed storage of its own.
    v.allocate(4);
    // The request for 4 bytes is below the capacity, which therefore stays at 7.
    EXPECT_EQ(v.MAX_BUFFER_SIZE, 7);
    v.putInt(-1);
    EXPECT_EQ(v.array(), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    // The int went into the new storage; the body that was viewed still has its own byte here.
    EXPECT_EQ(body[3], 0x78);
}

TEST(ByteBuffer, ViewOfNothingOrOfTooMuchIsEmpty) {
    // One byte above the limit, so the same array serves for a body too large and, one byte
    // shorter, for the largest allowed.
    const Bytes big(static_cast<size_t>(NETWORK_DEFINE::MAX_REPLY_BODY_LENGTH) + 1, 0x01);
    // Copies are taken because put changes the buffer and the elements of the list are const.
    for (ByteBuffer v : {ByteBuffer::View(nullptr, 5), ByteBuffer::View(big.data(), 0),
                         ByteBuffer::View(big.data(), big.size())}) {
        EXPECT_EQ(v.GetDataSize(), 0);
        EXPECT_EQ(v.getByte(), 0);
        v.put(uint8_t{1});
        EXPECT_EQ(v._nAddPos, 0);
    }
    // Exactly at the limit, so the view is accepted and all its bytes are unread.
    ByteBuffer atCap = ByteBuffer::View(big.data(), big.size() - 1);
    EXPECT_EQ(atCap.GetDataSize(), NETWORK_DEFINE::MAX_REPLY_BODY_LENGTH);
}
