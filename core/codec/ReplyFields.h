#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The fields of a text reply (R_STRING::strMsg), split on '|' and taken by position. Every separator
// ends a field, so "1|2|" holds "1", "2" and "" and an empty text holds one empty field; empty fields
// keep their places. A field past the end reads as missing, never out of range.
//
// Numbers are decimal, read without regard to the locale and never by throwing: surrounding white
// space and a leading sign are allowed, and so are NUL units at the end of the field (bodies may
// carry them); anything else, or a value outside the type, reads as nullopt.
class ReplyFields {
  public:
    // Keeps its own copy of the text, so the views it hands out live as long as this object.
    explicit ReplyFields(std::string_view text);

    size_t size() const { return fields_.size(); }
    bool Has(size_t i) const { return i < fields_.size(); }

    // The field's text as it came (NUL units included); "" when missing.
    std::string_view Text(size_t i) const;
    // The field's text without NUL units (padding is no part of a name or an address).
    std::string String(size_t i) const;
    std::optional<int32_t> Int(size_t i) const;
    std::optional<int64_t> Long(size_t i) const;
    std::optional<float> Float(size_t i) const;
    std::optional<double> Double(size_t i) const;
    // Fields 0 to N - 1 as whole numbers; nullopt when one of them is missing or no number.
    template <size_t N>
    std::optional<std::array<int32_t, N>> Ints() const {
        std::array<int32_t, N> v{};
        for (size_t i = 0; i < N; ++i) {
            const std::optional<int32_t> n = Int(i);
            if (!n) return std::nullopt;
            v[i] = *n;
        }
        return v;
    }

  private:
    std::string_view Number(size_t i) const;

    std::string text_;
    std::vector<std::pair<size_t, size_t>> fields_;  // offset and length in text_
};
