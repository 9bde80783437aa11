// The community's three web boards and a post, read from the sandbox's notice pages, served for
// the gallery by a notice server of its own on a free loopback port.

#include <algorithm>
#include <string>

#include "core/PopupManager.h"
#include "core/cGlobalInfos.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"
#include "tools/gallery/Gallery.h"
#include "tools/sandbox/NoticeServer.h"
#include "town/Communityitem.h"
#include "town/P_Community.h"
#include "town/P_Community_notice.h"

namespace {

using gallery::Context;

// One server for the whole gallery run; each screen's fresh client is pointed at it.
bool UseNotices(Context& c) {
    static sandbox::NoticeServer server(0);
    if (!server.problem().empty()) return c.Fail(server.problem());
    cGlobalInfos::m_NoticeWeb = "127.0.0.1";
    cGlobalInfos::m_NoticeWebPort = server.port();
    return true;
}

// The community on board `board` with its first page in.
bool OpenBoard(Context& c, int board) {
    P_Community* community = P_Community::g_Instance;
    if (!community) return c.Fail("no community in the town");
    if (!UseNotices(c)) return false;
    community->EnablePOP(true);
    const char* tabs[] = {"OnNotice", "OnUpdate", "OnEvent"};
    community->CallByName(tabs[board]);
    const size_t rows = std::min<size_t>(sandbox::NoticeBoard(board).size(), sandbox::kNoticesPerPage);
    if (!c.RunUntil([&] { return community->counity.size() == rows; }))
        return c.Fail("the board's first page did not arrive");
    c.Settle(20);
    return true;
}

const bool kNotices = gallery::AddScreen({
    .name = "P_COMMUNITY_notices",
    .scene = "MainGame",
    .open = [](Context& c) { return OpenBoard(c, 0); },
});

const bool kUpdates = gallery::AddScreen({
    .name = "P_COMMUNITY_updates",
    .scene = "MainGame",
    .open = [](Context& c) { return OpenBoard(c, 1); },
});

const bool kGuide = gallery::AddScreen({
    .name = "P_COMMUNITY_guide",
    .scene = "MainGame",
    .open = [](Context& c) { return OpenBoard(c, 2); },
});

// A notice in the middle of its board, with both a previous and a next post, opened from its row.
const bool kPost = gallery::AddScreen({
    .name = "P_COMMUNITY_NOTICE",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!OpenBoard(c, 0)) return false;
            P_Community_notice* notice = P_Community_notice::g_Instance;
            eng::GameObject* row = P_Community::g_Instance->counity[1].get();
            if (!notice || !row) return c.Fail("no post pop-up or row in the town");
            row->GetComponent<Communityitem>()->Onpre();
            if (!c.RunUntil([notice] {
                    return notice->P_community_notice->gameObject()->localPosition.x == PopupManager::kShownX;
                }))
                return c.Fail("the post did not open");
            c.Settle(20);
            return true;
        },
});

}  // namespace
