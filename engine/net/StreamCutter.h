#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng::net {

// One data event of the TCP client: the bytes up to a terminator (terminator removed, end true) or,
// for a message longer than the line limit, one line-limit slice of it (end false).
struct Piece {
    std::vector<uint8_t> bytes;
    bool end = false;
};

// Cuts a byte stream, fed in arbitrary chunks, into pieces. A terminator that straddles two chunks,
// or that begins inside the last line-limit slice, is never missed: bytes that could still be the
// start of a terminator are held back until the next chunk decides.
class StreamCutter {
  public:
    using Emit = std::function<void(Piece&&)>;

    // An empty terminator never matches: the stream is then only cut at the line limit.
    // A line limit of 0 is taken as 1.
    StreamCutter(std::string terminator, size_t lineLimit);

    // Feeds one chunk; calls emit for every piece completed by it, in order. Stops early when emit
    // asks (see SetStop) so a connection that closes from within an event does not get more pieces.
    void Feed(const uint8_t* data, size_t n, const Emit& emit);

    // Bytes received but not yet handed out (the incomplete tail of the stream).
    size_t Pending() const { return buf_.size() - head_; }

    // Drops the incomplete tail.
    void Reset();

    // Checked before each emit; Feed returns without emitting when it gives true.
    void SetStop(std::function<bool()> stop) { stop_ = std::move(stop); }

  private:
    size_t FindTerminator() const;  // absolute index in buf_, or npos
    void EmitRange(size_t from, size_t to, bool end, const Emit& emit);

    std::string term_;
    size_t limit_;
    std::vector<uint8_t> buf_;
    size_t head_ = 0;  // first byte not yet handed out
    size_t scan_ = 0;  // no terminator starts in [head_, scan_)
    std::function<bool()> stop_;
};

}  // namespace eng::net
