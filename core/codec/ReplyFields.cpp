/*
 * Splits the text once, in the constructor, into offset and length pairs; the getters then slice
 * text_ on demand. Numeric getters test Has first, trim through Number and leave the parsing to
 * eng::text.
 */
#include "core/codec/ReplyFields.h"

#include "engine/text/Parse.h"

ReplyFields::ReplyFields(std::string_view text) : text_(text) {
    // "1|2|" gives the pairs (0,1), (2,1) and (4,0), the last starting at the very end of the
    // text.
    size_t start = 0;
    for (;;) {
        const size_t bar = text_.find('|', start);
        if (bar == std::string::npos) {
            fields_.emplace_back(start, text_.size() - start);
            return;
        }
        fields_.emplace_back(start, bar - start);
        start = bar + 1;
    }
}

std::string_view ReplyFields::Text(size_t i) const {
    if (!Has(i)) return {};
    return std::string_view(text_).substr(fields_[i].first, fields_[i].second);
}

std::string_view ReplyFields::Number(size_t i) const {
    std::string_view s = Text(i);
    // Trims the end only; a NUL inside the field still reaches the parser.
    while (!s.empty() && s.back() == '\0')
        s.remove_suffix(1);
    return s;
}

std::optional<int32_t> ReplyFields::Int(size_t i) const {
    if (!Has(i)) return std::nullopt;
    return eng::text::ParseInt(Number(i));
}

std::optional<int64_t> ReplyFields::Long(size_t i) const {
    if (!Has(i)) return std::nullopt;
    return eng::text::ParseInt64(Number(i));
}

std::optional<float> ReplyFields::Float(size_t i) const {
    if (!Has(i)) return std::nullopt;
    return eng::text::ParseFloat(Number(i));
}

std::optional<double> ReplyFields::Double(size_t i) const {
    if (!Has(i)) return std::nullopt;
    return eng::text::ParseDouble(Number(i));
}

std::string ReplyFields::String(size_t i) const {
    std::string s(Text(i));
    // Removes NULs at any position, unlike Number.
    std::erase(s, '\0');
    return s;
}
