#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// Text and compression helpers of the fakes. They are written here, apart from the client's own
// code, so that a test never checks the client against itself.
std::u16string Utf8ToUtf16(std::string_view utf8);       // bad sequences become U+FFFD
std::string Utf16ToUtf8(std::u16string_view utf16);      // unpaired surrogates become U+FFFD
std::vector<uint8_t> Utf16Le(std::u16string_view text);  // no byte-order mark
std::vector<uint8_t> Utf16Le(std::string_view utf8);
std::u16string FromUtf16Le(const uint8_t* data, size_t n);  // an odd last byte is ignored
std::vector<uint8_t> RawDeflate(const std::vector<uint8_t>& data);
std::optional<std::vector<uint8_t>> RawInflate(const std::vector<uint8_t>& data);
std::vector<uint8_t> Bytes(std::string_view s);  // the chars as bytes

// Builds a reply message the way the server does: the little-endian body, then the frame of the
// six-digit code, the body flag, the body (raw-deflated when flagged) and "<End>".
class ReplyWriter {
  public:
    explicit ReplyWriter(std::string code) : code_(std::move(code)) {}

    ReplyWriter& Head(uint8_t result, int16_t count);
    ReplyWriter& Byte(uint8_t v);
    ReplyWriter& Short(int16_t v);
    ReplyWriter& UShort(uint16_t v);
    ReplyWriter& Int(int32_t v);
    ReplyWriter& Long(int64_t v);
    ReplyWriter& Float(float v);
    ReplyWriter& Double(double v);
    ReplyWriter& Bool(bool v);
    // A fixed-width field of `units` UTF-16 units: the text, cut when longer, then NUL units.
    ReplyWriter& FixedText(std::u16string_view text, size_t units);
    ReplyWriter& FixedText(std::string_view utf8, size_t units);
    // Rest-of-body text as UTF-16LE, no terminator.
    ReplyWriter& Text(std::string_view utf8);
    ReplyWriter& Text(std::u16string_view text);
    ReplyWriter& Raw(const std::vector<uint8_t>& bytes);

    const std::vector<uint8_t>& Body() const { return body_; }
    std::vector<uint8_t> Frame(bool deflate = false) const;

  private:
    template <class T>
    ReplyWriter& Put(T v);

    std::string code_;
    std::vector<uint8_t> body_;
};

// A request frame as the client sends it: the 7 code characters as given, the UTF-16LE body
// (raw-deflated when deflate), "<End>".
std::vector<uint8_t> RequestFrame(std::string_view code7, std::string_view utf8Body, bool deflate);

}  // namespace testsupport
