#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng::ui::utf8 {

// Decodes the code point at s[i] and moves i past it (0 at the end). Malformed input reads as U+FFFD
// and always moves i on, so no input can stall a loop or read past the end.
char32_t Next(std::string_view s, size_t& i);

void Append(std::string& out, char32_t c);

// Number of code points, counted as Next counts them.
size_t Count(std::string_view s);

// Byte index where the last code point starts (0 for an empty string).
size_t LastStart(std::string_view s);

// East Asian wide characters (Hangul, CJK, kana, full-width forms, emoji): two columns.
bool IsWide(char32_t c);

}  // namespace eng::ui::utf8
