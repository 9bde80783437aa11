#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace eng::text {

// The pieces joined in one allocation, where a chain of + would make a string per step.
inline std::string Concat(std::initializer_list<std::string_view> pieces) {
    size_t size = 0;
    for (std::string_view piece : pieces)
        size += piece.size();
    std::string out;
    out.reserve(size);
    for (std::string_view piece : pieces)
        out.append(piece);
    return out;
}

}  // namespace eng::text
