#include "core/codec/ByteBuffer.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/log/Log.h"

ByteBuffer::ByteBuffer() : _ArrayByte(static_cast<size_t>(NETWORK_DEFINE::MAX_BUFFER_LENGTH)) {}

ByteBuffer::ByteBuffer(const uint8_t* body, size_t size, size_t capacity) {
    capacity = std::min(capacity, static_cast<size_t>(NETWORK_DEFINE::MAX_REPLY_BODY_LENGTH));
    MAX_BUFFER_SIZE = static_cast<int32_t>(capacity);
    // One allocation; each byte is written once, by the copy or by the zero fill behind it.
    _ArrayByte.reserve(capacity);
    if (body != nullptr && size > 0 && size <= capacity) {
        _ArrayByte.assign(body, body + size);
        _nAddPos = static_cast<int32_t>(size);
    }
    _ArrayByte.resize(capacity);
}

void ByteBuffer::assign(const uint8_t* body, size_t size) {
    clear();
    if (body != nullptr) Append(body, size);
}

bool ByteBuffer::Sound() const {
    return _nPos >= 0 && _nPos <= _nAddPos && MAX_BUFFER_SIZE >= 0 && _nAddPos <= MAX_BUFFER_SIZE &&
           static_cast<size_t>(MAX_BUFFER_SIZE) <= _ArrayByte.size();
}

size_t ByteBuffer::Unread() const {
    return Sound() ? static_cast<size_t>(_nAddPos - _nPos) : 0;
}

size_t ByteBuffer::Room() const {
    return Sound() ? static_cast<size_t>(MAX_BUFFER_SIZE - _nAddPos) : 0;
}

uint64_t ByteBuffer::ReadLittle(int width) {
    uint64_t value = 0;
    const uint8_t* p = _ArrayByte.data() + _nPos;
    for (int i = 0; i < width; ++i)
        value |= static_cast<uint64_t>(p[i]) << (8 * i);
    _nPos += width;
    return value;
}

void ByteBuffer::WriteLittle(uint64_t value, int width) {
    if (Room() < static_cast<size_t>(width)) return;
    uint8_t* p = _ArrayByte.data() + _nAddPos;
    for (int i = 0; i < width; ++i)
        p[i] = static_cast<uint8_t>(value >> (8 * i));
    _nAddPos += width;
}

void ByteBuffer::Append(const uint8_t* data, size_t size) {
    if (size == 0 || size > Room()) return;
    // memmove: addBytes may copy from this buffer's own storage.
    std::memmove(_ArrayByte.data() + _nAddPos, data, size);
    _nAddPos += static_cast<int32_t>(size);
}

uint8_t ByteBuffer::getByte() {
    if (Unread() < 1) return 0;
    return static_cast<uint8_t>(ReadLittle(1));
}

bool ByteBuffer::getBool() {
    if (Unread() < 1) return false;
    return ReadLittle(1) != 0;
}

uint8_t ByteBuffer::getChar() {
    if (Unread() < 2) return 0;
    return static_cast<uint8_t>(ReadLittle(2) & 0xFF);
}

int16_t ByteBuffer::getShort() {
    if (Unread() < 2) return 0;
    return static_cast<int16_t>(static_cast<uint16_t>(ReadLittle(2)));
}

int32_t ByteBuffer::getInt() {
    if (Unread() < 4) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(ReadLittle(4)));
}

float ByteBuffer::getFloat() {
    if (Unread() < 4) return 0.0f;
    return std::bit_cast<float>(static_cast<uint32_t>(ReadLittle(4)));
}

int64_t ByteBuffer::getLong() {
    if (Unread() < 8) return 0;
    return static_cast<int64_t>(ReadLittle(8));
}

double ByteBuffer::getDouble() {
    if (Unread() < 8) return 0.0;
    return std::bit_cast<double>(ReadLittle(8));
}

void ByteBuffer::put(std::span<const uint8_t> scr) {
    Append(scr.data(), scr.size());
}

void ByteBuffer::put(std::span<const uint8_t> scr, int32_t offset, int32_t length) {
    if (scr.empty() || offset < 0 || length < 1) return;
    if (static_cast<size_t>(offset) + static_cast<size_t>(length) > scr.size()) return;
    Append(scr.data() + offset, static_cast<size_t>(length));
}

void ByteBuffer::get(std::span<uint8_t> dest, int32_t offset, int32_t length) {
    if (length < 1 || offset < 0) return;
    const size_t n = static_cast<size_t>(length);
    if (Unread() < static_cast<size_t>(offset) + n || dest.size() < n) return;
    std::memcpy(dest.data(), _ArrayByte.data() + _nPos, n);
    _nPos += length;
}

int32_t ByteBuffer::GetDataSize() const {
    return static_cast<int32_t>(Unread());
}

void ByteBuffer::clear() {
    _nPos = 0;
    _nAddPos = 0;
}

void ByteBuffer::rewind() {
    _nPos = 0;
}

void ByteBuffer::allocate(int32_t nSize) {
    if (nSize > NETWORK_DEFINE::MAX_REPLY_BODY_LENGTH) {
        eng::Log::Line("nn> clsByteBuffer:allocate, ", nSize, " over MAX_REPLY_BODY_LENGTH..");
    } else if (nSize < 0) {
        // A capacity set by hand below it must not turn it into a storage size.
        eng::Log::Line("nn> clsByteBuffer:allocate, ", nSize, " below 0..");
    } else if (nSize > MAX_BUFFER_SIZE) {
        _ArrayByte.assign(static_cast<size_t>(nSize), 0);
        MAX_BUFFER_SIZE = nSize;
    }
    clear();
}

std::vector<uint8_t> ByteBuffer::array() const {
    if (!Sound() || _nAddPos == 0) return {};
    return std::vector<uint8_t>(_ArrayByte.begin(), _ArrayByte.begin() + _nAddPos);
}

void ByteBuffer::addBytes(const ByteBuffer& src, int32_t offset, int32_t length) {
    if (src._ArrayByte.empty() || offset < 0 || length < 1) return;
    if (static_cast<size_t>(offset) + static_cast<size_t>(length) > src._ArrayByte.size()) {
        eng::Log::Write("nn> clsByteBuffer:addBytes, (offset+length) overflow..");
        return;
    }
    if (static_cast<size_t>(length) > Room()) {
        eng::Log::Write("nn> clsByteBuffer:addBytes, MAX_BUFFER_SIZE overflow..");
        return;
    }
    Append(src._ArrayByte.data() + offset, static_cast<size_t>(length));
}

void ByteBuffer::put(uint8_t value) {
    WriteLittle(value, 1);
}

void ByteBuffer::putShort(int16_t value) {
    WriteLittle(static_cast<uint16_t>(value), 2);
}

void ByteBuffer::putuShort(uint16_t value) {
    WriteLittle(value, 2);
}

void ByteBuffer::putInt(int32_t value) {
    WriteLittle(static_cast<uint32_t>(value), 4);
}

void ByteBuffer::putLong(int64_t value) {
    WriteLittle(static_cast<uint64_t>(value), 8);
}

void ByteBuffer::putDouble(double value) {
    WriteLittle(std::bit_cast<uint64_t>(value), 8);
}
