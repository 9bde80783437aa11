// A link's reader side, join and decode over a stream of pieces (flagged and unflagged messages,
// over-long ones, ones under 7 bytes, damaged and sound deflate), with frames run in between:
// every message is handed on whole, in order, exactly when it can be, and nothing else is.
#include <zlib.h>

#include <optional>
#include <vector>

#include "FuzzSupport.h"
#include "core/codec/NETWORK_DEFINE.h"
#include "core/net/IPWORKSSOCKET.h"
#include "engine/app/Application.h"
#include "engine/object/GameObject.h"
#include "engine/zip/Deflate.h"

namespace {

using Bytes = std::vector<uint8_t>;

// zlib's own reading of one raw stream, as the link is to take it: the final block ends it,
// whatever follows is ignored, and more than the cap is no body.
std::optional<Bytes> ReferenceInflate(const uint8_t* data, size_t n, size_t cap) {
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return std::nullopt;
    Bytes out;
    uint8_t buf[4096];
    z.next_in = const_cast<uint8_t*>(data);
    z.avail_in = static_cast<uInt>(n);
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = buf;
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), buf, buf + (sizeof buf - z.avail_out));
        if (out.size() > cap) rc = Z_BUF_ERROR;
        if (rc == Z_BUF_ERROR && z.avail_in == 0 && out.size() <= cap) break;  // input ran out
    }
    inflateEnd(&z);
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

// What the dispatcher must get for one whole message, if anything.
std::optional<Bytes> Expected(const Bytes& joined) {
    if (joined.size() > static_cast<size_t>(ServerLink::kJoinBufferSize) || joined.size() < 7)
        return std::nullopt;
    if (joined[6] != '1') return joined;
    std::optional<Bytes> body = ReferenceInflate(joined.data() + 7, joined.size() - 7,
                                                 static_cast<size_t>(NETWORK_DEFINE::MAX_REPLY_BODY_LENGTH));
    if (!body) return std::nullopt;
    Bytes m(joined.begin(), joined.begin() + 7);
    m.insert(m.end(), body->begin(), body->end());
    return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietEngine();
    eng::GameObject* global = eng::GameObject::Create("G_GLOBALMANAGER");
    IPWORKSSOCKET* link = global->AddComponent<IPWORKSSOCKET>();
    std::vector<Bytes> got;
    link->SetDispatcher([&](const uint8_t* b, int32_t n) {
        fuzz::Check(n >= 7, "a message without a head was handed on");
        got.emplace_back(b, b + n);
    });

    std::vector<Bytes> expected;
    size_t ended = 0;  // messages whose last piece came, handed on or dropped
    Bytes open;        // the message under way
    auto deliver = [&](Bytes bytes, bool end) {
        open.insert(open.end(), bytes.begin(), bytes.end());
        link->ipport1_OnDataIn(eng::net::Piece{std::move(bytes), end});
        if (!end) return;
        ++ended;
        if (std::optional<Bytes> m = Expected(open)) expected.push_back(std::move(*m));
        open.clear();
    };

    fuzz::Input in(data, size);
    while (in.remaining_bytes() > 0) {
        const uint8_t op = in.ConsumeIntegral<uint8_t>();
        const bool end = op & 0x10;
        switch (op % 8) {
            case 0:
                eng::Application::RunFrame(1.0f / 60);
                break;
            case 1: {  // a long piece, as the reader slices a long message
                // Up to a little past the join buffer, which takes a head and the largest body.
                const size_t n = in.ConsumeIntegralInRange<size_t>(0, 20000) * (end ? 1 : 56);
                Bytes b(n, in.ConsumeIntegral<uint8_t>());
                deliver(std::move(b), end);
                break;
            }
            case 2: {  // a sound flagged message, in one or two pieces
                Bytes m = in.ConsumeBytes<uint8_t>(6);
                m.resize(6, '0');
                m.push_back('1');
                const Bytes body = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 3000));
                const Bytes z =
                    eng::zip::DeflateRaw(body.data(), body.size(), in.ConsumeIntegralInRange<int>(-1, 9));
                m.insert(m.end(), z.begin(), z.end());
                const size_t cut = in.ConsumeIntegralInRange<size_t>(0, m.size());
                deliver(Bytes(m.begin(), m.begin() + static_cast<std::ptrdiff_t>(cut)), false);
                deliver(Bytes(m.begin() + static_cast<std::ptrdiff_t>(cut), m.end()), true);
                break;
            }
            default:
                deliver(in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 64)), end);
                break;
        }
    }
    // Enough frames for every whole message, a dropped one taking its place in a frame's share as
    // much as one handed on; the one still under way stays.
    for (size_t i = 0; i <= ended / ServerLink::kMessagesPerFrame + 1; ++i)
        eng::Application::RunFrame(1.0f / 60);

    fuzz::Check(got.size() == expected.size(), "a message lost or invented");
    for (size_t i = 0; i < got.size(); ++i)
        fuzz::Check(got[i] == expected[i], "a message handed on changed");
    return 0;
}
