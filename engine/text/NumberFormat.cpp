#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace eng::text {
namespace {

constexpr int kDoubleDigits = 15;
constexpr int kSingleDigits = 7;
constexpr int kMaxPlaces = 99;

// A value as the runtime holds it while formatting: significant digits d0 d1 ... (no trailing zeros)
// meaning 0.d0d1... x 10^scale. Zero has no digits.
struct Decimal {
    std::array<char, 24> digits{};
    int count = 0;
    int scale = 0;
    bool negative = false;

    // Digit at decimal position k counted from the first significant one; zeros outside.
    char At(int k) const { return k >= 0 && k < count ? digits[k] : '0'; }
};

Decimal ToDecimal(double v, int precision) {
    Decimal d;
    d.negative = std::signbit(v);
    v = std::fabs(v);
    if (v == 0.0) return d;
    // "d.ddddde+XX" with precision significant digits; to_chars ignores the locale.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, precision - 1);
    const char* p = buf;
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p != '.') d.digits[d.count++] = *p;
    }
    int exponent = 0;
    if (p < res.ptr) std::from_chars(p + 1 + (p[1] == '+'), res.ptr, exponent);
    d.scale = exponent + 1;
    while (d.count > 0 && d.digits[d.count - 1] == '0')
        --d.count;
    return d;
}

// Keeps the digits left of decimal position pos, rounding half away from zero on the digit text.
// A result of zero is positive with scale 0.
void RoundAt(Decimal& d, int pos) {
    int i = std::clamp(pos, 0, d.count);
    if (i == pos && i < d.count && d.digits[i] >= '5') {
        while (i > 0 && d.digits[i - 1] == '9')
            --i;
        if (i > 0) {
            ++d.digits[i - 1];
        } else {
            ++d.scale;
            d.digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && d.digits[i - 1] == '0')
            --i;
    }
    if (i == 0) {
        d.scale = 0;
        d.negative = false;
    }
    d.count = i;
}

// Returns the runtime's text for NaN and the infinities, or nullptr for a finite value.
const char* NonFiniteText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return nullptr;
}

void AppendGrouped(std::string& out, std::string_view whole) {
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(whole[i]);
    }
}

// Whole digits of d (none when it is below 1), left-padded with zeros to minDigits.
std::string WholeDigits(const Decimal& d, int minDigits) {
    std::string whole;
    const int n = std::max(d.scale, 0);
    if (n < minDigits) whole.append(static_cast<size_t>(minDigits - n), '0');
    for (int k = 0; k < n; ++k)
        whole.push_back(d.At(k));
    return whole;
}

std::string Fixed(double v, int precision, int decimals, bool grouped) {
    if (const char* t = NonFiniteText(v)) return t;
    decimals = std::clamp(decimals, 0, kMaxPlaces);
    Decimal d = ToDecimal(v, precision);
    RoundAt(d, d.scale + decimals);
    std::string out;
    if (d.negative) out.push_back('-');
    const std::string whole = WholeDigits(d, 1);
    if (grouped) {
        AppendGrouped(out, whole);
    } else {
        out += whole;
    }
    if (decimals > 0) {
        out.push_back('.');
        for (int j = 0; j < decimals; ++j)
            out.push_back(d.At(d.scale + j));
    }
    return out;
}

struct Pattern {
    std::string_view prefix, suffix;
    int wholeMin = 0;  // whole places from the leftmost '0' to the point
    int fracMin = 0;   // decimal places up to the last '0'
    int fracMax = 0;   // decimal placeholders
    bool grouped = false;
    int divideBy1000 = 0;      // commas right before the point
    bool showsNumber = false;  // a pattern of plain text prints no digits at all
};

bool IsPatternChar(char c) {
    return c == '0' || c == '#' || c == '.' || c == ',';
}

Pattern ParsePattern(std::string_view text) {
    Pattern p;
    size_t begin = 0;
    while (begin < text.size() && !IsPatternChar(text[begin]))
        ++begin;
    size_t end = begin;
    while (end < text.size() && IsPatternChar(text[end]))
        ++end;
    p.prefix = text.substr(0, begin);
    p.suffix = text.substr(end);

    int wholePlaces = 0, firstZero = -1;
    int pendingCommas = 0;  // commas after the last whole placeholder seen so far
    bool afterPoint = false;
    for (char c : text.substr(begin, end - begin)) {
        if (c != ',') p.showsNumber = true;
        if (c == '.') {
            afterPoint = true;
        } else if (c == ',') {
            if (!afterPoint && wholePlaces > 0) ++pendingCommas;
        } else if (afterPoint) {
            ++p.fracMax;
            if (c == '0') p.fracMin = p.fracMax;
        } else {
            if (pendingCommas > 0) p.grouped = true;
            pendingCommas = 0;
            if (c == '0' && firstZero < 0) firstZero = wholePlaces;
            ++wholePlaces;
        }
    }
    p.divideBy1000 = pendingCommas;
    if (firstZero >= 0) p.wholeMin = wholePlaces - firstZero;
    return p;
}

std::string General(double v, int precision) {
    if (const char* t = NonFiniteText(v)) return t;
    Decimal d = ToDecimal(v, precision);
    RoundAt(d, precision);  // drops trailing zeros; clears the sign of zero
    std::string out;
    if (d.negative) out.push_back('-');
    const bool scientific = d.scale > precision || d.scale < -3;
    const int point = scientific ? 1 : d.scale;  // digits before the '.'
    if (point > 0) {
        for (int k = 0; k < point; ++k)
            out.push_back(d.At(k));
    } else {
        out.push_back('0');
    }
    if (d.count > point) {
        out.push_back('.');
        for (int k = point; k < d.count; ++k)
            out.push_back(d.At(k));  // leading zeros when point < 0
    }
    if (scientific) {
        const int exponent = d.scale - 1;
        out.push_back('E');
        out.push_back(exponent < 0 ? '-' : '+');
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) out.push_back('0');
        out += std::to_string(magnitude);
    }
    return out;
}

std::string Custom(double v, int precision, std::string_view patternText) {
    if (const char* t = NonFiniteText(v)) return t;
    if (patternText.empty()) return General(v, precision);  // an empty pattern is the default format
    const Pattern p = ParsePattern(patternText);
    Decimal d = ToDecimal(v, precision);
    if (d.count > 0) {
        d.scale -= 3 * p.divideBy1000;
        RoundAt(d, d.scale + p.fracMax);
    } else {
        d.negative = false;
    }

    std::string frac;
    for (int j = 0; j < p.fracMax; ++j)
        frac.push_back(d.At(d.scale + j));
    while (static_cast<int>(frac.size()) > p.fracMin && frac.back() == '0')
        frac.pop_back();

    std::string out;
    if (d.negative) out.push_back('-');
    out += p.prefix;
    if (p.showsNumber) {
        const std::string whole = WholeDigits(d, p.wholeMin);
        if (p.grouped) {
            AppendGrouped(out, whole);
        } else {
            out += whole;
        }
        if (!frac.empty()) {
            out.push_back('.');
            out += frac;
        }
    }
    out += p.suffix;
    return out;
}

}  // namespace

namespace detail {

namespace {

std::string GroupedInteger(bool negative, uint64_t magnitude) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, magnitude);
    std::string out;
    if (negative) out.push_back('-');
    AppendGrouped(out, std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
    return out;
}

}  // namespace

std::string FormatN0Unsigned(uint64_t v) {
    return GroupedInteger(false, v);
}

std::string FormatN0Signed(int64_t v) {
    if (v >= 0) return GroupedInteger(false, static_cast<uint64_t>(v));
    // Negate in unsigned arithmetic so INT64_MIN has a magnitude.
    return GroupedInteger(true, 0 - static_cast<uint64_t>(v));
}

}  // namespace detail

std::string FormatN0(double v) {
    return Fixed(v, kDoubleDigits, 0, true);
}
std::string FormatN0Single(float v) {
    return Fixed(v, kSingleDigits, 0, true);
}

std::string FormatFixed(double v, int decimals) {
    return Fixed(v, kDoubleDigits, decimals, false);
}
std::string FormatFixedSingle(float v, int decimals) {
    return Fixed(v, kSingleDigits, decimals, false);
}

std::string FormatHash(double v, std::string_view pattern) {
    return Custom(v, kDoubleDigits, pattern);
}
std::string FormatHashSingle(float v, std::string_view pattern) {
    return Custom(v, kSingleDigits, pattern);
}

std::string FormatGeneral(double v) {
    return General(v, kDoubleDigits);
}
std::string FormatGeneralSingle(float v) {
    return General(v, kSingleDigits);
}

std::string PadN(int32_t v, int width) {
    width = std::clamp(width, 0, kMaxPlaces);
    const int64_t wide = v;
    const std::string digits = std::to_string(wide < 0 ? -wide : wide);
    std::string out;
    if (wide < 0) out.push_back('-');
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<size_t>(width) - digits.size(), '0');
    out += digits;
    return out;
}

std::string Pad2(int32_t v) {
    return PadN(v, 2);
}

double RoundHalfEven(double v) {
    if (!std::isfinite(v)) return v;
    double r = std::round(v);  // ties away from zero
    if (std::fabs(r - v) == 0.5 && std::fmod(r, 2.0) != 0.0) r -= std::copysign(1.0, v);
    return std::copysign(r, v);  // keeps -0 for -0.5 .. -0
}

int32_t RoundHalfEvenToInt(double v) {
    if (std::isnan(v)) return 0;
    const double r = RoundHalfEven(v);
    if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

}  // namespace eng::text
