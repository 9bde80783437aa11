// The raid: stage 1 with its first monster walking in and a single potion, stage 13 with three
// monsters fighting, a blow's text and the skills cooling down, the fallen lord, the result after the
// bonus spin, the paid-entry offer with its 키브 notice, and the reward table.

#include <array>

#include "engine/object/GameObject.h"
#include "engine/time/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "heroes_items/G_EquitSlot.h"
#include "heroes_items/P_Inventory.h"
#include "tools/gallery/Gallery.h"
#include "tower_raid/HaomoonBattle.h"
#include "tower_raid/Haomoonmonster.h"
#include "tower_raid/P_HAOMOON.h"
#include "tower_raid/P_HAOMOON_MSG.h"
#include "tower_raid/P_HAOMOON_MSG_KIV.h"
#include "tower_raid/P_HAOMOON_RESULT.h"
#include "tower_raid/P_HAOMOON_REWARD.h"

namespace {

using gallery::Context;

// The raid opened as its entry's reply opens it.
P_HAOMOON* OpenRaid(Context& c) {
    P_HAOMOON* raid = P_HAOMOON::g_Instance;
    if (!raid || !HaomoonBattle::g_Instance) {
        c.Fail("no raid in the town");
        return nullptr;
    }
    eng::Random::InitState(7);
    raid->EnablePOP(true);
    if (!raid->IsOpen()) {
        c.Fail("the raid did not open");
        return nullptr;
    }
    return raid;
}

// The lord holds out whatever comes.
void Sturdy(HaomoonBattle& lord) {
    lord.nmaxhpbar = 48000;
    lord.nmaxHP = 39350;
    lord.nDefens = 150;
    lord.DrawHP();
}

const bool kStageOne = gallery::AddScreen({
    .name = "P_HAOMOON",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            // A single potion: its count shows nothing in the lord window.
            if (P_Inventory* window = P_Inventory::g_Instance)
                if (G_EquitSlot* slot = window->lEquitItem[P_HAOMOON::kPotionSlot].get()) slot->amount = {};
            P_HAOMOON* raid = OpenRaid(c);
            if (!raid) return false;
            c.RunFrames(90);
            return true;
        },
});

// Stage 13: three monsters stand before the lord, spread so that their bars and texts keep apart.
const bool kStageThirteen = gallery::AddScreen({
    .name = "P_HAOMOON_stage13",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            P_HAOMOON* raid = OpenRaid(c);
            if (!raid) return false;
            HaomoonBattle* lord = HaomoonBattle::g_Instance;
            raid->failed();
            raid->stage = 13;
            raid->maintime = 6.4f;
            raid->LbUpdate();
            constexpr std::array<float, 3> kRows = {-65, -5, 55};
            for (float y : kRows) {
                raid->AddMonster();
                Haomoonmonster* m = raid->monster.back().get();
                m->walk->from.y = m->walk->to.y = y;
                m->charter->depth = 100 - static_cast<int>(y);
            }
            Sturdy(*lord);
            if (!c.RunUntil([raid] { return raid->ready == 3; }))
                return c.Fail("the monsters did not walk in");
            raid->OnUseAwakening();
            raid->OnSmite();
            c.RunFrames(70);
            raid->OnUlti();
            c.RunFrames(40);
            // One blow's text on the first monster, none on the others.
            for (size_t i = 1; i < raid->monster.size(); ++i)
                raid->monster[i]->lb_State->text.clear();
            lord->lb_State->text.clear();
            return true;
        },
});

const bool kFallen = gallery::AddScreen({
    .name = "P_HAOMOON_fallen",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            P_HAOMOON* raid = OpenRaid(c);
            if (!raid) return false;
            HaomoonBattle* lord = HaomoonBattle::g_Instance;
            if (!c.RunUntil([raid] { return raid->ready == 1; }))
                return c.Fail("the monster did not walk in");
            // The last blow takes his last HP.
            lord->nmaxHP = 1;
            lord->miss = lord->Defens = 0;
            raid->monster.front()->ncri = 0;
            lord->fight(lord->nDefens + 1);
            // The bonus's answer opens the result over him; shown as a refused one leaves him.
            P_HAOMOON_RESULT* result = P_HAOMOON_RESULT::g_Instance;
            if (!result || !c.RunUntil([result] { return result->IsShown(); }))
                return c.Fail("no bonus came");
            result->EnablePOP(false);
            lord->aniset = HaomoonBattle::kDie;
            lord->lb_State->text.clear();
            c.RunFrames(3);
            return true;
        },
});

// Twelve kills and the sandbox's first bonus, after the spin.
const bool kResult = gallery::AddScreen({
    .name = "P_HAOMOON_RESULT",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            P_HAOMOON* raid = OpenRaid(c);
            P_HAOMOON_RESULT* result = P_HAOMOON_RESULT::g_Instance;
            if (!raid || !result) return c.Fail("no raid result in the town");
            raid->stage = 7;
            raid->kill = 12;
            raid->EXP = 9273;
            raid->AskBonus();
            if (!c.RunUntil([result] { return result->btn_Reward->gameObject()->activeSelf(); }, 600))
                return c.Fail("the bonus did not come");
            return true;
        },
});

const bool kOffer = gallery::AddPopup<P_HAOMOON_MSG>("P_HAOMOON_MSG");
const bool kKiv = gallery::AddPopup<P_HAOMOON_MSG_KIV>("P_HAOMOON_MSG_KIV");
const bool kRewards = gallery::AddPopup<P_HAOMOON_REWARD>("P_HAOMOON_REWARD");

}  // namespace
