#pragma once

#include <cstdint>

namespace NETWORK_DEFINE {

// Capacity of a reply buffer when it is made.
inline constexpr int32_t MAX_BUFFER_LENGTH = 49152;
inline constexpr int32_t MAX_QUEUE = 500;

// Upper bound for a reply buffer grown past MAX_BUFFER_LENGTH (ByteBuffer::allocate, or the capacity
// given when a buffer is made from a body). A body above this is never held, whatever the wire claims.
inline constexpr int32_t MAX_REPLY_BODY_LENGTH = 1 << 20;

}  // namespace NETWORK_DEFINE
