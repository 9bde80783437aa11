// The cloud tower's and the raid's pop-ups of the town, and the tower's battle.

#include "engine/object/GameObject.h"
#include "engine/ui/Sprite.h"
#include "support/TowerEntry.h"
#include "tools/gallery/Gallery.h"
#include "tower_raid/MainClodutower.h"
#include "tower_raid/P_CLOUDTOWER_MAINGAME.h"
#include "tower_raid/P_HAOMOON.h"
#include "tower_raid/P_HAOMOON_RESULT.h"
#include "tower_raid/cloddoor.h"

namespace {

// The tower lobby takes 1 for open, not true.
const bool kTower = gallery::AddScreen({
    .name = "MAINCLODUTOWER",
    .scene = "MainGame",
    .open =
        [](gallery::Context& c) {
            if (!MainClodutower::g_Instance) return c.Fail("no tower lobby in the town");
            MainClodutower::g_Instance->EnablePOP(1);
            return true;
        },
});

// A floor as its admission starts it, with an army of four kinds.
bool StartFloor(gallery::Context& c, int32_t floor) {
    testsupport::TowerEntry entry{
        .floor = floor,
        .maxhp = 5200,
        .userATK = 240,
        .userDefens = 60,
        .loyalty = 95,
        .unitinfo = testsupport::TowerArmy({{1, 3, 12.5f}, {3, 2, 8}, {6, 4, 5}, {7, 1, 3}}),
        .userexp = 35,
    };
    if (!testsupport::StartTowerFloor(entry)) return c.Fail("no tower battle in the town");
    return true;
}

const bool kTowerFloor = gallery::AddScreen({
    .name = "P_CLOUDTOWER_MAINGAME",
    .scene = "MainGame",
    .open =
        [](gallery::Context& c) {
            if (!StartFloor(c, 1)) return false;
            c.RunFrames(2);
            return true;
        },
});

// Floor 9 after its gate has lost more than half: the ice sorcerer has come with its banner and its
// snow, and the buttons cool down after the lord has used them.
const bool kTowerIce = gallery::AddScreen({
    .name = "P_CLOUDTOWER_MAINGAME_ice",
    .scene = "MainGame",
    .open =
        [](gallery::Context& c) {
            if (!StartFloor(c, 9)) return false;
            P_CLOUDTOWER_MAINGAME* director = P_CLOUDTOWER_MAINGAME::g_Instance;
            cloddoor* door = cloddoor::g_instance;
            c.RunFrames(90);
            director->grid->localPosition.x = -300;
            director->objuser->gameObject()->localPosition.x = 150;
            door->HP = 3100;
            director->nowhp = 3300;
            director->ShowHP();
            director->nowmp = 100;
            director->OnRecovery();
            director->OnUNIT1();
            director->Flat();
            c.RunFrames(30);
            return true;
        },
});

// The raid and its result open through the stack as their replies will.
const bool kRaid = gallery::AddStackPopup<P_HAOMOON>("P_HAOMOON") &&
                   gallery::AddStackPopup<P_HAOMOON_RESULT>("P_HAOMOON_RESULT");

}  // namespace
