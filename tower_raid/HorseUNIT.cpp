/*
 * Spends fightOK on one skill blow, monster or not; ATK 38 strikes for 57.
 */
#include "tower_raid/HorseUNIT.h"

void HorseUNIT::Ativskil() {
    if (!fightOK) return;
    fightOK = false;
    PlayStrike();
    clodmonster* front = Monster();
    if (!front) return;
    Acted();
    front->anistate = 4;
    front->fight(static_cast<float>(ATK) / 100 * 150);
}
