#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace testsupport {

class ReplyWriter;

// A list reply code and the record it carries, with a writer for its i-th record (plausible
// figures and names, all alike but for their ids).
struct ListReply {
    const char* code;
    size_t recordSize;
    void (*write)(ReplyWriter& w, int i);

    // The most records one reply of this code can bring: as many as the largest body a link takes
    // holds, and no more than the head's int16 count can name.
    int16_t LargestCount() const;
    // That reply: the head with `result`, then LargestCount records; flagged (deflated) when
    // `deflate`, so that it also goes through the link's inflate.
    std::vector<uint8_t> Largest(uint8_t result, bool deflate = true) const;
};

// Every list reply the client reads records of, on the main link and, last, the chat link's 205000.
std::span<const ListReply> ListReplies();
const ListReply& FindListReply(const char* code);

}  // namespace testsupport
