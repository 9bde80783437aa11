/*
 * Lets ten icons fly on tweens of rising length and checks that each one, on arrival, destroys
 * itself and sends its own money request to a fake server. The connection must stand and the
 * lord's id be set before the icons arrive, since the request carries that id.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "core/cGlobalInfos.h"
#include "core/cSocketProcess.h"
#include "core/net/IPWORKSSOCKET.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "support/FakeServer.h"
#include "support/TestClient.h"
#include "town/GetItem.h"

namespace {

using namespace std::chrono_literals;

TEST(GetItemTest, EveryArrivingIconGoesAndAsksForMoneyOnce) {
    testsupport::TestClient app;
    testsupport::FakeServer server;
    eng::GameObject* global = eng::GameObject::Create("G_GLOBALMANAGER");
    auto* main = global->AddComponent<IPWORKSSOCKET>();
    global->AddComponent<cSocketProcess>();
    cGlobalInfos::nUniqueID = 77;
    ASSERT_TRUE(app.Connect(*main, "127.0.0.1", server.port()) && server.WaitForClient(10s));

    // Ten icons fly to the money bar, each arriving a little after the one before.
    std::vector<eng::Ref<eng::GameObject>> icons;
    for (int i = 0; i < 10; ++i) {
        eng::GameObject* icon = eng::GameObject::Create("GetItem");
        icon->AddComponent<eng::ui::Sprite>()->spriteName = "top_icon01";
        auto* item = icon->AddComponent<GetItem>();
        // Durations run from 0.2 to 0.65 seconds, so one second of frames covers them all.
        auto* move = eng::ui::TweenPosition::Begin(icon, 0.2f + 0.05f * static_cast<float>(i), {200, 600, 0});
        eng::ui::AddCall(move->onFinished, item, "DetroyItem");
        icons.emplace_back(icon);
    }
    app.RunSeconds(1);
    for (const auto& icon : icons)
        EXPECT_FALSE(icon);

    ASSERT_TRUE(server.WaitForRequests(10, 10s));
    // The extra half second lets surplus requests come in; without it, an icon asking twice could
    // go unseen.
    app.RunSeconds(0.5f);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 10u);
    for (const auto& r : requests) {
        EXPECT_EQ(r.codeString, "1140001");
        EXPECT_EQ(r.fields, (std::vector<std::string>{"77"}));
    }
}

}  // namespace
