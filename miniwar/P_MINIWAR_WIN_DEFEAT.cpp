/*
 * Puts the battle's result panel on the pop-up stack or takes it off, and empties the board when
 * it opens. The window also closes it on each switch to the board tab, so closing has to work when
 * it was not open.
 */
#include "miniwar/P_MINIWAR_WIN_DEFEAT.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"

P_MINIWAR_WIN_DEFEAT* P_MINIWAR_WIN_DEFEAT::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_MINIWAR_WIN_DEFEAT", parent);
    auto* self = panel->gameObject()->AddComponent<P_MINIWAR_WIN_DEFEAT>();
    self->p_Pop = panel;
    return self;
}

void P_MINIWAR_WIN_DEFEAT::Awake() {
    g_Instance = this;
}

void P_MINIWAR_WIN_DEFEAT::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_MINIWAR_WIN_DEFEAT::EnablePOP(bool OnOff) {
    // Without a stack the panel does not move, but the flag and the board are still handled below.
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
    if (!OnOff) {
        fin = false;
        return;
    }
    // Whatever stood on the board is gone with the battle.
    if (P_MINIWAR_ARRANGEMENT* board = P_MINIWAR_ARRANGEMENT::g_Instance) board->mapclear();
}
