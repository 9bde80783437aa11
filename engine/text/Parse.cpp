#include "engine/text/Parse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace eng::text {
namespace {

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Trims and drops one leading '+'; from_chars takes '-' itself but never '+'. Returns false when what
// is left cannot start a number (so "+-1" and "+" are refused here rather than by luck).
bool PrepareNumber(std::string_view& s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return false;
    }
    return !s.empty();
}

template <class Int>
std::optional<Int> ParseInteger(std::string_view s) {
    if (!PrepareNumber(s)) return std::nullopt;
    Int value{};
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, value, 10);
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

// from_chars reports both overflow and underflow as out of range. The text is known to be a well-formed
// number with a non-zero digit; it underflowed when its leading significant digit sits below the units.
bool IsUnderflow(std::string_view s) {
    if (!s.empty() && s.front() == '-') s.remove_prefix(1);
    int64_t lead = 0;  // decimal exponent of the first non-zero digit
    bool found = false, afterPoint = false;
    int64_t intDigits = 0, fracPos = 0, firstInt = -1;
    size_t i = 0;
    for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
        const char c = s[i];
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        if (afterPoint) {
            ++fracPos;
            if (!found && c != '0') {
                found = true;
                lead = -fracPos;
            }
        } else {
            if (firstInt < 0 && c != '0') firstInt = intDigits;
            ++intDigits;
        }
    }
    if (firstInt >= 0) lead = intDigits - 1 - firstInt;
    int64_t exponent = 0;
    if (i < s.size()) {
        std::string_view e = s.substr(i + 1);
        bool negative = false;
        if (!e.empty() && (e.front() == '+' || e.front() == '-')) {
            negative = e.front() == '-';
            e.remove_prefix(1);
        }
        for (char c : e)
            exponent = std::min<int64_t>(exponent * 10 + (c - '0'), 1'000'000);
        if (negative) exponent = -exponent;
    }
    return lead + exponent < 0;
}

std::optional<double> ParseDoubleText(std::string_view s) {
    if (!PrepareNumber(s)) return std::nullopt;
    double value = 0.0;
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, value, std::chars_format::general);
    if (ptr != end) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        if (!IsUnderflow(s)) return std::nullopt;
        return s.front() == '-' ? -0.0 : 0.0;
    }
    if (ec != std::errc{} || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int32_t> ParseInt(std::string_view s) {
    return ParseInteger<int32_t>(s);
}
std::optional<int64_t> ParseInt64(std::string_view s) {
    return ParseInteger<int64_t>(s);
}

std::optional<double> ParseDouble(std::string_view s) {
    return ParseDoubleText(s);
}

std::optional<float> ParseFloat(std::string_view s) {
    const std::optional<double> d = ParseDoubleText(s);
    if (!d) return std::nullopt;
    // Doubles from here up round to float infinity; narrowing them would be undefined.
    constexpr double kFloatOverflow = 0x1.ffffffp+127;
    if (std::fabs(*d) >= kFloatOverflow) return std::nullopt;
    return static_cast<float>(*d);
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

}  // namespace eng::text
