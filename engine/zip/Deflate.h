#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace eng::zip {

// One raw DEFLATE stream (no zlib header, no checksum) holding all n bytes. Empty only when zlib
// could not get its working memory.
// level: zlib's 0 (stored) to 9, or -1 for its default.
std::vector<uint8_t> DeflateRaw(const uint8_t* data, size_t n, int level = -1);

// Inflates one raw DEFLATE stream. Stops at the final block and ignores any bytes after it.
// nullopt when the data is damaged, ends before the final block, or inflates to more than maxOut.
std::optional<std::vector<uint8_t>> InflateRaw(const uint8_t* data, size_t n, size_t maxOut);

}  // namespace eng::zip
