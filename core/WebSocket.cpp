/*
 * Fetches notice pages and single posts over HTTP and hands them to the callbacks in screens. A
 * request starts in one of the two WebCoroutine methods, which check the host and start a
 * coroutine that waits for the answer, parses the body and calls the callbacks. A list request
 * carries the generation it started under, which NewBoard raises, so its answer counts only if no
 * board change came between. Parsing is all or nothing: a body that fails a check is logged and no
 * callback runs.
 */
#include "core/WebSocket.h"

#include <charconv>
#include <utility>

#include "core/cGlobalInfos.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/web/Http.h"
#include "engine/web/Json.h"

namespace {

struct BoardPaths {
    int32_t board;
    const char* list;
    const char* post;
};

// The last row stands for every other board number, negative ones included.
constexpr BoardPaths kBoards[] = {
    {0, "/mobile/notice/list/notice/", "/mobile/notice/read/"},
    {1, "/mobile/notice/list/update/", "/mobile/notice/read/"},
    {2, "/mobile/gameGuide/list/", "/mobile/gameGuide/read/"},
};

// Linear search with a fallback: board 7 or -1 matches no row and gets kBoards[2]. That index is
// fixed, so a row added after the third would not become the fallback. The page number or post id
// is appended straight to a path, so each must end in a slash.
const BoardPaths& Board(int32_t board) {
    for (const BoardPaths& b : kBoards)
        if (b.board == board) return b;
    return kBoards[2];
}

eng::web::RequestPtr Fetch(const std::string& path) {
    return eng::web::Get(cGlobalInfos::m_NoticeWeb, cGlobalInfos::m_NoticeWebPort, path);
}

// Without a host there is nothing to ask: logged as a failed fetch.
bool HostSet() {
    if (!cGlobalInfos::m_NoticeWeb.empty()) return true;
    eng::Log::Warning("error:no notice host is set (notice_host)");
    return false;
}

// The body as a JSON object; nullopt (with why) for anything else.
std::optional<nlohmann::json> ReadObject(std::string_view body, const char* what, std::string& why) {
    std::optional<nlohmann::json> doc = eng::web::ParseJson(body);
    if (doc && doc->is_object()) return doc;
    why = std::string(what) + " is not a JSON object";
    return std::nullopt;
}

}  // namespace

std::string WebSocket::ListPath(int32_t board) {
    return Board(board).list;
}

std::string WebSocket::PostPath(int32_t board) {
    return Board(board).post;
}

WebSocket* WebSocket::Create(eng::GameObject* parent) {
    return eng::GameObject::Create("WebSocket", parent)->AddComponent<WebSocket>();
}

void WebSocket::Awake() {
    g_Instance = this;
}

void WebSocket::OnDisable() {
    // Its routines end with it; a page that will never arrive must not hold the board.
    bListLoading_ = false;
}

void WebSocket::OnDestroy() {
    // An older component must not clear the pointer once a newer one has taken it in Awake.
    if (g_Instance == this) g_Instance = nullptr;
}

// Raising the count strands a list request under way: one started at 4 finds 5 on its return and
// stops. The flag is cleared here because the stranded routine leaves without touching it, and the
// new board's first page would otherwise be refused.
void WebSocket::NewBoard() {
    ++nListGeneration_;
    bListLoading_ = false;
}

void WebSocket::WebCoroutineNoticeList(int32_t Page, int32_t boardnum) {
    if (bListLoading_) {
        eng::Log::Line("WebSocket: a list page is still loading; page ", Page, " not asked");
        return;
    }
    // Checked before the flag is set: with no routine started, nothing would clear it when a page
    // came in, and later pages would be refused.
    if (!HostSet()) return;
    bListLoading_ = true;
    StartRoutine(NoticeList(Page, boardnum, nListGeneration_));
}

void WebSocket::WebCoroutineNoticeView(const std::string& ID, int32_t board) {
    // The id goes into the path: anything but digits could make it fetch another page.
    if (!IsPostId(ID)) {
        eng::Log::Warning("WebSocket: a post id that is not a decimal number; nothing fetched");
        return;
    }
    if (!HostSet()) return;
    StartRoutine(NoticeView(ID, board));
}

eng::Routine WebSocket::NoticeList(int32_t Page, int32_t boardnum, uint32_t generation) {
    const eng::web::RequestPtr request = Fetch(ListPath(boardnum) + std::to_string(Page));
    co_await eng::web::Done(request);
    // Compared before the flag is touched: by now the flag may belong to a page of the new board.
    if (generation != nListGeneration_) {
        eng::Log::Line("WebSocket: page ", Page, " of board ", boardnum,
                       " came after a board change; dropped");
        co_return;
    }
    // Cleared before the result is looked at, so a failed or unreadable page can be asked for
    // again.
    bListLoading_ = false;

    if (!request->result().ok()) {
        eng::Log::Warning("error:", request->result().error);
        co_return;
    }
    std::string why;
    const std::optional<Socket_NoticeList> page = ReadNoticeList(request->result().body, why);
    if (!page) {
        eng::Log::Warning("error:", why);
        co_return;
    }
    if (screens.setMaxnum) screens.setMaxnum(DecimalOrZero(page->count));
    for (const Socket_NoticeList::row& r : page->rows)
        if (screens.MakeItem) screens.MakeItem(boardnum, r.id, r.title);
}

// ID is taken by value because the coroutine can outlive the call that starts it; a reference
// could dangle after the wait.
eng::Routine WebSocket::NoticeView(std::string ID, int32_t board) {
    const eng::web::RequestPtr request = Fetch(PostPath(board) + ID);
    co_await eng::web::Done(request);
    if (!request->result().ok()) {
        eng::Log::Warning("error:", request->result().error);
        co_return;
    }
    // An empty body ends quietly, without a warning and without opening the pop-up.
    if (request->result().body.empty()) co_return;
    std::string why;
    const std::optional<Socket_NoticeView> post = ReadNoticeView(request->result().body, why);
    if (!post) {
        eng::Log::Warning("error:", why);
        co_return;
    }
    if (screens.SetBorder)
        screens.SetBorder(board, DecimalOrZero(post->prevId), DecimalOrZero(post->nextId), post->title,
                          post->content);
    if (screens.EnablePOP) screens.EnablePOP(true);
}

std::optional<Socket_NoticeList> WebSocket::ReadNoticeList(std::string_view body, std::string& why) {
    const std::optional<nlohmann::json> doc = ReadObject(body, "the list page", why);
    if (!doc) return std::nullopt;
    Socket_NoticeList page;
    const std::optional<std::string> count = eng::web::TextMember(*doc, "count");
    if (!count) {
        why = "the list page's count is not text";
        return std::nullopt;
    }
    page.count = *count;
    // A page with no rows member is valid and gives an empty list; its count still reaches the
    // screens.
    const auto rows = doc->find("rows");
    if (rows == doc->end()) return page;
    if (!rows->is_array()) {
        why = "the list page's rows are not an array";
        return std::nullopt;
    }
    page.rows.reserve(rows->size());
    for (const nlohmann::json& r : *rows) {
        const std::optional<std::string> id = eng::web::TextMember(r, "id");
        const std::optional<std::string> title = eng::web::TextMember(r, "title");
        // One bad row rejects the whole page, so the screens do not get part of one.
        if (!r.is_object() || !id || !title) {
            why = "a row of the list page is not an object of texts";
            return std::nullopt;
        }
        page.rows.push_back({*id, *title});
    }
    return page;
}

std::optional<Socket_NoticeView> WebSocket::ReadNoticeView(std::string_view body, std::string& why) {
    const std::optional<nlohmann::json> doc = ReadObject(body, "the post", why);
    if (!doc) return std::nullopt;
    Socket_NoticeView post;
    // Pairs each JSON name with the field it fills, so a further text member needs one more row
    // here and no new code in the loop.
    const struct {
        const char* name;
        std::string Socket_NoticeView::*field;
    } members[] = {{"title", &Socket_NoticeView::title},
                   {"content", &Socket_NoticeView::content},
                   {"prevId", &Socket_NoticeView::prevId},
                   {"nextId", &Socket_NoticeView::nextId}};
    for (const auto& m : members) {
        std::optional<std::string> text = eng::web::TextMember(*doc, m.name);
        if (!text) {
            why = std::string("the post's ") + m.name + " is not text";
            return std::nullopt;
        }
        post.*m.field = std::move(*text);
    }
    return post;
}

// "42" gives 42 and "-5" fails IsPostId, giving 0. "3000000000" passes IsPostId but overflows
// int32_t, so from_chars reports an error and the result is again 0.
int32_t WebSocket::DecimalOrZero(std::string_view text) {
    if (!IsPostId(text)) return 0;
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

bool WebSocket::IsPostId(std::string_view id) {
    if (id.empty() || id.size() > kMaxIdDigits) return false;
    for (const char c : id)
        if (c < '0' || c > '9') return false;
    return true;
}
