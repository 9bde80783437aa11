/*
 * Keeps the post box's letter list: rows are copied from one inactive template, laid out in a grid
 * and scrolled as a whole. The buttons only send requests through cSocketProcess; the list itself
 * changes through MakeITEM, Clear and delobj. postlist holds the rows in the order they were
 * added, and a row's index there is what delobj expects. giftlist is separate, and can be emptied
 * while the rows stay.
 */
#include "town/P_POST.h"

#include "core/ListRows.h"
#include "core/PopupManager.h"
#include "core/cSocketProcess.h"
#include "core/records/stPostItem.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "town/postItem.h"

namespace ui = eng::ui;

namespace {

constexpr ui::Size kViewport{660, 900};
// With the 900 high viewport the first row's centre lies at 900 / 2 - 120 / 2 = 390 above the
// middle of the view.
constexpr int kRowHeight = 120;

cSocketProcess* Process() {
    return cSocketProcess::GetInstance();
}

}  // namespace

P_POST* P_POST::Create(eng::GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_POST", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_POST>();
    self->p_Pop = panel;
    const ui::WidgetBuilder b(self);
    b.Label(obj, "lb_Title", {0, 560, 0}, {400, 50}, "우편함", {.fontSize = 32});
    b.Button(obj, "BTN_Close", {310, 560, 0}, {70, 60}, "btn_01", "OnCancel", "X", {.fontSize = 26});

    self->SV = b.ScrollView(obj, "SV", {0, 40, 0}, kViewport);
    // The first row's centre is half a row below the top of the view.
    self->grid = b.Grid(self->SV->gameObject(), "Grid", {0, kViewport.height / 2.0f - kRowHeight / 2.0f, 0},
                        {kViewport.width, kRowHeight});
    self->grid->sorted = true;
    self->objlist = postItem::CreateTemplate(obj)->gameObject();

    b.Button(obj, "BTN_AllReceipt", {-150, -520, 0}, {240, 76}, "btn_01", "OnAll_receipt", "모두 받기",
             {.fontSize = 24});
    b.Button(obj, "BTN_AllDelete", {150, -520, 0}, {240, 76}, "btn_01", "OnAll_delete", "모두 삭제",
             {.fontSize = 24});
    return self;
}

const eng::MethodTable& P_POST::Methods() const {
    // Repositions is no button handler; it is listed because delobj starts it by name through
    // Invoke.
    static const auto table = eng::MethodTable::Of<P_POST>(
        {
            {"OnCancel", &P_POST::OnCancel},
            {"OnAll_receipt", &P_POST::OnAll_receipt},
            {"OnAll_delete", &P_POST::OnAll_delete},
            {"Repositions", &P_POST::Repositions},
        },
        &Behaviour::Methods());
    return table;
}

void P_POST::Awake() {
    g_Instance = this;
}

void P_POST::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_POST::EnablePOP(bool OnOff) {
    // This comes before the depth is set below, because the rows are placed relative to the depth
    // p_Pop has after opening.
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
    if (OnOff) {
        if (SV && p_Pop)
            if (ui::Panel* rows = SV->panel()) rows->depth = p_Pop->depth + 1;
        return;
    }
    if (cSocketProcess* process = Process()) process->req_PostNew();
}

void P_POST::OnCancel() {
    EnablePOP(false);
}

void P_POST::OnAll_receipt() {
    if (cSocketProcess* process = Process()) process->req_PostAllGet();
}

void P_POST::OnAll_delete() {
    if (cSocketProcess* process = Process()) process->req_PostAllDelete();
}

void P_POST::MakeITEM(const stPostItem& stItem) {
    if (!objlist || !grid) return;
    // The size before the new row is added serves as its index: the third letter gets 2.
    eng::GameObject* row = rows::CopyRow(objlist, grid->gameObject(), postlist.size());

    // The result is used unchecked, so the template must carry a postItem component.
    auto* item = row->GetComponent<postItem>();
    item->nUnique = stItem.nUnique;
    item->nProfile = stItem.nProfile;
    if (item->sprmain) item->sprmain->spriteName = postItem::Portrait(stItem.nProfile);
    item->strNickname = stItem.Nickname();
    item->strTitle = stItem.Title();
    // A sender's name is another lord's own text; a title is the server's, markup and all.
    if (item->lbname) item->lbname->text = ui::Label::Escape(item->strNickname);
    if (item->lbtitle) item->lbtitle->text = item->strTitle;
    // The reward mark shows only for a letter whose nGift is not 0.
    if (item->btnreward) item->btnreward->SetActive(stItem.nGift != 0);

    postlist.emplace_back(row);
    grid->Reposition();
    if (SV) SV->ResetPosition();
}

void P_POST::Clear() {
    rows::DestroyRows(postlist);
    giftlist.clear();
}

void P_POST::GetClear() {
    giftlist.clear();
}

void P_POST::delobj(int32_t objcou) {
    // The negative test has to come before the cast, which would turn -1 into a huge unsigned
    // number.
    if (objcou < 0 || static_cast<size_t>(objcou) >= postlist.size()) return;
    if (eng::GameObject* obj = postlist[static_cast<size_t>(objcou)].get()) eng::GameObject::Destroy(obj);
    // Later rows move up by one: after index 1 is removed, the former row 2 answers to 1. An index
    // kept from before the call is therefore stale.
    postlist.erase(postlist.begin() + objcou);
    Invoke("Repositions", 0.1f);
}

void P_POST::Repositions() {
    if (grid) grid->Reposition();
    if (SV) SV->ResetPosition();
}
