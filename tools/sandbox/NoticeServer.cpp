/*
 * Builds the sample posts of three boards in memory and answers web requests for them with JSON. A
 * request passes from the handler set in the constructor to NoticeBody, which matches the path
 * against known prefixes, reads the page or post number with Tail, and has ListPage or PostBody
 * write the answer. A path that yields no body becomes a 404. The boards are built on first use
 * and stay constant afterwards, so the server's threads can read them without a lock.
 */
#include "tools/sandbox/NoticeServer.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <span>
#include <utility>

#include "tools/sandbox/SandboxReplies.h"

namespace sandbox {
namespace {

struct Stem {
    const char* title;
    const char* body;
};

// Board cycles through these seven stems, so the 35 notices use each one five times; the number
// added to the title tells the repeats apart.
constexpr Stem kNoticeStems[] = {
    {"정기 점검 안내",
     "매주 수요일 오전 6시부터 8시까지 서버 점검이 진행됩니다.\n점검 중에는 접속할 수 없습니다."},
    {"주말 접속 이벤트", "주말 동안 접속하신 모든 군주님께 곡옥 10개를 드립니다.\n우편함을 확인해 주세요."},
    {"불법 프로그램 사용 제재 안내", "불법 프로그램을 사용한 계정은 예고 없이 이용이 제한됩니다."},
    {"일기토 랭킹 보상 지급", "지난 주 일기토 상위 군주님께 보상이 지급되었습니다.\n축하드립니다."},
    {"신규 장수 등장", "새로운 장수가 등용 이벤트에 추가되었습니다.\n많은 관심 부탁드립니다."},
    {"구름탑 시즌 종료 안내", "구름탑 시즌이 종료되어 순위가 초기화됩니다."},
    {"고객센터 운영 시간 안내", "고객센터는 평일 오전 10시부터 오후 6시까지 운영합니다."},
};

constexpr Stem kUpdateStems[] = {
    {"업데이트 안내", "장수 목록이 더 빠르게 열립니다.\n시장 검색이 개선되었습니다."},
    {"업데이트 안내", "하오문 레이드에 새 단계가 추가되었습니다.\n일부 아이템 설명이 수정되었습니다."},
    {"업데이트 안내", "미니 전쟁의 배치 화면이 개선되었습니다.\n채팅 오류가 수정되었습니다."},
    {"업데이트 안내", "상점에 새 상품이 추가되었습니다.\n강화 확률 표시가 바뀌었습니다."},
};

// The guide titles carry no number, so the count passed to Board should stay equal to the number
// of entries here, or titles would repeat.
constexpr Stem kGuides[] = {
    {"초보 군주 안내", "성을 고르고 장수를 등용하여 군대를 모으세요.\n금과 군량은 농장과 광산에서 거둡니다."},
    {"장수 등용 방법",
     "기연찾기와 등용 이벤트로 새 장수를 얻을 수 있습니다.\n매력이 높을수록 성공 확률이 오릅니다."},
    {"아이템 강화 안내", "대장간에서 강화석으로 아이템을 강화합니다.\n강화에 실패하면 강화석이 사라집니다."},
    {"일기토 안내", "열두 번의 카드 대결로 승부를 겨룹니다.\n이기면 보물상자를 열 수 있습니다."},
    {"구름탑 안내", "열 개의 층을 차례로 올라 층마다 우두머리를 물리치세요."},
    {"하오문 레이드 안내", "스물다섯 단계를 제한 시간 안에 버티면 보상을 받습니다."},
};

// Posts oldest first get ids first + 0, 1, ...; the board lists them newest first.
template <class Title>
std::vector<NoticePost> Board(int first, int count, std::span<const Stem> stems, Title title) {
    std::vector<NoticePost> posts;
    for (int i = 0; i < count; ++i) {
        // The index wraps round: with seven stems, post 7 takes stem 0 again. The list must not be
        // empty, since the remainder would then divide by zero.
        const Stem& s = stems[static_cast<size_t>(i) % stems.size()];
        NoticePost p;
        p.id = first + i;
        p.title = title(i + 1, s.title);
        p.content = p.title + "\n\n" + s.body;
        // For the notices, 101 has prevId 0 and nextId 102, while 135 has prevId 134 and nextId 0.
        // Links follow the ids, not the positions in the list.
        p.prevId = i == 0 ? 0 : p.id - 1;
        p.nextId = i + 1 == count ? 0 : p.id + 1;
        // Inserting at the front turns the oldest-first loop into a newest-first list. The post is
        // moved from, so this must stay the last use of p.
        posts.insert(posts.begin(), std::move(p));
    }
    return posts;
}

// The returned pointer leads into a static board and so stays valid after the call.
const NoticePost* FindPost(int board, int id) {
    for (const NoticePost& p : NoticeBoard(board))
        if (p.id == id) return &p;
    return nullptr;
}

// Reads the number after the prefix and accepts it only if it is the whole remainder:
// "/mobile/notice/read/105" gives 105, while an empty tail, "105/x", "-1" or a number too large
// for int gives nullopt.
std::optional<int> Tail(std::string_view path, std::string_view prefix) {
    if (path.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::string_view digits = path.substr(prefix.size());
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || value < 0)
        return std::nullopt;
    return value;
}

std::string ListPage(int board, int page) {
    const std::vector<NoticePost>& posts = NoticeBoard(board);
    nlohmann::json rows = nlohmann::json::array();
    // Pages count from 0. Of 35 notices, page 0 holds the first 20 and page 1 the other 15; page 2
    // starts at 40 and gives an empty rows array, not an error. Tail has already refused negative
    // pages, so the cast cannot wrap.
    const size_t from = static_cast<size_t>(page) * kNoticesPerPage;
    for (size_t i = from; i < posts.size() && i < from + kNoticesPerPage; ++i)
        rows.push_back({{"id", std::to_string(posts[i].id)}, {"title", posts[i].title}});
    // count is the size of the whole board, not of this page.
    return nlohmann::json{{"count", std::to_string(posts.size())}, {"rows", rows}}.dump();
}

std::string PostBody(const NoticePost& p) {
    return nlohmann::json{{"title", p.title},
                          {"content", p.content},
                          {"prevId", std::to_string(p.prevId)},
                          {"nextId", std::to_string(p.nextId)}}
        .dump();
}

}  // namespace

const std::vector<NoticePost>& NoticeBoard(int board) {
    // Function statics are initialised once even when several threads arrive together. The first
    // ids and counts give the ranges 101 to 135, 201 to 206 and 301 to 306; keep them apart when
    // adding posts, because the shared read path searches by id alone.
    static const std::vector<NoticePost> notices = Board(101, 35, kNoticeStems, [](int n, const char* stem) {
        return std::string("[공지] ") + stem + " (" + std::to_string(n) + ")";
    });
    static const std::vector<NoticePost> updates = Board(201, 6, kUpdateStems, [](int n, const char* stem) {
        return "버전 1.0." + std::to_string(n) + " " + stem;
    });
    static const std::vector<NoticePost> guides =
        Board(301, 6, kGuides, [](int, const char* stem) { return std::string(stem); });
    if (board == 0) return notices;
    if (board == 1) return updates;
    return guides;
}

std::optional<std::string> NoticeBody(std::string_view path) {
    const struct {
        std::string_view prefix;
        int board;
    } lists[] = {{"/mobile/notice/list/notice/", 0},
                 {"/mobile/notice/list/update/", 1},
                 {"/mobile/gameGuide/list/", 2}};
    for (const auto& l : lists)
        if (const std::optional<int> page = Tail(path, l.prefix)) return ListPage(l.board, *page);
    // Notices and update notes share their read path; their ids do not overlap.
    if (const std::optional<int> id = Tail(path, "/mobile/notice/read/")) {
        for (const int board : {0, 1})
            if (const NoticePost* p = FindPost(board, *id)) return PostBody(*p);
        return std::nullopt;
    }
    // Guide posts are found only under their own path; asking for 301 through the notice path
    // gives nullopt.
    if (const std::optional<int> id = Tail(path, "/mobile/gameGuide/read/"))
        if (const NoticePost* p = FindPost(2, *id)) return PostBody(*p);
    return std::nullopt;
}

NoticeServer::NoticeServer(int port, std::function<void(const std::string&)> print) : web_(port) {
    // The bound port is tested, not the requested one: a request for port 0 ends with a real port
    // number when listening succeeds. On failure no handler is installed.
    if (web_.port() == 0) {
        problem_ = "cannot listen on 127.0.0.1:" + std::to_string(port) + " (notices)";
        for (const std::string& p : web_.problems())
            problem_ += ": " + p;
        return;
    }
    web_.OnPrefix("/", [print = std::move(print)](const testsupport::WebRequest& r) {
        if (print) print("notices: " + r.method + " " + Printable(r.target));
        std::optional<std::string> body = NoticeBody(r.path);
        return body ? testsupport::WebAnswer::Json(std::move(*body)) : testsupport::WebAnswer::Status(404);
    });
}

}  // namespace sandbox
