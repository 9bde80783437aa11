#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng::text {

// Number texts exactly as the game prints them (invariant culture), independent of the C locale.
//
// How that runtime prints a double in "N0", "F<n>", "G" and custom patterns:
//  1. the value is rendered to 15 significant digits (correctly rounded);
//  2. that decimal text is rounded to the places the format shows, half away from zero, so the
//     15-digit text decides ties: 2.5 "N0" is "3", 0.125 "F2" is "0.13", and 1.005 "F2" is "1.01"
//     (1.005 is 1.00499999999999989... in binary, but 1.00500000000000 at 15 digits);
//  3. a value that rounds to zero loses its sign: -0.4 "N0" is "0", -0.0 "F1" is "0.0";
//  4. NaN and the infinities print "NaN", "Infinity" and "-Infinity" whatever the format.
// A float passed to the double functions is widened first and then follows these rules. The runtime
// itself renders a value whose own type is float to 7 significant digits; the *Single functions do that
// for callers that format a float field directly.

namespace detail {
std::string FormatN0Signed(int64_t v);
std::string FormatN0Unsigned(uint64_t v);
}  // namespace detail

// "N0": digits in groups of three separated by ",", a leading '-' for negatives.
// Integers print exactly: FormatN0(INT64_MAX) is "9,223,372,036,854,775,807".
template <std::integral T>
requires(!std::same_as<T, bool>) std::string FormatN0(T v) {
    if constexpr (std::is_signed_v<T>) {
        return detail::FormatN0Signed(static_cast<int64_t>(v));
    } else {
        return detail::FormatN0Unsigned(static_cast<uint64_t>(v));
    }
}
std::string FormatN0(double v);
std::string FormatN0Single(float v);

// "F<decimals>": no grouping, exactly `decimals` places (clamped to 0..99), at least one whole digit.
std::string FormatFixed(double v, int decimals);
std::string FormatFixedSingle(float v, int decimals);

// Custom patterns made of '0' (digit, always shown), '#' (digit, shown when significant), '.' and ','
// ("#.#", "#.##", "0.0", "#,##0", "00.00"), as the runtime treats them:
//  - whole digits: all of them always print; '0' placeholders pad with leading zeros up to the
//    leftmost '0', '#' alone prints nothing for a zero whole part ("#.#" of 0.5 is ".5");
//  - decimals: rounded to the number of placeholders after '.', trailing zeros dropped down to the
//    last '0' placeholder; the '.' appears only when a decimal follows it. So "#.#" gives "1" for 1.0,
//    "1.3" for 1.25, ".3" for 0.25 and "" (nothing at all) for 0 and for anything that rounds to 0;
//  - ',' between whole placeholders groups by three; ',' right before the '.' (or the end of the
//    whole part) divides by 1000 for each such comma; ',' after the '.' is ignored, so is a second '.';
//  - text before and after the placeholders is copied as it is, the '-' of a negative value comes
//    first; a pattern of text alone prints no digits, an empty pattern is FormatGeneral. Quoting,
//    sections (';'), '%' and exponents are not interpreted.
std::string FormatHash(double v, std::string_view pattern);
std::string FormatHashSingle(float v, std::string_view pattern);

// "G" with the default precision, the runtime's plain ToString(): 15 significant digits for a double
// (7 for FormatGeneralSingle), trailing zeros dropped; exponent form "d.ddE+XX" when the decimal
// exponent is at least the precision or below -4 (1e15 -> "1E+15", 1e-5 -> "1E-05", 1e-4 -> "0.0001").
std::string FormatGeneral(double v);
std::string FormatGeneralSingle(float v);

// Integer patterns: Pad2 is "00" (5 -> "05", 123 -> "123", -5 -> "-05"); PadN is "D<width>"
// (PadN(12, 5) -> "00012"), width clamped to 0..99.
std::string Pad2(int32_t v);
std::string PadN(int32_t v, int width);

// Math.Round(double): to nearest, ties to even (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> -0).
double RoundHalfEven(double v);
// Convert.ToInt32(double): ties to even. Where the runtime would throw (NaN or out of range) this
// returns 0 for NaN and saturates to the int32 range otherwise.
int32_t RoundHalfEvenToInt(double v);

}  // namespace eng::text
