/*
 * Turns a code and a body into a sandbox request and the resulting frames back into fields a test
 * can compare. AnswerOne and AnswerAll run the whole way: MakeRequest, sandbox::Answer, then
 * DecodeReply. TextOf and TextFields go on from the cursor that DecodeReply leaves after the head.
 */
#include "support/SandboxReplyReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "core/codec/R_STRING.h"
#include "support/ReplyWriter.h"

namespace testsupport {

Request MakeRequest(const std::string& code7, const std::string& body) {
    Request r;
    r.codeString = code7;
    r.code = code7.substr(0, 6);
    // The seventh character is the flag; a code of six or fewer leaves it 0.
    r.flag = code7.size() > 6 ? code7[6] : 0;
    r.text = Utf8ToUtf16(body);
    for (size_t start = 0; start < body.size();) {
        // Without a further bar, find gives npos and min turns it into the end of the body, so an
        // unclosed last piece is kept. "a||b|" gives a, an empty field and b.
        const size_t bar = std::min(body.find('|', start), body.size());
        r.fields.push_back(body.substr(start, bar - start));
        start = bar + 1;
    }
    return r;
}

std::optional<DecodedReply> DecodeReply(const std::vector<uint8_t>& frame) {
    constexpr std::string_view kEnd = "<End>";
    // Six characters of code, one flag and the five of the terminator: under 12 bytes the offsets
    // below would leave the frame.
    if (frame.size() < 7 + kEnd.size()) return std::nullopt;
    if (std::string_view(reinterpret_cast<const char*>(frame.data()) + frame.size() - kEnd.size(),
                         kEnd.size()) != kEnd)
        return std::nullopt;
    std::vector<uint8_t> body(frame.begin() + 7, frame.end() - static_cast<std::ptrdiff_t>(kEnd.size()));
    if (frame[6] == '1') {
        std::optional<std::vector<uint8_t>> inflated = RawInflate(body);
        if (!inflated) return std::nullopt;
        body = std::move(*inflated);
    } else if (frame[6] != '0') {
        return std::nullopt;
    }
    DecodedReply d{
        std::string(frame.begin(), frame.begin() + 6), {}, body, ByteBuffer(body.data(), body.size())};
    // Reading the head moves the cursor on, so payload then starts at the text or the records.
    d.head.set(&d.payload);
    return d;
}

std::optional<DecodedReply> AnswerOne(sandbox::World& world, sandbox::Server server, const std::string& code7,
                                      const std::string& body) {
    const sandbox::Frames frames = sandbox::Answer(world, server, MakeRequest(code7, body));
    EXPECT_EQ(frames.size(), 1u) << code7 << " " << body;
    // EXPECT_EQ records the failure but does not stop, and frames[0] may not exist.
    if (frames.size() != 1) return std::nullopt;
    return DecodeReply(frames[0]);
}

std::vector<DecodedReply> AnswerAll(sandbox::World& world, sandbox::Server server, const std::string& code7,
                                    const std::string& body) {
    std::vector<DecodedReply> replies;
    for (const std::vector<uint8_t>& frame : sandbox::Answer(world, server, MakeRequest(code7, body))) {
        std::optional<DecodedReply> d = DecodeReply(frame);
        EXPECT_TRUE(d) << code7 << " " << body;
        // A frame that does not decode fails the test and is left out, so the list can be shorter
        // than the frames sent.
        if (d) replies.push_back(std::move(*d));
    }
    return replies;
}

ReplyFields TextOf(DecodedReply& d) {
    R_STRING text;
    // Takes the text from the cursor and moves it, so call this once per reply.
    text.recv(&d.payload);
    return ReplyFields(text.strMsg);
}

std::vector<std::string> TextFields(DecodedReply& d) {
    const ReplyFields fields = TextOf(d);
    std::vector<std::string> out;
    // Written as i + 1 < size so that a size of 0 does not wrap around.
    for (size_t i = 0; i + 1 < fields.size(); ++i)
        out.emplace_back(fields.Text(i));
    return out;
}

}  // namespace testsupport
