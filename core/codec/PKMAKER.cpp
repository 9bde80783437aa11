/*
 * Moves typed values between a ByteBuffer and C++ types. The text and unit readers look at the
 * span of unread bytes and advance _nPos themselves by exactly what they used, while get_ByteArray
 * goes through the buffer's own get. All reads share that one cursor, so a caller must ask for
 * fields in wire order.
 */
#include "core/codec/PKMAKER.h"

#include <algorithm>

#include "engine/text/Utf16.h"

std::string PKMAKER::get_String(ByteBuffer* bBuffer) {
    if (!bBuffer) return {};
    const std::span<const uint8_t> left = bBuffer->UnreadBytes();
    if (left.empty()) return {};
    // Decoded in place rather than through a copy; the cursor ends where `get` would leave it.
    std::string text = eng::text::Utf16LeBytesToUtf8(left.data(), left.size());
    bBuffer->_nPos += static_cast<int32_t>(left.size());
    return text;
}

void PKMAKER::ReadUnits(ByteBuffer* bBuffer, char16_t* out, size_t count) {
    std::fill(out, out + count, u'\0');
    if (!bBuffer) return;
    // As far as the body goes, so a unit cut in half keeps its low byte.
    const std::span<const uint8_t> left = bBuffer->UnreadBytes();
    // With 5 bytes left and a count of 4, avail is 5: two units are whole, the third gets its low
    // byte and the fourth stays 0.
    const size_t avail = std::min(left.size(), count * 2);
    LoadLittleUnits(left.data(), avail, out);
    bBuffer->_nPos += static_cast<int32_t>(avail);
}

std::u16string PKMAKER::get_CharArray(ByteBuffer* bBuffer, size_t count) {
    std::u16string units(count, u'\0');
    ReadUnits(bBuffer, units.data(), count);
    return units;
}

std::vector<uint8_t> PKMAKER::get_ByteArray(ByteBuffer* bBuffer) {
    const int16_t n = get_short(bBuffer);
    // Also covers a null buffer, for which get_short gives 0, so bBuffer is not dereferenced
    // below.
    if (n < 1) return {};
    std::vector<uint8_t> bytes(static_cast<size_t>(n));
    bBuffer->get(bytes, 0, n);
    return bytes;
}

void PKMAKER::make_String(ByteBuffer& buffer, std::string_view text) {
    std::vector<uint8_t> bytes;
    eng::text::AppendUtf16Le(text, bytes);
    buffer.put(bytes);
    // One byte, not a 16-bit unit, so the written size is odd: "ab" takes 5 bytes.
    buffer.put(uint8_t{0});
}

void PKMAKER::make_CharArray(ByteBuffer& buffer, std::u16string_view units) {
    std::vector<uint8_t> bytes;
    bytes.reserve(units.size() * 2);
    for (char16_t u : units) {
        // Low byte first: 0x0141 goes out as 41 01.
        bytes.push_back(static_cast<uint8_t>(u & 0xFF));
        bytes.push_back(static_cast<uint8_t>(u >> 8));
    }
    buffer.put(bytes);
}

void PKMAKER::make_ByteArray(ByteBuffer& buffer, std::span<const uint8_t> bytes) {
    buffer.put(bytes);
}

void PKMAKER::make_Byte(ByteBuffer& buffer, int32_t value) {
    // Keeps the low 8 bits: 300 is written as 44.
    buffer.put(static_cast<uint8_t>(value));
}

void PKMAKER::make_short(ByteBuffer& buffer, int16_t value) {
    buffer.putShort(value);
}

void PKMAKER::make_ushort(ByteBuffer& buffer, uint16_t value) {
    buffer.putuShort(value);
}

void PKMAKER::make_int(ByteBuffer& buffer, int32_t value) {
    buffer.putInt(value);
}

void PKMAKER::make_Long(ByteBuffer& buffer, int64_t value) {
    buffer.putLong(value);
}

void PKMAKER::make_Double(ByteBuffer& buffer, double value) {
    buffer.putDouble(value);
}
