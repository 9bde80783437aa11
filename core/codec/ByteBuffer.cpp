/*
 * Fills and empties a fixed-capacity byte buffer with two offsets: writers advance _nAddPos,
 * readers advance _nPos behind it. Scalar writers go through WriteLittle and array writers through
 * Append, and both ask Room first, which answers 0 for a view or for inconsistent fields. Only
 * allocate changes the capacity after construction, and it also turns a view into a buffer with
 * its own storage.
 */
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
    // Runs for a refused body too, so storage always matches the capacity: 3 bytes in a capacity
    // of 8 leave five zeros and a Room of 5.
    _ArrayByte.resize(capacity);
}

ByteBuffer ByteBuffer::View(const uint8_t* body, size_t size) {
    // With zero capacity and no storage, this is also the result for a refused body: nothing to
    // read and no room to write.
    ByteBuffer view(nullptr, 0, 0);
    if (body == nullptr || size == 0 || size > static_cast<size_t>(NETWORK_DEFINE::MAX_REPLY_BODY_LENGTH))
        return view;
    view.view_ = body;
    view.viewSize_ = size;
    view.MAX_BUFFER_SIZE = static_cast<int32_t>(size);
    view._nAddPos = static_cast<int32_t>(size);
    return view;
}

void ByteBuffer::assign(const uint8_t* body, size_t size) {
    clear();
    if (body != nullptr) Append(body, size);
}

size_t ByteBuffer::Room() const {
    // Sound comes first because it proves _nAddPos <= MAX_BUFFER_SIZE, so the difference cannot go
    // negative and turn into a huge size_t.
    return Sound() && view_ == nullptr ? static_cast<size_t>(MAX_BUFFER_SIZE - _nAddPos) : 0;
}

void ByteBuffer::WriteLittle(uint64_t value, int width) {
    if (Room() < static_cast<size_t>(width)) return;
    uint8_t* p = _ArrayByte.data() + _nAddPos;
    // Shifting gives the low byte first on any host: 0x1234 with width 2 is stored as 34 12.
    for (int i = 0; i < width; ++i)
        p[i] = static_cast<uint8_t>(value >> (8 * i));
    _nAddPos += width;
}

void ByteBuffer::Append(const uint8_t* data, size_t size) {
    // An empty span may carry a null pointer, so size 0 returns before memmove sees it.
    if (size == 0 || size > Room()) return;
    // memmove: addBytes may copy from this buffer's own storage.
    std::memmove(_ArrayByte.data() + _nAddPos, data, size);
    _nAddPos += static_cast<int32_t>(size);
}

void ByteBuffer::put(std::span<const uint8_t> scr) {
    Append(scr.data(), scr.size());
}

void ByteBuffer::put(std::span<const uint8_t> scr, int32_t offset, int32_t length) {
    if (scr.empty() || offset < 0 || length < 1) return;
    // Both values are non-negative by now, and widening them before the addition keeps the sum
    // from overflowing int32_t.
    if (static_cast<size_t>(offset) + static_cast<size_t>(length) > scr.size()) return;
    Append(scr.data() + offset, static_cast<size_t>(length));
}

void ByteBuffer::get(std::span<uint8_t> dest, int32_t offset, int32_t length) {
    if (length < 1 || offset < 0) return;
    const size_t n = static_cast<size_t>(length);
    // Empty when the offsets are inconsistent, which makes the size check below refuse the copy.
    const std::span<const uint8_t> unread = UnreadBytes();
    if (unread.size() < static_cast<size_t>(offset) + n || dest.size() < n) return;
    std::memcpy(dest.data(), unread.data(), n);
    _nPos += length;
}

void ByteBuffer::clear() {
    // Only the offsets are reset; the stored bytes and the capacity stay.
    _nPos = 0;
    _nAddPos = 0;
}

void ByteBuffer::rewind() {
    _nPos = 0;
}

void ByteBuffer::allocate(int32_t nSize) {
    if (nSize > NETWORK_DEFINE::MAX_REPLY_BODY_LENGTH) {
        eng::Log::Warning("nn> clsByteBuffer:allocate, ", nSize, " over MAX_REPLY_BODY_LENGTH..");
    } else if (nSize < 0) {
        // A capacity set by hand below it must not turn it into a storage size.
        eng::Log::Warning("nn> clsByteBuffer:allocate, ", nSize, " below 0..");
    } else if (nSize > MAX_BUFFER_SIZE || view_ != nullptr) {
        // A view's bytes are not its own: it gets zeroed storage, at least as large as the view.
        const int32_t size = std::max({nSize, MAX_BUFFER_SIZE, 0});
        // A view of 100 bytes asked for 40 gets 100 zero bytes, while an owning buffer of capacity
        // 100 never enters this branch and keeps its old bytes.
        _ArrayByte.assign(static_cast<size_t>(size), 0);
        MAX_BUFFER_SIZE = size;
        view_ = nullptr;
        viewSize_ = 0;
    }
    // Reached on every path, so a refused size still empties the buffer.
    clear();
}

std::vector<uint8_t> ByteBuffer::array() const {
    // The copy starts at the front of the storage, not at the cursor, so bytes already read are
    // included.
    if (!Sound() || _nAddPos == 0) return {};
    return std::vector<uint8_t>(Data(), Data() + _nAddPos);
}

void ByteBuffer::addBytes(const ByteBuffer& src, int32_t offset, int32_t length) {
    if (src.StorageSize() == 0 || offset < 0 || length < 1) return;
    // The range is measured against the source's storage, not its written count, and the source's
    // cursor plays no part.
    if (static_cast<size_t>(offset) + static_cast<size_t>(length) > src.StorageSize()) {
        eng::Log::Warning("nn> clsByteBuffer:addBytes, (offset+length) overflow..");
        return;
    }
    // Append would drop the bytes silently; checking here first lets the log tell of it.
    if (static_cast<size_t>(length) > Room()) {
        eng::Log::Warning("nn> clsByteBuffer:addBytes, MAX_BUFFER_SIZE overflow..");
        return;
    }
    Append(src.Data() + offset, static_cast<size_t>(length));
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
    // The bit pattern is stored, since a numeric cast would lose the fraction: 1.5 becomes six
    // zero bytes, then F8 3F.
    WriteLittle(std::bit_cast<uint64_t>(value), 8);
}
