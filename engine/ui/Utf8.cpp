#include "engine/ui/Utf8.h"

#include "engine/text/Utf16.h"

namespace eng::ui::utf8 {
char32_t Next(std::string_view s, size_t& i) {
    if (i >= s.size()) return 0;
    return text::DecodeUtf8(s, i);
}

void Append(std::string& out, char32_t c) {
    text::AppendUtf8(c, out);
}

size_t Count(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++n)
        Next(s, i);
    return n;
}

size_t LastStart(std::string_view s) {
    size_t last = 0;
    for (size_t i = 0; i < s.size();) {
        last = i;
        Next(s, i);
    }
    return last;
}

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) ||    // Hangul Jamo leading consonants
           (c >= 0x2E80 && c <= 0xA4CF) ||    // CJK radicals, punctuation, kana, Hangul compatibility, CJK
           (c >= 0xAC00 && c <= 0xD7A3) ||    // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||    // CJK compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||    // CJK compatibility forms
           (c >= 0xFF00 && c <= 0xFF60) ||    // full-width forms
           (c >= 0xFFE0 && c <= 0xFFE6) ||    // full-width signs
           (c >= 0x1F300 && c <= 0x1F64F) ||  // pictographs and emoticons
           (c >= 0x1F900 && c <= 0x1F9FF) ||  // supplemental pictographs
           (c >= 0x20000 && c <= 0x3FFFD);    // CJK extension planes
}

}  // namespace eng::ui::utf8
