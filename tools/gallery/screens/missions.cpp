// The collect timers and lord skills of the town, the two hero missions with a hero picked, and the
// reward pop-up.

#include <string>

#include "army_battle/BattleManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/HeroMissionPopup.h"
#include "heroes_items/P_Event_FindHero.h"
#include "heroes_items/P_Event_SelectHero.h"
#include "heroes_items/P_Hero.h"
#include "heroes_items/P_Hero_Event_Suc.h"
#include "tools/gallery/Gallery.h"
#include "town/MainGameUIManager.h"
#include "town/TimerItem.h"

namespace {

using gallery::Context;

// The sandbox's hero of the highest grade, whose charm of 90 the chance is reckoned from.
constexpr int64_t kPickedHero = 5004;

// The mission opened, the roster as its picker, the hero picked from his row, 24 hours chosen.
bool PickHero(Context& c, HeroMissionPopup* mission, const std::string& name) {
    if (!mission || !P_Hero::g_Instance) return c.Fail("no " + name + " or hero roster in the town");
    mission->EnablePOP(true);
    mission->OnHero();
    HeroItem* row = nullptr;
    const bool listed = c.RunUntil([&] {
        for (const eng::Ref<eng::GameObject>& obj : P_Hero::g_Instance->lItem) {
            HeroItem* h = obj ? obj->GetComponent<HeroItem>() : nullptr;
            if (h && h->nUnique == kPickedHero) row = h;
        }
        return row != nullptr;
    });
    if (!listed) return c.Fail("the hero list did not arrive");
    c.Settle(30);
    row->OnHero();
    mission->OnUp();
    mission->OnUp();
    c.Settle(30);
    return true;
}

const bool kFindHero = gallery::AddScreen({
    .name = "P_EVENT_FINDHERO_picked",
    .scene = "MainGame",
    .open = [](Context& c) { return PickHero(c, P_Event_FindHero::g_Instance, "P_EVENT_FINDHERO"); },
});

const bool kSelectHero = gallery::AddScreen({
    .name = "P_EVENT_SELECTHERO_picked",
    .scene = "MainGame",
    .open = [](Context& c) { return PickHero(c, P_Event_SelectHero::g_Instance, "P_EVENT_SELECTHERO"); },
});

bool ShowReward(Context& c, bool bItem, int nUnique, const std::string& name) {
    if (!P_Hero_Event_Suc::g_Instance) return c.Fail("no reward pop-up in the town");
    P_Hero_Event_Suc::g_Instance->EnablePOP(true, bItem, nUnique, name);
    return true;
}

const bool kRewardItem = gallery::AddScreen({
    .name = "P_HERO_EVENT_SUC_item",
    .scene = "MainGame",
    .open = [](Context& c) { return ShowReward(c, true, 73, "상자"); },
});

const bool kRewardHero = gallery::AddScreen({
    .name = "P_HERO_EVENT_SUC_hero",
    .scene = "MainGame",
    .open = [](Context& c) { return ShowReward(c, false, 13, {}); },
});

// The sandbox reports farm and mine ready as the town opens; a second later both can be collected.
const bool kCollect = gallery::AddScreen({
    .name = "MainGame_collect_ready",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            const MainGameUIManager* town = MainGameUIManager::g_Instance;
            if (!town || !town->TimerItem_Food || !town->TimerItem_Gold) return c.Fail("no collect icons");
            if (!c.RunUntil(
                    [town] { return town->TimerItem_Food->Tappable() && town->TimerItem_Gold->Tappable(); }))
                return c.Fail("farm and mine did not become collectable");
            return true;
        },
});

// Battle mode with full mana and the first two skills used, the field fight having performed the
// first: both cool down, the third waits for mana, the fifth for the lord's level.
const bool kSkills = gallery::AddScreen({
    .name = "MainGame_BattleMode_skills",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            MainGameUIManager* town = MainGameUIManager::g_Instance;
            if (!town) return c.Fail("no town");
            BattleManager* field = BattleManager::g_Instance;
            if (!field) return c.Fail("no field battle");
            town->OnBattle();
            field->SetMp(field->nMaxMp);
            c.RunFrames(2);
            town->Skill_level10();
            town->nSkillType = 0;
            town->Skill_level20();
            town->nSkillType = 0;
            c.RunFrames(150);
            return true;
        },
});

}  // namespace
