// The field hunt: the town in battle mode with monsters wandering in their spots and the lord
// fighting one of them, the lord fallen with his resurrection icon, a killed monster's drop boxes
// and the items they reveal, and the drug store's healing tab that the icon opens, empty and with
// the lord in the bed.

#include <limits>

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

// The sandbox's town opens with this many monsters pushed into the field.
constexpr size_t kTownMonsters = 3;

BattleManager* TownField(Context& c) {
    BattleManager* field = BattleManager::g_Instance;
    if (!MainGameUIManager::g_Instance || !field || !field->Monster_User) {
        c.Fail("no field in the town");
        return nullptr;
    }
    if (!c.RunUntil([field] { return field->lItem.size() >= kTownMonsters; })) {
        c.Fail("the town's monsters did not come");
        return nullptr;
    }
    return field;
}

// Four more monsters in their spots, the last of them fought by the lord from now on.
Monster* FieldWithAFight(Context& c, const FightFigures& lord, const FightFigures& monster) {
    BattleManager* field = TownField(c);
    if (!field) return nullptr;
    const size_t before = field->lItem.size();
    field->Setitem(9001, 3, 0);
    field->Setitem(9002, 30, 0);
    field->Setitem(9003, 95, 1);
    field->Setitem(9004, 60, 0);
    if (field->lItem.size() != before + 4 || !field->lItem.back()) {
        c.Fail("the monsters were not placed");
        return nullptr;
    }
    Monster* fought = field->lItem.back()->GetComponent<Monster>();
    testsupport::SetFigures(*field->Monster_User, lord);
    testsupport::StartFight(*fought, monster);
    return fought;
}

// The lord kills one of the monsters the sandbox pushed, so that the sandbox takes the kill and
// answers with its drops; the monster once its boxes are out.
Monster* KilledWithBoxes(Context& c) {
    BattleManager* field = TownField(c);
    if (!field) return nullptr;
    Monster* prey = field->lItem.front() ? field->lItem.front()->GetComponent<Monster>() : nullptr;
    if (!prey) {
        c.Fail("no monster of the sandbox's");
        return nullptr;
    }
    if (MainGameUIManager* town = MainGameUIManager::g_Instance) town->OnBattle();
    testsupport::SetFigures(*field->Monster_User, {.hp = 500, .attack = 400});
    testsupport::StartFight(*prey, {.hp = 100});
    if (!c.RunUntil([prey] { return prey->nDropBoxCount > 0; })) {
        c.Fail("the kill brought no boxes");
        return nullptr;
    }
    return prey;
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
    // The widest HP the town's bar shows: a lord of the largest HP fallen as far below 0 as it goes
    // (the negative figure is shown as it stands).
    .extreme =
        [](Context& c) {
            Monster* lord = BattleManager::g_Instance->Monster_User;
            lord->nHP = std::numeric_limits<int32_t>::max();
            lord->nNowHP = 0;
            lord->SetHP(3e9f);
            c.RunFrames(1);
            return true;
        },
});

const bool kDropBoxes = gallery::AddScreen({
    .name = "MainGame_FieldFight_DropBoxes",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!KilledWithBoxes(c)) return false;
            c.RunFrames(30);  // the boxes have landed, still closed
            return true;
        },
});

const bool kItemReveal = gallery::AddScreen({
    .name = "MainGame_FieldFight_ItemReveal",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            const Monster* prey = KilledWithBoxes(c);
            if (!prey) return false;
            if (!c.RunUntil([prey] { return prey->bOpen && !prey->bTurnItem && prey->nFrame > 1; }))
                return c.Fail("the items did not come out");
            c.Settle(20);
            return true;
        },
});

// The drug store open on its healing tab, as the fallen lord's icon opens it.
P_DrugStore* HealingTab(Context& c) {
    P_DrugStore* store = P_DrugStore::g_Instance;
    if (!store) {
        c.Fail("no drug store in the town");
        return nullptr;
    }
    store->EnablePOP(true);
    store->OnResurrectionPotionMaking();
    return store;
}

const bool kHealingTab = gallery::AddScreen({
    .name = "P_DRUGSTORE_Resurrection",
    .scene = "MainGame",
    .open = [](Context& c) { return HealingTab(c) != nullptr; },
});

const bool kHealing = gallery::AddScreen({
    .name = "P_DRUGSTORE_Resurrection_Healing",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            P_DrugStore* store = HealingTab(c);
            if (!store) return false;
            store->OnResurrectionStart();
            if (!c.RunUntil([store] { return store->bResurrection; }))
                return c.Fail("the healing did not start");
            return true;
        },
});

}  // namespace
