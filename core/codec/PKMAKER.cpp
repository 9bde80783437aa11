#include "core/codec/PKMAKER.h"

#include <algorithm>

#include "engine/text/Utf16.h"

uint8_t PKMAKER::get_Byte(ByteBuffer* bBuffer) {
    return bBuffer ? bBuffer->getByte() : 0;
}

bool PKMAKER::get_Bool(ByteBuffer* bBuffer) {
    return bBuffer ? bBuffer->getBool() : false;
}

uint8_t PKMAKER::get_Char(ByteBuffer* bBuffer) {
    return bBuffer ? bBuffer->getChar() : 0;
}

int16_t PKMAKER::get_short(ByteBuffer* bBuffer) {
    return bBuffer ? bBuffer->getShort() : 0;
}

int32_t PKMAKER::get_Int(ByteBuffer* bBuffer) {
    return bBuffer ? bBuffer->getInt() : 0;
}

float PKMAKER::get_float(ByteBuffer* bBuffer) {
    return bBuffer ? bBuffer->getFloat() : 0.0f;
}

int64_t PKMAKER::get_Long(ByteBuffer* bBuffer) {
    return bBuffer ? bBuffer->getLong() : 0;
}

double PKMAKER::get_Double(ByteBuffer* bBuffer) {
    return bBuffer ? bBuffer->getDouble() : 0.0;
}

std::string PKMAKER::get_String(ByteBuffer* bBuffer) {
    if (!bBuffer) return {};
    const int32_t n = bBuffer->GetDataSize();
    if (n <= 0) return {};
    // Decoded in place rather than through a copy; the cursor ends where `get` would leave it.
    std::string text =
        eng::text::Utf16LeBytesToUtf8(bBuffer->_ArrayByte.data() + bBuffer->_nPos, static_cast<size_t>(n));
    bBuffer->_nPos += n;
    return text;
}

void PKMAKER::ReadUnits(ByteBuffer* bBuffer, char16_t* out, size_t count) {
    std::fill(out, out + count, u'\0');
    if (!bBuffer) return;
    // Byte by byte as far as the body goes, so a unit cut in half keeps its low byte.
    const size_t avail = std::min(static_cast<size_t>(bBuffer->GetDataSize()), count * 2);
    const uint8_t* p = bBuffer->_ArrayByte.data() + bBuffer->_nPos;
    for (size_t i = 0; i < avail; ++i)
        out[i / 2] |= static_cast<char16_t>(p[i] << (8 * (i % 2)));
    bBuffer->_nPos += static_cast<int32_t>(avail);
}

std::u16string PKMAKER::get_CharArray(ByteBuffer* bBuffer, size_t count) {
    std::u16string units(count, u'\0');
    ReadUnits(bBuffer, units.data(), count);
    return units;
}

std::vector<uint8_t> PKMAKER::get_ByteArray(ByteBuffer* bBuffer) {
    const int16_t n = get_short(bBuffer);
    if (n < 1) return {};
    std::vector<uint8_t> bytes(static_cast<size_t>(n));
    bBuffer->get(bytes, 0, n);
    return bytes;
}

void PKMAKER::make_String(ByteBuffer& buffer, std::string_view text) {
    std::vector<uint8_t> bytes;
    eng::text::AppendUtf16Le(text, bytes);
    buffer.put(bytes);
    buffer.put(uint8_t{0});
}

void PKMAKER::make_CharArray(ByteBuffer& buffer, std::u16string_view units) {
    std::vector<uint8_t> bytes;
    bytes.reserve(units.size() * 2);
    for (char16_t u : units) {
        bytes.push_back(static_cast<uint8_t>(u & 0xFF));
        bytes.push_back(static_cast<uint8_t>(u >> 8));
    }
    buffer.put(bytes);
}

void PKMAKER::make_ByteArray(ByteBuffer& buffer, std::span<const uint8_t> bytes) {
    buffer.put(bytes);
}

void PKMAKER::make_Byte(ByteBuffer& buffer, int32_t value) {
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

PKMAKER::RecordBody::RecordBody(ByteBuffer* bBuffer, size_t size) : source_(bBuffer) {
    if (!bBuffer) return;
    const size_t left = static_cast<size_t>(bBuffer->GetDataSize());
    if (left == 0 || left >= size) return;
    padded_.emplace(bBuffer->_ArrayByte.data() + bBuffer->_nPos, left, size);
    padded_->_nAddPos = static_cast<int32_t>(size);  // the storage behind the copy is zero
    bBuffer->_nPos = bBuffer->_nAddPos;
}
