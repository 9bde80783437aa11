#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng::text {

// Text is UTF-8 inside the program; UTF-16 only at the wire and in fixed-width record fields.
// None of these throw. Malformed UTF-8 becomes U+FFFD, one per maximal ill-formed subsequence (the
// Unicode recommended practice, and what the runtime's decoder does); an unpaired surrogate becomes
// U+FFFD. NUL units are ordinary characters: nothing stops at U+0000.

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// Decodes n bytes of UTF-16LE (no byte-order mark expected); an odd trailing byte is ignored.
// A null p with n > 0 reads as empty.
std::string Utf16LeBytesToUtf8(const uint8_t* p, size_t n);

// Appends the UTF-16LE bytes of utf8 to out, without a byte-order mark.
void AppendUtf16Le(std::string_view utf8, std::vector<uint8_t>& out);

// Decodes the code point at utf8[pos] and moves pos past it; malformed input gives U+FFFD as above.
// pos must be below utf8.size().
char32_t DecodeUtf8(std::string_view utf8, size_t& pos);
// Appends the UTF-8 of cp (a surrogate or a value past U+10FFFF becomes U+FFFD).
void AppendUtf8(char32_t cp, std::string& out);

// Number of UTF-16 code units Utf8ToUtf16 would produce.
size_t Utf16Length(std::string_view utf8);

}  // namespace eng::text
