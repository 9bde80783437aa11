// The field hunt: the town in battle mode with monsters wandering in their spots and the lord
// fighting one of them, the lord fallen with his resurrection icon, and the drug store's healing
// tab that the icon opens.

#include "army_battle/BattleManager.h"
#include "army_battle/Monster.h"
#include "engine/object/GameObject.h"
#include "heroes_items/P_DrugStore.h"
#include "support/FieldFight.h"
#include "tools/gallery/Gallery.h"
#include "town/MainGameUIManager.h"

namespace {

using gallery::Context;
using testsupport::FightFigures;

// Four monsters in their spots, the last of them fought by the lord from now on.
Monster* FieldWithAFight(Context& c, const FightFigures& lord, const FightFigures& monster) {
    BattleManager* field = BattleManager::g_Instance;
    if (!MainGameUIManager::g_Instance || !field || !field->Monster_User) {
        c.Fail("no field in the town");
        return nullptr;
    }
    field->Setitem(9001, 3, 0);
    field->Setitem(9002, 30, 0);
    field->Setitem(9003, 95, 1);
    field->Setitem(9004, 60, 0);
    if (field->lItem.size() != 4 || !field->lItem.back()) {
        c.Fail("the monsters were not placed");
        return nullptr;
    }
    Monster* fought = field->lItem.back()->GetComponent<Monster>();
    testsupport::SetFigures(*field->Monster_User, lord);
    testsupport::StartFight(*fought, monster);
    return fought;
}

const bool kFieldFight = gallery::AddScreen({
    .name = "MainGame_FieldFight",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!FieldWithAFight(c, {.hp = 1200, .attack = 140, .defense = 40, .evasion = 10, .block = 10},
                                 {.hp = 900, .attack = 90, .defense = 20}))
                return false;
            c.RunFrames(42);  // past the lord's first blow, its number rising over the monster
            return true;
        },
});

const bool kLordDown = gallery::AddScreen({
    .name = "MainGame_FieldFight_LordDown",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!FieldWithAFight(c, {.hp = 30, .attack = 20}, {.hp = 900, .attack = 90, .evasion = 100}))
                return false;
            const Monster* lord = BattleManager::g_Instance->Monster_User;
            if (!c.RunUntil([lord] { return lord->ani_State == DIE && lord->nFrame_Characters > 0; }, 600))
                return c.Fail("the lord did not fall");
            return true;
        },
});

const bool kHealingTab = gallery::AddScreen({
    .name = "P_DRUGSTORE_Resurrection",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            P_DrugStore* store = P_DrugStore::g_Instance;
            if (!store) return c.Fail("no drug store in the town");
            store->EnablePOP(true);
            store->OnResurrectionPotionMaking();
            return true;
        },
});

}  // namespace
