// The field hunt: the town in battle mode with monsters wandering in their spots and the lord
// fighting one of them.

#include "army_battle/BattleManager.h"
#include "army_battle/Monster.h"
#include "engine/object/GameObject.h"
#include "support/FieldFight.h"
#include "tools/gallery/Gallery.h"
#include "town/MainGameUIManager.h"

namespace {

const bool kFieldFight = gallery::AddScreen({
    .name = "MainGame_FieldFight",
    .scene = "MainGame",
    .open =
        [](gallery::Context& c) {
            MainGameUIManager* town = MainGameUIManager::g_Instance;
            BattleManager* field = BattleManager::g_Instance;
            if (!town || !field || !field->Monster_User) return c.Fail("no field in the town");
            town->OnBattle();
            field->Setitem(9001, 3, 0);
            field->Setitem(9002, 30, 0);
            field->Setitem(9003, 95, 1);
            field->Setitem(9004, 60, 0);
            if (field->lItem.size() != 4 || !field->lItem.back())
                return c.Fail("the monsters were not placed");
            Monster* fought = field->lItem.back()->GetComponent<Monster>();
            testsupport::SetFigures(*field->Monster_User,
                                    {.hp = 1200, .attack = 140, .defense = 40, .evasion = 10, .block = 10});
            testsupport::StartFight(*fought, {.hp = 900, .attack = 90, .defense = 20});
            // Past the lord's first blow, its number rising over the monster.
            c.RunFrames(42);
            return true;
        },
});

}  // namespace
