/*
 * Runs the manager against a real client and a local fake web server. One test creates two
 * managers and checks which one survives; the other sends a GET and a form POST, pumps the client
 * until both finish, then compares what the callers got with what the server recorded.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/cWWWManager.h"
#include "engine/object/GameObject.h"
#include "support/FakeWebServer.h"
#include "support/TestClient.h"

namespace {

class cWWWManagerTest : public ::testing::Test {
  protected:
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(web.port()) + path;
    }

    // Members are destroyed in reverse order, so the server goes first and the client outlives it.
    testsupport::TestClient app;
    testsupport::FakeWebServer web;
};

TEST_F(cWWWManagerTest, TheFirstManagerStaysForTheRunAndALaterOneGoes) {
    eng::GameObject* first = eng::GameObject::Create("cWWWManager");
    cWWWManager* kept = first->AddComponent<cWWWManager>();
    eng::GameObject* second = eng::GameObject::Create("cWWWManager");
    second->AddComponent<cWWWManager>();
    EXPECT_EQ(cWWWManager::_g_Instance, kept);
    EXPECT_TRUE(first->persistent());
    EXPECT_FALSE(second->alive());
}

TEST_F(cWWWManagerTest, AGetAndAFormPostRunAndLeaveTheirResults) {
    web.On("/status", testsupport::WebAnswer::Json("{\"up\":\"1\"}"));
    web.On("/form", testsupport::WebAnswer::Json("taken"));
    cWWWManager* www = eng::GameObject::Create("cWWWManager")->AddComponent<cWWWManager>();

    const eng::web::RequestPtr get = www->GET(Url("/status?x=1"));
    const eng::web::RequestPtr post = www->POST(Url("/form"), {{"name", "모래성주"}, {"level", "12"}});
    // Requests finish only while the client runs, and the assert stops the test before an
    // unfinished result is read.
    ASSERT_TRUE(app.RunUntil([&] { return get->done() && post->done(); }));
    EXPECT_EQ(get->result().body, "{\"up\":\"1\"}");
    EXPECT_EQ(post->result().body, "taken");

    bool sawGet = false, sawPost = false;
    for (const testsupport::WebRequest& r : web.requests()) {
        if (r.method == "GET" && r.target == "/status?x=1") sawGet = true;
        if (r.method == "POST" && r.path == "/form") {
            sawPost = true;
            // The form is compared as a map, so the order of the posted fields does not matter.
            EXPECT_EQ(r.form, (std::map<std::string, std::string>{{"level", "12"}, {"name", "모래성주"}}));
        }
    }
    EXPECT_TRUE(sawGet);
    EXPECT_TRUE(sawPost);
}

}  // namespace
