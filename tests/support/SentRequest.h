#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

class FakeServer;

// A request as its server read it: the seven code characters and the body as text, so that a test
// compares what the client sent with what it expects in one line.
struct SentRequest {
    std::string code;
    std::string body;
    friend bool operator==(const SentRequest&, const SentRequest&) = default;
};

std::ostream& operator<<(std::ostream& os, const SentRequest& s);

using SentList = std::vector<SentRequest>;

// Every request the server got so far, in order, pings left out.
SentList SentTo(const FakeServer& server);

}  // namespace testsupport
