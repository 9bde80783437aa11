/*
 * Turns the requests a fake server received into pairs of code and UTF-8 body that tests can
 * compare and print.
 */
#include "support/SentRequest.h"

#include "support/FakeServer.h"
#include "support/ReplyWriter.h"

namespace testsupport {

std::ostream& operator<<(std::ostream& os, const SentRequest& s) {
    return os << s.code << " " << s.body;
}

SentList SentTo(const FakeServer& server) {
    SentList sent;
    // The ping is recognised by its six-digit code; the list keeps codeString.
    for (const Request& r : server.requests())
        if (r.code != "000000") sent.push_back({r.codeString, Utf16ToUtf8(r.text)});
    return sent;
}

}  // namespace testsupport
