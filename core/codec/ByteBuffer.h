#pragma once

#include <algorithm>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

#include "core/codec/NETWORK_DEFINE.h"

// The value of sizeof(T) little-endian bytes at p: one copy on a little-endian host, byte by byte
// on a big-endian one.
template <class T>
inline T LoadLittle(const uint8_t* p) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= 8);
    if constexpr (std::endian::native == std::endian::little) {
        T value;
        std::memcpy(&value, p, sizeof(T));
        return value;
    } else {
        using U =
            std::conditional_t<sizeof(T) == 1, uint8_t,
                               std::conditional_t<sizeof(T) == 2, uint16_t,
                                                  std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
        U u = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            u = static_cast<U>(u | static_cast<U>(static_cast<U>(p[i]) << (8 * i)));
        return std::bit_cast<T>(u);
    }
}

// n bytes of UTF-16LE at p into out[0 .. (n + 1) / 2), which the caller has zeroed: an odd last
// byte keeps its low half.
inline void LoadLittleUnits(const uint8_t* p, size_t n, char16_t* out) {
    if (n == 0) return;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, p, n);
    } else {
        for (size_t i = 0; i < n; ++i)
            out[i / 2] = static_cast<char16_t>(out[i / 2] | (p[i] << (8 * (i % 2))));
    }
}

// The body of one reply, read front to back. Readers are little-endian and never fail: when fewer
// bytes are left than a reader needs it returns its empty value and the cursor stays where it is.
// Writers are all or nothing: a value or array that does not fit under the capacity is dropped.
//
// The fields are public as the rest of the client expects; every operation still checks
// 0 <= _nPos <= _nAddPos <= MAX_BUFFER_SIZE <= storage size before touching the storage, so a
// caller that moves them by hand cannot make a read or write leave the storage.
class ByteBuffer {
  public:
    int32_t _nPos = 0;                // offset of the next byte to read
    int32_t _nAddPos = 0;             // number of bytes written
    std::vector<uint8_t> _ArrayByte;  // the storage; empty in a view
    int32_t MAX_BUFFER_SIZE = NETWORK_DEFINE::MAX_BUFFER_LENGTH;

    ByteBuffer();
    // A buffer holding one body, filled in a single pass over one allocation. `capacity` may exceed
    // MAX_BUFFER_LENGTH for a larger reply and is capped at MAX_REPLY_BODY_LENGTH; a body larger
    // than the capacity is not taken, which leaves the buffer empty (its head then reads 0, 0).
    ByteBuffer(const uint8_t* body, size_t size, size_t capacity = NETWORK_DEFINE::MAX_BUFFER_LENGTH);

    // A buffer that reads the body where it lies, without a copy; the bytes must stay as they are
    // while it is used. Its capacity is the body, so it is full: writers add nothing to it, and
    // allocate gives it storage of its own. A body over MAX_REPLY_BODY_LENGTH gives an empty view.
    static ByteBuffer View(const uint8_t* body, size_t size);

    // Empties the buffer, then appends the body as `put` would (all or nothing).
    void assign(const uint8_t* body, size_t size);

    uint8_t getByte() { return Read<uint8_t>(); }
    bool getBool() { return Read<uint8_t>() != 0; }
    // The low byte of a 2-byte unit; both bytes are consumed.
    uint8_t getChar() { return static_cast<uint8_t>(Read<uint16_t>() & 0xFF); }
    int16_t getShort() { return Read<int16_t>(); }
    int32_t getInt() { return Read<int32_t>(); }
    float getFloat() { return Read<float>(); }
    int64_t getLong() { return Read<int64_t>(); }
    double getDouble() { return Read<double>(); }

    // The bytes from the cursor to the write end; empty when the fields have been set out of their
    // bounds. The cursor does not move.
    std::span<const uint8_t> UnreadBytes() const {
        return Sound() ? std::span<const uint8_t>(Data() + _nPos, static_cast<size_t>(_nAddPos - _nPos))
                       : std::span<const uint8_t>();
    }

    void put(std::span<const uint8_t> scr);
    void put(std::span<const uint8_t> scr, int32_t offset, int32_t length);
    // Copies `length` bytes from the cursor to dest[0..length) when that many are unread and `dest`
    // can hold them; otherwise does nothing.
    void get(std::span<uint8_t> dest, int32_t offset, int32_t length);
    int32_t GetDataSize() const { return static_cast<int32_t>(UnreadBytes().size()); }

    void clear();
    void rewind();
    // Grows the storage to nSize zero bytes when nSize exceeds the capacity (up to
    // MAX_REPLY_BODY_LENGTH), then empties the buffer.
    void allocate(int32_t nSize);
    // The written bytes; empty when nothing is written.
    std::vector<uint8_t> array() const;
    void addBytes(const ByteBuffer& src, int32_t offset, int32_t length);

    void put(uint8_t value);
    void putShort(int16_t value);
    void putuShort(uint16_t value);
    void putInt(int32_t value);
    void putLong(int64_t value);
    void putDouble(double value);

  private:
    const uint8_t* Data() const { return view_ ? view_ : _ArrayByte.data(); }
    size_t StorageSize() const { return view_ ? viewSize_ : _ArrayByte.size(); }

    // The invariant in one pass: as unsigned numbers a negative field is too large for any later
    // bound, and the storage bound is kept below 2^31 so that none can pass it either.
    bool Sound() const {
        const auto pos = static_cast<uint32_t>(_nPos);
        const auto add = static_cast<uint32_t>(_nAddPos);
        const auto cap = static_cast<uint32_t>(MAX_BUFFER_SIZE);
        return pos <= add && add <= cap && cap <= std::min<size_t>(StorageSize(), INT32_MAX);
    }

    template <class T>
    T Read() {
        if (!Sound() || static_cast<size_t>(_nAddPos - _nPos) < sizeof(T)) return T{};
        const T value = LoadLittle<T>(Data() + _nPos);
        _nPos += static_cast<int32_t>(sizeof(T));
        return value;
    }

    // Room left under the capacity, or 0 when the fields have been set out of their bounds or the
    // buffer is a view.
    size_t Room() const;
    void WriteLittle(uint64_t value, int width);
    void Append(const uint8_t* data, size_t size);

    const uint8_t* view_ = nullptr;  // the body a view reads in place
    size_t viewSize_ = 0;
};
