// The army pop-ups of the town (the duels' are in duels.cpp).

#include "army_battle/PF_DUNGEON_LIST.h"
#include "army_battle/P_ArmyInfo.h"
#include "army_battle/P_BARRACKS.h"
#include "army_battle/P_BARRACKS_MANAGEMENT.h"
#include "army_battle/P_COMMAND_POST.h"
#include "army_battle/armyset.h"
#include "engine/object/GameObject.h"
#include "engine/ui/InputField.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/P_Hero.h"
#include "tools/gallery/Gallery.h"
#include "town/MainGameUIManager.h"
#include "town/PlusManager.h"

namespace {

using gallery::AddPopup;

using gallery::Context;

const bool kPopups = AddPopup<P_BARRACKS>("P_BARRACKS");

// Nothing opens it in the game; opened here, its clip played out.
const bool kArmyInfo = gallery::AddScreen({
    .name = "P_ARMYINFO",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!P_ArmyInfo::g_Instance) return c.Fail("no army info in the town");
            P_ArmyInfo::g_Instance->EnablePOP(true);
            c.RunFrames(30);
            return true;
        },
});

// The sample lord's hero of that id, once the roster the picker asked for is in.
HeroItem* RosterRow(Context& c, int64_t id) {
    HeroItem* found = nullptr;
    c.RunUntil([&] {
        for (const auto& ref : P_Hero::g_Instance->lItem)
            if (HeroItem* row = ref ? ref->GetComponent<HeroItem>() : nullptr; row && row->nUnique == id)
                found = row;
        return found != nullptr;
    });
    c.Settle(30);
    return found;
}

constexpr int64_t kSwords = 5005;  // the sandbox's hero with forty swordsmen

// Ten more swordsmen for the hero who leads forty.
const bool kBarracksHero = gallery::AddScreen({
    .name = "P_BARRACKS_hero",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            P_BARRACKS* barracks = P_BARRACKS::g_Instance;
            if (!barracks || !P_Hero::g_Instance) return c.Fail("no barracks or roster in the town");
            barracks->EnablePOP(true);
            barracks->OnHerochoice();
            HeroItem* row = RosterRow(c, kSwords);
            if (!row) return c.Fail("the sample lord's swordsmen did not arrive");
            row->OnHero();
            barracks->ipcount->Set("10");
            return barracks->nHeroUnique == kSwords || c.Fail("the hero was not taken");
        },
});

// Four armies, the resting one selected and counting down; 115 veterans in the first.
const bool kManagement = gallery::AddScreen({
    .name = "P_BARRACKS_MANAGEMENT",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            P_BARRACKS_MANAGEMENT* pop = P_BARRACKS_MANAGEMENT::g_Instance;
            if (!pop || !PlusManager::g_Instance) return c.Fail("no army management in the town");
            PlusManager::g_Instance->OnArmyManagement();
            if (!c.RunUntil([pop] { return pop->nHeroUnique != 0; }))
                return c.Fail("the sample lord's armies did not arrive");
            c.Settle(30);
            pop->ClearItem(false);
            pop->SetEITEM(0, 0, 0, -1, 0, "1", "spears", 150, 115, 460, 230, 1725, 1, 9000, 7500, 8000);
            pop->SetEITEM(15, 95, 2, 5003, 3, "1", "bows", 70, 45, 360, 45, 450, 1, 7000, 4000, 6500);
            pop->SetEITEM(0, 0, 1, 5002, 2, "5", "horses", 57, 50, 600, 100, 1000, 2, 6000, 5000, 5500);
            pop->SetEITEM(0, 0, 0, 5004, 4, "13", "shield", 92, 90, 90, 360, 1350, 1, 9500, 10000, 9000);
            pop->armylist[1]->Onsclick();
            c.RunFrames(40);
            return true;
        },
});

// A leader picked for the mine with two stars, the bandits' hideout under way.
const bool kCommandPost = gallery::AddScreen({
    .name = "P_COMMAND_POST",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            P_COMMAND_POST* post = P_COMMAND_POST::g_Instance;
            if (!post || !MainGameUIManager::g_Instance) return c.Fail("no command post in the town");
            MainGameUIManager::g_Instance->OnArmyControl();
            c.Settle(30);
            PF_DUNGEON_LIST* mine = post->pflist[0];
            mine->OnHero();
            HeroItem* row = RosterRow(c, kSwords);
            if (!row) return c.Fail("the sample lord's swordsmen did not arrive");
            row->OnHero();
            mine->OnUP();
            PF_DUNGEON_LIST* bandits = post->pflist[3];
            bandits->objsing->SetActive(true);
            bandits->ncount = 3;
            bandits->setting();
            return mine->nHeroUnique == kSwords || c.Fail("the leader was not taken");
        },
});

}  // namespace
