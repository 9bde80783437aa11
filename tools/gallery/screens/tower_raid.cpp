// The cloud tower's pop-ups of the town (the raid's are in raid.cpp).

#include "tools/gallery/Gallery.h"
#include "tower_raid/MainClodutower.h"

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

}  // namespace
