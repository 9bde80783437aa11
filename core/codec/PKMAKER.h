#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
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
    static uint8_t get_Byte(ByteBuffer* bBuffer);
    static bool get_Bool(ByteBuffer* bBuffer);
    static uint8_t get_Char(ByteBuffer* bBuffer);
    static int16_t get_short(ByteBuffer* bBuffer);
    static int32_t get_Int(ByteBuffer* bBuffer);
    static float get_float(ByteBuffer* bBuffer);
    static int64_t get_Long(ByteBuffer* bBuffer);
    static double get_Double(ByteBuffer* bBuffer);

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

    // Where a record of `size` bytes starts with fewer (but some) bytes left, the body has cut it
    // short: the record is then read from a copy of what is left padded with zero bytes, and the body
    // is used up. Each field reads its own bytes or zeros, and none picks up the bytes a wider field
    // before it could not take. A whole record, or one at the very end, reads from the body itself.
    class RecordBody {
      public:
        RecordBody(ByteBuffer* bBuffer, size_t size);
        ByteBuffer* get() { return padded_ ? &*padded_ : source_; }

      private:
        ByteBuffer* source_;
        std::optional<ByteBuffer> padded_;
    };

  private:
    static void ReadUnits(ByteBuffer* bBuffer, char16_t* out, size_t count);
};
