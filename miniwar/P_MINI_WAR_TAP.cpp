#include "miniwar/P_MINI_WAR_TAP.h"

#include "core/PopupManager.h"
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

eng::ui::Sprite* AddTab(const eng::ui::WidgetBuilder& b, eng::GameObject* parent, const char* name, float x) {
    return b.Sprite(parent, name, {x, 300, 0}, "box01", {180, 70});
}

void SetTab(eng::ui::Sprite* tab, bool open) {
    if (tab) tab->spriteName = open ? "btn_03" : "box01";
}

}  // namespace

P_MINI_WAR_TAP* P_MINI_WAR_TAP::Create(eng::GameObject* parent) {
    eng::ui::Panel* main = PopupManager::CreateParkedPopup("P_MINI_WAR_TAP", parent);
    auto* self = main->gameObject()->AddComponent<P_MINI_WAR_TAP>();
    self->p_popmain = main;
    const eng::ui::WidgetBuilder b(self);
    self->p_Pop = b.Panel(main->gameObject(), "P_MINIWAR_TAB_WINDOW", {PopupManager::kClosedX, 0, 0});
    eng::GameObject* window = self->p_Pop->gameObject();
    self->sprset = AddTab(b, window, "sprset", -270);
    self->sprlist = AddTab(b, window, "sprlist", -90);
    self->sprrank = AddTab(b, window, "sprrank", 90);
    self->spratk = AddTab(b, window, "spratk", 270);
    return self;
}

const eng::MethodTable& P_MINI_WAR_TAP::Methods() const {
    static const auto table = eng::MethodTable::Of<P_MINI_WAR_TAP>(
        {{"OnArrangement", &P_MINI_WAR_TAP::OnArrangement}}, &Behaviour::Methods());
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
    // Twice, as the window has always opened; the board builds its cards only while it has none,
    // so the second run keeps them.
    OnArrangement();
    OnArrangement();
}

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
