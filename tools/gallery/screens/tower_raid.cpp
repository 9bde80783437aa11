// The cloud tower's and the raid's pop-ups of the town, and the tower's battle.

#include "engine/object/GameObject.h"
#include "engine/ui/Sprite.h"
#include "support/TowerEntry.h"
#include "tools/gallery/Gallery.h"
#include "tower_raid/ArcherUnit.h"
#include "tower_raid/CannonUnit.h"
#include "tower_raid/GunUnit.h"
#include "tower_raid/HorseUNIT.h"
#include "tower_raid/MainClodutower.h"
#include "tower_raid/P_CLOUDTOWER_MAINGAME.h"
#include "tower_raid/P_HAOMOON.h"
#include "tower_raid/P_HAOMOON_RESULT.h"
#include "tower_raid/SWORDUNIT.h"
#include "tower_raid/ShildUnit.h"
#include "tower_raid/SpearUnit.h"
#include "tower_raid/cloddoor.h"
#include "tower_raid/clodmonster.h"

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

// A unit of a kind made by the director, moved to a field x (the lane shows field x -350 to 850).
template <class U>
U* UnitAt(float fieldX, int32_t level = 1, float skill = 0) {
    P_CLOUDTOWER_MAINGAME* director = P_CLOUDTOWER_MAINGAME::g_Instance;
    director->AddUnit(U::kKind, level, skill);
    eng::GameObject* figure = director->Unitlist.back().get();
    figure->localPosition.x = fieldX - director->father->localPosition.x;
    return figure->GetComponent<U>();
}

clodmonster* MonsterAt(int32_t level, float fieldX) {
    cloddoor* door = cloddoor::g_instance;
    door->AddUnit(level);
    eng::GameObject* m = door->Monsterlist.back().get();
    m->localPosition.x = fieldX - door->father->localPosition.x;
    auto* monster = m->GetComponent<clodmonster>();
    monster->Speed = 0;
    return monster;
}

// The seven kinds on a quiet lane: a sword walking, a spear striking, a horse in its skill, a shield
// on guard, a fallen sword; arrows, a big bullet and a cannon's blast over two monsters.
const bool kTowerUnits = gallery::AddScreen({
    .name = "P_CLOUDTOWER_MAINGAME_units",
    .scene = "MainGame",
    .open =
        [](gallery::Context& c) {
            if (!StartFloor(c, 3)) return false;
            P_CLOUDTOWER_MAINGAME* director = P_CLOUDTOWER_MAINGAME::g_Instance;
            cloddoor* door = cloddoor::g_instance;
            door->StopAllRoutines();
            director->canonoATK = 0;  // the blast shows, the monsters stand
            auto* sword = UnitAt<SWORDUNIT>(-290);
            auto* fallen = UnitAt<SWORDUNIT>(-130);
            auto* archer = UnitAt<ArcherUnit>(-210, 3, 0);
            auto* gun = UnitAt<GunUnit>(-40, 3, 100);
            auto* cannon = UnitAt<CannonUnit>(80, 2);
            auto* spear = UnitAt<SpearUnit>(230, 2, -1);
            auto* horse = UnitAt<HorseUNIT>(420, 4, 100);
            auto* shield = UnitAt<ShildUnit>(640, 5);
            MonsterAt(2, 320);
            MonsterAt(4, 520);
            clodmonster* a = MonsterAt(6, 720);
            clodmonster* b = MonsterAt(9, 800);
            for (const auto& m : door->Monsterlist)
                m->GetComponent<clodmonster>()->HP = m->GetComponent<clodmonster>()->NowHP = 100000;
            c.RunFrames(50);
            // The sample's moments, as the next frame shows them: the spear's blow, the horse's
            // skill, the shield on guard, the blast burning over the two last monsters, a sword
            // just fallen, shots in flight.
            archer->Shoot(archer->arrow, archer->arrowtr);
            archer->Shoot(archer->firearrow, archer->arrowtr);
            gun->Shoot(gun->bigbullet, gun->fater);
            c.RunFrames(12);
            sword->anistate = 0;
            const auto hold = [](auto& u, int32_t state, float t) {
                u.anistate = state;
                u.anittime = t;
            };
            hold(*spear, 1, 0.6f);
            hold(*horse, 2, 0.6f);
            hold(*shield, 2, 0.2f);
            shield->bolnomal = true;
            hold(*cannon, 1, 0.55f);
            const float blastX =
                (a->gameObject()->WorldPosition().x + b->gameObject()->WorldPosition().x) / 2;
            const eng::GameObject& self = *cannon->gameObject();
            cannon->sprboom->gameObject()->localPosition.x =
                (blastX - self.WorldPosition().x) / self.WorldScale().x;
            fallen->fight(fallen->HP * 10);
            return true;
        },
});

// The raid and its result open through the stack as their replies will.
const bool kRaid = gallery::AddStackPopup<P_HAOMOON>("P_HAOMOON") &&
                   gallery::AddStackPopup<P_HAOMOON_RESULT>("P_HAOMOON_RESULT");

}  // namespace
