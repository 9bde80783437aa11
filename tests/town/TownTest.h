#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/FakeServer.h"
#include "support/TestClient.h"

class cSocketProcess;

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

namespace towntest {

// A request as the server reads it: the seven code characters and the body text.
struct Sent {
    std::string code;
    std::string body;
    friend bool operator==(const Sent&, const Sent&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Sent& s) {
    return os << s.code << " " << s.body;
}

using SentList = std::vector<Sent>;

// The town of lord 1234 ("모래성주", castle 25) as after a login: the protocol object and both
// links on the persistent global object, the main link up on a fake main server, the chat
// gateway a silent fake. OpenTown enters the town and lets its start-up requests go out.
class TownTest : public ::testing::Test {
  protected:
    static constexpr int32_t kLord = 1234;
    static constexpr int32_t kCastle = 25;
    static constexpr const char* kNickname = "모래성주";

    void SetUp() override;

    // Enters the town, waits for its start-up requests and forgets them.
    void OpenTown();

    // Sends a reply (or push) as the server does and runs frames until the client has dispatched it.
    void Deliver(const std::vector<uint8_t>& frame);
    // Everything the main server received since the last call, pings left out. A marker request
    // sent last (a pause report, which raises no busy overlay and which the town never sends by
    // itself) shows that the link has passed on everything before it.
    SentList SentSinceLast();

    // A tap in the middle of the widget of the object at path (from the scene's objects), through
    // the whole input path.
    void Tap(eng::GameObject* obj);

    static float X(const eng::ui::Panel* p);
    static bool Shown(const eng::ui::Panel* p);
    static bool OverlayUp();
    // The message box's text while it is shown, else empty.
    static std::string ShownMessage();

    testsupport::TestClient app;
    testsupport::FakeServer mainServer;
    testsupport::FakeServer gateway;
    cSocketProcess* proto = nullptr;
};

}  // namespace towntest
