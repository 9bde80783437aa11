#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace eng::text {

// Locale-free number parsing that never throws. Surrounding ASCII white space (space, \t \n \v \f \r)
// is ignored and one leading '+' or '-' is accepted; anything else around the number, an empty text
// or a value outside the type's range gives nullopt. Group separators are not accepted: readers of
// "N0" figures remove the commas first.
// s without the ASCII white space around it.
std::string_view Trim(std::string_view s);

std::optional<int32_t> ParseInt(std::string_view s);
std::optional<int64_t> ParseInt64(std::string_view s);

// Decimal or exponent notation ("12.5", ".5", "1e3"). Non-finite texts ("inf", "nan") are refused so
// that a bad field cannot poison later arithmetic; a value too small to represent reads as zero.
// ParseFloat reads the double and narrows it, as the runtime does; beyond float range it is refused.
std::optional<float> ParseFloat(std::string_view s);
std::optional<double> ParseDouble(std::string_view s);

inline int32_t ToInt(std::string_view s, int32_t fallback = 0) {
    return ParseInt(s).value_or(fallback);
}
inline int64_t ToInt64(std::string_view s, int64_t fallback = 0) {
    return ParseInt64(s).value_or(fallback);
}
inline float ToFloat(std::string_view s, float fallback = 0.0f) {
    return ParseFloat(s).value_or(fallback);
}
inline double ToDouble(std::string_view s, double fallback = 0.0) {
    return ParseDouble(s).value_or(fallback);
}

}  // namespace eng::text
