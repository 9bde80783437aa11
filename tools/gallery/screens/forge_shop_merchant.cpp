// The smithy with an item in its slot, under way and after each outcome; the shop's three pages and
// its purchase confirmation; the piece merchant with the sandbox's offer and a product in the
// confirmation.

#include <functional>
#include <string>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/MerchantRow.h"
#include "heroes_items/P_Hero_ITEM.h"
#include "heroes_items/P_ItemInfo.h"
#include "heroes_items/P_MERCHANT.h"
#include "heroes_items/P_Shop.h"
#include "heroes_items/P_Shop_pcw.h"
#include "heroes_items/P_Smithy.h"
#include "heroes_items/ReinforceItem.h"
#include "heroes_items/pf_SmithyMaterialItem.h"
#include "support/FakeServer.h"
#include "support/ReplyWriter.h"
#include "tools/gallery/Gallery.h"
#include "town/MainGameUIManager.h"

namespace {

using gallery::Context;

constexpr int32_t kSampleWeapon = 108;  // the sample bag's sword at +3

bool Shown(const eng::ui::Panel* p) {
    return p && p->gameObject()->localPosition.x == 0;
}

// A screen of the town in the state `open` leaves.
bool AddTownScreen(const std::string& name, std::function<bool(Context&)> open) {
    return gallery::AddScreen({name, "MainGame", std::move(open)});
}

// ---- The smithy ----

// The smithy opened from the town, the stones owned in.
P_Smithy* OpenSmithy(Context& c) {
    P_Smithy* smithy = P_Smithy::g_Instance;
    if (!smithy) {
        c.Fail("no smithy in the town");
        return nullptr;
    }
    smithy->EnablePOP(true);
    if (!c.RunUntil([smithy] { return smithy->lb_ItemCount->text != "0 / 0"; })) {
        c.Fail("the stones owned did not come");
        return nullptr;
    }
    return smithy;
}

// The sample sword put in the slot the player's way: the slot's picker, the sword's details and
// their reinforce button; the preview in.
P_Smithy* SmithyWithSword(Context& c) {
    P_Smithy* smithy = OpenSmithy(c);
    P_Hero_ITEM* picker = P_Hero_ITEM::g_Instance;
    if (!smithy || !picker || !P_ItemInfo::g_Instance) {
        if (smithy) c.Fail("no item picker or details in the town");
        return nullptr;
    }
    smithy->Reinforce_Item->OnReinforceItem();
    if (!c.RunUntil([picker] { return !picker->lItem.empty(); })) {
        c.Fail("the reinforceable items did not come");
        return nullptr;
    }
    pf_SmithyMaterialItem* sword = nullptr;
    for (const auto& row : picker->lItem)
        if (auto* item = row ? row->GetComponent<pf_SmithyMaterialItem>() : nullptr)
            if (item->nItemType == kSampleWeapon) sword = item;
    if (!sword) {
        c.Fail("no sword among the reinforceable items");
        return nullptr;
    }
    sword->OnSelectItem();
    if (!c.RunUntil([] { return Shown(P_ItemInfo::g_Instance->p_Pop); })) {
        c.Fail("the sword's details did not come");
        return nullptr;
    }
    P_ItemInfo::g_Instance->OnUse();
    if (!c.RunUntil([smithy] { return smithy->lb_Price->text != "-"; })) {
        c.Fail("the preview did not come");
        return nullptr;
    }
    c.Settle(10);
    return smithy;
}

// An outcome as the server words it, for the ones the sandbox's fixed course does not reach.
bool Outcome(Context& c, P_Smithy& smithy, const std::string& text) {
    if (!c.mainServer().Push(testsupport::ReplyWriter("116700").Head(0, 0).Text(text).Frame()))
        return c.Fail("the outcome could not be sent");
    if (!c.RunUntil([&smithy] { return smithy.objfaild->activeSelf(); })) return c.Fail("no failure panel");
    c.Settle(10);
    return true;
}

const bool kSmithy = AddTownScreen("P_SMITHY", [](Context& c) { return OpenSmithy(c) != nullptr; });

const bool kSmithySword =
    AddTownScreen("P_SMITHY_Preview", [](Context& c) { return SmithyWithSword(c) != nullptr; });

// The bar halfway to the attempt.
const bool kSmithyBar = AddTownScreen("P_SMITHY_Attempt", [](Context& c) {
    P_Smithy* smithy = SmithyWithSword(c);
    if (!smithy) return false;
    smithy->OnReinforceStart();
    c.RunFrames(17);
    return true;
});

// The sandbox's first attempt succeeds: +4, the next aim +5.
const bool kSmithySuccess = AddTownScreen("P_SMITHY_Success", [](Context& c) {
    P_Smithy* smithy = SmithyWithSword(c);
    if (!smithy) return false;
    smithy->OnReinforceStart();
    if (!c.RunUntil([smithy] { return smithy->objSucces->activeSelf(); }))
        return c.Fail("the attempt's outcome did not come");
    c.Settle(10);
    return true;
});

// A failure that costs a level (aiming at +7 from +6), and one that destroys the item.
bool AddFailure(const std::string& name, const std::string& outcome) {
    return AddTownScreen(name, [outcome](Context& c) {
        P_Smithy* smithy = SmithyWithSword(c);
        if (!smithy) return false;
        return Outcome(c, *smithy, outcome);
    });
}
const bool kSmithyFailures =
    AddFailure("P_SMITHY_Failure", "0|6|") && AddFailure("P_SMITHY_Destroyed", "0|13|");

// ---- The shop ----

bool AddShopPage(const std::string& name, const char* tab) {
    return AddTownScreen(name, [tab](Context& c) {
        P_Shop* shop = P_Shop::g_Instance;
        if (!shop) return c.Fail("no shop in the town");
        MainGameUIManager::g_Instance->OnShop();
        shop->CallByName(tab);
        return true;
    });
}
const bool kShopPages = AddShopPage("P_SHOP", "OnGood") && AddShopPage("P_SHOP_TimeAcc", "TimeAcc") &&
                        AddShopPage("P_SHOP_Vip", "OnVip");

// A product with its bonus, and the hero token from the item atlas.
bool AddConfirmation(const std::string& name, const char* tab, const char* product) {
    return AddTownScreen(name, [tab, product](Context& c) {
        P_Shop* shop = P_Shop::g_Instance;
        if (!shop || !P_Shop_pcw::g_Instance) return c.Fail("no shop in the town");
        MainGameUIManager::g_Instance->OnShop();
        shop->CallByName(tab);
        shop->CallByName(product);
        return Shown(P_Shop_pcw::g_Instance->Pop2) || c.Fail("no confirmation");
    });
}
const bool kConfirmations = AddConfirmation("P_SHOP_PCW", "OnGood", "ItemGood1") &&
                            AddConfirmation("P_SHOP_PCW_HeroToken", "OnVip", "VIP4");

// ---- The piece merchant ----

P_MERCHANT* OpenMerchant(Context& c) {
    P_MERCHANT* merchant = P_MERCHANT::g_Instance;
    if (!merchant || !MainGameUIManager::g_Instance) {
        c.Fail("no merchant in the town");
        return nullptr;
    }
    MainGameUIManager::g_Instance->OnTrade();
    if (!c.RunUntil([merchant] { return merchant->items.front()->nUniqueID != 0; })) {
        c.Fail("the offer did not come");
        return nullptr;
    }
    c.Settle(10);
    return merchant;
}

const bool kMerchant = AddTownScreen("P_MERCHANT", [](Context& c) { return OpenMerchant(c) != nullptr; });

// The first product, a thousand gold, in the confirmation.
const bool kMerchantConfirmation = AddTownScreen("P_SHOP_PCW_Merchant", [](Context& c) {
    P_MERCHANT* merchant = OpenMerchant(c);
    if (!merchant) return false;
    merchant->items.front()->OnPurcghase();
    return Shown(P_Shop_pcw::g_Instance->Pop2) || c.Fail("no confirmation");
});

}  // namespace
