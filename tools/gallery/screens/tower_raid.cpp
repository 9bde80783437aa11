// The cloud tower's and the raid's pop-ups of the town.

#include "tools/gallery/Gallery.h"
#include "tower_raid/MainClodutower.h"
#include "tower_raid/P_HAOMOON.h"
#include "tower_raid/P_HAOMOON_RESULT.h"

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

// The raid and its result open through the stack as their replies will.
const bool kRaid = gallery::AddStackPopup<P_HAOMOON>("P_HAOMOON") &&
                   gallery::AddStackPopup<P_HAOMOON_RESULT>("P_HAOMOON_RESULT");

}  // namespace
