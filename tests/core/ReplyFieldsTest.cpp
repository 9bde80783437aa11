/*
 * Checks how a reply text is cut at each '|' into numbered fields and how a field then reads as
 * text or as a number. The splitter is built first from literal strings and last from the string
 * that R_STRING takes out of a body buffer, which ties it to the wire form. A field that is no
 * number, or does not fit the type asked for, gives an empty optional.
 */
#include "core/codec/ReplyFields.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/codec/ByteBuffer.h"
#include "core/codec/R_STRING.h"

namespace {

TEST(ReplyFields, SplitKeepsEmptyFieldsInPlace) {
    struct Case {
        std::string text;
        std::vector<std::string> fields;
    };
    // A bar ends one field and opens the next, so n bars give n + 1 fields: "1|2|" has two bars
    // and three fields, the last one empty.
    const Case cases[] = {
        {"1|2|", {"1", "2", ""}},
        {"", {""}},
        {"|", {"", ""}},
        {"a||b", {"a", "", "b"}},
        {"0|10.0.0.5|16010", {"0", "10.0.0.5", "16010"}},
        {"군주|", {"군주", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ReplyFields f(c.text);
        ASSERT_EQ(f.size(), c.fields.size());
        for (size_t i = 0; i < c.fields.size(); ++i) {
            EXPECT_TRUE(f.Has(i));
            EXPECT_EQ(f.Text(i), c.fields[i]);
        }
        // Text gives "" both for an empty field and past the end; Has tells the two apart.
        EXPECT_FALSE(f.Has(c.fields.size()));
        EXPECT_EQ(f.Text(c.fields.size()), "");
    }
}

TEST(ReplyFields, NumbersParseOrReadAsMissing) {
    using namespace std::string_literals;
    // The s suffix keeps the two NULs; a plain literal would end at the first one and lose field
    // 14.
    const std::string text = "12|-7|+5| 42 |abc|12x||2147483647|2147483648|-2147483648|"s +
                             "9223372036854775807|9223372036854775808|1.5|9\0\0|"s;
    const ReplyFields f(text);
    struct Case {
        size_t index;
        std::optional<int32_t> asInt;
        std::optional<int64_t> asLong;
    };
    // Field 8 is one above the int32_t maximum, so only Long reads it; field 11 is one above
    // INT64_MAX.
    const Case cases[] = {
        {0, 12, 12},
        {1, -7, -7},
        {2, 5, 5},
        {3, 42, 42},
        {4, std::nullopt, std::nullopt},
        {5, std::nullopt, std::nullopt},
        {6, std::nullopt, std::nullopt},  // empty field
        {7, 2147483647, 2147483647},
        {8, std::nullopt, 2147483648LL},
        {9, -2147483647 - 1, -2147483648LL},
        {10, std::nullopt, INT64_MAX},
        {11, std::nullopt, std::nullopt},
        {12, std::nullopt, std::nullopt},
        {13, 9, 9},                        // NUL units closing a field
        {14, std::nullopt, std::nullopt},  // the empty field after the last bar
        {15, std::nullopt, std::nullopt},  // no such field
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(f.Int(c.index), c.asInt);
        EXPECT_EQ(f.Long(c.index), c.asLong);
    }
    EXPECT_EQ(f.Float(12), 1.5f);
    EXPECT_EQ(f.Double(12), 1.5);
    EXPECT_EQ(f.Double(15), std::nullopt);
}

TEST(ReplyFields, OwnsItsText) {
    std::string text = "abc|7";
    const ReplyFields f(text);
    // Fields that merely pointed into the caller's string would now read as x.
    text.assign("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx");
    EXPECT_EQ(f.Text(0), "abc");
    EXPECT_EQ(f.Int(1), 7);
}

TEST(ReplyFields, SplitsTheTextOfAReplyBody) {
    const uint8_t body[] = {0x00, 0x00, 0x00, '1', 0, '|', 0, '2', 0, '|', 0};
    ByteBuffer b(body, sizeof body);
    b._nPos = 3;  // past the head, as the dispatcher leaves it
    R_STRING msg;
    msg.recv(&b);
    const ReplyFields f(msg.strMsg);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f.Int(0), 1);
    EXPECT_EQ(f.Int(1), 2);
    EXPECT_EQ(f.Text(2), "");
}

}  // namespace
