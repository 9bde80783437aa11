/*
 * Runs the board war's window: a stacked main panel that draws nothing, and a separate tab window
 * holding the tab bar and the exit button. Opening goes from EnablePOPmain through EnablePOP to
 * OnArrangement, which shows the board and closes the other screens. OnExit steps back from the
 * board's current stage or closes everything. The screens are reached through their g_Instance
 * pointers and skipped when null, so the window works with some of them absent.
 */
#include "miniwar/P_MINI_WAR_TAP.h"

#include "core/PopupManager.h"
#include "core/cPopMsg.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/P_MINIWAR_ATK.h"
#include "miniwar/P_MINIWAR_LIST.h"
#include "miniwar/P_MINIWAR_RANKING.h"
#include "miniwar/P_MINIWAR_WIN_DEFEAT.h"

namespace {

constexpr const char* kLeaveBattle = "지금 게임을 종료하면 패배합니다.\n그래도 종료하시겠습니까?";

// The index i picks the place from kTabX and must be below 4. The places are 145 apart and a tab
// is 140 wide, which leaves a gap of 5. The caption is a sibling of the sprite, not its child, so
// moving the returned sprite would leave the text behind.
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

// The comparison is exact: a panel at 0.5 counts as not shown, and so does a null one.
bool AtZero(const eng::ui::Panel* panel) {
    return panel && panel->gameObject()->localPosition.x == 0;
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
    // The handler names given here and to the exit button have to match entries in Methods().
    b.TapArea(window, "sprset_tap", {kTabX[0], kTabY, 0}, {kTabWidth, kTabHeight}, "OnArrangement");
    b.Button(window, "btn_Exit", {310, kTabY, 0}, {80, kTabHeight}, "btn_01", "OnExit", "X",
             {.fontSize = 26});
    return self;
}

const eng::MethodTable& P_MINI_WAR_TAP::Methods() const {
    static const auto table =
        eng::MethodTable::Of<P_MINI_WAR_TAP>({{"OnArrangement", &P_MINI_WAR_TAP::OnArrangement},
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

// Closing does not hide the tab window itself; OnExit does that with EnablePOP(false) just before
// it calls this.
void P_MINI_WAR_TAP::EnablePOPmain(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    if (OnOff) {
        if (stack) stack->EnablePOP(true, p_popmain);
        // Below every other pop-up, whatever depth the stack gave it.
        if (p_popmain) p_popmain->depth = kMainDepth;
        // Opens on the board tab, whichever screen was showing before.
        EnablePOP(true);
        return;
    }
    if (stack) stack->EnablePOP(false, p_popmain);
    if (P_MINIWAR_LIST* list = P_MINIWAR_LIST::g_Instance) list->EnablePOP(false);
    if (P_MINIWAR_ARRANGEMENT* board = P_MINIWAR_ARRANGEMENT::g_Instance) {
        // The board has separate stages besides its own panel, and each is switched off so that
        // none is left over the town.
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
    // Hiding leaves the tab sprites as they are; the next opening sets them again.
    if (!OnOff) return;
    // Twice, as the window has always opened.
    OnArrangement();
    OnArrangement();
}

// Shows the board at its hero setting and closes the rest. The four SetTab calls colour only this
// bar; the record and ranking tabs reset their own box1 when closed. Closing the result also
// resets its fin flag.
void P_MINI_WAR_TAP::OnArrangement() {
    if (P_MINIWAR_ARRANGEMENT* board = P_MINIWAR_ARRANGEMENT::g_Instance) {
        board->EnablePOP(true);
        board->Enavlestartbattle(false);
        board->Enavlebattleset(true);
    }
    if (P_MINIWAR_RANKING* ranking = P_MINIWAR_RANKING::g_Instance) ranking->EnablePOP(false);
    if (P_MINIWAR_WIN_DEFEAT* result = P_MINIWAR_WIN_DEFEAT::g_Instance) result->EnablePOP(false);
    if (P_MINIWAR_LIST* list = P_MINIWAR_LIST::g_Instance) list->EnablePOP(false);
    if (P_MINIWAR_ATK* atk = P_MINIWAR_ATK::g_Instance) atk->EnablePOP(false);
    SetTab(sprset, true);
    SetTab(sprlist, false);
    SetTab(sprrank, false);
    SetTab(spratk, false);
}

void P_MINI_WAR_TAP::OnExit() {
    P_MINIWAR_ARRANGEMENT* board = P_MINIWAR_ARRANGEMENT::g_Instance;
    // The stage is read from where the board's panels lie, not from a stored state. This test
    // comes first, so it wins if both panels are at 0.
    if (board && AtZero(board->p_Pop2)) {
        board->Enavlebattle(false);
        board->EnablePOP(true);
        board->Enavlebattleset(true);
        board->CLEARATK();
        return;
    }
    // Nothing closes here: the question is given "OnMiniwarExit" as the name to call, and the
    // battle stays up meanwhile. Without a message box the press has no effect.
    if (board && AtZero(board->p_Pop3)) {
        if (cPopMsg* box = cPopMsg::g_Instance) box->EnablePOP(true, kLeaveBattle, "OnMiniwarExit");
        return;
    }
    // Both calls are needed: the first hides the tab window, the second frees the stack entry and
    // closes the screens.
    EnablePOP(false);
    EnablePOPmain(false);
}
