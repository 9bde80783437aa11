// The hero roster, as the town's hero button and a picker open it, its rows in every kind of task,
// and the sample lord's hero details with the upgrade pop-up.

#include <array>
#include <cstdint>

#include "core/records/stHERO.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"
#include "heroes_items/HeroInfo.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/P_Hero.h"
#include "heroes_items/P_Hero_Upgrade.h"
#include "tools/gallery/Gallery.h"
#include "town/MainGameUIManager.h"
#include "town/P_Top.h"

namespace {

using gallery::Context;

constexpr int64_t kWearing = 5007;   // the sandbox's hero with item 41
constexpr int64_t kUpgraded = 5001;  // the sandbox's hero with two copies

// The sandbox's list is in: the lord and his ten heroes, padded to 30.
bool ListIn(Context& c) {
    P_Hero* roster = P_Hero::g_Instance;
    if (c.RunUntil([roster] { return roster->lItem.size() == P_Hero::kRows && roster->lItem[10]; }))
        return true;
    return c.Fail("the sample lord's heroes did not arrive");
}

const bool kRoster = gallery::AddScreen({
    .name = "P_HERO",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!P_Hero::g_Instance || !MainGameUIManager::g_Instance)
                return c.Fail("no hero roster in the town");
            MainGameUIManager::g_Instance->OnHuman();
            return ListIn(c);
        },
});

// Opened for the guild's escort: the heroes on a task come after the idle ones.
const bool kPicker = gallery::AddScreen({
    .name = "P_HERO_picker",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!P_Hero::g_Instance || !P_Top::g_Instance)
                return c.Fail("no hero roster or guild in the town");
            P_Top::g_Instance->EnablePOP(true);
            P_Top::g_Instance->OnGiftHero();
            return ListIn(c);
        },
});

// One row for each kind of task, six to a picture.
struct TaskSample {
    uint8_t state;
    int32_t time;
};
constexpr std::array<TaskSample, 12> kTasks{{
    {1, 5400},     // fortune search under way
    {4, 0},        // recruitment waiting for its result
    {6, 0},        // the lord's healing done
    {7, 1800},     // potion making
    {9, 600},      // hunting: no buttons, no time
    {11, 0},       // relocation done
    {12, 86400},   // trade: no buttons
    {13, 360000},  // troops recruiting, a hundred hours
    {16, 0},       // rest done
    {24, 3661},    // an expedition under way
    {31, 0},       // an expedition back
    {18, 45},      // a code the table does not know: the time alone
}};

bool ShowTasks(Context& c, size_t first) {
    P_Hero* roster = P_Hero::g_Instance;
    if (!roster || !MainGameUIManager::g_Instance) return c.Fail("no hero roster in the town");
    MainGameUIManager::g_Instance->OnHuman();
    if (!ListIn(c)) return false;
    roster->ClearItem();
    for (size_t i = first; i < first + 6; ++i) {
        stHERO h;
        h.nUnique = 6000 + static_cast<int64_t>(i);
        h.nHeroType = 10 + static_cast<int32_t>(i);  // two digits: the rows keep this order
        h.nLevel = static_cast<uint8_t>(5 + i);
        h.nGrade = 1;
        h.nSTR = 50;
        h.nLEAD = 60;
        h.nINT = 40;
        h.nATR = 30;
        h.nArmyType = static_cast<uint8_t>(1 + i % 7);
        h.nArmyCount = static_cast<int16_t>(10 * i);
        h.nArmyFaith = 8750;
        h.nArmyTraining = 5050;
        h.nArmyMorale = 6000;
        h.nState = kTasks[i].state;
        h.nTime = kTasks[i].time;
        roster->Setitem(&h);
    }
    while (roster->lItem.size() < P_Hero::kRows)
        roster->Setitem(nullptr);
    c.RunFrames(2);
    return true;
}

const bool kTasks1 = gallery::AddScreen({
    .name = "P_HERO_tasks1",
    .scene = "MainGame",
    .open = [](Context& c) { return ShowTasks(c, 0); },
});

const bool kTasks2 = gallery::AddScreen({
    .name = "P_HERO_tasks2",
    .scene = "MainGame",
    .open = [](Context& c) { return ShowTasks(c, 6); },
});

// A tap on a hero's row with no picker open: the details, as the sandbox answers them.
bool OpenDetails(Context& c, int64_t hero) {
    if (!MainGameUIManager::g_Instance || !HeroInfo::g_Instance) return c.Fail("no hero details in the town");
    MainGameUIManager::g_Instance->OnHuman();
    if (!ListIn(c)) return false;
    for (const auto& ref : P_Hero::g_Instance->lItem) {
        HeroItem* row = ref ? ref->GetComponent<HeroItem>() : nullptr;
        if (!row || row->nUnique != hero) continue;
        row->OnHero();
        if (c.RunUntil([] { return HeroInfo::g_Instance->p_Pop->gameObject()->localPosition.x == 0; }))
            return true;
        return c.Fail("the sample hero's details did not arrive");
    }
    return c.Fail("no row of the sample hero");
}

const bool kDetails = gallery::AddScreen({
    .name = "HEROINFO",
    .scene = "MainGame",
    .open = [](Context& c) { return OpenDetails(c, kWearing); },
});

const bool kUpgrade = gallery::AddScreen({
    .name = "P_HERO_UPGRADE",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!OpenDetails(c, kUpgraded)) return false;
            if (!P_Hero_Upgrade::g_Instance) return c.Fail("no upgrade pop-up in the town");
            HeroInfo::g_Instance->OnReeinforce();
            return true;
        },
});

}  // namespace
