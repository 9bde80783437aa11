// The TCP client's stream cutter under arbitrary chunking: pieces end exactly at each terminator,
// slices are exactly the line limit, and nothing is lost or invented.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/net/StreamCutter.h"

namespace {

using eng::net::Piece;
using eng::net::StreamCutter;

// Feeds the stream to a new cutter in the given chunk sizes, then whatever is left in one last
// call, so the whole stream goes in whatever the chunks add up to. An empty chunk list means a
// single feed.
std::vector<Piece> Cut(const std::string& term, size_t limit, std::string_view stream,
                       const std::vector<size_t>& chunks, size_t& pending) {
    StreamCutter cutter(term, limit);
    std::vector<Piece> out;
    const auto emit = [&](Piece&& p) { out.push_back(std::move(p)); };
    size_t at = 0;
    for (size_t n : chunks) {
        // Chunks past the end shrink to what is left: sizes 4, 40 and 3 over 10 bytes feed 4, 6
        // and 0, so empty feeds are exercised too.
        n = std::min(n, stream.size() - at);
        cutter.Feed(reinterpret_cast<const uint8_t*>(stream.data()) + at, n, emit);
        at += n;
    }
    cutter.Feed(reinterpret_cast<const uint8_t*>(stream.data()) + at, stream.size() - at, emit);
    pending = cutter.Pending();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    // "aa" and "aba" overlap themselves: in "aaba" the second a breaks one match but begins the
    // real one. With the empty terminator only slices can come out.
    static const std::array<std::string, 4> kTerms = {"<End>", "aa", "aba", ""};
    const std::string& term = kTerms[in.ConsumeIntegralInRange<size_t>(0, kTerms.size() - 1)];
    const size_t limit = in.ConsumeBool() ? 16384 : in.ConsumeIntegralInRange<size_t>(0, 24);
    // A limit of 0 is expected to act as 1, giving slices of one byte.
    const size_t lim = std::max<size_t>(limit, 1);
    std::vector<size_t> chunks(in.ConsumeIntegralInRange<size_t>(0, 16));
    for (size_t& c : chunks)
        c = in.ConsumeIntegralInRange<size_t>(0, 40);
    const std::string stream = in.ConsumeRemainingBytesAsString();

    size_t pending = 0;
    const std::vector<Piece> pieces = Cut(term, limit, stream, chunks, pending);
    size_t wholePending = 0;
    // The same stream in a single feed is the reference; the chunking must change neither the
    // pieces nor the tail.
    const std::vector<Piece> whole = Cut(term, limit, stream, {}, wholePending);
    fuzz::Check(pending == wholePending, "pending bytes depend on the chunking");
    fuzz::Check(pieces.size() == whole.size(), "pieces depend on the chunking");

    size_t at = 0;  // where the next piece starts in the stream
    const std::string_view s(stream);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        fuzz::Check(p.bytes == whole[i].bytes && p.end == whole[i].end, "pieces depend on the chunking");
        const std::string_view bytes(reinterpret_cast<const char*>(p.bytes.data()), p.bytes.size());
        fuzz::Check(s.substr(at, bytes.size()) == bytes, "a piece is not the stream's next bytes");
        if (p.end) {
            fuzz::Check(!term.empty(), "an end piece without a terminator");
            fuzz::Check(bytes.size() <= lim, "an end piece over the line limit");
            // The terminator that ends it is the first one from the piece's start.
            fuzz::Check(s.find(term, at) == at + bytes.size(),
                        "a piece does not end at the first terminator");
            // The terminator is skipped though no piece holds it. With "aa" and "xaay", the piece
            // "x" moves at from 0 to 3, and the pending "y" makes up the 4 bytes.
            at += bytes.size() + term.size();
        } else {
            fuzz::Check(bytes.size() == lim, "a slice that is not the line limit");
            // A terminator may begin right at the slice's end but not before it. When none is
            // left, find gives npos, which passes as the largest value.
            fuzz::Check(term.empty() || s.find(term, at) >= at + lim, "a slice cuts into a terminator");
            at += bytes.size();
        }
    }
    fuzz::Check(at + pending == s.size(), "bytes lost or invented");
    // What is held back is short of a slice and holds no whole terminator.
    fuzz::Check(term.empty() || s.find(term, at) == std::string_view::npos, "a terminator left in the tail");
    // With a limit of 4 and "<End>", up to 8 bytes may wait, because a terminator that begins near
    // the limit is undecided until its last byte comes.
    fuzz::Check(pending < lim + term.size(), "a tail long enough for a slice was held back");
    return 0;
}
