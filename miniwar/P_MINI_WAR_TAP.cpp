#include "miniwar/P_MINI_WAR_TAP.h"

#include "core/PopupManager.h"
#include "core/cPopMsg.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/P_MINIWAR_ATK.h"
#include "miniwar/P_MINIWAR_GUIDE.h"
#include "miniwar/P_MINIWAR_LIST.h"
#include "miniwar/P_MINIWAR_OPNING.h"
#include "miniwar/P_MINIWAR_RANKING.h"
#include "miniwar/P_MINIWAR_WIN_DEFEAT.h"

namespace {

constexpr const char* kLeaveBattle = "지금 게임을 종료하면 패배합니다.\n그래도 종료하시겠습니까?";

eng::ui::Sprite* AddTab(const eng::ui::WidgetBuilder& b, eng::GameObject* parent, const char* name, size_t i,
                        const char* caption) {
    const eng::Vec3 at{P_MINI_WAR_TAP::kTabX[i], P_MINI_WAR_TAP::kTabY, 0};
    eng::ui::Sprite* tab =
        b.Sprite(parent, name, at, "box01", {P_MINI_WAR_TAP::kTabWidth, P_MINI_WAR_TAP::kTabHeight});
    b.Label(parent, std::string(name) + "_caption", at, {P_MINI_WAR_TAP::kTabWidth - 10, 34}, caption,
            {.fontSize = 22, .wrap = false});
    return tab;
}

void SetTab(eng::ui::Sprite* tab, bool open) {
    if (tab) tab->spriteName = open ? "btn_03" : "box01";
}

bool AtZero(const eng::ui::Panel* panel) {
    return panel && panel->gameObject()->localPosition.x == 0;
}

void Show(eng::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

bool Shown(const eng::GameObject* obj) {
    return obj && obj->activeSelf();
}

// The board closed as a lobby tab opens.
void CloseBoard() {
    if (P_MINIWAR_ARRANGEMENT* board = P_MINIWAR_ARRANGEMENT::g_Instance) {
        board->EnablePOP(false);
        board->Enavlebattleset(false);
        board->Enavlebattle(false);
    }
}

void CloseResult() {
    if (P_MINIWAR_WIN_DEFEAT* result = P_MINIWAR_WIN_DEFEAT::g_Instance) result->EnablePOP(false);
}
void CloseRanking() {
    if (P_MINIWAR_RANKING* ranking = P_MINIWAR_RANKING::g_Instance) ranking->EnablePOP(false);
}
void CloseList() {
    if (P_MINIWAR_LIST* list = P_MINIWAR_LIST::g_Instance) list->EnablePOP(false);
}
void CloseAttackTargets() {
    if (P_MINIWAR_ATK* atk = P_MINIWAR_ATK::g_Instance) atk->EnablePOP(false);
}

eng::GameObject* Mark(const eng::ui::WidgetBuilder& b, eng::GameObject* parent, const char* name,
                      eng::Vec3 at) {
    eng::GameObject* mark =
        b.Sprite(parent, name, at, "new_mark", {26, 26}, eng::ui::WidgetBuilder::kLabelDepth + 2)
            ->gameObject();
    mark->SetActive(false);
    return mark;
}

}  // namespace

P_MINI_WAR_TAP* P_MINI_WAR_TAP::Create(eng::GameObject* parent) {
    eng::ui::Panel* main = PopupManager::CreateParkedPanel("P_MINI_WAR_TAP", parent);
    auto* self = main->gameObject()->AddComponent<P_MINI_WAR_TAP>();
    self->p_popmain = main;
    const eng::ui::WidgetBuilder b(self);
    // Beside the main pop-up, not in it: a back key that takes the entry off the stack leaves the
    // window and its exit button where they are.
    self->p_Pop = b.Panel(parent, "P_MINIWAR_TAB_WINDOW", {PopupManager::kClosedX, 0, 0}, kTabDepth);
    eng::GameObject* window = self->p_Pop->gameObject();
    self->sprset = AddTab(b, window, "sprset", 0, "배치");
    self->sprlist = AddTab(b, window, "sprlist", 1, "전적");
    self->sprrank = AddTab(b, window, "sprrank", 2, "랭킹");
    self->spratk = AddTab(b, window, "spratk", 3, "공격");
    const std::array<const char*, 4> methods{"OnArrangement", "OnLIST", "OnRanking", "OnATK"};
    const std::array<const char*, 4> taps{"sprset_tap", "sprlist_tap", "sprrank_tap", "spratk_tap"};
    for (size_t i = 0; i < methods.size(); ++i)
        b.TapArea(window, taps[i], {kTabX[i], kTabY, 0}, {kTabWidth, kTabHeight}, methods[i]);
    b.Button(window, "btn_Exit", {310, kTabY, 0}, {80, kTabHeight}, "btn_01", "OnExit", "X",
             {.fontSize = 26});
    b.Button(window, "btn_Guide", {310, kTabY - kTabHeight - 6, 0}, {80, kTabHeight - 8}, "btn_01", "OnGuide",
             "?", {.fontSize = 26});
    // The notice marks keep the state the window is built with: nothing lights them.
    const float markY = kTabY + kTabHeight / 2.0f - 8;
    self->objlight = Mark(b, window, "objlight", {kTabX[1] + kTabWidth / 2.0f - 14, markY, 0});
    self->objlightATK = Mark(b, window, "objlightATK", {kTabX[3] + kTabWidth / 2.0f - 14, markY, 0});
    self->objbtn = Mark(b, window, "objbtn", {340, markY, 0});
    self->objwarnig = Mark(b, window, "objwarnig", {kTabX[0] + kTabWidth / 2.0f - 14, markY, 0});
    return self;
}

const eng::MethodTable& P_MINI_WAR_TAP::Methods() const {
    static const auto table =
        eng::MethodTable::Of<P_MINI_WAR_TAP>({{"OnArrangement", &P_MINI_WAR_TAP::OnArrangement},
                                              {"OnLIST", &P_MINI_WAR_TAP::OnLIST},
                                              {"OnRanking", &P_MINI_WAR_TAP::OnRanking},
                                              {"OnATK", &P_MINI_WAR_TAP::OnATK},
                                              {"OnGuide", &P_MINI_WAR_TAP::OnGuide},
                                              {"OnExit", &P_MINI_WAR_TAP::OnExit},
                                              {"OpenBoardWar", &P_MINI_WAR_TAP::OpenBoardWar}},
                                             &Behaviour::Methods());
    return table;
}

void P_MINI_WAR_TAP::Awake() {
    g_Instance = this;
}

void P_MINI_WAR_TAP::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_MINI_WAR_TAP::EnablePOPmain(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    if (OnOff) {
        if (stack) stack->EnablePOP(true, p_popmain);
        // Below every other pop-up, whatever depth the stack gave it.
        if (p_popmain) p_popmain->depth = kMainDepth;
        EnablePOP(true);
        return;
    }
    if (stack) stack->EnablePOP(false, p_popmain);
    if (P_MINIWAR_LIST* list = P_MINIWAR_LIST::g_Instance) list->EnablePOP(false);
    if (P_MINIWAR_ARRANGEMENT* board = P_MINIWAR_ARRANGEMENT::g_Instance) {
        board->EnablePOP(false);
        board->Enavlebattleset(false);
        board->Enavlebattle(false);
        board->Enavlestartbattle(false);
    }
    if (P_MINIWAR_RANKING* ranking = P_MINIWAR_RANKING::g_Instance) ranking->EnablePOP(false);
    if (P_MINIWAR_WIN_DEFEAT* result = P_MINIWAR_WIN_DEFEAT::g_Instance) result->EnablePOP(false);
    if (P_MINIWAR_ATK* atk = P_MINIWAR_ATK::g_Instance) atk->EnablePOP(false);
}

void P_MINI_WAR_TAP::EnablePOP(bool OnOff) {
    if (p_Pop)
        p_Pop->gameObject()->localPosition = {OnOff ? PopupManager::kShownX : PopupManager::kClosedX, 0, 0};
    if (!OnOff) return;
    // Twice, as the window has always opened.
    ShowArrangement();
    ShowArrangement();
}

bool P_MINI_WAR_TAP::BattleRunning() {
    const P_MINIWAR_ARRANGEMENT* board = P_MINIWAR_ARRANGEMENT::g_Instance;
    if (!board || !AtZero(board->p_Pop3)) return false;
    const P_MINIWAR_WIN_DEFEAT* result = P_MINIWAR_WIN_DEFEAT::g_Instance;
    return !(result && AtZero(result->p_Pop));
}

// A battle left for another tab would go on unseen, its clock and the computer's turns acting on
// the board: every tab asks first, as the exit button does.
bool P_MINI_WAR_TAP::AskToLeaveBattle() {
    if (!BattleRunning()) return false;
    if (cPopMsg* box = cPopMsg::g_Instance) box->EnablePOP(true, kLeaveBattle, "OnMiniwarExit");
    return true;
}

void P_MINI_WAR_TAP::ShowTabs(eng::ui::Sprite* open) {
    for (eng::ui::Sprite* tab : {sprset, sprlist, sprrank, spratk})
        SetTab(tab, tab == open);
}

void P_MINI_WAR_TAP::OnArrangement() {
    if (AskToLeaveBattle()) return;
    ShowArrangement();
}

void P_MINI_WAR_TAP::OnLIST() {
    if (AskToLeaveBattle()) return;
    if (P_MINIWAR_LIST* list = P_MINIWAR_LIST::g_Instance) list->EnablePOP(true);
    CloseBoard();
    CloseRanking();
    CloseResult();
    CloseAttackTargets();
    ShowTabs(sprlist);
}

void P_MINI_WAR_TAP::OnRanking() {
    if (AskToLeaveBattle()) return;
    if (P_MINIWAR_RANKING* ranking = P_MINIWAR_RANKING::g_Instance) ranking->EnablePOP(true);
    CloseBoard();
    CloseResult();
    CloseAttackTargets();
    CloseList();
    ShowTabs(sprrank);
}

void P_MINI_WAR_TAP::OnATK() {
    if (AskToLeaveBattle()) return;
    if (P_MINIWAR_ATK* atk = P_MINIWAR_ATK::g_Instance) atk->EnablePOP(true);
    CloseBoard();
    CloseResult();
    CloseList();
    CloseRanking();
    ShowTabs(spratk);
}

void P_MINI_WAR_TAP::OnGuide() {
    if (P_MINIWAR_GUIDE* guide = P_MINIWAR_GUIDE::g_Instance) guide->EnablePOP(true);
}

void P_MINI_WAR_TAP::Setofflist(bool on) {
    Show(objlight, on);
    Setbtnwarnig();
}

void P_MINI_WAR_TAP::SetoffATk(bool on) {
    Show(objlightATK, on);
    Setbtnwarnig();
}

void P_MINI_WAR_TAP::Setbtnwarnig() {
    Show(objbtn, Shown(objlight) || Shown(objlightATK));
}

void P_MINI_WAR_TAP::Setwarnig(bool on) {
    Show(objwarnig, on);
}

void P_MINI_WAR_TAP::OpenBoardWar() {
    // The opening leads the first visit, until its guide button has been pressed.
    if (P_MINIWAR_OPNING* opening = P_MINIWAR_OPNING::g_Instance;
        opening && opening->onfoo == 0 && opening->gameObject()->activeSelf()) {
        opening->EnablePOP(true);
        return;
    }
    EnablePOPmain(true);
}

void P_MINI_WAR_TAP::ShowArrangement() {
    if (P_MINIWAR_ARRANGEMENT* board = P_MINIWAR_ARRANGEMENT::g_Instance) {
        board->EnablePOP(true);
        board->Enavlestartbattle(false);
        board->Enavlebattleset(true);
    }
    CloseRanking();
    CloseResult();
    CloseList();
    CloseAttackTargets();
    ShowTabs(sprset);
}

void P_MINI_WAR_TAP::OnExit() {
    P_MINIWAR_ARRANGEMENT* board = P_MINIWAR_ARRANGEMENT::g_Instance;
    if (board && AtZero(board->p_Pop2)) {
        board->Enavlebattle(false);
        board->EnablePOP(true);
        board->Enavlebattleset(true);
        board->CLEARATK();
        return;
    }
    if (board && AtZero(board->p_Pop3)) {
        if (cPopMsg* box = cPopMsg::g_Instance) box->EnablePOP(true, kLeaveBattle, "OnMiniwarExit");
        return;
    }
    EnablePOP(false);
    EnablePOPmain(false);
}
