#include "engine/zip/Deflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>

namespace eng::zip {
namespace {

// zlib counts in uInt; larger buffers are handed over in slices of this size.
constexpr size_t kSlice = UINT_MAX;
// Room a fresh InflateBuffer starts with at least.
constexpr size_t kFirstGuess = 64 * 1024;

// Each thread keeps its streams and resets them per call: deflateInit2 alone allocates a few
// hundred kilobytes, too much to repeat for every message.
struct Deflater {
    z_stream s{};
    bool ok = false;
    int level = Z_DEFAULT_COMPRESSION;
    Deflater() {
        ok = deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~Deflater() {
        if (ok) deflateEnd(&s);
    }
};

struct Inflater {
    z_stream s{};
    bool ok = false;
    Inflater() { ok = inflateInit2(&s, -15) == Z_OK; }
    ~Inflater() {
        if (ok) inflateEnd(&s);
    }
};

size_t SatMul(size_t a, size_t b) {
    return (b != 0 && a > std::numeric_limits<size_t>::max() / b) ? std::numeric_limits<size_t>::max()
                                                                  : a * b;
}

}  // namespace

std::vector<uint8_t> DeflateRaw(const uint8_t* data, size_t n, int level) {
    thread_local Deflater d;
    if (!d.ok || deflateReset(&d.s) != Z_OK) return {};
    z_stream& s = d.s;
    if (level != d.level) {
        if (deflateParams(&s, level, Z_DEFAULT_STRATEGY) != Z_OK) return {};
        d.level = level;
    }

    std::vector<uint8_t> out(std::max<size_t>(deflateBound(&s, static_cast<uLong>(n)), 16));
    size_t given = 0;
    size_t produced = 0;
    s.next_in = nullptr;
    s.avail_in = 0;
    for (;;) {
        if (s.avail_in == 0 && given < n) {
            const size_t slice = std::min(n - given, kSlice);
            s.next_in = const_cast<Bytef*>(data + given);
            s.avail_in = static_cast<uInt>(slice);
            given += slice;
        }
        if (produced == out.size()) out.resize(out.size() * 2);
        const size_t room = std::min(out.size() - produced, kSlice);
        s.next_out = out.data() + produced;
        s.avail_out = static_cast<uInt>(room);
        const int ret = deflate(&s, given == n ? Z_FINISH : Z_NO_FLUSH);
        produced += room - s.avail_out;
        if (ret == Z_STREAM_END) break;
        if (ret != Z_OK && ret != Z_BUF_ERROR) return {};
    }
    out.resize(produced);
    return out;
}

void InflateBuffer::Grow(size_t bytes, size_t keep) {
    if (bytes <= capacity_) return;
    auto grown = std::make_unique_for_overwrite<uint8_t[]>(bytes);
    if (storage_) std::memcpy(grown.get(), storage_.get(), front_ + keep);
    storage_ = std::move(grown);
    capacity_ = bytes;
}

bool InflateRaw(const uint8_t* data, size_t n, size_t maxOut, InflateBuffer& out) {
    out.body_ = 0;
    thread_local Inflater inf;
    if (!inf.ok || inflateReset(&inf.s) != Z_OK) return false;
    z_stream& s = inf.s;

    // One byte of room beyond the cap tells "exactly maxOut" from "more than maxOut".
    const size_t cap = maxOut == std::numeric_limits<size_t>::max() ? maxOut - out.front_ : maxOut + 1;
    // A first guess large enough for the usual body, so that zlib finishes in one call and needs
    // no window of its own; a buffer that has held a larger body keeps its room.
    out.Grow(out.front_ + std::min(cap, std::max(SatMul(n, 8), kFirstGuess)), 0);
    size_t given = 0;
    size_t produced = 0;
    s.next_in = nullptr;
    s.avail_in = 0;
    for (;;) {
        if (s.avail_in == 0 && given < n) {
            const size_t slice = std::min(n - given, kSlice);
            s.next_in = const_cast<Bytef*>(data + given);
            s.avail_in = static_cast<uInt>(slice);
            given += slice;
        }
        const size_t room = std::min(cap, out.capacity_ - out.front_);
        if (produced == room) {
            if (room >= cap) return false;
            out.Grow(out.front_ + std::min(cap, SatMul(room, 2)), produced);
            continue;
        }
        const size_t chunk = std::min(room - produced, kSlice);
        s.next_out = out.storage_.get() + out.front_ + produced;
        s.avail_out = static_cast<uInt>(chunk);
        const int ret = inflate(&s, given == n ? Z_FINISH : Z_NO_FLUSH);
        produced += chunk - s.avail_out;
        if (ret == Z_STREAM_END) break;
        if (ret != Z_OK && ret != Z_BUF_ERROR) return false;  // damaged, or wants a dictionary
        // Room left over and nothing more to give: the stream ends before its final block.
        if (s.avail_out > 0 && s.avail_in == 0 && given == n) return false;
    }
    if (produced > maxOut) return false;
    out.body_ = produced;
    return true;
}

std::optional<std::vector<uint8_t>> InflateRaw(const uint8_t* data, size_t n, size_t maxOut) {
    InflateBuffer out;
    if (!InflateRaw(data, n, maxOut, out)) return std::nullopt;
    const std::span<const uint8_t> body = out.body();
    return std::vector<uint8_t>(body.begin(), body.end());
}

}  // namespace eng::zip
