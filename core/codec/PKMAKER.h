#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/codec/ByteBuffer.h"

// Typed readers over a reply handler's buffer and the matching writers. Handlers receive their buffer
// as an array of one element; the readers take it as it decays (`PKMAKER::get_Int(bBuffer)`) and read
// element 0. A null buffer reads as an empty one.
class PKMAKER {
  public:
    static uint8_t get_Byte(ByteBuffer* bBuffer) { return bBuffer ? bBuffer->getByte() : 0; }
    static bool get_Bool(ByteBuffer* bBuffer) { return bBuffer ? bBuffer->getBool() : false; }
    static uint8_t get_Char(ByteBuffer* bBuffer) { return bBuffer ? bBuffer->getChar() : 0; }
    static int16_t get_short(ByteBuffer* bBuffer) { return bBuffer ? bBuffer->getShort() : 0; }
    static int32_t get_Int(ByteBuffer* bBuffer) { return bBuffer ? bBuffer->getInt() : 0; }
    static float get_float(ByteBuffer* bBuffer) { return bBuffer ? bBuffer->getFloat() : 0.0f; }
    static int64_t get_Long(ByteBuffer* bBuffer) { return bBuffer ? bBuffer->getLong() : 0; }
    static double get_Double(ByteBuffer* bBuffer) { return bBuffer ? bBuffer->getDouble() : 0.0; }

    // Every unread byte as UTF-16LE, NUL units included; the cursor moves to the write end.
    static std::string get_String(ByteBuffer* bBuffer);

    // `count` UTF-16LE units; bytes past the end of the body read as 0.
    static std::u16string get_CharArray(ByteBuffer* bBuffer, size_t count);
    // As above, as many units as tempChar holds (its contents are not used):
    // `acNickname = PKMAKER::get_CharArray(bBuffer, acNickname);`
    template <size_t N>
    static std::array<char16_t, N> get_CharArray(ByteBuffer* bBuffer,
                                                 const std::array<char16_t, N>& tempChar) {
        (void)tempChar;
        std::array<char16_t, N> units{};
        ReadUnits(bBuffer, units.data(), N);
        return units;
    }

    // A signed 16-bit length n, then n bytes (zeros when the body is shorter); a length below 1
    // gives an empty array.
    static std::vector<uint8_t> get_ByteArray(ByteBuffer* bBuffer);

    // UTF-16LE of the text, then one single 0 byte.
    static void make_String(ByteBuffer& buffer, std::string_view text);
    static void make_CharArray(ByteBuffer& buffer, std::u16string_view units);
    static void make_ByteArray(ByteBuffer& buffer, std::span<const uint8_t> bytes);
    static void make_Byte(ByteBuffer& buffer, int32_t value);
    static void make_short(ByteBuffer& buffer, int16_t value);
    static void make_ushort(ByteBuffer& buffer, uint16_t value);
    static void make_int(ByteBuffer& buffer, int32_t value);
    static void make_Long(ByteBuffer& buffer, int64_t value);
    static void make_Double(ByteBuffer& buffer, double value);

    // One fixed-width record of N bytes at the cursor, its fields read in order from one span
    // checked once. The cursor moves past the record at once. Where the body cuts the record short
    // the span is a copy of what is left padded with zero bytes, and the body is used up: each
    // field reads its own bytes or zeros, and none picks up the bytes a wider field before it could
    // not take. With nothing left every field reads 0.
    template <size_t N>
    class Record {
      public:
        explicit Record(ByteBuffer* bBuffer) : p_(Span(bBuffer)) {}
        Record(const Record&) = delete;
        Record& operator=(const Record&) = delete;

        uint8_t get_Byte() { return Take<uint8_t>(); }
        int16_t get_short() { return Take<int16_t>(); }
        int32_t get_Int() { return Take<int32_t>(); }
        int64_t get_Long() { return Take<int64_t>(); }
        float get_float() { return Take<float>(); }
        template <size_t M>
        std::array<char16_t, M> get_CharArray(const std::array<char16_t, M>& tempChar) {
            (void)tempChar;
            std::array<char16_t, M> units{};
            if (at_ + 2 * M > N) return units;  // a record class reading past its own width
            LoadLittleUnits(p_ + at_, 2 * M, units.data());
            at_ += 2 * M;
            return units;
        }

      private:
        // The record's N bytes. The padded copy lives apart from the reader, so that the reader is
        // two plain values the compiler keeps in registers and its offsets fold to constants.
        static const uint8_t* Span(ByteBuffer* bBuffer) {
            static constexpr std::array<uint8_t, N> kZeros{};
            thread_local std::array<uint8_t, N> padded;
            const std::span<const uint8_t> left =
                bBuffer ? bBuffer->UnreadBytes() : std::span<const uint8_t>();
            if (left.size() >= N) {
                bBuffer->_nPos += static_cast<int32_t>(N);
                return left.data();
            }
            if (left.empty()) return kZeros.data();
            std::memcpy(padded.data(), left.data(), left.size());
            std::memset(padded.data() + left.size(), 0, N - left.size());
            bBuffer->_nPos += static_cast<int32_t>(left.size());
            return padded.data();
        }
        template <class T>
        T Take() {
            if (at_ + sizeof(T) > N) return T{};
            const T value = LoadLittle<T>(p_ + at_);
            at_ += sizeof(T);
            return value;
        }

        const uint8_t* p_;
        size_t at_ = 0;
    };

  private:
    static void ReadUnits(ByteBuffer* bBuffer, char16_t* out, size_t count);
};
