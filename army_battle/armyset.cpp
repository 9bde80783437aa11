#include "army_battle/armyset.h"

void armyset::ClearItem() {
    nUnique = 0;
    count = 0;
    nowcount = 0;
    atk = 0;
    def = 0;
    hp = 0;
    move = 0;
    up = 0;
    middle = 0;
    down = 0;
    timer = 0;
    state.clear();
    armyclass.clear();
    hero.clear();
}
