// The post box, the received-items pop-up, the community's ranking and login banner, the
// connected lords and another lord's figures, each with the sandbox's sample data.

#include <string>

#include "army_battle/P_Fight_MSG.h"
#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"
#include "tools/gallery/Gallery.h"
#include "town/ConnectUserItem.h"
#include "town/ConnectUserList.h"
#include "town/MainGameUIManager.h"
#include "town/P_Community.h"
#include "town/P_ITEM_OBTAIN.h"
#include "town/P_POST.h"
#include "town/P_POST_DETAIL.h"
#include "town/P_UserInfo.h"
#include "town/postItem.h"

namespace {

using gallery::Context;

bool Shown(const eng::ui::Panel* p) {
    return p && p->gameObject()->localPosition.x == PopupManager::kShownX;
}

// The sample lord's letters, as the town's post button lists them.
bool OpenPostBox(Context& c) {
    if (!MainGameUIManager::g_Instance || !P_POST::g_Instance) return c.Fail("no post box in the town");
    MainGameUIManager::g_Instance->OnPost();
    if (!c.RunUntil([] { return !P_POST::g_Instance->postlist.empty(); }))
        return c.Fail("the sample letters did not arrive");
    c.Settle(30);  // the rest of the list
    return true;
}

// Opens the letter in row `row` of the list.
bool OpenLetter(Context& c, size_t row) {
    if (!OpenPostBox(c)) return false;
    eng::GameObject* obj = P_POST::g_Instance->postlist[row].get();
    if (!obj || !P_POST_DETAIL::g_Instance) return c.Fail("no letter row to open");
    obj->GetComponent<postItem>()->OnDetail();
    if (!c.RunUntil([] { return Shown(P_POST_DETAIL::g_Instance->p_Pop); }))
        return c.Fail("the letter did not open");
    c.Settle(10);
    return true;
}

// The lords of the sample town, as the title's tap shows them.
bool OpenUserList(Context& c) {
    ConnectUserList* list = ConnectUserList::g_Instance;
    if (!list) return c.Fail("no connected-lords list in the town");
    list->OnUserList();
    if (!c.RunUntil([list] { return list->obj_User_List->activeSelf(); }))
        return c.Fail("the connected lords did not arrive");
    c.Settle(10);
    // The sandbox's challenge that comes with the first list after the login is let go.
    if (P_Fight_MSG* challenge = P_Fight_MSG::g_Instance) challenge->EnablePOP(false, false, 0);
    c.Settle(10);
    return true;
}

ConnectUserItem* UserRow(size_t i) {
    ConnectUserList* list = ConnectUserList::g_Instance;
    eng::GameObject* obj = list && i < list->lItem.size() ? list->lItem[i].get() : nullptr;
    return obj ? obj->GetComponent<ConnectUserItem>() : nullptr;
}

const bool kPostBox = gallery::AddScreen({.name = "P_POST", .scene = "MainGame", .open = OpenPostBox});

// The letter with five things, not yet taken.
const bool kLetter = gallery::AddScreen({
    .name = "P_POST_DETAIL",
    .scene = "MainGame",
    .open = [](Context& c) { return OpenLetter(c, 4); },
});

// The same letter once taken: its things brought in, five at a time.
const bool kObtain = gallery::AddScreen({
    .name = "P_ITEM_OBTAIN",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!OpenLetter(c, 4)) return false;
            P_POST_DETAIL::g_Instance->OnReceipt();
            if (!c.RunUntil([] { return Shown(P_ITEM_OBTAIN::g_Instance->p_Pop); }))
                return c.Fail("the received-items pop-up did not open");
            c.Settle(10);
            return true;
        },
});

const bool kRanking = gallery::AddScreen({
    .name = "P_COMMUNITY_ranking",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            P_Community* community = P_Community::g_Instance;
            if (!community) return c.Fail("no community in the town");
            community->EnablePOP(true);
            community->OnRanking();
            if (!c.RunUntil([community] { return !community->rank.empty(); }))
                return c.Fail("the ranking did not arrive");
            c.Settle(60);  // the rest of the list, and the tabs' tweens end
            return true;
        },
});

const bool kCommunity = gallery::AddPopup<P_Community>("P_COMMUNITY");

// Another top-three lord's login while the lord looks at the town; the name is shown as typed.
const bool kBanner = gallery::AddScreen({
    .name = "P_COMMUNITY_LoginMent",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!P_Community::g_Instance) return c.Fail("no community in the town");
            P_Community::g_Instance->SetRankingLogin(1, "[ff0000]패왕항우");
            c.RunFrames(2);
            return true;
        },
});

const bool kUsers =
    gallery::AddScreen({.name = "ConnectUserList", .scene = "MainGame", .open = OpenUserList});

// Another lord's row with its three actions open.
const bool kUserActions = gallery::AddScreen({
    .name = "ConnectUserList_actions",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!OpenUserList(c)) return false;
            ConnectUserItem* row = UserRow(1);
            if (!row) return c.Fail("no second lord in the list");
            row->OnBTN();
            c.RunFrames(2);
            return true;
        },
});

const bool kUserInfo = gallery::AddScreen({
    .name = "P_USERINFO",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!OpenUserList(c)) return false;
            ConnectUserItem* row = UserRow(1);
            if (!row || !P_UserInfo::g_Instance) return c.Fail("no second lord in the list");
            row->OnInfo();
            if (!c.RunUntil([] { return Shown(P_UserInfo::g_Instance->p_Pop); }))
                return c.Fail("the lord's figures did not arrive");
            c.Settle(10);
            return true;
        },
});

}  // namespace
