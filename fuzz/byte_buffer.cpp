// ByteBuffer driven by the input: every reader and writer, allocate, get, put and addBytes with
// hostile sizes, views, and fields set by hand. While the fields are as the buffer left them, every
// result is checked against a plain model of the buffer; once set by hand, no operation may leave
// the storage or end the program.
#include <bit>
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "core/codec/ByteBuffer.h"
#include "core/codec/NETWORK_DEFINE.h"

namespace {

// Keeps pos <= end <= storage.size(), which is what lets Unread and Room subtract without
// wrapping. An operation that does not fit changes nothing at all, and the real buffer is held to
// the same rule.
struct Model {
    std::vector<uint8_t> storage = std::vector<uint8_t>(NETWORK_DEFINE::MAX_BUFFER_LENGTH);
    size_t pos = 0, end = 0;
    bool view = false;  // reads the body where it lies: full, nothing can be written

    size_t Unread() const { return end - pos; }
    size_t Room() const { return view ? 0 : storage.size() - end; }
    // Little-endian: with 34 12 unread and w = 2 it gives 0x1234 and moves pos by 2. With only one
    // byte unread it gives 0 and pos stays, so a short read looks like a zero value and only the
    // cursor tells them apart.
    uint64_t Read(size_t w) {
        if (Unread() < w) return 0;
        uint64_t v = 0;
        for (size_t i = 0; i < w; ++i)
            v |= static_cast<uint64_t>(storage[pos + i]) << (8 * i);
        pos += w;
        return v;
    }
    void Write(uint64_t v, size_t w) {
        if (Room() < w) return;
        for (size_t i = 0; i < w; ++i)
            storage[end + i] = static_cast<uint8_t>(v >> (8 * i));
        end += w;
    }
    // All or nothing, like Write. The test for n == 0 also keeps the null data() an empty vector
    // may have away from memmove.
    void Append(const uint8_t* p, size_t n) {
        if (n == 0 || n > Room()) return;
        std::memmove(storage.data() + end, p, n);
        end += n;
    }
};

// Compares the written bytes from index 0 up to the write end, those already read included, so a
// write that damages consumed bytes is noticed too.
void Same(const ByteBuffer& b, const Model& m) {
    fuzz::Check(b._nPos == static_cast<int32_t>(m.pos) && b._nAddPos == static_cast<int32_t>(m.end),
                "the cursor or write end differs from the model");
    fuzz::Check(b.MAX_BUFFER_SIZE == static_cast<int32_t>(m.storage.size()),
                "the capacity differs from the model");
    fuzz::Check(b.GetDataSize() == static_cast<int32_t>(m.Unread()),
                "the unread count differs from the model");
    fuzz::Check(b.array() == std::vector<uint8_t>(m.storage.begin(), m.storage.begin() + m.end),
                "the bytes differ from the model");
}

}  // namespace

// The input is a small program: first a length and the bytes of the source buffer for addBytes,
// then steps of one operation byte, one width byte and whatever that operation takes. Each step
// acts on b and, while modelled holds, on m in the same way. An input that runs out in the middle
// of a step reads as zeros.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    ByteBuffer b;
    Model m;
    bool modelled = true;
    const std::vector<uint8_t> srcBytes = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 64));
    const ByteBuffer src(srcBytes.data(), srcBytes.size());
    // The whole storage, not just the bytes given: case 8 measures its ranges against this size.
    const std::vector<uint8_t> srcStorage = src._ArrayByte;
    std::vector<uint8_t> viewed;  // what a view reads; lives as long as the view

    for (int step = 0; step < 64 && in.remaining_bytes() > 0; ++step) {
        const uint8_t op = in.ConsumeIntegral<uint8_t>() % 20;
        // 1, 2, 4 or 8. The byte is taken even by operations that ignore the width, so the bytes
        // 04 02 mean a putInt, whose value follows.
        const auto width = static_cast<size_t>(1) << in.ConsumeIntegralInRange<int>(0, 3);
        switch (op) {
            case 0: {  // readers
                uint64_t got = 0;
                switch (width) {
                    case 1:
                        got = b.getByte();
                        break;
                    case 2:
                        // Through the unsigned type of the same width, or a negative value would
                        // be sign-extended: -1 must become 0xFFFF to equal what the model reads.
                        got = static_cast<uint16_t>(b.getShort());
                        break;
                    case 4:
                        got = static_cast<uint32_t>(b.getInt());
                        break;
                    default:
                        got = static_cast<uint64_t>(b.getLong());
                        break;
                }
                // m.Read also moves the model's cursor, so it has to run exactly once for each
                // read of b.
                if (modelled) fuzz::Check(got == m.Read(width), "a reader's value differs from the model");
                break;
            }
            case 1: {
                const bool v = b.getBool();
                if (modelled) fuzz::Check(v == (m.Read(1) != 0), "getBool differs from the model");
                break;
            }
            case 2: {
                const uint8_t v = b.getChar();
                // A char takes two bytes and yields the low one: 41 01 gives 0x41. With a single
                // byte left, it gives 0 and takes nothing.
                if (modelled) fuzz::Check(v == (m.Read(2) & 0xFF), "getChar differs from the model");
                break;
            }
            case 3: {
                const double d = b.getDouble();
                const float f = b.getFloat();
                // The model must read in the order b did, 8 bytes and then 4. With 6 unread, the
                // double gives 0 and takes nothing, then the float takes 4. Bits are compared
                // because a NaN does not equal itself.
                if (modelled) {
                    fuzz::Check(std::bit_cast<uint64_t>(d) == m.Read(8), "getDouble differs from the model");
                    fuzz::Check(std::bit_cast<uint32_t>(f) == m.Read(4), "getFloat differs from the model");
                }
                break;
            }
            case 4: {  // writers
                // Eight input bytes go whatever the width; the narrower writers and m.Write both
                // keep the low ones.
                const uint64_t v = in.ConsumeIntegral<uint64_t>();
                switch (width) {
                    case 1:
                        b.put(static_cast<uint8_t>(v));
                        break;
                    case 2:
                        b.putShort(static_cast<int16_t>(v));
                        break;
                    case 4:
                        b.putInt(static_cast<int32_t>(v));
                        break;
                    default:
                        b.putLong(static_cast<int64_t>(v));
                        break;
                }
                if (modelled) m.Write(v, width);
                break;
            }
            case 5: {
                const double v = std::bit_cast<double>(in.ConsumeIntegral<uint64_t>());
                b.putDouble(v);
                const uint16_t u = in.ConsumeIntegral<uint16_t>();
                b.putuShort(u);
                // Two separate writes: with 5 bytes of room the double is dropped and the short
                // still goes in.
                if (modelled) {
                    m.Write(std::bit_cast<uint64_t>(v), 8);
                    m.Write(u, 2);
                }
                break;
            }
            case 6: {  // put of an array, whole or a range
                const std::vector<uint8_t> bytes =
                    in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 300));
                if (in.ConsumeBool()) {
                    b.put(bytes);
                    if (modelled) m.Append(bytes.data(), bytes.size());
                } else {
                    // The remainder keeps its sign, so both values lie in -399..399 and negative
                    // or overlong ranges come up often.
                    const int32_t offset = in.ConsumeIntegral<int32_t>() % 400;
                    const int32_t length = in.ConsumeIntegral<int32_t>() % 400;
                    b.put(bytes, offset, length);
                    // A range that does not lie wholly inside the array must write nothing: for 10
                    // bytes, offset 8 and length 3 reach 11 and are refused.
                    if (modelled && !bytes.empty() && offset >= 0 && length >= 1 &&
                        static_cast<size_t>(offset) + static_cast<size_t>(length) <= bytes.size())
                        m.Append(bytes.data() + offset, static_cast<size_t>(length));
                }
                break;
            }
            case 7: {  // get into an array
                std::vector<uint8_t> dest(in.ConsumeIntegralInRange<size_t>(0, 300), 0xAA);
                const int32_t offset = in.ConsumeIntegral<int32_t>();
                const int32_t length = in.ConsumeIntegral<int32_t>() % 400;
                b.get(dest, offset, length);
                // The offset counts only towards the unread bytes required; the copy starts at the
                // cursor and lands at the front of dest. With 10 unread, offset 4 and length 6
                // copy 6 bytes and move the cursor by 6, while offset 5 copies nothing. The sum is
                // made in size_t because offset can be close to the int32_t maximum.
                if (modelled && length >= 1 && offset >= 0 &&
                    m.Unread() >= static_cast<size_t>(offset) + static_cast<size_t>(length) &&
                    dest.size() >= static_cast<size_t>(length)) {
                    fuzz::Check(
                        std::memcmp(dest.data(), m.storage.data() + m.pos, static_cast<size_t>(length)) == 0,
                        "get copied other bytes than the model's");
                    m.pos += static_cast<size_t>(length);
                }
                break;
            }
            case 8: {
                const int32_t offset = in.ConsumeIntegral<int32_t>() % 100;
                const int32_t length = in.ConsumeIntegral<int32_t>() % 60000;
                b.addBytes(src, offset, length);
                if (modelled && offset >= 0 && length >= 1 &&
                    static_cast<size_t>(offset) + static_cast<size_t>(length) <= srcStorage.size() &&
                    static_cast<size_t>(length) <= m.Room())
                    m.Append(srcStorage.data() + offset, static_cast<size_t>(length));
                break;
            }
            case 9: {  // allocate, small, large and hostile
                const int32_t n = in.ConsumeBool() ? in.ConsumeIntegral<int32_t>()
                                                   : in.ConsumeIntegralInRange<int32_t>(-10, 70000);
                b.allocate(n);
                if (modelled) {
                    // New zeroed storage comes only when n is in range and the buffer is too small
                    // or a view, and it does not shrink: a view of 100 bytes given n = 20 becomes
                    // 100 writable bytes. A refused n still empties the buffer through the line
                    // after this block.
                    if (n >= 0 && n <= NETWORK_DEFINE::MAX_REPLY_BODY_LENGTH &&
                        (static_cast<size_t>(n) > m.storage.size() || m.view)) {
                        m.storage.assign(std::max(static_cast<size_t>(n), m.storage.size()), 0);
                        m.view = false;
                    }
                    m.pos = m.end = 0;
                }
                break;
            }
            case 10: {
                const std::vector<uint8_t> a = b.array();
                if (modelled)
                    fuzz::Check(a == std::vector<uint8_t>(m.storage.begin(), m.storage.begin() + m.end),
                                "array differs from the model");
                break;
            }
            case 11:
                b.clear();
                // Done without asking modelled: once that is false, m is not compared again until
                // case 17 or the default case replaces it.
                m.pos = m.end = 0;
                break;
            case 12:
                b.rewind();
                m.pos = 0;
                break;
            case 13: {
                const std::vector<uint8_t> bytes =
                    in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 300));
                b.assign(bytes.data(), bytes.size());
                m.pos = m.end = 0;
                // A body larger than the room is refused after the reset, so the buffer ends up
                // empty rather than keeping its old content. The same happens on a non-empty view,
                // which has no room.
                m.Append(bytes.data(), bytes.size());
                break;
            }
            case 14:
                b._nPos = in.ConsumeIntegral<int32_t>();
                // Stays false through clear, rewind, assign and allocate; only a newly made buffer
                // brings the checks back.
                modelled = false;
                break;
            case 15:
                b._nAddPos = in.ConsumeIntegral<int32_t>();
                modelled = false;
                break;
            case 16:
                b.MAX_BUFFER_SIZE = in.ConsumeIntegral<int32_t>();
                modelled = false;
                break;
            case 17: {  // a view of a body where it lies
                // This may free the bytes an earlier view in b still reads, so b has to be
                // replaced before anything else uses it.
                viewed = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 300));
                b = ByteBuffer::View(viewed.data(), viewed.size());
                modelled = true;
                m = Model{};
                m.storage = viewed;
                m.end = viewed.size();
                m.view = !viewed.empty();
                break;
            }
            default: {  // a buffer made from a body with a chosen capacity
                const std::vector<uint8_t> bytes =
                    in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 300));
                const size_t capacity = in.ConsumeIntegralInRange<size_t>(0, 70000);
                b = ByteBuffer(bytes.data(), bytes.size(), capacity);
                modelled = true;
                m = Model{};
                // A capacity over the limit is cut down to it, where allocate refuses one. A body
                // that does not fit is left out whole: 300 bytes with capacity 100 give an empty
                // buffer.
                m.storage.assign(
                    std::min(capacity, static_cast<size_t>(NETWORK_DEFINE::MAX_REPLY_BODY_LENGTH)), 0);
                m.Append(bytes.data(), bytes.size());
                break;
            }
        }
        // Checked after each step, so a difference is reported at the operation that caused it.
        if (modelled) Same(b, m);
    }
    return 0;
}
