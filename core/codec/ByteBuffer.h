#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/codec/NETWORK_DEFINE.h"

// The body of one reply, read front to back. Readers are little-endian and never fail: when fewer
// bytes are left than a reader needs it returns its empty value and the cursor stays where it is.
// Writers are all or nothing: a value or array that does not fit under the capacity is dropped.
//
// The fields are public as the rest of the client expects; every operation still checks
// 0 <= _nPos <= _nAddPos <= MAX_BUFFER_SIZE <= _ArrayByte.size() before touching the storage, so a
// caller that moves them by hand cannot make a read or write leave the storage.
class ByteBuffer {
  public:
    int32_t _nPos = 0;     // offset of the next byte to read
    int32_t _nAddPos = 0;  // number of bytes written
    std::vector<uint8_t> _ArrayByte;
    int32_t MAX_BUFFER_SIZE = NETWORK_DEFINE::MAX_BUFFER_LENGTH;

    ByteBuffer();
    // A buffer holding one body, filled in a single pass over one allocation. `capacity` may exceed
    // MAX_BUFFER_LENGTH for a larger reply and is capped at MAX_REPLY_BODY_LENGTH; a body larger
    // than the capacity is not taken, which leaves the buffer empty (its head then reads 0, 0).
    ByteBuffer(const uint8_t* body, size_t size, size_t capacity = NETWORK_DEFINE::MAX_BUFFER_LENGTH);

    // Empties the buffer, then appends the body as `put` would (all or nothing).
    void assign(const uint8_t* body, size_t size);

    uint8_t getByte();
    bool getBool();
    // The low byte of a 2-byte unit; both bytes are consumed.
    uint8_t getChar();
    int16_t getShort();
    int32_t getInt();
    float getFloat();
    int64_t getLong();
    double getDouble();

    void put(std::span<const uint8_t> scr);
    void put(std::span<const uint8_t> scr, int32_t offset, int32_t length);
    // Copies `length` bytes from the cursor to dest[0..length) when that many are unread and `dest`
    // can hold them; otherwise does nothing.
    void get(std::span<uint8_t> dest, int32_t offset, int32_t length);
    int32_t GetDataSize() const;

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
    // Unread bytes, or 0 when the cursor fields have been set out of their bounds.
    size_t Unread() const;
    // Room left under the capacity, or 0 when the fields have been set out of their bounds.
    size_t Room() const;
    bool Sound() const;
    uint64_t ReadLittle(int width);
    void WriteLittle(uint64_t value, int width);
    void Append(const uint8_t* data, size_t size);
};
