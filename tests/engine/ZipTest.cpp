/*
 * Checks raw deflate packing and unpacking by sending byte vectors through DeflateRaw and
 * InflateRaw and comparing the results. Generated inputs cover both extremes, highly repetitive
 * text and noise, and a separate zlib inflater confirms that the packed form has no zlib wrapper.
 * Later tests damage, cut, cap or extend a packed stream and look at whether a value comes back.
 * The last test uses the overload that writes into a caller's InflateBuffer, where one buffer is
 * carried from call to call, so its steps depend on their order.
 */
#include "engine/zip/Deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// Appends whole units until the size reaches or passes total, then cuts the excess, so the last
// unit may be partial. With the 7-byte "1|hero|" and 204800 bytes, 29258 units give 204806 bytes
// and the last 6 are cut. The unit must not be empty unless total is 0, or the loop would not end.
std::vector<uint8_t> Repeated(const std::string& unit, size_t total) {
    std::vector<uint8_t> out;
    while (out.size() < total)
        out.insert(out.end(), unit.begin(), unit.end());
    out.resize(total);
    return out;
}

// The fixed seed gives the same bytes on every run, so a failure can be repeated. Each byte is the
// low 8 bits of one draw.
std::vector<uint8_t> Noise(size_t n) {
    std::mt19937 rng(7);
    std::vector<uint8_t> out(n);
    for (uint8_t& b : out)
        b = static_cast<uint8_t>(rng());
    return out;
}

// An inflater of its own, so the compressor is not checked only against its own counterpart.
std::optional<std::vector<uint8_t>> ZlibRawInflate(const std::vector<uint8_t>& in) {
    z_stream s{};
    // Negative window bits make zlib expect raw deflate with no header or checksum; 15 allows the
    // full 32 KB window.
    if (inflateInit2(&s, -15) != Z_OK) return std::nullopt;
    // The output is one fixed block of 1 MiB, so a test input must not be larger than that. The
    // largest one used is 204800 bytes.
    std::vector<uint8_t> out(1 << 20);
    s.next_in = const_cast<Bytef*>(in.data());
    s.avail_in = static_cast<uInt>(in.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    // There is a single call, so Z_STREAM_END is returned only if the final block was reached and
    // all output fitted.
    const int ret = inflate(&s, Z_FINISH);
    out.resize(s.total_out);
    inflateEnd(&s);
    if (ret != Z_STREAM_END) return std::nullopt;
    return out;
}

struct RoundTripCase {
    const char* name;
    std::vector<uint8_t> data;
};

}  // namespace

TEST(Zip, RoundTripsAndStreamIsRawDeflate) {
    const std::vector<RoundTripCase> cases = {
        {"empty", {}},
        {"one byte", {0x41}},
        {"utf16 request", {0x38, 0x00, 0x30, 0x00, 0x7C, 0x00}},
        {"repetitive 200 KB", Repeated("1|hero|", 200 * 1024)},
        {"incompressible 70 KB", Noise(70 * 1024)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> packed = eng::zip::DeflateRaw(c.data.data(), c.data.size());
        // Even the empty case must produce bytes, because a deflate stream needs a final block to
        // mark its end.
        ASSERT_FALSE(packed.empty());
        // A zlib header would start 0x78; a raw stream is read by a -15 inflater as is.
        const auto independent = ZlibRawInflate(packed);
        ASSERT_TRUE(independent.has_value());
        EXPECT_EQ(*independent, c.data);
        // The cap is exactly the original size, so each case also shows that a body filling the
        // cap completely is accepted.
        const auto back = eng::zip::InflateRaw(packed.data(), packed.size(), c.data.size());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, c.data);
    }
}

TEST(Zip, RepeatedCallsOnOneThreadStayIndependent) {
    // The streams are reused per thread; a failed call must not leave state for the next one.
    const std::vector<uint8_t> a = Repeated("abc", 5000);
    const std::vector<uint8_t> packed = eng::zip::DeflateRaw(a.data(), a.size());
    // 0x07 is 111 in binary: the final-block bit is set and the two type bits give 3, which
    // deflate reserves. Inflating fails at the first block.
    const std::vector<uint8_t> broken = {0x07, 0x00, 0x00};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(eng::zip::InflateRaw(broken.data(), broken.size(), 100).has_value());
        // This failure comes in the middle of a valid stream, after decoding has begun, unlike the
        // broken one, which fails at its first block. The good call that follows must not see
        // leftovers of either.
        EXPECT_FALSE(eng::zip::InflateRaw(packed.data(), packed.size() / 2, a.size()).has_value());
        const auto back = eng::zip::InflateRaw(packed.data(), packed.size(), a.size());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, a);
        // Equal bytes on each round show that the compressor starts from the same state every
        // time.
        EXPECT_EQ(eng::zip::DeflateRaw(a.data(), a.size()), packed);
    }
}

TEST(Zip, BadStreamsGiveNothing) {
    const std::vector<uint8_t> text = Repeated("0010000|80|", 3000);
    const std::vector<uint8_t> packed = eng::zip::DeflateRaw(text.data(), text.size());
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
    };
    // The stored block declares length 5, whose complement must be 0xFFFA, but carries 0x0000. The
    // last case is a well-formed empty block with the final bit clear, so the input runs out while
    // another block is still due.
    const std::vector<Case> cases = {
        {"empty input", {}},
        {"reserved block type", {0x07, 0x00}},
        {"stored block with bad length check", {0x01, 0x05, 0x00, 0x00, 0x00, 'a'}},
        {"cut before the final block", std::vector<uint8_t>(packed.begin(), packed.end() - 3)},
        {"first byte only", std::vector<uint8_t>(packed.begin(), packed.begin() + 1)},
        {"non-final empty stored block only", {0x00, 0x00, 0x00, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cap of 1 MiB is far above the 3000-byte text, so a refusal here comes from the
        // stream and not from the size limit.
        EXPECT_FALSE(eng::zip::InflateRaw(c.data.data(), c.data.size(), 1 << 20).has_value());
    }
}

TEST(Zip, OutputCapIsExactBound) {
    const std::vector<uint8_t> text = Repeated("x", 10000);
    const std::vector<uint8_t> packed = eng::zip::DeflateRaw(text.data(), text.size());
    EXPECT_TRUE(eng::zip::InflateRaw(packed.data(), packed.size(), 10000).has_value());
    // One byte short is refused outright; a truncated body is not returned.
    EXPECT_FALSE(eng::zip::InflateRaw(packed.data(), packed.size(), 9999).has_value());
    EXPECT_FALSE(eng::zip::InflateRaw(packed.data(), packed.size(), 0).has_value());

    const std::vector<uint8_t> none = eng::zip::DeflateRaw(nullptr, 0);
    // With a cap of 0 an empty body is still a success, so callers must tell an empty vector from
    // no value.
    const auto empty = eng::zip::InflateRaw(none.data(), none.size(), 0);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST(Zip, BytesAfterFinalBlockAreIgnored) {
    const std::vector<uint8_t> text = Repeated("116200", 600);
    std::vector<uint8_t> packed = eng::zip::DeflateRaw(text.data(), text.size());
    // None of these bytes may reach the output or turn the result into a failure, since decoding
    // stops at the final block.
    const std::vector<uint8_t> tail = {'<', 'E', 'n', 'd', '>', 0xFF, 0x00, 0x13};
    packed.insert(packed.end(), tail.begin(), tail.end());
    const auto back = eng::zip::InflateRaw(packed.data(), packed.size(), text.size());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, text);
}

TEST(Zip, InflateBufferKeepsItsFrontAndGrowsOnlyForALargerBody) {
    const std::vector<uint8_t> small = Repeated("1|hero|", 3000);
    const std::vector<uint8_t> large = Noise(300 * 1024);
    const std::vector<uint8_t> packedSmall = eng::zip::DeflateRaw(small.data(), small.size());
    const std::vector<uint8_t> packedLarge = eng::zip::DeflateRaw(large.data(), large.size());
    auto body = [](const eng::zip::InflateBuffer& b) {
        return std::vector<uint8_t>(b.body().begin(), b.body().end());
    };

    // The 3 is a front area that belongs to the caller. size() counts it and body() leaves it out,
    // so a 3000-byte body gives a size of 3003.
    eng::zip::InflateBuffer out(3);
    ASSERT_TRUE(eng::zip::InflateRaw(packedSmall.data(), packedSmall.size(), 1 << 20, out));
    std::memcpy(out.data(), "abc", 3);
    EXPECT_EQ(out.size(), 3 + small.size());
    EXPECT_EQ(body(out), small);
    const size_t first = out.capacity();

    ASSERT_TRUE(eng::zip::InflateRaw(packedSmall.data(), packedSmall.size(), 1 << 20, out));
    EXPECT_EQ(out.capacity(), first);

    ASSERT_TRUE(eng::zip::InflateRaw(packedLarge.data(), packedLarge.size(), 1 << 20, out));
    EXPECT_GT(out.capacity(), first);
    // The upper bound is the front, the cap and one extra byte: 3 + 1048576 + 1 = 1048580.
    EXPECT_LE(out.capacity(), 3 + (1u << 20) + 1);
    // Growing has to carry over the front written before the first size check, not just make room
    // for the new body.
    EXPECT_EQ(std::string(out.data(), out.data() + 3), "abc");
    EXPECT_EQ(body(out), large);
    const size_t grown = out.capacity();

    ASSERT_TRUE(eng::zip::InflateRaw(packedSmall.data(), packedSmall.size(), 1 << 20, out));
    EXPECT_EQ(out.capacity(), grown);
    EXPECT_EQ(body(out), small);

    // Over the cap, or damaged: nothing, and the buffer never grows past the cap.
    eng::zip::InflateBuffer capped(3);
    EXPECT_FALSE(eng::zip::InflateRaw(packedLarge.data(), packedLarge.size(), 100 * 1024, capped));
    EXPECT_TRUE(capped.body().empty());
    // The body would need 307200 bytes against a cap of 102400, so the buffer must stop at 102404
    // in total.
    EXPECT_LE(capped.capacity(), 3 + 100 * 1024 + 1);
    EXPECT_FALSE(eng::zip::InflateRaw(packedSmall.data(), packedSmall.size() / 2, 1 << 20, out));
    // The buffer held a good body before this call; a failed one must leave it empty and not
    // expose the old or half-decoded bytes.
    EXPECT_TRUE(out.body().empty());
}
