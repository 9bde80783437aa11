/*
 * Drives the notice client end to end: a call asks the fake server for a list page or a post,
 * frames of the test app carry the answer back, and the fixture's recorders catch what would have
 * gone to the screens. Fetches finish later than the call that starts them, so a test runs frames
 * until a request count, a log line or a recorded call appears, and then compares. The last two
 * tests hold an answer back to fix the order of events around a board change and a second list
 * call.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "core/WebSocket.h"
#include "core/cGlobalInfos.h"
#include "engine/text/Concat.h"
#include "support/FakeWebServer.h"
#include "support/TestClient.h"

namespace {

using namespace std::chrono_literals;
using testsupport::WebAnswer;

struct Row {
    int board;
    std::string cod, title;
    friend bool operator==(const Row&, const Row&) = default;
};

struct Post {
    int board, pre, next;
    std::string title, text;
    friend bool operator==(const Post&, const Post&) = default;
};

// A list page of the rows first..last (ids as given), in the web server's JSON.
std::string Page(int count, int first, int last) {
    // The count is independent of the rows, as on a real page of a longer list: Page(35, 7, 9)
    // says 35 and carries three rows. With last below first, as in Page(40, 1, 0), the loop never
    // runs and rows is an empty array.
    std::string rows;
    for (int id = first; id <= last; ++id)
        rows += eng::text::Concat({rows.empty() ? "" : ",", "{\"id\":\"", std::to_string(id),
                                   "\",\"title\":\"글 ", std::to_string(id), "\"}"});
    return "{\"count\":\"" + std::to_string(count) + "\",\"rows\":[" + rows + "]}";
}

int RefusingPort() {
    testsupport::FakeWebServer probe;
    // The port was just in use by a server that is now stopped, so nothing should be listening
    // there when the client connects.
    const int port = probe.port();
    probe.Stop();
    return port;
}

// The web notice client against a fake web server, the screens it writes replaced by recorders.
class WebSocketTest : public ::testing::Test {
  protected:
    void SetUp() override {
        cGlobalInfos::m_NoticeWeb = "127.0.0.1";
        cGlobalInfos::m_NoticeWebPort = web.port();
        client = WebSocket::Create(nullptr);
        // The screens table is static and these lambdas capture this, so they must not outlive the
        // fixture; TearDown empties the table for that reason.
        WebSocket::screens.setMaxnum = [this](int32_t n) { maxnum.push_back(n); };
        WebSocket::screens.MakeItem = [this](int32_t b, const std::string& cod, const std::string& title) {
            rows.push_back({b, cod, title});
        };
        WebSocket::screens.SetBorder = [this](int32_t b, int32_t pre, int32_t next, const std::string& title,
                                              const std::string& text) {
            posts.push_back({b, pre, next, title, text});
        };
        WebSocket::screens.EnablePOP = [this](bool on) { opened.push_back(on); };
    }
    void TearDown() override { WebSocket::screens = {}; }

    // Runs frames until the server has answered n requests and the client has taken them in.
    bool Served(size_t n) {
        // A request is counted before its answer is taken in, so the count alone would be too
        // early; ListLoading turning false marks the list page as handled. It says nothing about
        // posts, which the tests wait for in other ways.
        return app.RunUntil([&] { return web.requestCount() >= n && !client->ListLoading(); }) && Quiet();
    }
    // A few frames more, for anything that is still on its way to the main thread.
    bool Quiet() {
        // The condition is never true, so the full budget of 30 is used up. The constant true
        // result lets Served chain this with &&.
        app.RunUntil([] { return false; }, 30);
        return true;
    }
    bool NothingShown() const { return maxnum.empty() && rows.empty() && posts.empty() && opened.empty(); }

    testsupport::TestClient app;
    testsupport::FakeWebServer web;
    WebSocket* client = nullptr;
    std::vector<int32_t> maxnum;
    std::vector<Row> rows;
    std::vector<Post> posts;
    std::vector<bool> opened;
};

TEST_F(WebSocketTest, EachBoardHasItsPaths) {
    // Boards 0 and 1 have their own list names and share one read path; 7 and -1 show that other
    // numbers, negative ones too, fall back to the paths of board 2. The trailing 0 of a list path
    // is the page.
    const struct {
        int board;
        const char* list;
        const char* post;
    } cases[] = {
        {0, "/mobile/notice/list/notice/0", "/mobile/notice/read/12"},
        {1, "/mobile/notice/list/update/0", "/mobile/notice/read/12"},
        {2, "/mobile/gameGuide/list/0", "/mobile/gameGuide/read/12"},
        {7, "/mobile/gameGuide/list/0", "/mobile/gameGuide/read/12"},
        {-1, "/mobile/gameGuide/list/0", "/mobile/gameGuide/read/12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        // Restarts the count at zero for this board, which Served(1), the wait for two requests
        // and the indexes 0 and 1 below rely on.
        web.ClearRequests();
        client->WebCoroutineNoticeList(0, c.board);
        ASSERT_TRUE(Served(1));
        client->WebCoroutineNoticeView("12", c.board);
        ASSERT_TRUE(app.RunUntil([&] { return web.requestCount() >= 2; }));
        const std::vector<testsupport::WebRequest> sent = web.requests();
        EXPECT_EQ(sent.at(0).target, c.list);
        EXPECT_EQ(sent.at(1).target, c.post);
    }
}

TEST_F(WebSocketTest, AListPageSetsTheCountAndAddsItsRowsInOrder) {
    web.On("/mobile/notice/list/update/3", WebAnswer::Json(Page(35, 7, 9)));
    client->WebCoroutineNoticeList(3, 1);
    ASSERT_TRUE(Served(1));
    EXPECT_EQ(maxnum, std::vector<int32_t>{35});
    EXPECT_EQ(rows, (std::vector<Row>{{1, "7", "글 7"}, {1, "8", "글 8"}, {1, "9", "글 9"}}));
}

TEST_F(WebSocketTest, AnEmptyPageSetsTheCountAndAddsNoRow) {
    web.On("/mobile/notice/list/notice/2", WebAnswer::Json(Page(40, 1, 0)));
    client->WebCoroutineNoticeList(2, 0);
    ASSERT_TRUE(Served(1));
    EXPECT_EQ(maxnum, std::vector<int32_t>{40});
    EXPECT_TRUE(rows.empty());
}

TEST_F(WebSocketTest, APostFillsTheDetailAndOpensIt) {
    // prevId is left out and must read as 0. In the raw string \n is a JSON escape of two
    // characters, which the client has to turn into the real line break expected below.
    web.On("/mobile/gameGuide/read/5",
           WebAnswer::Json(R"({"title":"초보 안내","content":"첫 줄\n둘째 줄","nextId":"12"})"));
    client->WebCoroutineNoticeView("5", 2);
    ASSERT_TRUE(app.RunUntil([&] { return !opened.empty(); }));
    EXPECT_EQ(posts, (std::vector<Post>{{2, 0, 12, "초보 안내", "첫 줄\n둘째 줄"}}));
    EXPECT_EQ(opened, std::vector<bool>{true});
}

TEST_F(WebSocketTest, NumbersThatAreNotDecimalReadAsZero) {
    // These values are text, so the answers are accepted, but the whole text must be a number in
    // range: "3x" gives 0 and not 3, "-3" gives 0, and 99999999999 is above the int32_t maximum of
    // 2147483647.
    web.On("/mobile/notice/list/notice/0", WebAnswer::Json(R"({"count":"3x","rows":[]})"));
    web.On("/mobile/notice/read/4",
           WebAnswer::Json(R"({"title":"t","content":"c","prevId":"-3","nextId":"99999999999"})"));
    client->WebCoroutineNoticeList(0, 0);
    client->WebCoroutineNoticeView("4", 0);
    // The two fetches may finish in either order, so both results are awaited.
    ASSERT_TRUE(app.RunUntil([&] { return !opened.empty() && !maxnum.empty(); }));
    EXPECT_EQ(maxnum, std::vector<int32_t>{0});
    EXPECT_EQ(posts, (std::vector<Post>{{0, 0, 0, "t", "c"}}));
}

TEST_F(WebSocketTest, AFailedFetchIsOnlyLogged) {
    web.On("/mobile/notice/list/notice/0", WebAnswer::Status(500));
    web.On("/mobile/notice/list/notice/1", WebAnswer::Json(""));
    web.On("/mobile/notice/list/notice/2", WebAnswer::Json("<html>busy</html>"));
    web.On("/mobile/notice/list/notice/3", WebAnswer::Json(R"({"count":35,"rows":[]})"));
    web.On("/mobile/notice/list/notice/4", WebAnswer::Json(R"({"count":"1","rows":{"id":"1"}})"));
    // The count is valid here and only the row is bad, yet no count may reach the screen: a page
    // has to be checked as a whole before any of it is shown.
    web.On("/mobile/notice/list/notice/5", WebAnswer::Json(R"({"count":"1","rows":[{"id":1,"title":"x"}]})"));
    web.On("/mobile/notice/read/1", WebAnswer::Status(500));
    web.On("/mobile/notice/read/2", WebAnswer::Json("not json"));
    web.On("/mobile/notice/read/3", WebAnswer::Json(R"({"title":"t","prevId":7})"));
    const struct {
        const char* name;
        bool list;
        int page;
        const char* log;
    } cases[] = {
        {"HTTP 500", true, 0, "error:HTTP 500"},
        {"empty list body", true, 1, "error:the list page is not a JSON object"},
        {"not JSON", true, 2, "error:the list page is not a JSON object"},
        {"count a number", true, 3, "error:the list page's count is not text"},
        {"rows not an array", true, 4, "error:the list page's rows are not an array"},
        {"id a number", true, 5, "error:a row of the list page is not an object of texts"},
        {"post HTTP 500", false, 1, "error:HTTP 500"},
        {"post not JSON", false, 2, "error:the post is not a JSON object"},
        {"post id a number", false, 3, "error:the post's prevId is not text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases expect the same message, such as the two with HTTP 500, so a line left from
        // an earlier case would end the wait at once.
        app.ClearLog();
        const size_t before = web.requestCount();
        if (c.list)
            client->WebCoroutineNoticeList(c.page, 0);
        else
            client->WebCoroutineNoticeView(std::to_string(c.page), 0);
        ASSERT_TRUE(app.RunUntil([&] { return app.Logged(c.log); }));
        // Also shows that the failure before this case ended the loading state, since a list call
        // made during loading sends no request.
        EXPECT_EQ(web.requestCount(), before + 1);
    }
    EXPECT_TRUE(NothingShown());
}

TEST_F(WebSocketTest, NoServerIsLoggedAndChangesNothing) {
    cGlobalInfos::m_NoticeWebPort = RefusingPort();
    client->WebCoroutineNoticeList(0, 0);
    client->WebCoroutineNoticeView("1", 0);
    ASSERT_TRUE(app.RunUntil([&] { return app.CountLogged("error:no connection") == 2; }));
    EXPECT_TRUE(NothingShown());
    EXPECT_FALSE(client->ListLoading());
}

TEST_F(WebSocketTest, WithoutANoticeHostNothingIsAsked) {
    cGlobalInfos::m_NoticeWeb.clear();
    client->WebCoroutineNoticeList(0, 0);
    client->WebCoroutineNoticeView("1", 0);
    // Checked before any frame runs: the missing host is reported inside the call itself, once for
    // the list and once for the post.
    EXPECT_EQ(app.CountLogged("error:no notice host is set (notice_host)"), 2u);
    EXPECT_FALSE(client->ListLoading());
    Quiet();
    EXPECT_EQ(web.requestCount(), 0u);
    EXPECT_TRUE(NothingShown());
}

// An empty body is treated differently by kind: for a post it is silently ignored, while for a
// list page it is logged as an error.
TEST_F(WebSocketTest, AnEmptyPostOpensNothing) {
    web.On("/mobile/notice/read/8", WebAnswer::Json(""));
    client->WebCoroutineNoticeView("8", 0);
    ASSERT_TRUE(app.RunUntil([&] { return web.requestCount() == 1; }));
    Quiet();
    EXPECT_TRUE(NothingShown());
    EXPECT_FALSE(app.LoggedContaining("error:"));
}

TEST_F(WebSocketTest, OnlyDigitsGoIntoThePostPath) {
    // The id becomes part of the request path, so "12/../../list/notice/0" could otherwise reach
    // another page. The last id is all digits but has twenty of them, so being numeric is not
    // enough; overlong ones are refused too.
    for (const char* id :
         {"../x?y", "12a", "", "-1", " 12", "12/../../list/notice/0", "12345678901234567890"}) {
        SCOPED_TRACE(id);
        app.ClearLog();
        client->WebCoroutineNoticeView(id, 0);
        EXPECT_TRUE(app.Logged("WebSocket: a post id that is not a decimal number; nothing fetched"));
    }
    Quiet();
    EXPECT_EQ(web.requestCount(), 0u);
}

TEST_F(WebSocketTest, APageOfAnEarlierBoardArrivingLateIsDropped) {
    // Captured by reference in holdUntil, so it has to outlive the held answer; being atomic, it
    // may be read from another thread while the test sets it.
    std::atomic<bool> release{false};
    WebAnswer slow = WebAnswer::Json(Page(35, 1, 20));
    slow.holdUntil = [&] { return release.load(); };
    web.On("/mobile/notice/list/notice/0", slow);
    web.On("/mobile/notice/list/update/0", WebAnswer::Json(Page(2, 501, 502)));

    client->WebCoroutineNoticeList(0, 0);
    ASSERT_TRUE(web.WaitForRequests(1, 10s));
    // Ends the wait for the old board's page. Without it the next list call would be turned away
    // as still loading, because the first answer is still held.
    client->NewBoard();
    client->WebCoroutineNoticeList(0, 1);
    ASSERT_TRUE(app.RunUntil([&] { return rows.size() == 2; }));
    release = true;
    // Waiting for this line proves the late page did arrive, so the unchanged rows and the single
    // count of 2, with no 35, result from the drop and not from checking too soon.
    ASSERT_TRUE(app.RunUntil(
        [&] { return app.Logged("WebSocket: page 0 of board 0 came after a board change; dropped"); }));
    EXPECT_EQ(rows, (std::vector<Row>{{1, "501", "글 501"}, {1, "502", "글 502"}}));
    EXPECT_EQ(maxnum, std::vector<int32_t>{2});
}

TEST_F(WebSocketTest, ASecondPageIsNotAskedWhileOneIsLoading) {
    std::atomic<bool> release{false};
    WebAnswer slow = WebAnswer::Json(Page(35, 1, 20));
    slow.holdUntil = [&] { return release.load(); };
    web.On("/mobile/notice/list/notice/0", slow);

    client->WebCoroutineNoticeList(0, 0);
    ASSERT_TRUE(web.WaitForRequests(1, 10s));
    EXPECT_TRUE(client->ListLoading());
    client->WebCoroutineNoticeList(0, 0);
    // The refusal is logged during the call, so no frames are needed before this check.
    EXPECT_TRUE(app.Logged("WebSocket: a list page is still loading; page 0 not asked"));
    release = true;
    ASSERT_TRUE(app.RunUntil([&] { return rows.size() == 20; }));
    EXPECT_FALSE(client->ListLoading());
    // Gives a wrongly sent or queued second request time to show up as a second count or as twenty
    // more rows.
    Quiet();
    EXPECT_EQ(web.requestCount(), 1u);
    EXPECT_EQ(rows.size(), 20u);
}

}  // namespace
