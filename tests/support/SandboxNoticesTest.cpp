/*
 * Checks the notice pages first as bodies returned by NoticeBody() for a path, then as served over
 * local HTTP by NoticeServer. Body() parses a page for the tests that look inside it. The HTTP
 * test compares the server's answer with NoticeBody() for the same path, so the page tests need no
 * socket. A last test, apart from the notices, covers the reply to a watched video.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "engine/web/Http.h"
#include "engine/web/Json.h"
#include "support/SandboxReplyReader.h"
#include "support/TestClient.h"
#include "tools/sandbox/NoticeServer.h"
#include "tools/sandbox/SandboxReplies.h"

namespace {

nlohmann::json Body(const std::string& path) {
    const std::optional<std::string> body = sandbox::NoticeBody(path);
    // ASSERT cannot be used in a function that returns a value, so a page that is not there is
    // recorded here and an empty JSON value goes back.
    EXPECT_TRUE(body) << path;
    return body ? *eng::web::ParseJson(*body) : nlohmann::json();
}

TEST(SandboxNotices, TheNoticesFillOnePageAndAShortSecond) {
    // 20 + 15 rows make the 35 that each page reports, the empty one too. Ids fall by one post, so
    // page 1 opens at 135 - 20 = 115.
    const struct {
        const char* path;
        size_t rows;
        const char* firstId;
    } cases[] = {
        {"/mobile/notice/list/notice/0", 20, "135"},
        {"/mobile/notice/list/notice/1", 15, "115"},
        {"/mobile/notice/list/notice/2", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const nlohmann::json page = Body(c.path);
        EXPECT_EQ(page["count"], "35");
        ASSERT_EQ(page["rows"].size(), c.rows);
        if (c.rows > 0) {
            EXPECT_EQ(page["rows"][0]["id"], c.firstId);
        }
    }
}

TEST(SandboxNotices, EachBoardsPostsAreLinkedFromTheOldestToTheNewest) {
    const struct {
        int board;
        const char* read;
    } boards[] = {{0, "/mobile/notice/read/"}, {1, "/mobile/notice/read/"}, {2, "/mobile/gameGuide/read/"}};
    for (const auto& b : boards) {
        SCOPED_TRACE(b.board);
        // Posts are held newest first: back() is the oldest and front() the newest.
        const auto& posts = sandbox::NoticeBoard(b.board);
        std::string id = std::to_string(posts.back().id);  // the oldest
        EXPECT_EQ(Body(b.read + id)["prevId"], "0");
        std::set<std::string> seen;
        // insert() reports false for an id already seen, so links that run in a circle end the
        // loop instead of hanging the test. The count below then shows whether posts were left
        // out.
        while (id != "0" && seen.insert(id).second)
            id = Body(b.read + id)["nextId"].get<std::string>();
        EXPECT_EQ(seen.size(), posts.size());
        EXPECT_EQ(Body(b.read + std::to_string(posts.front().id))["title"], posts.front().title);
    }
}

TEST(SandboxNotices, AnythingElseIsNotFound) {
    for (const char* path : {"/mobile/notice/read/999", "/mobile/gameGuide/read/101",
                             "/mobile/notice/list/notice/x", "/mobile/notice/read/../list/notice/0", "/"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(sandbox::NoticeBody(path));
    }
}

TEST(SandboxNotices, TheServerAnswersOverHttp) {
    testsupport::TestClient app;
    // Port 0 lets the system pick a free port, which port() then reports.
    sandbox::NoticeServer server(0);
    ASSERT_EQ(server.problem(), "");
    const eng::web::RequestPtr r = eng::web::Get("127.0.0.1", server.port(), "/mobile/gameGuide/list/0");
    ASSERT_TRUE(app.RunUntil([&] { return r->done(); }));
    EXPECT_EQ(r->result().body, *sandbox::NoticeBody("/mobile/gameGuide/list/0"));
    const eng::web::RequestPtr missing =
        eng::web::Get("127.0.0.1", server.port(), "/mobile/gameGuide/read/1");
    ASSERT_TRUE(app.RunUntil([&] { return missing->done(); }));
    EXPECT_EQ(missing->result().error, "HTTP 404");
}

TEST(SandboxNotices, ATakenPortIsRefusedWithAMessage) {
    // The first server must stay alive here, since it is what holds the port.
    sandbox::NoticeServer first(0);
    sandbox::NoticeServer second(first.port());
    // rfind with position 0 matches at the start alone, so the system's own wording may follow.
    EXPECT_EQ(second.problem().rfind(
                  "cannot listen on 127.0.0.1:" + std::to_string(first.port()) + " (notices)", 0),
              0u);
}

TEST(SandboxReplies, AWatchedVideoIsAnsweredWithSuccess) {
    sandbox::World world(40001, 40002);
    std::optional<testsupport::DecodedReply> d =
        testsupport::AnswerOne(world, sandbox::Server::Main, "1118001", "1001|");
    ASSERT_TRUE(d);
    // A reply carries the request's code without its last digit.
    EXPECT_EQ(d->code, "111800");
    EXPECT_EQ(d->head.usnCommand, 0);
    std::optional<testsupport::DecodedReply> stranger =
        testsupport::AnswerOne(world, sandbox::Server::Main, "1118001", "77|");
    ASSERT_TRUE(stranger);
    EXPECT_EQ(stranger->head.usnCommand, sandbox::kDatabaseError);
}

}  // namespace
