#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace eng::text {

// The pieces joined in one allocation. Also keeps g++ 12 quiet: `"lit" + std::string(...)` inlines an
// insert at 0 that its -Wrestrict check misreads as an overlapping copy.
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
