/*
 * Puts a test into a logged-in town and lets it talk to the client from both sides. SetUp builds
 * the global objects and connects the main link to a fake server; OpenTown, which needs that link,
 * loads the scene under a fixed clock. Replies skip the socket: the Deliver functions build a
 * frame and pass it straight to the protocol object. Requests do travel over the real link, and
 * SentSinceLastCall reads them back from the fake server.
 */
#include "support/TownScene.h"

#include <algorithm>
#include <chrono>
#include <string_view>

#include "core/cGlobalInfos.h"
#include "core/cSocketProcess.h"
#include "core/net/IPWORKSSOCKET.h"
#include "core/net/IPWORKSSOCKET_CHAT.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "support/GlobalManager.h"
#include "support/ReplyWriter.h"
#include "town/cSocketProcess_Chat.h"

namespace testsupport {

using namespace std::chrono_literals;

std::ostream& operator<<(std::ostream& os, const Sent& s) {
    return os << s.code << " " << s.body;
}

void TownScene::SetUp() {
    const GlobalManager g = BuildLoggedInGlobals();
    main = g.main;
    proto = g.proto;
    g.global->AddComponent<cSocketProcess_Chat>();
    cGlobalInfos::nUniqueID = kLord;
    cGlobalInfos::nCastleType = 25;
    cGlobalInfos::nProfile = 2;
    cGlobalInfos::strNickname = "모래성주";
    // The address and port must stand before OpenTown loads the scene, since the chat link
    // connects as the town starts.
    cGlobalInfos::m_GateWay = "127.0.0.1";
    cGlobalInfos::m_GateWayPort = gateway.port();
    ASSERT_TRUE(app.Connect(*main, "127.0.0.1", mainServer.port()) && mainServer.WaitForClient(10s));
}

void TownScene::TearDown() {
    // The fixed time set by OpenTown is static state and would otherwise carry over into the next
    // test.
    eng::Clock::UseSystem();
}

void TownScene::OpenTown() {
    // Away from the half-hourly refresh minutes.
    eng::Clock::SetFixed({2024, 5, 20, 10, 20, 10, 0});
    ASSERT_TRUE(eng::SceneManager::LoadScene("MainGame"));
    app.RunFrames(1);
    // The town opens the chat link as it starts; its look-up follows the connect.
    if (const IPWORKSSOCKET_CHAT* chat = IPWORKSSOCKET_CHAT::g_Instance) {
        ASSERT_TRUE(app.SettleConnect(*chat));
    }
    SentSinceLastCall();
}

void TownScene::Deliver(const std::vector<uint8_t>& frame) {
    // The link cuts the stream at the terminator and hands on what comes before it.
    constexpr std::string_view kEnd = "<End>";
    size_t size = frame.size();
    // The size test comes first because stepping five characters back from the end of a shorter
    // frame would leave the buffer. A 20-byte frame ending in the terminator goes on as 15 bytes;
    // one without it goes on whole.
    if (size >= kEnd.size() && std::equal(kEnd.begin(), kEnd.end(), frame.end() - kEnd.size()))
        size -= kEnd.size();
    proto->DataProcess(frame.data(), static_cast<int32_t>(size));
}

void TownScene::DeliverText(const std::string& code, uint8_t result, const std::string& text) {
    Deliver(ReplyWriter(code).Head(result, 0).Text(text).Frame());
}

void TownScene::DeliverHead(const std::string& code, uint8_t result) {
    Deliver(ReplyWriter(code).Head(result, 0).Frame());
}

std::vector<uint8_t> TownScene::ItemsFrame(const std::string& code, uint8_t result,
                                           const std::vector<ItemRecord>& items, int16_t count) {
    ReplyWriter w(code);
    // A negative count means the true number of records. A larger one, such as 5 with two items,
    // gives a header that promises more than the body holds.
    w.Head(result, count >= 0 ? count : static_cast<int16_t>(items.size()));
    for (const ItemRecord& i : items)
        i.WriteTo(w);
    return w.Frame();
}

void TownScene::DeliverItems(const std::string& code, uint8_t result, const std::vector<ItemRecord>& items,
                             int16_t count) {
    Deliver(ItemsFrame(code, result, items, count));
}

SentList TownScene::SentSinceLastCall() {
    // A request of our own marks the end: what the client sent before it arrives before it. The
    // client may send the same request for itself, so the marker is the one beyond those already in.
    constexpr std::string_view kMarker = "111800";
    const auto markers = [&] {
        const std::vector<Request> requests = mainServer.requests();
        return std::count_if(requests.begin(), requests.end(),
                             [&](const Request& r) { return r.code == kMarker; });
    };
    // If the client has already sent one such request, this is 1 and the loop below waits for the
    // second.
    const auto before = markers();
    proto->req_RewardAd();
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Whatever arrives ends a wait, a ping too, so the markers are counted again after each slice
    // of at most 100 ms.
    while (markers() <= before && std::chrono::steady_clock::now() < deadline)
        mainServer.WaitForRequests(mainServer.requestCount() + 1, 100ms);
    EXPECT_GT(markers(), before) << "the marker request did not arrive";
    SentList sent;
    for (const Request& r : mainServer.requests()) {
        if (r.code == "000000") continue;
        sent.push_back({r.codeString, Utf16ToUtf8(r.text)});
    }
    // Only the last entry goes, so an earlier request of the same code sent by the client stays in
    // the list. The prefix is compared because the marker has six characters and the stored code
    // seven.
    if (!sent.empty() && sent.back().code.starts_with(kMarker)) sent.pop_back();
    mainServer.ClearRequests();
    return sent;
}

}  // namespace testsupport
