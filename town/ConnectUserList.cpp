/*
 * Builds a sliding list with a title that toggles it, and fills it with one row per record.
 * Opening only sends a request; the rows then come in through Setitem, after ClearItem has emptied
 * the old ones, and CheckUserConnect sets the arrow from the final count. Closing is done locally
 * without the server. The drag flag set here is read by DragMap, which holds the town view still
 * meanwhile.
 */
#include "town/ConnectUserList.h"

#include "core/LTEXTUI.h"
#include "core/ListRows.h"
#include "core/cGlobalInfos.h"
#include "core/cSocketProcess.h"
#include "core/records/stCONNECTUSER.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "town/ConnectUserItem.h"

namespace ui = eng::ui;

namespace {

// Over the town view, under the town information panel and every pop-up.
constexpr int kListDepth = 50;

constexpr ui::Size kTitleBar{170, 40};
constexpr ui::Size kBody{340, 420};
// The height holds exactly six rows of 56, 6 * 56 = 336, which is what kRowsInView counts. Change
// the three together, or the arrow appears at the wrong number of rows.
constexpr ui::Size kViewport{340, 336};
constexpr int kRowHeight = 56;

constexpr const char* kRowBackgrounds[] = {"user_box_s01", "user_box_s02"};

}  // namespace

ConnectUserList* ConnectUserList::Create(eng::GameObject* parent) {
    // This builder has no component to send events to, as the list's own does not exist yet.
    // Widgets with handlers are built below with b, which is bound to self.
    const ui::WidgetBuilder plain;
    // Where the list sits in the town; the list itself slides within it.
    eng::GameObject* place = plain.Group(parent, "obj_ConnectUser", {36, 20, 0});
    ui::Panel* panel = plain.Panel(place, "ConnectUserList", kHidden, kListDepth);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<ConnectUserList>();
    const ui::WidgetBuilder b(self);

    // The title is the toggle.
    self->lb_Title = b.Label(obj, "lb_Title", kTitleHidden, {kTitleBar.width - 10, 30}, {}, {.fontSize = 18});
    eng::GameObject* title = self->lb_Title->gameObject();
    b.Sprite(title, "BG", {}, "user_title", kTitleBar);
    b.TapArea(title, "BTN_UserList", {}, kTitleBar, "OnUserList");

    self->obj_User_List = b.Group(obj, "obj_User_List", {-190, 150, 0});
    eng::GameObject* body = self->obj_User_List;
    b.Sprite(body, "BG", {}, "user_list_bg", kBody, ui::WidgetBuilder::kBackgroundDepth);
    self->scrollview = b.ScrollView(body, "scrollview", {0, 20, 0}, kViewport);
    // The scroll view has a panel of its own; one step above kListDepth, 51 over 50, it draws its
    // rows in front of the list's background.
    self->scrollview->panel()->depth = kListDepth + 1;
    // The first cell's centre lies half a row below the viewport's top edge: 336 / 2 - 56 / 2 =
    // 140.
    self->grid = b.Grid(self->scrollview->gameObject(), "grid",
                        {0, kViewport.height / 2.0f - kRowHeight / 2.0f, 0}, {kViewport.width, kRowHeight});
    // The template hangs under the body rather than the grid, so the grid holds only real rows.
    self->pf_Item = ConnectUserItem::CreateTemplate(body)->gameObject();
    self->spr_Arrow = b.Sprite(body, "spr_Arrow", {0, -180, 0}, "user_arrow", {36, 24});
    self->spr_Arrow->gameObject()->SetActive(false);
    body->SetActive(false);
    return self;
}

const eng::MethodTable& ConnectUserList::Methods() const {
    static const auto table = eng::MethodTable::Of<ConnectUserList>(
        {
            {"OnUserList", &ConnectUserList::OnUserList},
            {"ResetScrollView", &ConnectUserList::ResetScrollView},
            {"OnDragStart", &ConnectUserList::OnDragStart},
            {"OnDragEnd", &ConnectUserList::OnDragEnd},
        },
        &Behaviour::Methods());
    return table;
}

void ConnectUserList::Awake() {
    g_Instance = this;
}

void ConnectUserList::Start() {
    if (lb_Title) lb_Title->text = LTEXTUI::get(LTEXTUIIDX::MAIN_CONNECT_USER_TITLE);
    if (scrollview) {
        ui::AddCall(scrollview->onDragStarted, this, "OnDragStart");
        ui::AddCall(scrollview->onDragFinished, this, "OnDragEnd");
    }
}

void ConnectUserList::OnDestroy() {
    // A newer list may have taken over g_Instance in its Awake; destroying an older one must not
    // clear it.
    if (g_Instance == this) g_Instance = nullptr;
}

void ConnectUserList::OnUserList() {
    if (!obj_User_List) return;
    if (!obj_User_List->activeSelf()) {
        // The reply shows the list.
        if (cSocketProcess* process = cSocketProcess::GetInstance())
            process->req_UserList(cGlobalInfos::nCastleType);
        return;
    }
    // The title is a sibling of the body, not its child, so it stays visible and tappable while
    // the body is inactive, and has to be moved separately.
    gameObject()->localPosition = kHidden;
    if (lb_Title) lb_Title->gameObject()->localPosition = kTitleHidden;
    obj_User_List->SetActive(false);
}

void ConnectUserList::ClearItem() {
    rows::DestroyRows(lItem);
    nItemBGType = 1;
    // The delayed call goes by name, so ResetScrollView must stay listed in Methods().
    Invoke("ResetScrollView", 0.1f);
}

void ConnectUserList::ResetScrollView() {
    if (scrollview) scrollview->ResetPosition();
}

// Without a template or grid the lord is dropped and the background turn stays where it was.
void ConnectUserList::Setitem(const stCONNECTUSER& item) {
    if (!pf_Item || !grid) return;
    eng::GameObject* row = eng::GameObject::Instantiate(pf_Item, grid->gameObject());
    row->localScale = {1, 1, 1};
    row->localPosition = {0, 0, 0};
    row->SetActive(true);
    auto* user = row->GetComponent<ConnectUserItem>();
    if (item.nUnique == cGlobalInfos::nUniqueID && user->spr_Line) user->spr_Line->enabled = true;
    // Backgrounds alternate from 1 after a clear: the first row gets user_box_s01 and turns the
    // value to 2, the second gets user_box_s02 and turns it back to 1.
    if (user->spr_BG) user->spr_BG->spriteName = kRowBackgrounds[nItemBGType == 1 ? 0 : 1];
    user->nUnique = item.nUnique;
    // Kept unescaped, because the row's actions need the raw name and escape it themselves where
    // they show it.
    user->strNickname = item.Nickname();
    // Another lord's own name: shown as typed, never as markup.
    if (user->lb_ID) user->lb_ID->text = ui::Label::Escape(user->strNickname);
    nItemBGType = nItemBGType == 1 ? 2 : 1;
    grid->Reposition();
    // ClearItem destroys what lItem holds, so a row left out of it would outlive the next clear.
    lItem.emplace_back(row);
}

// Setitem does not call this, so it must follow the last row of a batch. Six rows leave the arrow
// hidden; the seventh shows it.
void ConnectUserList::CheckUserConnect() {
    if (spr_Arrow) spr_Arrow->gameObject()->SetActive(lItem.size() > kRowsInView);
}

void ConnectUserList::OnDragStart() {
    bDrag = true;
}

void ConnectUserList::OnDragEnd() {
    bDrag = false;
}
