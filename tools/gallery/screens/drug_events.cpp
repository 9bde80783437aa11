// The drug store's making tabs and product details, and the city events: the panel, the town's
// event icon and the guide.

#include <string>

#include "core/cSocketProcess.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Panel.h"
#include "heroes_items/P_DrugStore.h"
#include "heroes_items/P_FLASH_EVENT.h"
#include "heroes_items/P_FLASH_EVENT_GUIDE.h"
#include "heroes_items/P_ItemInfo2.h"
#include "support/FakeServer.h"
#include "support/ReplyWriter.h"
#include "tools/gallery/Gallery.h"
#include "tools/sandbox/SandboxReplies.h"
#include "town/MainGameUIManager.h"

namespace {

using gallery::Context;

// The store opened by the town's button, with the sandbox's material counts in.
P_DrugStore* OpenStore(Context& c) {
    P_DrugStore* store = P_DrugStore::g_Instance;
    if (!store) {
        c.Fail("no drug store in the town");
        return nullptr;
    }
    store->EnablePOP(true);
    if (!c.RunUntil([store] { return store->nMyMaterial1 > 0; })) {
        c.Fail("the material counts did not come");
        return nullptr;
    }
    c.Settle(20);
    return store;
}

// The potion of a kind with a count typed, as the arrows and the input reach it.
bool PotionOrder(Context& c, int32_t kind, const char* count) {
    P_DrugStore* store = OpenStore(c);
    if (!store) return false;
    while (store->nPotionType < kind)
        store->OnPotionRight();
    store->ip_PotionValue->Set(count);
    return true;
}

const bool kPotion = gallery::AddScreen({
    .name = "P_DRUGSTORE",
    .scene = "MainGame",
    .open = [](Context& c) { return PotionOrder(c, 2, "1"); },
});

// The largest potion, one material short and in red.
const bool kPotionShort = gallery::AddScreen({
    .name = "P_DRUGSTORE_Potion_Short",
    .scene = "MainGame",
    .open = [](Context& c) { return PotionOrder(c, 3, "0"); },
});

const bool kRefining = gallery::AddScreen({
    .name = "P_DRUGSTORE_Hurbmaking",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            P_DrugStore* store = OpenStore(c);
            if (!store) return false;
            store->OnHurbMaking();
            c.Settle(20);
            store->ip_HurbValue->Set("2");
            return true;
        },
});

const bool kPotionInfo = gallery::AddScreen({
    .name = "P_DRUGSTORE_PotionInfo",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!PotionOrder(c, 2, "0")) return false;
            P_DrugStore::g_Instance->OnPotionInfo();
            if (!P_ItemInfo2::g_Instance) return c.Fail("no second item details in the town");
            return true;
        },
});

// The sample lord's town holds a herb event this very minute of the gallery's clock, and a smith
// sits in 부산 in the evening: one reply from the main server, as the event button's would be.
bool CityEvents(Context& c) {
    P_FLASH_EVENT* events = P_FLASH_EVENT::g_Instance;
    if (!events || !P_FLASH_EVENT_GUIDE::g_Instance) return c.Fail("no city events in the town");
    const std::string fields = "10|" + std::to_string(c.account().lord.nCastleType) + "|2|20|30|3|";
    if (!c.mainServer().Push(testsupport::ReplyWriter("136000").Head(0, 0).Text(fields).Frame()))
        return c.Fail("the event reply did not go out");
    if (!c.RunUntil([events] { return events->nEventHour1 == 10 && events->bCheckEvent1; }))
        return c.Fail("the city events did not come");
    c.Settle(20);
    return true;
}

const bool kPanel = gallery::AddScreen({
    .name = "P_FLASH_EVENT",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!CityEvents(c)) return false;
            P_FLASH_EVENT_GUIDE::g_Instance->EnablePOP(false);
            P_FLASH_EVENT::g_Instance->EnablePOP(true);
            return true;
        },
});

const bool kGuide = gallery::AddScreen({
    .name = "P_FLASH_EVENT_GUIDE",
    .scene = "MainGame",
    .open = CityEvents,
});

// The town with the event's icon beside the elixir buff the sandbox reports.
const bool kIcon = gallery::AddScreen({
    .name = "MainGame_FlashEvent_Icon",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!CityEvents(c)) return false;
            P_FLASH_EVENT_GUIDE::g_Instance->OnNotcityMove();
            c.Settle(20);
            if (P_FLASH_EVENT::g_Instance->lEvent.size() < 2)
                return c.Fail("the buff icons are not both shown");
            return true;
        },
});

}  // namespace
