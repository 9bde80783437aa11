/*
 * Pins the byte format that PKMAKER reads and writes: little-endian numbers, UTF-16LE text and
 * byte arrays led by a two-byte length. Readers take a pointer to a ByteBuffer and move its
 * cursor; writers append to a buffer passed by reference. Several tests also check the cursor or
 * the bytes left, because a reader that consumes the wrong number of bytes shifts whatever is read
 * after it.
 */
#include "core/codec/PKMAKER.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cGlobalInfos.h"
#include "core/codec/R_STRING.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Puts the low byte first whatever the host's byte order: U+AC00 becomes 00 AC.
Bytes Utf16Le(std::u16string_view units) {
    Bytes out;
    for (char16_t u : units) {
        out.push_back(static_cast<uint8_t>(u & 0xFF));
        out.push_back(static_cast<uint8_t>(u >> 8));
    }
    return out;
}

ByteBuffer Filled(const Bytes& body) {
    return ByteBuffer(body.data(), body.size());
}

TEST(PKMAKER, ReadersTakeTheHandlersArrayOfOne) {
    const Bytes body{0x01, 0x02, 0x00, 0x03, 0x00, 0x00, 0x00, 0x04,
                     0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    ByteBuffer bBuffer[1] = {Filled(body)};
    EXPECT_EQ(PKMAKER::get_Byte(bBuffer), 1);
    EXPECT_EQ(PKMAKER::get_short(bBuffer), 2);
    EXPECT_EQ(PKMAKER::get_Int(bBuffer), 3);
    EXPECT_EQ(PKMAKER::get_Long(bBuffer), 4);
    // The 15 bytes are used up (1 + 2 + 4 + 8), so this read past the end gives 0 instead of
    // failing.
    EXPECT_EQ(PKMAKER::get_Byte(bBuffer), 0);
}

TEST(PKMAKER, NullBufferReadsEmptyValues) {
    ByteBuffer* none = nullptr;
    EXPECT_EQ(PKMAKER::get_Byte(none), 0);
    EXPECT_FALSE(PKMAKER::get_Bool(none));
    EXPECT_EQ(PKMAKER::get_Char(none), 0);
    EXPECT_EQ(PKMAKER::get_short(none), 0);
    EXPECT_EQ(PKMAKER::get_Int(none), 0);
    EXPECT_EQ(PKMAKER::get_float(none), 0.0f);
    EXPECT_EQ(PKMAKER::get_Long(none), 0);
    EXPECT_EQ(PKMAKER::get_Double(none), 0.0);
    EXPECT_EQ(PKMAKER::get_String(none), "");
    // The requested length holds even without a buffer: three NUL units, not an empty string.
    EXPECT_EQ(PKMAKER::get_CharArray(none, 3), std::u16string(3, u'\0'));
    EXPECT_TRUE(PKMAKER::get_ByteArray(none).empty());
}

TEST(PKMAKER, GetStringDecodesTheRestNulUnitsIncluded) {
    struct Case {
        Bytes body;
        std::string text;
    };
    // The explicit length of 4 keeps the embedded NULs; a plain literal would end at the first
    // one.
    const Case cases[] = {
        {Utf16Le(u"1|2|"), "1|2|"},
        {Utf16Le(std::u16string(u"A\0B\0", 4)), std::string("A\0B\0", 4)},
        {Utf16Le(u"군주|7|"), "군주|7|"},
        {Bytes{0x41, 0x00, 0x42}, "A"},  // an odd last byte is no unit
        {Bytes{}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ByteBuffer b = Filled(c.body);
        EXPECT_EQ(PKMAKER::get_String(&b), c.text);
        // Nothing is left over, not even the odd last byte that gave no character.
        EXPECT_EQ(b.GetDataSize(), 0);
    }
}

TEST(PKMAKER, GetStringStartsAtTheCursor) {
    Bytes body{0x00, 0x00, 0x00};
    const Bytes text = Utf16Le(u"ok");
    body.insert(body.end(), text.begin(), text.end());
    ByteBuffer b = Filled(body);
    // These two reads take the three leading bytes, so the text starts at offset 3 and its units
    // lie on odd offsets.
    PKMAKER::get_Byte(&b);
    PKMAKER::get_short(&b);
    R_STRING msg;
    msg.recv(&b);
    EXPECT_EQ(msg.strMsg, "ok");
    msg.clear();
    EXPECT_EQ(msg.strMsg, "");
}

TEST(PKMAKER, CharArrayOfTwentyUnitsReadsAsItsText) {
    std::u16string field(20, u'\0');
    field[0] = u'A';
    field[1] = u'B';
    ByteBuffer b = Filled(Utf16Le(field));
    std::array<char16_t, 20> acNickname{};
    // The array passed in sets the number of units to read, here 20.
    acNickname = PKMAKER::get_CharArray(&b, acNickname);
    EXPECT_EQ(std::u16string(acNickname.begin(), acNickname.end()), field);
    EXPECT_EQ(cGlobalInfos::ConvertString(acNickname.data(), acNickname.size()), "AB");
    // 20 units take 40 bytes, however few of them hold text.
    EXPECT_EQ(b._nPos, 40);
}

TEST(PKMAKER, CharArrayPastTheBodyReadsNulUnits) {
    // Two units and the low byte of a third.
    ByteBuffer b = Filled({0x41, 0x00, 0x42, 0x00, 0x43});
    const std::u16string units = PKMAKER::get_CharArray(&b, 5);
    // The lone low byte 0x43 is completed with a zero high byte and reads as C, whereas get_String
    // drops such a byte.
    EXPECT_EQ(units, std::u16string(u"ABC\0\0", 5));
    EXPECT_EQ(b.GetDataSize(), 0);
}

TEST(PKMAKER, ByteArrayReadsItsLength) {
    struct Case {
        Bytes body;
        Bytes expected;
        int cursor;
    };
    // The cursor column shows what is consumed: two length bytes plus three of data make 5. A
    // single byte cannot hold a length, so the cursor stays at 0.
    const Case cases[] = {
        {{0x03, 0x00, 7, 8, 9, 10}, {7, 8, 9}, 5},
        {{0x00, 0x00, 7}, {}, 2},
        {{0xFF, 0xFF, 7}, {}, 2},               // a negative length is no array
        {{0x04, 0x00, 7, 8}, {0, 0, 0, 0}, 2},  // too short: n zeros, nothing consumed
        {{0x01}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.body));
        ByteBuffer b = Filled(c.body);
        EXPECT_EQ(PKMAKER::get_ByteArray(&b), c.expected);
        EXPECT_EQ(b._nPos, c.cursor);
    }
}

TEST(PKMAKER, WritersRoundTripThroughReaders) {
    ByteBuffer b;
    PKMAKER::make_Byte(b, 0x1FF);  // one byte: the low one
    PKMAKER::make_short(b, -300);
    PKMAKER::make_ushort(b, 65000);
    PKMAKER::make_int(b, 70000);
    PKMAKER::make_Long(b, -1);
    PKMAKER::make_Double(b, 3.25);
    PKMAKER::make_CharArray(b, u"가");
    // Writes the bare bytes with no length in front, which is why they are read back one by one
    // below and not with get_ByteArray.
    PKMAKER::make_ByteArray(b, Bytes{5, 6});
    EXPECT_EQ(PKMAKER::get_Byte(&b), 0xFF);
    EXPECT_EQ(PKMAKER::get_short(&b), -300);
    // 65000 does not fit a signed short and is read as -536; the cast brings it back.
    EXPECT_EQ(static_cast<uint16_t>(PKMAKER::get_short(&b)), 65000);
    EXPECT_EQ(PKMAKER::get_Int(&b), 70000);
    EXPECT_EQ(PKMAKER::get_Long(&b), -1);
    EXPECT_EQ(PKMAKER::get_Double(&b), 3.25);
    EXPECT_EQ(PKMAKER::get_CharArray(&b, 1), u"가");
    EXPECT_EQ(PKMAKER::get_Byte(&b), 5);
    EXPECT_EQ(PKMAKER::get_Byte(&b), 6);
    EXPECT_EQ(b.GetDataSize(), 0);
}

TEST(PKMAKER, MakeStringEndsWithOneZeroByte) {
    ByteBuffer b;
    PKMAKER::make_String(b, "A가");
    // Two units of two bytes, then a single 00. Since get_String ignores an odd last byte, the
    // terminator does not show up in the text it returns.
    EXPECT_EQ(b.array(), (Bytes{0x41, 0x00, 0x00, 0xAC, 0x00}));
}

}  // namespace
