#pragma once

// Reading the sandbox's answers in tests (tests/support/Sandbox*RepliesTest.cpp): a request as its
// servers get it, and a reply frame as the client reads it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/codec/ByteBuffer.h"
#include "core/codec/ReplyFields.h"
#include "core/codec/stCOMMAND.h"
#include "support/FakeServer.h"
#include "tools/sandbox/SandboxReplies.h"

namespace testsupport {

// A request as FakeServer decodes it: the empty piece after the final '|' is not a field.
Request MakeRequest(const std::string& code7, const std::string& body);

// One reply frame read the way the client's link and dispatcher read it.
struct DecodedReply {
    std::string code;
    stCOMMAND head;
    std::vector<uint8_t> body;  // after the code, inflated when flagged
    ByteBuffer payload;         // the body with its cursor after the head
};

// Nothing for a frame without its terminator, with a bad flag or a body that does not inflate.
std::optional<DecodedReply> DecodeReply(const std::vector<uint8_t>& frame);

// The one reply the sandbox gives a request, decoded; fails the test when there is not exactly one.
std::optional<DecodedReply> AnswerOne(sandbox::World& world, sandbox::Server server, const std::string& code7,
                                      const std::string& body);

// Every reply the sandbox gives a request, decoded, in order.
std::vector<DecodedReply> AnswerAll(sandbox::World& world, sandbox::Server server, const std::string& code7,
                                    const std::string& body);

// The text of a text reply, read from the payload's cursor, as the client's handlers split it.
ReplyFields TextOf(DecodedReply& d);
// The same as a list; the empty piece after the final '|' is not a field.
std::vector<std::string> TextFields(DecodedReply& d);

}  // namespace testsupport
