/*
 * Forwards the hunt's query and switch-off to the lord state, if present.
 */
#include "army_battle/AutoHunt.h"

#include "town/LordState.h"

namespace AutoHunt {

bool IsOn() {
    return LordState::AutoHunt();
}

void SwitchOff() {
    if (LordState* lord = LordState::g_Instance) lord->SetAutoHunt(false);
}

}  // namespace AutoHunt
