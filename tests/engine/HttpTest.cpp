/*
 * Runs the HTTP client against a small web server on the loopback address, and checks the URL
 * splitter and the JSON helpers on their own. A request starts when Get or PostForm is called, is
 * worked on away from the main thread, and turns done only while the test client runs frames, so
 * the tests run frames before they read result(). Answers are registered with web.On before the
 * request is sent, since an unknown path is answered with 404.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/web/Http.h"
#include "engine/web/Json.h"
#include "support/FakeWebServer.h"
#include "support/TestClient.h"

namespace {

using namespace std::chrono_literals;

// A port nothing listens on: taken from the system and given back at once.
int RefusingPort() {
    testsupport::FakeWebServer probe;
    const int port = probe.port();
    probe.Stop();
    return port;
}

class HttpTest : public ::testing::Test {
  protected:
    // Runs frames until the result has been handed over. The return value has to be asserted
    // before result() is read, as false means the request is still not done.
    bool Finish(const eng::web::RequestPtr& r) {
        return app.RunUntil([&] { return r->done(); });
    }

    testsupport::TestClient app;
    testsupport::FakeWebServer web;
};

TEST_F(HttpTest, AGetHandsItsBodyToTheMainThreadInAFrame) {
    web.On("/a/b", testsupport::WebAnswer::Json("{\"x\":\"1\"}"));
    const eng::web::RequestPtr r = eng::web::Get("127.0.0.1", web.port(), "/a/b");
    ASSERT_TRUE(web.WaitForRequests(1, 10s));
    // The worker may have finished, but nothing is handed over outside a frame.
    EXPECT_FALSE(r->done());
    ASSERT_TRUE(Finish(r));
    EXPECT_TRUE(r->result().ok());
    EXPECT_EQ(r->result().status, 200);
    EXPECT_EQ(r->result().body, "{\"x\":\"1\"}");
    EXPECT_EQ(web.requests().at(0).method, "GET");
}

TEST_F(HttpTest, FailuresSayWhatWentWrong) {
    web.On("/broken", testsupport::WebAnswer::Status(500));
    // The four requests are started while this table is built, so they run side by side and the
    // loop just collects them in turn.
    const struct {
        const char* name;
        eng::web::RequestPtr request;
        const char* error;
    } cases[] = {
        {"server error", eng::web::Get("127.0.0.1", web.port(), "/broken"), "HTTP 500"},
        {"unknown page", eng::web::Get("127.0.0.1", web.port(), "/nothing"), "HTTP 404"},
        {"refused", eng::web::Get("127.0.0.1", RefusingPort(), "/"), "no connection"},
        {"not a URL", eng::web::Get("ftp://127.0.0.1/x"), "not a usable address"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Finish(c.request));
        EXPECT_FALSE(c.request->result().ok());
        EXPECT_EQ(c.request->result().error, c.error);
        EXPECT_EQ(c.request->result().body, "");
    }
}

TEST_F(HttpTest, AnAnswerOverTheCapIsRefusedWhole) {
    web.On("/big", testsupport::WebAnswer::Json(std::string(eng::web::kMaxBodyBytes + 1, 'x')));
    const eng::web::RequestPtr r = eng::web::Get("127.0.0.1", web.port(), "/big");
    ASSERT_TRUE(Finish(r));
    EXPECT_FALSE(r->result().ok());
    EXPECT_EQ(r->result().body, "");
}

TEST_F(HttpTest, ASilentServerRunsIntoTheReadTimeOut) {
    testsupport::WebAnswer held = testsupport::WebAnswer::Json("{}");
    // The condition is not met at any time, so the server holds the answer until its 5 s give-up,
    // long after the client's 200 ms read limit has passed.
    held.holdUntil = [] { return false; };
    held.giveUp = 5s;
    web.On("/slow", held);
    eng::web::Timeouts quick;
    quick.read = 200ms;
    const eng::web::RequestPtr r = eng::web::Get("127.0.0.1", web.port(), "/slow", quick);
    ASSERT_TRUE(Finish(r));
    EXPECT_EQ(r->result().error, "reading the answer failed or timed out");
}

TEST_F(HttpTest, AFormPostSendsOneFieldPerEntry) {
    web.On("/form", testsupport::WebAnswer::Json("ok"));
    const std::string url = "http://127.0.0.1:" + std::to_string(web.port()) + "/form";
    // The space and the ampersand must be escaped on the way: sent raw, id=a b&c&n=7 would read as
    // three fields, id, c and n.
    const eng::web::RequestPtr r = eng::web::PostForm(url, {{"id", "a b&c"}, {"n", "7"}});
    ASSERT_TRUE(Finish(r));
    EXPECT_EQ(r->result().body, "ok");
    const testsupport::WebRequest sent = web.requests().at(0);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.form, (std::map<std::string, std::string>{{"id", "a b&c"}, {"n", "7"}}));
}

class Awaiter : public eng::Behaviour {
  public:
    eng::web::RequestPtr request;
    std::string got;
    // request has to be set before this starts, because the routine awaits it at once and reads
    // its result on waking.
    eng::Routine Fetch() {
        co_await eng::web::Done(request);
        got = request->result().body;
    }
};

TEST_F(HttpTest, ARoutineAwaitsTheResult) {
    web.On("/r", testsupport::WebAnswer::Json("body"));
    auto* a = eng::GameObject::Create("Awaiter")->AddComponent<Awaiter>();
    a->request = eng::web::Get("127.0.0.1", web.port(), "/r");
    a->StartRoutine(a->Fetch());
    EXPECT_EQ(a->got, "");
    ASSERT_TRUE(app.RunUntil([&] { return !a->got.empty(); }));
    EXPECT_EQ(a->got, "body");
}

// The path keeps the query, loses the fragment and gets a leading slash when it has none, so a
// bare host followed by ?q gives the path /?q.
TEST(HttpUrl, SplitsOriginFromPath) {
    const struct {
        const char* url;
        const char* origin;
        const char* path;
    } cases[] = {
        {"http://127.0.0.1:3030/mobile/notice/read/12", "http://127.0.0.1:3030", "/mobile/notice/read/12"},
        {"https://example.org", "https://example.org", "/"},
        {"http://host/a?b=1#frag", "http://host", "/a?b=1"},
        {"http://host?q", "http://host", "/?q"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const auto parts = eng::web::SplitUrl(c.url);
        ASSERT_TRUE(parts);
        EXPECT_EQ(parts->origin, c.origin);
        EXPECT_EQ(parts->path, c.path);
    }
    for (const char* bad : {"", "127.0.0.1/x", "ftp://host/x", "http:///x", "http://user@host/x"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(eng::web::SplitUrl(bad));
    }
}

TEST(Json, NothingMalformedThrows) {
    // The last entry is a quoted string holding the byte ff, which cannot occur in UTF-8. Bad
    // input must give an empty result, not an exception.
    for (const char* bad : {"", "{", "nul", "{\"a\":}", "[1,2", "\"\xff\""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(eng::web::ParseJson(bad));
    }
    EXPECT_TRUE(eng::web::ParseJson("[]"));
}

// The default stands in for a missing member or a document that is not an object. A member that is
// there but not text, such as 5 or null, gives nullopt instead.
TEST(Json, MembersReadAsTextOnly) {
    const nlohmann::json doc = *eng::web::ParseJson(R"({"t":"x","n":5,"z":null})");
    EXPECT_EQ(eng::web::TextMember(doc, "t"), "x");
    EXPECT_EQ(eng::web::TextMember(doc, "absent", "0"), "0");
    EXPECT_EQ(eng::web::TextMember(doc, "n"), std::nullopt);
    EXPECT_EQ(eng::web::TextMember(doc, "z"), std::nullopt);
    EXPECT_EQ(eng::web::TextMember(nlohmann::json::array(), "t", "d"), "d");
}

}  // namespace
