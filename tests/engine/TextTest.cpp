/*
 * Checks the text helpers: conversion between UTF-8 and UTF-16, number parsing, number formatting
 * and rounding. Most tests walk a table of inputs and expected results, with a trace that names
 * the failing row. Strict parsing gives either a value or nothing, and thin wrappers turn nothing
 * into a fallback. Formatting first reduces a number to 15 significant digits, or 7 in the single
 * variants, and then rounds halves away from zero. The rounding helpers send halves to the even
 * neighbour instead, so 2.5 is formatted as "3" but rounds to 2.
 */
#include "engine/text/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace text = eng::text;

namespace {

// Takes ints so that character literals and values above 127 can be mixed in one list without
// narrowing errors. Values outside 0 to 255 would be reduced to their low byte.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}

// U+FFFD, the replacement character, as its three UTF-8 bytes.
const std::string kReplacementUtf8 = "\xEF\xBF\xBD";

}  // namespace

// ---- UTF-8 / UTF-16 -------------------------------------------------------------------------------

TEST(TextUtf16, KoreanMessageRoundTripsThroughUtf16AndLittleEndianBytes) {
    const std::string msg = "통신이 원활하지 않아 재접속하여 주세요.";
    const std::u16string u = text::Utf8ToUtf16(msg);
    // Counts UTF-16 units: 17 syllables, 4 spaces and a full stop. In UTF-8 the same text takes 56
    // bytes, because each syllable needs three.
    ASSERT_EQ(u.size(), 22u);
    EXPECT_EQ(u[0], 0xD1B5);  // 통
    EXPECT_EQ(u[1], 0xC2E0);  // 신
    EXPECT_EQ(u[3], u' ');
    EXPECT_EQ(u[21], u'.');
    // The length is worked out from UTF-8 and must agree with the real conversion.
    EXPECT_EQ(text::Utf16Length(msg), 22u);
    EXPECT_EQ(text::Utf16ToUtf8(u), msg);

    std::vector<uint8_t> wire;
    text::AppendUtf16Le(msg, wire);
    // Two bytes for each of the 22 units, with nothing added before or after.
    ASSERT_EQ(wire.size(), 44u);
    // The low byte comes first, so 0xD1B5 is written as B5 D1.
    EXPECT_EQ(std::vector<uint8_t>(wire.begin(), wire.begin() + 6),
              Bytes({0xB5, 0xD1, 0xE0, 0xC2, 0x74, 0xC7}));
    EXPECT_EQ(text::Utf16LeBytesToUtf8(wire.data(), wire.size()), msg);
}

TEST(TextUtf16, EmojiBecomesSurrogatePairAndBack) {
    const std::string emoji = "\xF0\x9F\x98\x80";  // U+1F600
    // Subtracting 0x10000 leaves 0xF600. Its upper ten bits, 0x3D, are added to 0xD800 and its
    // lower ten, 0x200, to 0xDC00.
    EXPECT_EQ(text::Utf8ToUtf16(emoji), (std::u16string{0xD83D, 0xDE00}));
    // One unit for the letter and two for the pair, although a reader sees two characters.
    EXPECT_EQ(text::Utf16Length("a" + emoji), 3u);
    EXPECT_EQ(text::Utf16ToUtf8(std::u16string{0xD83D, 0xDE00}), emoji);

    std::vector<uint8_t> wire;
    text::AppendUtf16Le(emoji, wire);
    // The pair keeps its order, high surrogate first; only the bytes inside each unit are swapped.
    EXPECT_EQ(wire, Bytes({0x3D, 0xD8, 0x00, 0xDE}));
    EXPECT_EQ(text::Utf16LeBytesToUtf8(wire.data(), wire.size()), emoji);
}

TEST(TextUtf16, EmbeddedNulIsKeptBothWays) {
    // The explicit length is needed, because a plain literal would end at the embedded zero.
    const std::string withNul("a\0b", 3);
    const std::u16string u = text::Utf8ToUtf16(withNul);
    EXPECT_EQ(u, std::u16string(u"a\0b", 3));
    EXPECT_EQ(text::Utf16ToUtf8(u), withNul);

    std::vector<uint8_t> wire;
    text::AppendUtf16Le(withNul, wire);
    // The zero character becomes an ordinary two-byte unit and does not end the text.
    EXPECT_EQ(wire, Bytes({'a', 0, 0, 0, 'b', 0}));
    EXPECT_EQ(text::Utf16LeBytesToUtf8(wire.data(), wire.size()), withNul);
}

// One row of the malformed-input table. The expected text is in UTF-16 units, so a character above
// U+FFFF fills two places.
struct InvalidUtf8Case {
    const char* name;
    std::string input;
    std::u16string expected;
};

// The decoder replaces the longest run of bytes that could still have begun a valid character,
// then resumes at the byte that broke it. E2 82 is a good start cut short and gives one
// replacement. E0 80 AF gives three: E0 must be followed by A0 to BF, so E0 stands alone, and the
// two leftover continuation bytes are replaced one by one.
TEST(TextUtf16, InvalidUtf8BecomesOneReplacementPerMaximalSubpart) {
    const char16_t R = 0xFFFD;
    // Some literals are split in two because a hex escape swallows all hex digits that follow;
    // written together, the letter after \x98 or \xAC would become part of the number.
    const std::vector<InvalidUtf8Case> cases = {
        {"stray continuation", "\x80", {R}},
        {"lead at end", "\xC3", {R}},
        {"lead before ASCII", "\xC3(", {R, u'('}},
        {"overlong two-byte", "\xC0\xAF", {R, R}},
        {"overlong three-byte", "\xE0\x80\xAF", {R, R, R}},
        {"encoded surrogate", "\xED\xA0\x80", {R, R, R}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"truncated three-byte", "\xE2\x82", {R}},
        {"truncated four-byte then ASCII",
         "\xF0\x9F\x98"
         "A",
         {R, u'A'}},
        {"never-valid byte", "\xFF", {R}},
        {"valid euro between ASCII",
         "a\xE2\x82\xAC"
         "b",
         {u'a', 0x20AC, u'b'}},
        {"largest code point", "\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text::Utf8ToUtf16(c.input), c.expected);
        // The length function and the byte writer must apply the same replacement rule as the
        // conversion, or sizes computed in advance would be wrong for malformed text.
        EXPECT_EQ(text::Utf16Length(c.input), c.expected.size());
        std::vector<uint8_t> wire;
        text::AppendUtf16Le(c.input, wire);
        EXPECT_EQ(wire.size(), 2 * c.expected.size());
    }
}

TEST(TextUtf16, UnpairedSurrogatesBecomeReplacementInUtf8) {
    const std::string R = kReplacementUtf8;
    // A high surrogate counts only when a low one follows directly. In D800 D800 DC00 the first
    // unit is replaced, while the second pairs with DC00 and becomes U+10000, the bytes F0 90 80
    // 80.
    const std::vector<std::pair<std::u16string, std::string>> cases = {
        {{0xD800}, R},
        {{0xDC00, u'a'}, R + "a"},
        {{u'a', 0xD83D}, "a" + R},
        {{0xD800, 0xD800, 0xDC00}, R + "\xF0\x90\x80\x80"},
        {{0xDE00, 0xD83D}, R + R},  // reversed pair
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(text::Utf16ToUtf8(input), expected);
    }
}

TEST(TextUtf16, LittleEndianBytesIgnoreOddTrailingByteAndNull) {
    // One whole unit followed by half of another; the spare byte is dropped and not replaced by a
    // marker.
    const auto bytes = Bytes({'A', 0, 'B'});
    EXPECT_EQ(text::Utf16LeBytesToUtf8(bytes.data(), bytes.size()), "A");
    // A single byte holds no whole unit, so the result is empty.
    EXPECT_EQ(text::Utf16LeBytesToUtf8(bytes.data(), 1), "");
    // A null pointer gives an empty text even when the length says otherwise.
    EXPECT_EQ(text::Utf16LeBytesToUtf8(nullptr, 8), "");
}

TEST(TextUtf16, AppendKeepsExistingBytesAndWritesNoByteOrderMark) {
    // Starts with one byte already present, so the new units land on odd offsets and the writer
    // cannot count on alignment.
    std::vector<uint8_t> out = {0x30};
    text::AppendUtf16Le("1|", out);
    EXPECT_EQ(out, Bytes({0x30, '1', 0, '|', 0}));
    text::AppendUtf16Le("", out);
    // Still 1 + 2 x 2 bytes: an empty text appends nothing, not even a terminator.
    EXPECT_EQ(out.size(), 5u);
}

// ---- Parsing --------------------------------------------------------------------------------------

TEST(TextParse, IntegersTable) {
    // The accepted form is optional white space, at most one sign, then decimal digits up to
    // optional white space. Anything left over refuses the whole input, so "12a" is not read as
    // 12. A value one past either end of the range gives nothing and does not wrap or clamp.
    const std::vector<std::pair<std::string, std::optional<int32_t>>> cases = {
        {"42", 42},
        {" 42", 42},
        {"42 ", 42},
        {"\t-17\r\n", -17},
        {"+7", 7},
        {"-0", 0},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"12a", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {"++1", std::nullopt},
        {"1 2", std::nullopt},
        {"1,234", std::nullopt},
        {"0x10", std::nullopt},
        {"1.0", std::nullopt},
        {"\xEF\xBC\x91", std::nullopt},  // full-width digit one
    };
    for (const auto& [input, expected] : cases) {
        // The quotes make leading and trailing blanks visible in a failure message.
        SCOPED_TRACE("input \"" + input + "\"");
        // Compares optionals, so a refused input is told apart from a parsed zero.
        EXPECT_EQ(text::ParseInt(input), expected);
    }
}

TEST(TextParse, Int64Range) {
    EXPECT_EQ(text::ParseInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(text::ParseInt64(" -9223372036854775808 "), std::numeric_limits<int64_t>::min());
    // One past the largest value is refused, just as in the 32-bit parser.
    EXPECT_EQ(text::ParseInt64("9223372036854775808"), std::nullopt);
    // A value just beyond 32 bits, which shows that the wider parser does not pass through the
    // narrower one.
    EXPECT_EQ(text::ParseInt64("+2147483648"), 2147483648LL);
}

TEST(TextParse, DoublesTable) {
    // Too small and too large are treated differently. 1e-400 and the very long fraction sink to
    // zero and are accepted, while 1e400 is refused. So is 0.001e400, which is 1e397 and still
    // above the largest double of about 1.8e308. The decimal mark is a point only, a digit is
    // needed on at least one side of it, and the words for infinity and not-a-number are refused.
    const std::vector<std::pair<std::string, std::optional<double>>> cases = {
        {"1e3", 1000.0},
        {"1.5", 1.5},
        {" -2.25 ", -2.25},
        {"+.5", 0.5},
        {"5.", 5.0},
        {"1E-2", 0.01},
        {"1e-400", 0.0},
        {"0.0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000001",
         0.0},
        {"1e400", std::nullopt},
        {"-1e400", std::nullopt},
        {"0.001e400", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"Infinity", std::nullopt},
        {"", std::nullopt},
        {"1.5x", std::nullopt},
        {"1,5", std::nullopt},
        {"0x1p3", std::nullopt},
        {"e3", std::nullopt},
        {"+-1", std::nullopt},
    };
    for (const auto& [input, expected] : cases) {
        // Shows only the first 20 characters, since one row is hundreds of digits long.
        SCOPED_TRACE("input \"" + input.substr(0, 20) + "\"");
        EXPECT_EQ(text::ParseDouble(input), expected);
    }
}

TEST(TextParse, FloatsNarrowFromDoubleAndRefuseBeyondFloatRange) {
    // The range check applies to the float result: 3.5e38 is a normal double but exceeds the
    // largest float, so it gives nothing. At the other end 1e-50 is too small for a float and
    // becomes zero, as underflow does for doubles.
    const std::vector<std::pair<std::string, std::optional<float>>> cases = {
        {"1e3", 1000.0f},
        {"0.1", 0.1f},
        {"-2.5", -2.5f},
        {"3.4028235e38", std::numeric_limits<float>::max()},
        {"-3.4028235e38", -std::numeric_limits<float>::max()},
        {"3.5e38", std::nullopt},
        {"1e39", std::nullopt},
        {"1e-50", 0.0f},
        {"12a", std::nullopt},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE("input \"" + input + "\"");
        EXPECT_EQ(text::ParseFloat(input), expected);
    }
}

TEST(TextParse, ConvenienceFallsBackOnBadInput) {
    EXPECT_EQ(text::ToInt("12"), 12);
    EXPECT_EQ(text::ToInt("x"), 0);
    // The second argument replaces the default fallback of zero whenever the strict parser gives
    // nothing.
    EXPECT_EQ(text::ToInt("x", 5), 5);
    EXPECT_EQ(text::ToInt64("99999999999"), 99999999999LL);
    // Empty input counts as bad input and takes the fallback as well.
    EXPECT_EQ(text::ToInt64("", -1), -1);
    EXPECT_EQ(text::ToFloat("bad", 1.5f), 1.5f);
    EXPECT_EQ(text::ToDouble(" 2.5"), 2.5);
}

// ---- Number formats -------------------------------------------------------------------------------

TEST(TextFormat, N0OfIntegersIsExact) {
    // Integers are grouped from their own digits, without the 15-digit reduction used for doubles,
    // so even 19 and 20 digits come out exactly.
    EXPECT_EQ(text::FormatN0(0), "0");
    EXPECT_EQ(text::FormatN0(7), "7");
    EXPECT_EQ(text::FormatN0(999), "999");
    EXPECT_EQ(text::FormatN0(1000), "1,000");
    EXPECT_EQ(text::FormatN0(12345), "12,345");
    EXPECT_EQ(text::FormatN0(1234567), "1,234,567");
    // The sign does not count as a digit; three digits after it must not produce "-,500".
    EXPECT_EQ(text::FormatN0(-500), "-500");
    EXPECT_EQ(text::FormatN0(-1000), "-1,000");
    EXPECT_EQ(text::FormatN0(-123456), "-123,456");
    EXPECT_EQ(text::FormatN0(std::numeric_limits<int64_t>::max()), "9,223,372,036,854,775,807");
    // The magnitude of this value is one more than the largest int64_t, so it cannot be obtained
    // by plain negation.
    EXPECT_EQ(text::FormatN0(std::numeric_limits<int64_t>::min()), "-9,223,372,036,854,775,808");
    EXPECT_EQ(text::FormatN0(std::numeric_limits<uint64_t>::max()), "18,446,744,073,709,551,615");
    // A uint8_t is a character type to many library functions; here it must print as a number.
    EXPECT_EQ(text::FormatN0(uint8_t{200}), "200");
}

struct DoubleCase {
    double value;
    std::string expected;
};

// The formatter comes in as a function object, and callers pass a lambda because an overloaded
// name alone would be ambiguous. The label tells which format a failing row belongs to.
void CheckTable(const char* what, const std::vector<DoubleCase>& cases,
                const std::function<std::string(double)>& format) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(what) + " of " + std::to_string(c.value));
        EXPECT_EQ(format(c.value), c.expected);
    }
}

TEST(TextFormat, N0OfDoublesRoundsHalfAwayOnFifteenDigits) {
    const double inf = std::numeric_limits<double>::infinity();
    // Rounding happens in two steps. 0.49999999999999994 becomes 0.500000000000000 at 15 digits
    // and then rounds up to 1. In the same way 123456789012345678 keeps 15 digits and is filled
    // with zeros. A negative value that rounds to zero loses its sign, so -0.4 gives "0", while
    // -0.5 gives "-1".
    CheckTable("N0",
               {
                   {0.0, "0"},
                   {-0.0, "0"},
                   {-0.4, "0"},
                   {0.5, "1"},
                   {1.5, "2"},
                   {2.5, "3"},
                   {-2.5, "-3"},
                   {-0.5, "-1"},
                   {1234.5, "1,235"},
                   {999999.5, "1,000,000"},
                   {0.49999999999999994, "1"},  // 5.00000000000000E-01 at 15 digits
                   {1e15, "1,000,000,000,000,000"},
                   {123456789012345678.0, "123,456,789,012,346,000"},
                   {1e20, "100,000,000,000,000,000,000"},
                   {std::nan(""), "NaN"},
                   {inf, "Infinity"},
                   {-inf, "-Infinity"},
               },
               [](double v) { return text::FormatN0(v); });
}

TEST(TextFormat, FixedRoundsHalfAwayOnFifteenDigits) {
    struct Case {
        double value;
        int decimals;
        std::string expected;
    };
    // The first step also repairs binary storage: 1.005 is held as slightly less than 1.005, but
    // at 15 digits it is exactly 1.00500000000000, so two decimals give 1.01 and not 1.00. A carry
    // may lengthen the number, as 9.96 becomes 10.0. The row with -1 decimals behaves like zero
    // decimals.
    const std::vector<Case> cases = {
        {2.25, 1, "2.3"},
        {-2.25, 1, "-2.3"},
        {0.125, 2, "0.13"},
        {1.005, 2, "1.01"},
        {2.675, 2, "2.68"},
        {0.0, 1, "0.0"},
        {-0.04, 1, "0.0"},
        {-0.05, 1, "-0.1"},
        {0.5, 0, "1"},
        {1.5, 0, "2"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {12.0, 0, "12"},
        {9.96, 1, "10.0"},
        {123.456, 5, "123.45600"},
        {1e16, 1, "10000000000000000.0"},
        {1234567.891, 2, "1234567.89"},
        {1.5, -1, "2"},
        {std::nan(""), 2, "NaN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("F") + std::to_string(c.decimals) + " of " + std::to_string(c.value));
        EXPECT_EQ(text::FormatFixed(c.value, c.decimals), c.expected);
    }
    // The number of decimals is capped at 99: "1." takes two characters and the zeros the other
    // 99.
    EXPECT_EQ(text::FormatFixed(1.0, 200).size(), 2u + 99u);
}

TEST(TextFormat, FloatsWidenToDoubleUnlessSingleVariantIsUsed) {
    // 0.1f is 0.100000001490116... as a double.
    EXPECT_EQ(text::FormatFixed(0.1f, 2), "0.10");
    // Widening exposes the float's error, because 15 digits reach past the seven or so a float can
    // hold.
    EXPECT_EQ(text::FormatFixed(0.1f, 10), "0.1000000015");
    // The single variant cuts to 7 digits first, so the error is gone before the decimals are
    // filled with zeros.
    EXPECT_EQ(text::FormatFixedSingle(0.1f, 10), "0.1000000000");
    // 0.45f is 0.449999988... : ".4" from 15 digits, ".5" from the float's own 7 digits.
    EXPECT_EQ(text::FormatHash(0.45f, "#.#"), ".4");
    EXPECT_EQ(text::FormatHashSingle(0.45f, "#.#"), ".5");
    EXPECT_EQ(text::FormatN0(16777216.0f), "16,777,216");
    // 16777216 has eight digits; reduced to seven it becomes 1677722 followed by a zero.
    EXPECT_EQ(text::FormatN0Single(16777216.0f), "16,777,220");
    EXPECT_EQ(text::FormatN0Single(2.5f), "3");
    // The same float gives a long or a short text depending on the variant, so callers must choose
    // the one that matches the type of their value.
    EXPECT_EQ(text::FormatGeneral(0.1f), "0.100000001490116");
    EXPECT_EQ(text::FormatGeneralSingle(0.1f), "0.1");
}

TEST(TextFormat, HashPatterns) {
    struct Case {
        const char* pattern;
        double value;
        std::string expected;
    };
    // A '#' prints its digit only when needed, so 0.5 gives ".5" and zero gives an empty text,
    // while a '0' always prints. A comma between digit places groups by thousands. A comma after
    // the last place divides by 1000, so 1234567 becomes 1234.567 and prints as "1,235". The minus
    // sign goes before any literal text, as in "-x1.3y". An empty pattern falls back to the
    // general format.
    const std::vector<Case> cases = {
        {"#.#", 0.0, ""},
        {"#.#", -0.0, ""},
        {"#.#", 1.0, "1"},
        {"#.#", 12.0, "12"},
        {"#.#", 1.25, "1.3"},
        {"#.#", 0.5, ".5"},
        {"#.#", 0.25, ".3"},
        {"#.#", 0.04, ""},
        {"#.#", -0.04, ""},
        {"#.#", 0.05, ".1"},
        {"#.#", -1.25, "-1.3"},
        {"#.#", 0.95, "1"},
        {"#.#", 99.96, "100"},
        {"#.#", 12.34, "12.3"},
        {"#.##", 0.125, ".13"},
        {"#.##", 1.5, "1.5"},
        {"#.##", 2.0, "2"},
        {"#.##", 0.005, ".01"},
        {"#.##", 0.001, ""},
        {"#.##", 50.5, "50.5"},
        {"0.0", 0.0, "0.0"},
        {"0.0", 0.5, "0.5"},
        {"0.0", -0.04, "0.0"},
        {"0.0", 2.25, "2.3"},
        {"0.0", 10.0, "10.0"},
        {"#,##0", 0.0, "0"},
        {"#,##0", 1234567.5, "1,234,568"},
        {"#,##0", -1000.0, "-1,000"},
        {"#,##0", 999.5, "1,000"},
        {"#,##0,", 1234567.0, "1,235"},
        {"00.00", 5.5, "05.50"},
        {"00.00", 59.999, "60.00"},
        {"00.00", 123.456, "123.46"},
        {"00", 7.0, "07"},
        {"x#.#y", -1.25, "-x1.3y"},
        {"abc", 5.0, "abc"},
        {"", 1.5, "1.5"},
        {"#.#", std::nan(""), "NaN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.pattern + "\" of " + std::to_string(c.value));
        // Rounding comes before the pattern is filled: 0.95 under "#.#" carries to 1.0, whose zero
        // decimal is then dropped, and -0.04 rounds to zero and loses its sign.
        EXPECT_EQ(text::FormatHash(c.value, c.pattern), c.expected);
    }
}

TEST(TextFormat, GeneralIsTheRuntimesPlainToString) {
    // Plain notation holds from 0.0001 up to 15 whole digits; 0.00001 and 1e15 switch to an
    // exponent of at least two digits. Trailing zeros are dropped after the reduction to 15
    // digits, which is why 0.1 + 0.2 gives "0.3".
    CheckTable("G",
               {
                   {0.0, "0"},
                   {-0.0, "0"},
                   {1.5, "1.5"},
                   {50.5, "50.5"},
                   {100.0, "100"},
                   {-12.25, "-12.25"},
                   {0.1, "0.1"},
                   {0.1 + 0.2, "0.3"},
                   {1.0 / 3.0, "0.333333333333333"},
                   {2.0 / 3.0, "0.666666666666667"},
                   {1e14, "100000000000000"},
                   {1e15, "1E+15"},
                   {123456789012345678.0, "1.23456789012346E+17"},
                   {1e100, "1E+100"},
                   {0.0001, "0.0001"},
                   {0.000123, "0.000123"},
                   {0.00001, "1E-05"},
                   {-1.5e-7, "-1.5E-07"},
               },
               [](double v) { return text::FormatGeneral(v); });
    EXPECT_EQ(text::FormatGeneralSingle(1234567.0f), "1234567");
    // With 7 digits the switch to an exponent comes earlier: 1234567 still fits, while 1e7 needs
    // an eighth digit.
    EXPECT_EQ(text::FormatGeneralSingle(1e7f), "1E+07");
    EXPECT_EQ(text::FormatGeneralSingle(16777216.0f), "1.677722E+07");
}

TEST(TextFormat, PaddedIntegers) {
    // The width counts digits only, so the sign of -5 comes on top and gives "-05". Longer numbers
    // are never cut. INT32_MIN is included because its magnitude does not fit in an int32_t.
    const std::vector<std::pair<int32_t, std::string>> pad2 = {
        {5, "05"}, {0, "00"}, {12, "12"}, {123, "123"}, {-5, "-05"}, {INT32_MIN, "-2147483648"},
    };
    for (const auto& [v, expected] : pad2) {
        SCOPED_TRACE(v);
        EXPECT_EQ(text::Pad2(v), expected);
    }
    struct Case {
        int32_t value;
        int width;
        std::string expected;
    };
    // Zero and negative widths add no padding.
    const std::vector<Case> padN = {
        {12, 5, "00012"}, {0, 5, "00000"}, {-12, 5, "-00012"},           {123456, 5, "123456"},
        {7, 0, "7"},      {7, -3, "7"},    {INT32_MAX, 3, "2147483647"},
    };
    for (const auto& c : padN) {
        SCOPED_TRACE(std::to_string(c.value) + " width " + std::to_string(c.width));
        EXPECT_EQ(text::PadN(c.value, c.width), c.expected);
    }
    // The width is capped at 99, the same bound as for decimals.
    EXPECT_EQ(text::PadN(1, 1000).size(), 99u);
}

TEST(TextRound, HalfEvenTable) {
    // Exact halves go to the even neighbour: 0.5 and 2.5 go down, 1.5 and 3.5 go up. Adding 0.5
    // and cutting off the fraction would fail on two rows here: 0.49999999999999994 + 0.5 is
    // stored as 1, and 2^52 + 1 would move to the next whole number, because doubles of that size
    // cannot hold a half.
    const std::vector<std::pair<double, double>> cases = {
        {0.5, 0.0},     {1.5, 2.0},
        {2.5, 2.0},     {3.5, 4.0},
        {-1.5, -2.0},   {-2.5, -2.0},
        {2.4, 2.0},     {2.6, 3.0},
        {-2.6, -3.0},   {0.49999999999999994, 0.0},
        {1e300, 1e300}, {4503599627370497.0, 4503599627370497.0},  // 2^52 + 1: already whole
    };
    for (const auto& [v, expected] : cases) {
        SCOPED_TRACE(v);
        EXPECT_EQ(text::RoundHalfEven(v), expected);
    }
    // Zero and minus zero compare equal, so the kept sign has to be tested separately.
    EXPECT_TRUE(std::signbit(text::RoundHalfEven(-0.5)));
    EXPECT_EQ(text::RoundHalfEven(-0.5), 0.0);
    EXPECT_TRUE(std::signbit(text::RoundHalfEven(-0.2)));
    // NaN is not equal even to itself, so it needs its own test outside the table.
    EXPECT_TRUE(std::isnan(text::RoundHalfEven(std::nan(""))));
    EXPECT_EQ(text::RoundHalfEven(-std::numeric_limits<double>::infinity()),
              -std::numeric_limits<double>::infinity());
}

TEST(TextRound, HalfEvenToIntSaturatesWhereTheRuntimeWouldThrow) {
    // Rounding comes first and the range check second: 2147483646.5 is a half and goes to the even
    // 2147483646, and 2147483647.4 lands exactly on the maximum. Values beyond the range, infinity
    // included, stop at the nearest limit, and NaN becomes 0.
    const std::vector<std::pair<double, int32_t>> cases = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {57.49999, 57},
        {2147483646.5, 2147483646},
        {2147483647.4, INT32_MAX},
        {1e10, INT32_MAX},
        {-1e10, INT32_MIN},
        {std::numeric_limits<double>::infinity(), INT32_MAX},
        {std::nan(""), 0},
    };
    for (const auto& [v, expected] : cases) {
        SCOPED_TRACE(v);
        EXPECT_EQ(text::RoundHalfEvenToInt(v), expected);
    }
    // The potion slider: slider value x 100 computed in float, then rounded.
    EXPECT_EQ(text::RoundHalfEvenToInt(0.125f * 100.0f), 12);
}
