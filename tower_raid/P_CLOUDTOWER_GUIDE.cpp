/*
 * Builds every guide page once under a single panel, then turns them by switching one on and the
 * rest off. The buttons call OnLeft, OnRight and OnExit by name through the method table. nPage
 * counts from 1 for the counter while lGuide counts from 0, so page turns hand Show nPage - 1.
 */
#include "tower_raid/P_CLOUDTOWER_GUIDE.h"

#include <array>
#include <string>

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WidgetBuilder.h"

namespace {

struct GuidePage {
    const char* title;
    const char* text;
};

// The array is sized by kPages, so a page added here needs kPages raised or it won't compile; a
// page removed without lowering it would leave an entry with null texts.
constexpr std::array<GuidePage, P_CLOUDTOWER_GUIDE::kPages> kGuidePages = {{
    {"충운탑",
     "충운탑은 열 개의 층으로 된 탑입니다. 층마다 몰려오는 몬스터를 막아 내고 적의 문을 무너뜨리면 "
     "그 층을 깬 것입니다."},
    {"입장", "군주 레벨 70부터 1층에 도전할 수 있습니다. 한 층을 깨면 바로 위층이 열립니다."},
    {"출전 부대", "첫 칸에는 언제나 군주의 병력이 섭니다. 나머지 네 칸에는 병력을 거느린 장수를 고릅니다."},
    {"장수 고르기",
     "빈 칸을 누르면 장수 목록이 열립니다. 굶주린 장수, 부상을 입었거나 쉬고 있는 병력은 "
     "출전할 수 없습니다."},
    {"자동편성", "자동편성은 병력이 많은 장수부터 차례로 빈 칸을 채웁니다. 이미 채운 칸은 그대로 둡니다."},
    {"부대",
     "같은 병과의 칸은 한 부대로 묶입니다. 병력과 훈련도, 장수의 등급이 높을수록 부대의 레벨이 "
     "오릅니다."},
    {"부대 보내기",
     "전투 중에 병과 버튼을 누르면 마나를 써서 그 부대를 내보냅니다. 버튼마다 다시 쓸 때까지 "
     "기다리는 시간이 있습니다."},
    {"마나", "마나는 매초 조금씩 차오르고, 군주가 몬스터를 벨 때마다 더 차오릅니다."},
    {"군주", "좌우 버튼으로 군주를 움직이고 공격 버튼으로 앞을 벱니다. 한 번 벤 뒤에는 10초를 기다립니다."},
    {"회복", "회복 스킬은 마나를 써서 군주 곁의 부대들의 체력을 채워 줍니다."},
    {"검우", "검우 스킬은 군주의 앞쪽으로 칼을 비처럼 떨어뜨려 몬스터들을 벱니다."},
    {"보스",
     "문의 체력이 절반 아래로 떨어지면 그 층의 보스가 나타납니다. 보스를 쓰러뜨리고 문을 무너뜨리면 "
     "승리합니다."},
    {"실패", "군주가 쓰러지거나, 10분이 지나거나, 보스가 끝까지 밀고 들어오면 도전은 실패합니다."},
    {"기록과 랭킹", "층마다 가장 빠른 기록이 남습니다. 랭킹에서 다른 군주들과 오른 층과 기록을 겨뤄 보세요."},
}};

std::string Counter(int32_t page) {
    return std::to_string(page) + " / " + std::to_string(P_CLOUDTOWER_GUIDE::kPages);
}

}  // namespace

P_CLOUDTOWER_GUIDE* P_CLOUDTOWER_GUIDE::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_CLOUDTOWER_GUIDE", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_CLOUDTOWER_GUIDE>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);
    b.Label(obj, "lb_head", {0, 540, 0}, {400, 56}, "충운탑 도움말", {.fontSize = 36});
    for (size_t i = 0; i < kGuidePages.size(); ++i) {
        eng::GameObject* page = b.Group(obj, "page" + std::to_string(i + 1), {0, 120, 0});
        b.Label(page, "lb_title", {0, 260, 0}, {560, 52}, kGuidePages[i].title, {.fontSize = 34});
        b.Label(page, "lb_text", {0, 20, 0}, {580, 360}, kGuidePages[i].text, {.fontSize = 28});
        // Page 1 alone starts active, in step with nPage and with the Counter(1) written below.
        page->SetActive(i == 0);
        self->lGuide.push_back(page);
    }
    constexpr float yb = -380;
    b.Button(obj, "btn_left", {-220, yb, 0}, {130, 80}, eng::ui::WidgetBuilder::kButtonSprite, "OnLeft", "◀",
             {.fontSize = 30});
    self->lb_next = b.Label(obj, "lb_next", {0, yb, 0}, {200, 44}, Counter(1), {.fontSize = 30});
    b.Button(obj, "btn_right", {220, yb, 0}, {130, 80}, eng::ui::WidgetBuilder::kButtonSprite, "OnRight", "▶",
             {.fontSize = 30});
    b.Button(obj, "btn_exit", {0, -510, 0}, {200, 80}, eng::ui::WidgetBuilder::kButtonSprite, "OnExit",
             "닫기", {.fontSize = 26});
    return self;
}

const eng::MethodTable& P_CLOUDTOWER_GUIDE::Methods() const {
    // Built at the first call and shared by every instance; the names must match the strings given
    // to b.Button in Create.
    static const auto table = eng::MethodTable::Of<P_CLOUDTOWER_GUIDE>(
        {
            {"OnRight", &P_CLOUDTOWER_GUIDE::OnRight},
            {"OnLeft", &P_CLOUDTOWER_GUIDE::OnLeft},
            {"OnExit", &P_CLOUDTOWER_GUIDE::OnExit},
        },
        &Behaviour::Methods());
    return table;
}

void P_CLOUDTOWER_GUIDE::Awake() {
    g_Instance = this;
}

void P_CLOUDTOWER_GUIDE::OnDestroy() {
    // A guide created later may already hold g_Instance; its pointer stays.
    if (g_Instance == this) g_Instance = nullptr;
}

void P_CLOUDTOWER_GUIDE::EnablePOP(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    if (!OnOff) {
        if (stack) stack->EnablePOP(false, p_Pop);
        return;
    }
    // Set before Show, which writes the counter from nPage and not from its index.
    nPage = 1;
    Show(0);
    if (stack) stack->EnablePOP(true, p_Pop);
}

// Hides all pages before showing one, so the page left behind needs no tracking. An index outside
// lGuide shows no page but still writes the counter.
void P_CLOUDTOWER_GUIDE::Show(int32_t index) {
    ClearGuide();
    if (index >= 0 && index < static_cast<int32_t>(lGuide.size()))
        lGuide[static_cast<size_t>(index)]->SetActive(true);
    lb_next->text = Counter(nPage);
}

void P_CLOUDTOWER_GUIDE::OnRight() {
    // The end is read from the page on view: with the last one active a press does nothing, so
    // nPage stops at 14.
    if (lGuide.empty() || lGuide.back()->activeSelf()) return;
    ++nPage;
    Show(nPage - 1);
}

void P_CLOUDTOWER_GUIDE::OnLeft() {
    // The same stop at the other end: page 1 on view keeps nPage from falling to 0.
    if (lGuide.empty() || lGuide.front()->activeSelf()) return;
    --nPage;
    Show(nPage - 1);
}

void P_CLOUDTOWER_GUIDE::OnExit() {
    EnablePOP(false);
}

void P_CLOUDTOWER_GUIDE::ClearGuide() {
    for (eng::GameObject* page : lGuide)
        page->SetActive(false);
}
