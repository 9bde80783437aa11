/*
 * Shows one board post in a pop-up and steps to the posts beside it. Create builds the widgets and
 * binds the buttons by method name, which Methods resolves; Awake hangs three hooks on
 * WebSocket::screens, through which a post is filled in and the pop-up opened or closed. SetBorder
 * keeps the board and the neighbouring ids, and the two step buttons send these back as the next
 * request, so each step depends on the post filled in last.
 */
#include "town/P_Community_notice.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/PopupManager.h"
#include "core/WebSocket.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WidgetBuilder.h"

namespace ui = eng::ui;

namespace {

constexpr ui::Size kTextViewport{640, 820};
constexpr int kTextMargin = 20;
constexpr int kTextWidth = kTextViewport.width - 2 * kTextMargin;
// Measured from the centre of the view: 820 / 2 - 20 = 390.
constexpr float kTextTop = kTextViewport.height / 2.0f - kTextMargin;

}  // namespace

P_Community_notice* P_Community_notice::Create(eng::GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_COMMUNITY_NOTICE", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_Community_notice>();
    self->P_community_notice = panel;
    const ui::WidgetBuilder b(self);
    self->lbtitle = b.Label(obj, "lbtitle", {-30, 510, 0}, {560, 80}, {}, {.fontSize = 26});
    b.Button(obj, "BTN_Close", {310, 575, 0}, {70, 60}, "btn_01", "Cancel", "X", {.fontSize = 26});

    self->sv = b.ScrollView(obj, "sv", {0, 20, 0}, kTextViewport);
    // The text grows downwards from the top of the view, its box as tall as its lines.
    self->lbtext = b.Label(self->sv->gameObject(), "lbtext", {-kTextWidth / 2.0f, kTextTop, 0},
                           {kTextWidth, kTextViewport.height - 2 * kTextMargin}, {},
                           {.alignment = ui::Label::Alignment::Left, .minFontSize = 0});
    // With the pivot on the top edge, a new height from SetBorder moves only the bottom edge; a
    // centred pivot would push the first lines up out of the view.
    self->lbtext->pivot.y = 1;

    self->btn1 = b.Button(obj, "btn1", {-220, -480, 0}, {180, 64}, "btn_01", "Onprevious_posts", "이전 글")
                     ->gameObject();
    b.Button(obj, "BTN_List", {0, -480, 0}, {180, 64}, "btn_01", "OnList", "목록");
    self->btn2 =
        b.Button(obj, "btn2", {220, -480, 0}, {180, 64}, "btn_01", "OnNext_posts", "다음 글")->gameObject();
    return self;
}

const eng::MethodTable& P_Community_notice::Methods() const {
    static const auto table = eng::MethodTable::Of<P_Community_notice>(
        {
            {"Onprevious_posts", &P_Community_notice::Onprevious_posts},
            {"OnNext_posts", &P_Community_notice::OnNext_posts},
            {"Cancel", &P_Community_notice::Cancel},
            {"OnList", &P_Community_notice::OnList},
        },
        &Behaviour::Methods());
    return table;
}

void P_Community_notice::Awake() {
    g_Instance = this;
    // The hooks look up g_Instance when called instead of capturing this, so a call that comes
    // after the object is gone does nothing.
    WebSocket::screens.setMaxnum = [](int32_t count) {
        if (P_Community_notice* notice = g_Instance) notice->maxnum = count;
    };
    WebSocket::screens.SetBorder = [](int32_t nboard, int32_t pre, int32_t next, const std::string& title,
                                      const std::string& text) {
        if (P_Community_notice* notice = g_Instance) notice->SetBorder(nboard, pre, next, title, text);
    };
    WebSocket::screens.EnablePOP = [](bool OnOff) {
        if (P_Community_notice* notice = g_Instance) notice->EnablePOP(OnOff);
    };
}

void P_Community_notice::OnDestroy() {
    // If a later instance has taken over g_Instance, the hooks now serve that one, and clearing
    // them here would cut it off.
    if (g_Instance != this) return;
    g_Instance = nullptr;
    WebSocket::screens.setMaxnum = nullptr;
    WebSocket::screens.SetBorder = nullptr;
    WebSocket::screens.EnablePOP = nullptr;
}

void P_Community_notice::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, P_community_notice);
}

void P_Community_notice::SetBorder(int32_t nboard, int32_t pre, int32_t next, const std::string& title,
                                   const std::string& text) {
    boards = nboard;
    if (lbtitle) lbtitle->text = title;
    if (lbtext) {
        lbtext->text = text;
        // Measured only once the new text is in place, and rounded up so that no part of a line is
        // lost: 1234.2 becomes 1235. A short post of 300 is raised to 780, the view less its two
        // margins.
        const int lines = static_cast<int>(std::ceil(lbtext->printedSize().y));
        lbtext->SetDimensions(kTextWidth, std::max(lines, kTextViewport.height - 2 * kTextMargin));
    }
    pres = pre;
    nexts = next;
    // Comes after the resize, so the list is placed by the new text's height and not by the former
    // post's.
    if (sv) sv->ResetPosition();
    // Id 0 means there is no such post; hiding the button keeps a request for post 0 from being
    // sent.
    if (btn1) btn1->SetActive(pre != 0);
    if (btn2) btn2->SetActive(next != 0);
}

void P_Community_notice::Onprevious_posts() {
    // Only sends the request: the post on screen, pres and nexts stay as they are until SetBorder
    // is called again.
    if (WebSocket* web = WebSocket::g_Instance) web->WebCoroutineNoticeView(std::to_string(pres), boards);
}

void P_Community_notice::OnNext_posts() {
    if (WebSocket* web = WebSocket::g_Instance) web->WebCoroutineNoticeView(std::to_string(nexts), boards);
}

void P_Community_notice::Cancel() {
    EnablePOP(false);
}

void P_Community_notice::OnList() {
    EnablePOP(false);
}
