#include "engine/text/Utf16.h"

namespace eng::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool InRange(uint8_t b, uint8_t lo, uint8_t hi) {
    return b >= lo && b <= hi;
}

bool IsHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Writes the UTF-8 of cp (already a scalar value) at p; returns the number of bytes.
size_t PutUtf8(char32_t cp, char* p) {
    if (cp < 0x80) {
        p[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        p[0] = static_cast<char>(0xC0 | (cp >> 6));
        p[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        p[0] = static_cast<char>(0xE0 | (cp >> 12));
        p[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        p[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    p[0] = static_cast<char>(0xF0 | (cp >> 18));
    p[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    p[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    p[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

// Shared by the u16string and the raw little-endian byte decoders: unit(i) returns code unit i.
// Written into room for the longest result (three bytes a unit; a pair of units takes four), then
// cut to what was written.
template <class UnitAt>
std::string DecodeUtf16(size_t count, UnitAt unit) {
    std::string out(count * 3, '\0');
    char* p = out.data();
    size_t at = 0;
    for (size_t i = 0; i < count; ++i) {
        const char16_t u = unit(i);
        if (IsHighSurrogate(u) && i + 1 < count && IsLowSurrogate(unit(i + 1))) {
            const char16_t low = unit(++i);
            at += PutUtf8(0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(low) - 0xDC00), p + at);
        } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
            at += PutUtf8(kReplacement, p + at);
        } else {
            at += PutUtf8(u, p + at);
        }
    }
    out.resize(at);
    return out;
}

// Calls emit(unit) for each UTF-16 code unit of utf8.
template <class Emit>
void EncodeUtf16(std::string_view utf8, Emit emit) {
    size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t cp = DecodeUtf8(utf8, pos);
        if (cp < 0x10000) {
            emit(static_cast<char16_t>(cp));
        } else {
            const char32_t v = cp - 0x10000;
            emit(static_cast<char16_t>(0xD800 + (v >> 10)));
            emit(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        }
    }
}

}  // namespace

// Decodes one code point at s[pos] and advances pos. Well-formed sequences follow the table of
// Unicode 3.9 (no overlongs, no surrogates, nothing above U+10FFFF); anything else yields U+FFFD and
// consumes only the bytes that could still have started a valid sequence.
char32_t DecodeUtf8(std::string_view s, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
    const uint8_t lead = byte(pos++);
    if (lead < 0x80) return lead;

    int trail = 0;
    char32_t cp = 0;
    uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the first trail byte
    if (InRange(lead, 0xC2, 0xDF)) {
        trail = 1;
        cp = lead & 0x1F;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        trail = 2;
        cp = lead & 0x0F;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (InRange(lead, 0xF0, 0xF4)) {
        trail = 3;
        cp = lead & 0x07;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        return kReplacement;
    }

    for (int i = 0; i < trail; ++i) {
        if (pos >= s.size()) return kReplacement;
        const uint8_t b = byte(pos);
        if (!InRange(b, lo, hi)) return kReplacement;
        lo = 0x80;
        hi = 0xBF;
        cp = (cp << 6) | (b & 0x3F);
        ++pos;
    }
    return cp;
}

void AppendUtf8(char32_t cp, std::string& out) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    char bytes[4];
    out.append(bytes, PutUtf8(cp, bytes));
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    EncodeUtf16(utf8, [&](char16_t u) { out.push_back(u); });
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    return DecodeUtf16(utf16.size(), [&](size_t i) { return utf16[i]; });
}

std::string Utf16LeBytesToUtf8(const uint8_t* p, size_t n) {
    if (p == nullptr) return {};
    return DecodeUtf16(n / 2,
                       [&](size_t i) { return static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8)); });
}

void AppendUtf16Le(std::string_view utf8, std::vector<uint8_t>& out) {
    // Every input byte yields at most two output bytes (a four-byte sequence makes a surrogate pair).
    out.reserve(out.size() + 2 * utf8.size());
    EncodeUtf16(utf8, [&](char16_t u) {
        out.push_back(static_cast<uint8_t>(u & 0xFF));
        out.push_back(static_cast<uint8_t>(u >> 8));
    });
}

size_t Utf16Length(std::string_view utf8) {
    size_t n = 0;
    EncodeUtf16(utf8, [&](char16_t) { ++n; });
    return n;
}

}  // namespace eng::text
