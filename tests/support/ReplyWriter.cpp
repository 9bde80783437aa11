/*
 * Converts text between UTF-8 and UTF-16, packs and unpacks raw deflate streams, and assembles the
 * messages that the fakes exchange with the client. ReplyWriter's typed calls append to one body
 * buffer in the order they are made, so that order is the wire layout; Frame then wraps a copy of
 * the body and leaves the buffer as it was. RequestFrame does the same for the client's side of
 * the exchange, from text alone.
 */
#include "support/ReplyWriter.h"

#include <zlib.h>

#include <bit>
#include <cstring>

namespace testsupport {
namespace {

// The lead byte holds the top bits and each further byte six more: U+AC00 becomes EA B0 80.
// Surrogates are not checked for here; Utf16ToUtf8 replaces lone ones before calling.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length; 0 marks a stray continuation byte or a lead
        // that UTF-8 doesn't have.
        size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len != 0 && i + len <= s.size();
        for (size_t k = 1; ok && k < len; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (cb & 0x3F);
        }
        // The smallest code point that needs each length. It turns down overlong forms: C0 80
        // decodes to 0, below the 0x80 that two bytes must reach.
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
        // Only one byte is skipped, so the next one is tried as a new start: E2 28 gives U+FFFD
        // and then "(".
        if (!ok) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        i += len;
        // Beyond the 16-bit range a pair is written: U+1F600 leaves 0xF600, which gives D83D and
        // DE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        const char16_t u = s[i];
        // A high surrogate counts only with a low one right after it, and then both units are used
        // up. Otherwise it alone is replaced, and the next unit is read on its own.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(s[i + 1]) - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

// Bytes are split by arithmetic, low one first, so the host's byte order doesn't matter: U+AC00
// gives 00 AC.
std::vector<uint8_t> Utf16Le(std::u16string_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() * 2);
    for (char16_t u : text) {
        out.push_back(static_cast<uint8_t>(u & 0xFF));
        out.push_back(static_cast<uint8_t>(u >> 8));
    }
    return out;
}

std::vector<uint8_t> Utf16Le(std::string_view utf8) {
    return Utf16Le(std::u16string_view(Utf8ToUtf16(utf8)));
}

std::u16string FromUtf16Le(const uint8_t* data, size_t n) {
    std::u16string out;
    out.reserve(n / 2);
    for (size_t i = 0; i + 1 < n; i += 2)
        out += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    return out;
}

// Negative window bits ask zlib for a stream without header or checksum. The buffer is sized by
// deflateBound, so one call with Z_FINISH can complete it. Even empty input gives a few bytes, so
// an empty result means failure.
std::vector<uint8_t> RawDeflate(const std::vector<uint8_t>& data) {
    z_stream s{};
    if (deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    std::vector<uint8_t> out(deflateBound(&s, data.size()) + 16);
    s.next_in = const_cast<Bytef*>(data.data());
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    const int ret = deflate(&s, Z_FINISH);
    out.resize(ret == Z_STREAM_END ? s.total_out : 0);
    deflateEnd(&s);
    return out;
}

std::optional<std::vector<uint8_t>> RawInflate(const std::vector<uint8_t>& data) {
    z_stream s{};
    if (inflateInit2(&s, -15) != Z_OK) return std::nullopt;
    std::vector<uint8_t> out;
    uint8_t chunk[4096];
    s.next_in = const_cast<Bytef*>(data.data());
    s.avail_in = static_cast<uInt>(data.size());
    int ret = Z_OK;
    // A fake never needs more than this; a bomb from a broken client stops here.
    constexpr size_t kMax = 16u << 20;
    // The cap is tested before each chunk, so the output can pass it by up to 4096 bytes; a stream
    // still unfinished then is refused below.
    while (ret == Z_OK && out.size() <= kMax) {
        s.next_out = chunk;
        s.avail_out = sizeof chunk;
        ret = inflate(&s, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - s.avail_out));
        // Input used up with room left in the chunk means the stream was cut short. With a full
        // chunk, output may still be pending, so the loop goes on.
        if (ret == Z_OK && s.avail_in == 0 && s.avail_out > 0) ret = Z_BUF_ERROR;
    }
    inflateEnd(&s);
    // Cut, corrupt and oversized streams all end here; an empty vector, by contrast, is a valid
    // result.
    if (ret != Z_STREAM_END) return std::nullopt;
    return out;
}

std::vector<uint8_t> Bytes(std::string_view s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

// Copies the value's bytes as they lie in memory, reversed on a big-endian host, so Short(300)
// gives 2C 01 on both.
template <class T>
ReplyWriter& ReplyWriter::Put(T v) {
    uint8_t raw[sizeof(T)];
    std::memcpy(raw, &v, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) {
        for (size_t i = sizeof(T); i-- > 0;)
            body_.push_back(raw[i]);
    } else {
        body_.insert(body_.end(), raw, raw + sizeof(T));
    }
    return *this;
}

ReplyWriter& ReplyWriter::Head(uint8_t result, int16_t count) {
    return Byte(result).Short(count);
}
ReplyWriter& ReplyWriter::Byte(uint8_t v) {
    return Put(v);
}
ReplyWriter& ReplyWriter::Short(int16_t v) {
    return Put(v);
}
ReplyWriter& ReplyWriter::UShort(uint16_t v) {
    return Put(v);
}
ReplyWriter& ReplyWriter::Int(int32_t v) {
    return Put(v);
}
ReplyWriter& ReplyWriter::Long(int64_t v) {
    return Put(v);
}
ReplyWriter& ReplyWriter::Float(float v) {
    return Put(v);
}
ReplyWriter& ReplyWriter::Double(double v) {
    return Put(v);
}
ReplyWriter& ReplyWriter::Bool(bool v) {
    return Byte(v ? 1 : 0);
}

// The field takes units * 2 bytes whatever the text: three letters in 30 units are followed by 27
// NULs, 60 bytes in all. A text that fills the field leaves no NUL.
ReplyWriter& ReplyWriter::FixedText(std::u16string_view text, size_t units) {
    std::u16string field(text.substr(0, units));
    field.resize(units, u'\0');
    return Raw(Utf16Le(std::u16string_view(field)));
}

// Converted before cutting, so the width counts UTF-16 units and not UTF-8 bytes.
ReplyWriter& ReplyWriter::FixedText(std::string_view utf8, size_t units) {
    return FixedText(std::u16string_view(Utf8ToUtf16(utf8)), units);
}

ReplyWriter& ReplyWriter::Text(std::string_view utf8) {
    return Raw(Utf16Le(utf8));
}
ReplyWriter& ReplyWriter::Text(std::u16string_view text) {
    return Raw(Utf16Le(text));
}

ReplyWriter& ReplyWriter::Raw(const std::vector<uint8_t>& bytes) {
    body_.insert(body_.end(), bytes.begin(), bytes.end());
    return *this;
}

std::vector<uint8_t> ReplyWriter::Frame(bool deflate) const {
    std::vector<uint8_t> out = Bytes(code_);
    out.push_back(deflate ? '1' : '0');
    const std::vector<uint8_t> body = deflate ? RawDeflate(body_) : body_;
    out.insert(out.end(), body.begin(), body.end());
    const std::vector<uint8_t> end = Bytes("<End>");
    out.insert(out.end(), end.begin(), end.end());
    return out;
}

// Unlike Frame, this writes no flag of its own: the seventh character is the caller's and has to
// agree with `deflate`.
std::vector<uint8_t> RequestFrame(std::string_view code7, std::string_view utf8Body, bool deflate) {
    std::vector<uint8_t> out = Bytes(code7);
    const std::vector<uint8_t> text = Utf16Le(utf8Body);
    const std::vector<uint8_t> body = deflate ? RawDeflate(text) : text;
    out.insert(out.end(), body.begin(), body.end());
    const std::vector<uint8_t> end = Bytes("<End>");
    out.insert(out.end(), end.begin(), end.end());
    return out;
}

}  // namespace testsupport
