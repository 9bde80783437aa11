/*
 * Cuts a byte stream into pieces at each terminator, and cuts lines longer than the limit into
 * slices with `end` false. Feed appends to buf_ and emits what it can; the rest waits for the next
 * call. head_ marks the first byte not yet emitted and scan_, never before it, where the search
 * resumes.
 */
#include "engine/net/StreamCutter.h"

#include <algorithm>
#include <string_view>

namespace eng::net {

// The limit is at least 1, as slices of 0 bytes would keep Feed looping forever.
StreamCutter::StreamCutter(std::string terminator, size_t lineLimit)
    : term_(std::move(terminator)), limit_(std::max<size_t>(lineLimit, 1)) {
    buf_.reserve(limit_ + term_.size() + 8192);
}

void StreamCutter::Reset() {
    buf_.clear();
    head_ = 0;
    scan_ = 0;
}

size_t StreamCutter::FindTerminator() const {
    if (term_.empty()) return std::string_view::npos;
    const std::string_view hay(reinterpret_cast<const char*>(buf_.data()), buf_.size());
    return hay.find(term_, scan_);
}

void StreamCutter::EmitRange(size_t from, size_t to, bool end, const Emit& emit) {
    Piece p;
    p.bytes.assign(buf_.begin() + static_cast<std::ptrdiff_t>(from),
                   buf_.begin() + static_cast<std::ptrdiff_t>(to));
    p.end = end;
    emit(std::move(p));
}

void StreamCutter::Feed(const uint8_t* data, size_t n, const Emit& emit) {
    if (n > 0) buf_.insert(buf_.end(), data, data + n);
    const size_t t = term_.size();
    for (;;) {
        // Stopping leaves the remaining bytes buffered; a later Feed, even with n of 0, goes on
        // from them.
        if (stop_ && stop_()) break;
        const size_t pos = FindTerminator();
        if (pos != std::string_view::npos && pos - head_ <= limit_) {
            EmitRange(head_, pos, true, emit);
            head_ = pos + t;
            scan_ = head_;
            continue;
        }
        // A full slice may only go out once every terminator that could start inside it (or right
        // after it) is wholly in view; otherwise the slice could cut a terminator in two.
        const bool overLimit = pos != std::string_view::npos || buf_.size() - head_ >= limit_ + t;
        if (overLimit) {
            EmitRange(head_, head_ + limit_, false, emit);
            head_ += limit_;
            if (pos == std::string_view::npos) {
                scan_ = std::max(head_, buf_.size() - std::min(buf_.size(), t > 0 ? t - 1 : 0));
            } else {
                scan_ = head_;
            }
            continue;
        }
        // The last t - 1 bytes are searched again, as a terminator may have begun there.
        scan_ = std::max(head_, buf_.size() - std::min(buf_.size(), t > 0 ? t - 1 : 0));
        break;
    }
    if (head_ > 0) {
        buf_.erase(buf_.begin(), buf_.begin() + static_cast<std::ptrdiff_t>(head_));
        scan_ -= head_;
        head_ = 0;
    }
}

}  // namespace eng::net
