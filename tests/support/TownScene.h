#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "support/FakeServer.h"
#include "support/ItemRecord.h"
#include "support/TestClient.h"

class IPWORKSSOCKET;
class cSocketProcess;

namespace testsupport {

// A request as the server reads it: the seven code characters and the body text.
struct Sent {
    std::string code;
    std::string body;
    friend bool operator==(const Sent&, const Sent&) = default;
};
std::ostream& operator<<(std::ostream& os, const Sent& s);
using SentList = std::vector<Sent>;

// The town ("MainGame") as after a login of lord 1001: the protocol object and both links on the
// persistent global object, the main link up on a fake main server, the chat gateway a silent fake.
class TownScene : public ::testing::Test {
  protected:
    static constexpr int32_t kLord = 1001;

    void SetUp() override;
    void TearDown() override;

    // Loads the town, runs its first frame and forgets its start-up requests.
    void OpenTown();

    // Hands one reply to the dispatcher, as the main link does with a complete message (inflated).
    void Deliver(const std::vector<uint8_t>& frame);
    void DeliverText(const std::string& code, uint8_t result, const std::string& text);
    void DeliverHead(const std::string& code, uint8_t result);
    // A list message; count defaults to the records written.
    void DeliverItems(const std::string& code, uint8_t result, const std::vector<ItemRecord>& items,
                      int16_t count = -1);
    static std::vector<uint8_t> ItemsFrame(const std::string& code, uint8_t result,
                                           const std::vector<ItemRecord>& items, int16_t count = -1);

    // Everything the main server got since the last call, pings left out. A marker request sent
    // last shows that the link has passed on everything before it.
    SentList SentSinceLastCall();

    TestClient app;
    FakeServer mainServer;
    FakeServer gateway;
    IPWORKSSOCKET* main = nullptr;
    cSocketProcess* proto = nullptr;
};

}  // namespace testsupport
