// Raw inflate with its output cap, against zlib's own reading of the stream; and deflate then
// inflate gives back every byte, at every level, with the cap exact.
#include <zlib.h>

#include <optional>
#include <vector>

#include "FuzzSupport.h"
#include "engine/zip/Deflate.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One raw stream up to its final block; bytes after it are ignored; nothing when damaged, cut
// short or over the cap.
std::optional<Bytes> Reference(const Bytes& in, size_t cap) {
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return std::nullopt;
    Bytes out;
    uint8_t buf[1024];
    z.next_in = const_cast<uint8_t*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    int rc = Z_OK;
    while (rc == Z_OK && out.size() <= cap) {
        z.next_out = buf;
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), buf, buf + (sizeof buf - z.avail_out));
    }
    inflateEnd(&z);
    if (rc != Z_STREAM_END || out.size() > cap) return std::nullopt;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 16) return -1;
    fuzz::Input in(data, size);
    const bool roundTrip = in.ConsumeBool();
    const int level = in.ConsumeIntegralInRange<int>(-1, 9);
    const size_t cap = in.ConsumeIntegralInRange<size_t>(0, 1 << 18);
    const Bytes bytes = in.ConsumeRemainingBytes<uint8_t>();

    if (!roundTrip) {
        const std::optional<Bytes> got = eng::zip::InflateRaw(bytes.data(), bytes.size(), cap);
        const std::optional<Bytes> want = Reference(bytes, cap);
        fuzz::Check(got.has_value() == want.has_value(),
                    "inflate and zlib disagree on whether the stream reads");
        if (got) fuzz::Check(*got == *want, "inflate gave other bytes than zlib");
        return 0;
    }
    const Bytes z = eng::zip::DeflateRaw(bytes.data(), bytes.size(), level);
    fuzz::Check(!z.empty(), "deflate gave nothing");
    const std::optional<Bytes> back = eng::zip::InflateRaw(z.data(), z.size(), bytes.size());
    fuzz::Check(back && *back == bytes, "deflate then inflate lost bytes");
    if (!bytes.empty())
        fuzz::Check(!eng::zip::InflateRaw(z.data(), z.size(), bytes.size() - 1), "inflate passed its cap");
    return 0;
}
