// The lord's screens in the town: the shortcut menu, the level-up and notice pop-ups and the lord
// window with the sample lord's bag and equipment (level 55).

#include "engine/ui/Label.h"
#include "heroes_items/P_Inventory.h"
#include "tools/gallery/Gallery.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"
#include "town/P_EventMsg.h"
#include "town/P_LevelUP.h"
#include "town/PlusManager.h"

namespace {

using gallery::Context;

// The town's start-up replies have brought the sample lord's figures.
bool LordKnown(Context& c) {
    if (c.RunUntil([] { return LordState::Level() > 0; })) return true;
    return c.Fail("the lord info did not arrive");
}

const bool kMenu = gallery::AddScreen({
    .name = "PlusManager_open",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!PlusManager::g_Instance) return c.Fail("no shortcut menu in the town");
            PlusManager::g_Instance->OnPlus();
            return true;
        },
});

const bool kLevelUp = gallery::AddScreen({
    .name = "P_LEVELUP",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!P_LevelUP::g_Instance) return c.Fail("no level-up pop-up in the town");
            if (!LordKnown(c)) return false;
            P_LevelUP::g_Instance->EnablePOP(true);
            return true;
        },
});

const bool kNotice = gallery::AddScreen({
    .name = "P_EVENTMSG",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!P_EventMsg::g_Instance) return c.Fail("no notice pop-up in the town");
            P_EventMsg::g_Instance->EnablePOP(true, "환단제조를 완료하였습니다.", "환단제조완료");
            return true;
        },
});

// As the town's lord button opens it: equipment, bag and figures asked for, then the window.
const bool kLordWindow = gallery::AddScreen({
    .name = "P_INVENTORY",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            P_Inventory* window = P_Inventory::g_Instance;
            if (!window || !MainGameUIManager::g_Instance) return c.Fail("no lord window in the town");
            if (!LordKnown(c)) return false;
            MainGameUIManager::g_Instance->OnExchange();
            const bool filled = c.RunUntil([&] { return window->ItemCount > 0 && window->bItemListEnded; });
            if (!filled) return c.Fail("the sample bag did not arrive");
            c.Settle(30);
            return true;
        },
});

}  // namespace
