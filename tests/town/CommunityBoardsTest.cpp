// The community boards: pages of post titles from the web notice server, pulled in as the lord
// drags the list past its end, and the post pop-up with its previous and next posts.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "core/WebSocket.h"
#include "core/cGlobalInfos.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "support/FakeWebServer.h"
#include "town/Communityitem.h"
#include "town/P_Community.h"
#include "town/P_Community_notice.h"
#include "town/TownTest.h"

namespace {

using namespace std::chrono_literals;
using testsupport::WebAnswer;

// The page number is appended straight after the last slash, so these paths must keep it: Board()
// cuts off exactly this prefix and parses what is left as the page.
constexpr const char* kNotices = "/mobile/notice/list/notice/";
constexpr const char* kUpdates = "/mobile/notice/list/update/";
constexpr const char* kGuide = "/mobile/gameGuide/list/";

// Page n of a board of `count` posts whose ids start at firstId, 20 to a page.
std::string Page(int count, int firstId, int page) {
    // Pages count from 0. Page(35, 101, 1) runs i from 20 to 34 and gives fifteen rows, ids 121 to
    // 135. A page past the end, such as Page(40, 201, 2), starts at i = 40 and gives no rows, yet
    // still reports the full count.
    std::string rows;
    for (int i = page * 20; i < count && i < page * 20 + 20; ++i)
        rows += (rows.empty() ? "" : ",") + std::string("{\"id\":\"") + std::to_string(firstId + i) +
                "\",\"title\":\"글 " + std::to_string(firstId + i) + "\"}";
    // The count is the size of the whole board, not of this page, and goes out as a quoted string
    // like the ids. The tests read it back as maxnum.
    return "{\"count\":\"" + std::to_string(count) + "\",\"rows\":[" + rows + "]}";
}

// Fixture with the town open and its web requests going to a local fake server. A test sets up
// boards with Board(), opens a tab, then alternates PullUp() and Loaded() to page through it;
// Asked() tells what really went out.
class CommunityBoardsTest : public towntest::TownTest {
  protected:
    void SetUp() override {
        TownTest::SetUp();
        // The address and port are set before the town opens, so a request made from then on goes
        // to the fake server.
        cGlobalInfos::m_NoticeWeb = "127.0.0.1";
        cGlobalInfos::m_NoticeWebPort = web.port();
        OpenTown();
        // The instances are read only after OpenTown(). A failed assertion here keeps the test
        // body from running with null pointers.
        community = P_Community::g_Instance;
        notice = P_Community_notice::g_Instance;
        ASSERT_NE(community, nullptr);
        ASSERT_NE(notice, nullptr);
        ASSERT_NE(WebSocket::g_Instance, nullptr);
    }

    // A board of `count` posts behind the list path.
    void Board(const std::string& list, int count, int firstId) {
        // The captures are by value because the handler is called long after Board() has returned.
        // For "/mobile/notice/list/notice/1" the text after the prefix is "1", so page 1 is
        // served. std::stoi throws if no number follows the prefix.
        web.OnPrefix(list, [list, count, firstId](const testsupport::WebRequest& r) {
            return WebAnswer::Json(Page(count, firstId, std::stoi(r.path.substr(list.size()))));
        });
    }

    // The list paths asked so far, in order.
    std::vector<std::string> Asked() const {
        std::vector<std::string> paths;
        // Post reads use "/read/" paths and are left out, so opening a post does not disturb the
        // counts that Loaded() and the tests compare.
        for (const testsupport::WebRequest& r : web.requests())
            if (r.path.find("/list/") != std::string::npos) paths.push_back(r.path);
        return paths;
    }

    // Runs frames until n list requests have been answered and taken in.
    void Loaded(size_t n) {
        // Both conditions are needed. The request count rises as soon as the server is asked,
        // before the client has the rows, and ListLoading() alone is also false before a request
        // has started. n is the total since the test began, not the number of new requests, and it
        // is a floor: tests that need an exact count check Asked() as well.
        ASSERT_TRUE(app.RunUntil([&] {
            return Asked().size() >= n && !WebSocket::g_Instance->ListLoading();
        })) << "list requests: "
            << Asked().size();
        // The assertion above returns only from this helper, so after a timeout the test goes on
        // and its own checks fail too.
        app.RunFrames(2);
    }

    // The lord drags the list up, past its end, and lets go.
    void PullUp() {
        // A positive y pulls towards the end of the list; APullWithinTheListAsksNothing drags the
        // other way with a negative one. This does not wait for an answer, so a caller expecting a
        // page follows it with Loaded().
        community->sv->BeginDrag();
        community->sv->Drag({0, 3000});
        community->sv->EndDrag();
        app.RunFrames(2);
    }

    // Gives null for an index past the end or an object without the component. Callers use the
    // result unchecked, so tests assert the list's size first where it may be short.
    Communityitem* Row(size_t i) const {
        eng::GameObject* obj = i < community->counity.size() ? community->counity[i].get() : nullptr;
        return obj ? obj->GetComponent<Communityitem>() : nullptr;
    }

    // The post ids in list order, kept as text as they came from the server. Comparing the whole
    // vector shows repeated, missing and misplaced rows at once.
    std::vector<std::string> Cods() const {
        std::vector<std::string> cods;
        for (size_t i = 0; i < community->counity.size(); ++i)
            cods.push_back(Row(i)->cod);
        return cods;
    }

    // Google Test builds a new fixture for each test, so the answers and the request log start
    // empty every time.
    testsupport::FakeWebServer web;
    P_Community* community = nullptr;
    P_Community_notice* notice = nullptr;
};

TEST_F(CommunityBoardsTest, ThirtyFivePostsComeAsTwentyThenFifteenThenNothingMore) {
    Board(kNotices, 35, 101);
    community->Ons();
    Loaded(1);
    EXPECT_EQ(Asked(), std::vector<std::string>{"/mobile/notice/list/notice/0"});
    EXPECT_EQ(community->counity.size(), 20u);
    // maxnum holds the board's total from the reply's count, already 35 while only 20 rows are in.
    EXPECT_EQ(notice->maxnum, 35);

    PullUp();
    Loaded(2);
    EXPECT_EQ(Asked().back(), "/mobile/notice/list/notice/1");
    EXPECT_EQ(community->counity.size(), 35u);
    // numpage is the zero-based page last asked for, so two pages leave it at 1.
    EXPECT_EQ(community->numpage, 1);

    // 35 is not a multiple of 20: the board is all in.
    PullUp();
    // Loaded(3) would time out here, as no third request is expected. Running frames gives a wrong
    // one time to show up.
    app.RunFrames(30);
    EXPECT_EQ(Asked().size(), 2u);
    EXPECT_EQ(community->counity.size(), 35u);
}

// With 40 posts the total is a multiple of 20, so the rule that stops the 35-post board does not
// apply. Pages 2 and 3 are still asked for and come back without rows, which is why the list stays
// at 40 while the requests go on to four.
TEST_F(CommunityBoardsTest, AFullLastPageAsksForEachFurtherPage) {
    Board(kUpdates, 40, 201);
    community->OnUpdate();
    Loaded(1);
    PullUp();
    Loaded(2);
    PullUp();
    Loaded(3);
    EXPECT_EQ(community->counity.size(), 40u);
    PullUp();
    Loaded(4);
    EXPECT_EQ(Asked(),
              (std::vector<std::string>{"/mobile/notice/list/update/0", "/mobile/notice/list/update/1",
                                        "/mobile/notice/list/update/2", "/mobile/notice/list/update/3"}));
    EXPECT_EQ(community->counity.size(), 40u);
}

// The town's community button opens the pop-up on the tab it was left on; the first time, or
// after a fetch that brought nothing, that board is asked for so the pop-up does not open empty.
TEST_F(CommunityBoardsTest, TheFirstOpeningAsksForTheBoardShownAndAReopeningDoesNot) {
    // No tab is chosen before the pop-up opens, so the request also shows that notices are the
    // board it starts on.
    Board(kNotices, 35, 101);
    community->EnablePOP(true);
    Loaded(1);
    EXPECT_EQ(Asked(), std::vector<std::string>{"/mobile/notice/list/notice/0"});
    EXPECT_EQ(community->counity.size(), 20u);
    community->Cancel();
    community->EnablePOP(true);
    // A reopening that did fetch would do so within these frames; the 20 rows kept from the first
    // opening make it needless.
    app.RunFrames(10);
    EXPECT_EQ(Asked().size(), 1u);
    EXPECT_EQ(community->counity.size(), 20u);
}

TEST_F(CommunityBoardsTest, APullWithinTheListAsksNothing) {
    Board(kNotices, 35, 101);
    community->Ons();
    Loaded(1);
    community->sv->BeginDrag();
    community->sv->Drag({0, -40});  // down, towards the top: nothing past the end
    community->sv->EndDrag();
    // The frames give a wrongly sent request time to reach the server before the count is checked.
    app.RunFrames(30);
    EXPECT_EQ(Asked().size(), 1u);
}

TEST_F(CommunityBoardsTest, RowsAreNamedInArrivalOrderAndAlternateAcrossTabs) {
    Board(kNotices, 3, 101);
    Board(kGuide, 2, 301);
    community->Ons();
    Loaded(1);
    ASSERT_EQ(community->counity.size(), 3u);
    const char* names[] = {"00000", "00001", "00002"};
    // The background alternates per row made, beginning with the one ending in 2. Three rows end
    // on that same one, so the first row of the next tab gets the one ending in 1.
    const char* backs[] = {"바2", "바1", "바2"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Row(i)->gameObject()->name, names[i]);
        EXPECT_EQ(Row(i)->bg->spriteName, backs[i]);
        EXPECT_EQ(Row(i)->lbtitle->text, "글 " + std::to_string(101 + i));
        // nboder is the board a row belongs to: 0 for notices here, 2 for the guide below,
        // matching numboard.
        EXPECT_EQ(Row(i)->nboder, 0);
    }
    // A tab change starts a new list, and the colours go on from the last row made.
    community->OnEvent();
    // The count includes the notice page, so the guide's first page is the second request.
    Loaded(2);
    ASSERT_EQ(community->counity.size(), 2u);
    EXPECT_EQ(Row(0)->gameObject()->name, "00000");
    EXPECT_EQ(Row(0)->bg->spriteName, "바1");
    EXPECT_EQ(Row(1)->bg->spriteName, "바2");
    EXPECT_EQ(Row(0)->nboder, 2);
    EXPECT_EQ(community->numboard, 2);
    EXPECT_EQ(community->numpage, 0);
}

TEST_F(CommunityBoardsTest, APageArrivingAfterATabChangeDoesNotJoinTheNewBoard) {
    // Atomic, so that holdUntil may be polled from another thread while the test sets it.
    std::atomic<bool> release{false};
    WebAnswer slow = WebAnswer::Json(Page(35, 101, 0));
    slow.holdUntil = [&] { return release.load(); };
    web.On("/mobile/notice/list/notice/0", slow);
    Board(kUpdates, 3, 201);

    community->Ons();
    // The notice request must have reached the server before the tab changes, or there would be no
    // late page to drop.
    ASSERT_TRUE(web.WaitForRequests(1, 10s));
    community->OnUpdate();
    // The notice page is still held at this point. Loaded() can only return if ListLoading() no
    // longer counts that old request once the update board is in.
    Loaded(2);
    release = true;
    // Waiting for the log line proves the late page arrived and was handled; without it the checks
    // below could pass simply because it was not there yet.
    ASSERT_TRUE(app.RunUntil([&] { return app.LoggedContaining("came after a board change; dropped"); }));
    app.RunFrames(2);
    EXPECT_EQ(Cods(), (std::vector<std::string>{"201", "202", "203"}));
    // The late page says 35. A 3 here shows that its total was dropped along with its rows.
    EXPECT_EQ(notice->maxnum, 3);
}

TEST_F(CommunityBoardsTest, APullWhileAPageLoadsAsksNothingMore) {
    Board(kNotices, 60, 101);
    community->Ons();
    Loaded(1);
    std::atomic<bool> release{false};
    WebAnswer slow = WebAnswer::Json(Page(60, 101, 1));
    slow.holdUntil = [&] { return release.load(); };
    // This answer for the exact path has to win over the prefix answer that Board() set for the
    // same page.
    web.On("/mobile/notice/list/notice/1", slow);

    PullUp();
    // The first pull's request is on its way and held, so the two pulls that follow fall within
    // the loading time.
    ASSERT_TRUE(web.WaitForRequests(2, 10s));
    PullUp();
    PullUp();
    // The extra pulls must not move the page number on either: if they did, the next accepted pull
    // would skip a page of posts.
    EXPECT_EQ(community->numpage, 1);
    release = true;
    Loaded(2);
    app.RunFrames(10);
    EXPECT_EQ(Asked().size(), 2u);
    EXPECT_EQ(community->counity.size(), 40u);
}

TEST_F(CommunityBoardsTest, ReopeningKeepsTheRowsAndThePageSoNoRowRepeats) {
    Board(kNotices, 60, 101);
    community->Ons();
    Loaded(1);
    PullUp();
    Loaded(2);
    community->Cancel();
    community->EnablePOP(true);  // the town's community button
    // Checked before any frame runs, so the rows were kept and not fetched again.
    EXPECT_EQ(community->counity.size(), 40u);
    PullUp();
    Loaded(3);
    // Pages 0 and 1 are in, so the next is 2. Had reopening reset the page while keeping the rows,
    // an earlier page would be appended again.
    EXPECT_EQ(Asked().back(), "/mobile/notice/list/notice/2");
    std::vector<std::string> expected;
    for (int id = 101; id < 161; ++id)
        expected.push_back(std::to_string(id));
    EXPECT_EQ(Cods(), expected);
}

TEST_F(CommunityBoardsTest, APostWithOnlyANextPostStepsToItOnTheSameBoard) {
    Board(kGuide, 2, 11);
    // An id of "0" means there is no such neighbour: post 11 has only a next post and post 12 only
    // a previous one.
    web.On("/mobile/gameGuide/read/11",
           WebAnswer::Json(R"({"title":"초보 안내","content":"첫 줄","prevId":"0","nextId":"12"})"));
    web.On("/mobile/gameGuide/read/12",
           WebAnswer::Json(R"({"title":"둘째 글","content":"끝","prevId":"11","nextId":"0"})"));
    community->EnablePOP(true);
    community->OnEvent();
    Loaded(1);

    Tap(Row(0)->gameObject()->FindChild("BTN"));
    ASSERT_TRUE(app.RunUntil([&] { return Shown(notice->P_community_notice); }));
    EXPECT_EQ(notice->lbtitle->text, "초보 안내");
    EXPECT_EQ(notice->lbtext->text, "첫 줄");
    // The post remembers its board, 2 for the guide, because stepping to a neighbour must read
    // from the same board's path.
    EXPECT_EQ(notice->boards, 2);
    EXPECT_EQ(notice->pres, 0);
    EXPECT_EQ(notice->nexts, 12);
    EXPECT_FALSE(notice->btn1->activeSelf());
    EXPECT_TRUE(notice->btn2->activeSelf());

    Tap(notice->btn2);
    // The pop-up is already showing, so waiting for it to show would pass at once; the changed
    // title is what tells that post 12 has arrived.
    ASSERT_TRUE(app.RunUntil([&] { return notice->lbtitle->text == "둘째 글"; }));
    EXPECT_EQ(web.requests().back().path, "/mobile/gameGuide/read/12");
    EXPECT_TRUE(notice->btn1->activeSelf());
    EXPECT_FALSE(notice->btn2->activeSelf());
    EXPECT_TRUE(Shown(notice->P_community_notice));
}

TEST_F(CommunityBoardsTest, ThePostClosesByItsButtonsAndByATabChange) {
    // This post carries no neighbour ids, and it still opens.
    web.On("/mobile/notice/read/5", WebAnswer::Json(R"({"title":"t","content":"c"})"));
    Board(kNotices, 0, 1);
    community->EnablePOP(true);
    // Lambdas without captures convert to plain function pointers, so the two pop-ups are passed
    // in as arguments.
    const struct {
        const char* name;
        void (*close)(P_Community*, P_Community_notice*);
    } closes[] = {
        {"Cancel", [](P_Community*, P_Community_notice* n) { n->Cancel(); }},
        {"OnList", [](P_Community*, P_Community_notice* n) { n->OnList(); }},
        {"a board tab", [](P_Community* c, P_Community_notice*) { c->OnNotice(); }},
        {"the ranking tab", [](P_Community* c, P_Community_notice*) { c->OnRanking(); }},
    };
    for (const auto& c : closes) {
        SCOPED_TRACE(c.name);
        // The post is fetched directly, as the board is empty and has no row to tap.
        WebSocket::g_Instance->WebCoroutineNoticeView("5", 0);
        ASSERT_TRUE(app.RunUntil([&] { return Shown(notice->P_community_notice); }));
        c.close(community, notice);
        EXPECT_FALSE(Shown(notice->P_community_notice));
        // The detail buttons of the pop-up open it again as it was.
        community->OnNoticeDetail1();
        EXPECT_TRUE(Shown(notice->P_community_notice));
        // No frame has run since the reopening, so the title is the one kept from before and not a
        // new fetch.
        EXPECT_EQ(notice->lbtitle->text, "t");
        // The post must be hidden before the next round, or that round's wait for it to show would
        // succeed before its fetch was answered.
        notice->Cancel();
        app.RunFrames(2);
    }
}

TEST_F(CommunityBoardsTest, AFailedFetchLeavesTheListAndTheDetailAsTheyWere) {
    web.On("/mobile/notice/list/notice/0", WebAnswer::Status(500));
    web.On("/mobile/notice/list/update/0", WebAnswer::Json(""));
    web.On("/mobile/gameGuide/list/0", WebAnswer::Json("<html>"));
    web.On("/mobile/notice/read/7", WebAnswer::Json(""));
    community->EnablePOP(true);
    const struct {
        const char* name;
        const char* tab;
        const char* log;
    } cases[] = {
        {"HTTP 500", "OnNotice", "error:HTTP 500"},
        {"empty body", "OnUpdate", "error:the list page is not a JSON object"},
        {"not JSON", "OnEvent", "error:the list page is not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The second and third cases expect the same log text. Without clearing, the third would
        // pass on the line left by the second.
        app.ClearLog();
        ASSERT_TRUE(community->CallByName(c.tab));
        ASSERT_TRUE(app.RunUntil([&] { return app.Logged(c.log); }));
        EXPECT_TRUE(community->counity.empty());
        // The failure must also end the loading state, since a pull made while a page loads asks
        // for nothing.
        EXPECT_FALSE(WebSocket::g_Instance->ListLoading());
    }
    // An empty post, an id that is not a number and no server at all open nothing.
    WebSocket::g_Instance->WebCoroutineNoticeView("7", 0);
    WebSocket::g_Instance->WebCoroutineNoticeView("7/../../list/notice/0", 0);
    // Four is the three list pages and post 7. The id with slashes adds no request; put into the
    // path as it is, it would have led to a list page.
    ASSERT_TRUE(app.RunUntil([&] { return web.requestCount() == 4; }));
    // The server stops only after the fourth request has come in, so the missing connection
    // affects post 8 alone.
    web.Stop();
    WebSocket::g_Instance->WebCoroutineNoticeView("8", 0);
    ASSERT_TRUE(app.RunUntil([&] { return app.Logged("error:no connection"); }));
    EXPECT_TRUE(app.Logged("WebSocket: a post id that is not a decimal number; nothing fetched"));
    EXPECT_FALSE(Shown(notice->P_community_notice));
}

}  // namespace
