/*
 * Shows a short guide one page at a time, with buttons to step back, step forward and close.
 * Create builds every page up front as its own group and keeps them in lGuide. Paging only changes
 * nPage and calls ShowPage, which hides all groups, activates one and rewrites the counter. nPage
 * counts from 1 while lGuide is indexed from 0, so each lookup subtracts one.
 */
#include "miniwar/P_MINIWAR_GUIDE.h"

#include <array>
#include <string>

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WidgetBuilder.h"

namespace {

struct Page {
    const char* title;
    const char* text;
};
// The order here is the order of reading. The page groups and the counter's total follow the
// array's size, so a new entry needs only the size raised with it.
constexpr std::array<Page, 5> kPages{{
    {"대전 안내", "대전은 군주의 장수들로 진영을 지키고\n다른 군주의 진영을 공격하는 전투입니다."},
    {"방어 배치",
     "배치 탭에서 장애물과 장수를 놓아\n방어 진영을 만듭니다.\n배치한 진영은 저장되어 다시 나타납니다."},
    {"공격", "공격 탭의 선전포고 목록에서 공격을 누르고\n출전할 장수를 골라 공격을 시작합니다."},
    {"전투", "장수를 골라 이동하거나 공격합니다.\n제한 시간 안에 상대 부대를 모두 물리치면 승리합니다."},
    {"전적과 랭킹", "전적 탭에서 지난 전투의 결과를,\n랭킹 탭에서 군주들의 세력점수를 봅니다."},
}};

}  // namespace

P_MINIWAR_GUIDE* P_MINIWAR_GUIDE::Create(eng::GameObject* parent) {
    const eng::ui::WidgetBuilder plain;
    eng::ui::Panel* panel = plain.Panel(parent, "P_MINIWAR_GUIDE", {PopupManager::kClosedX, kY, 0}, kDepth);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_MINIWAR_GUIDE>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);
    b.Background(obj, {640, 900});
    for (size_t i = 0; i < kPages.size(); ++i) {
        eng::GameObject* page = b.Group(obj, "guide" + std::to_string(i + 1));
        b.Label(page, "lb_title", {0, 340, 0}, {560, 60}, kPages[i].title, {.fontSize = 34});
        b.Label(page, "lb_text", {0, 60, 0}, {560, 400}, kPages[i].text, {.fontSize = 24});
        // Only the first page starts active, in step with the "1 / 5" written to the counter
        // below.
        page->SetActive(i == 0);
        self->lGuide.push_back(page);
    }
    self->lb_next = b.Label(obj, "lb_next", {0, -330, 0}, {160, 40}, "1 / " + std::to_string(kPages.size()));
    b.Button(obj, "btn_Left", {-200, -330, 0}, {90, 70}, "btn_01", "OnLeft", "<", {.fontSize = 30});
    b.Button(obj, "btn_Right", {200, -330, 0}, {90, 70}, "btn_01", "OnRight", ">", {.fontSize = 30});
    b.Button(obj, "btn_Exit", {260, 400, 0}, {80, 64}, "btn_01", "OnExit", "X", {.fontSize = 26});
    return self;
}

void P_MINIWAR_GUIDE::Awake() {
    g_Instance = this;
}

void P_MINIWAR_GUIDE::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_MINIWAR_GUIDE::EnablePOP(bool OnOff) {
    // Closing only moves the panel and leaves the page as it was; going back to the first page
    // happens on the next opening.
    if (!OnOff) {
        if (p_Pop) p_Pop->gameObject()->localPosition = {PopupManager::kClosedX, kY, 0};
        return;
    }
    // Set before ShowPage, which reads it, and before the panel moves into view, so the page last
    // read does not appear.
    nPage = 1;
    ShowPage();
    if (p_Pop) {
        p_Pop->gameObject()->localPosition = {PopupManager::kShownX, kY, 0};
        // The depth is put back on each opening, whatever it was in the meantime.
        p_Pop->depth = kDepth;
    }
}

void P_MINIWAR_GUIDE::ClearGuide() {
    for (eng::GameObject* page : lGuide)
        if (page) page->SetActive(false);
}

void P_MINIWAR_GUIDE::ShowPage() {
    ClearGuide();
    // The range test comes before the index, so a page number outside 1 to the page count leaves
    // all pages hidden instead of reading past the list.
    if (nPage >= 1 && nPage <= static_cast<int>(lGuide.size()) && lGuide[static_cast<size_t>(nPage - 1)])
        lGuide[static_cast<size_t>(nPage - 1)]->SetActive(true);
    if (lb_next) lb_next->text = std::to_string(nPage) + " / " + std::to_string(lGuide.size());
}

void P_MINIWAR_GUIDE::OnLeft() {
    // The pages do not wrap round: on the first one the button does nothing.
    if (nPage <= 1) return;
    --nPage;
    ShowPage();
}

void P_MINIWAR_GUIDE::OnRight() {
    // The size is cast to int to compare it with the signed nPage. On page 5 of 5 this returns, so
    // nPage cannot pass the last page.
    if (nPage >= static_cast<int>(lGuide.size())) return;
    ++nPage;
    ShowPage();
}

const eng::MethodTable& P_MINIWAR_GUIDE::Methods() const {
    using P = P_MINIWAR_GUIDE;
    // The keys are the method names given to the three buttons in Create; renaming one means
    // changing both places.
    static const auto table = eng::MethodTable::Of<P>(
        {{"OnLeft", &P::OnLeft}, {"OnRight", &P::OnRight}, {"OnExit", &P::OnExit}}, &Behaviour::Methods());
    return table;
}
