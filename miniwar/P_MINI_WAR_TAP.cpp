#include "miniwar/P_MINI_WAR_TAP.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/P_MINIWAR_ATK.h"
#include "miniwar/P_MINIWAR_LIST.h"
#include "miniwar/P_MINIWAR_RANKING.h"
#include "miniwar/P_MINIWAR_WIN_DEFEAT.h"

namespace {

eng::ui::Sprite* AddTab(eng::GameObject* parent, const char* name, float x) {
    eng::GameObject* obj = eng::GameObject::Create(name, parent);
    obj->localPosition = {x, 300, 0};
    auto* sprite = obj->AddComponent<eng::ui::Sprite>();
    sprite->spriteName = "box01";
    return sprite;
}

void SetTab(eng::ui::Sprite* tab, bool open) {
    if (tab) tab->spriteName = open ? "btn_03" : "box01";
}

}  // namespace

P_MINI_WAR_TAP* P_MINI_WAR_TAP::Create(eng::GameObject* parent) {
    eng::ui::Panel* main = PopupManager::CreateParkedPanel("P_MINI_WAR_TAP", parent);
    auto* self = main->gameObject()->AddComponent<P_MINI_WAR_TAP>();
    self->p_popmain = main;
    eng::GameObject* window = eng::GameObject::Create("P_MINIWAR_TAB_WINDOW", main->gameObject());
    window->localPosition = {PopupManager::kClosedX, 0, 0};
    self->p_Pop = window->AddComponent<eng::ui::Panel>();
    self->sprset = AddTab(window, "sprset", -300);
    self->sprlist = AddTab(window, "sprlist", -100);
    self->sprrank = AddTab(window, "sprrank", 100);
    self->spratk = AddTab(window, "spratk", 300);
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
