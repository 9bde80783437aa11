#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace eng::zip {

// One raw DEFLATE stream (no zlib header, no checksum) holding all n bytes. Empty only when zlib
// could not get its working memory.
// level: zlib's 0 (stored) to 9, or -1 for its default.
std::vector<uint8_t> DeflateRaw(const uint8_t* data, size_t n, int level = -1);

// Where inflated bodies go: storage its owner keeps and reuses. It grows only when a body needs more
// room than it has (never past what the call allows), and none of it is zero-filled first.
class InflateBuffer {
  public:
    // `front` bytes are kept ahead of every body for the owner's own use (a message head); they are
    // carried over when the storage grows.
    explicit InflateBuffer(size_t front = 0) : front_(front) {}

    // The front bytes, then the last body; null before the first inflate.
    uint8_t* data() { return storage_.get(); }
    // The front bytes and the last body.
    size_t size() const { return front_ + body_; }
    std::span<const uint8_t> body() const {
        return storage_ ? std::span<const uint8_t>(storage_.get() + front_, body_)
                        : std::span<const uint8_t>();
    }
    size_t capacity() const { return capacity_; }

  private:
    friend bool InflateRaw(const uint8_t* data, size_t n, size_t maxOut, InflateBuffer& out);
    // Makes room for at least `bytes` bytes in all, keeping the front and the first `keep` body bytes.
    void Grow(size_t bytes, size_t keep);

    std::unique_ptr<uint8_t[]> storage_;
    size_t capacity_ = 0;
    size_t front_;
    size_t body_ = 0;
};

// Inflates one raw DEFLATE stream into out, behind its front bytes. Stops at the final block and
// ignores any bytes after it. False, with out's body empty, when the data is damaged, ends before
// the final block, or inflates to more than maxOut.
bool InflateRaw(const uint8_t* data, size_t n, size_t maxOut, InflateBuffer& out);

// As above, into a vector of its own.
std::optional<std::vector<uint8_t>> InflateRaw(const uint8_t* data, size_t n, size_t maxOut);

}  // namespace eng::zip
