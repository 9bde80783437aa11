// The item screens of the town with the sample lord's bag (tools/sandbox/replies/Lord.h): the item
// details as a bag cell and a picker row open them, the item picker in its four modes and the
// second item details.

#include <string>

#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/Inventory_Item.h"
#include "heroes_items/P_Hero_ITEM.h"
#include "heroes_items/P_Inventory.h"
#include "heroes_items/P_ItemInfo.h"
#include "heroes_items/P_ItemInfo2.h"
#include "heroes_items/P_Smithy.h"
#include "heroes_items/ReinforceItem.h"
#include "heroes_items/pf_SmithyMaterialItem.h"
#include "tools/gallery/Gallery.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"
#include "town/P_Top.h"

namespace {

using gallery::Context;

bool Shown(const eng::ui::Panel* p) {
    return p && p->gameObject()->localPosition.x == 0;
}

// The lord window with the sample bag in it.
bool OpenBag(Context& c) {
    P_Inventory* window = P_Inventory::g_Instance;
    if (!window || !MainGameUIManager::g_Instance) return c.Fail("no lord window in the town");
    if (!c.RunUntil([] { return LordState::Level() > 0; })) return c.Fail("the lord info did not arrive");
    MainGameUIManager::g_Instance->OnExchange();
    if (!c.RunUntil([window] { return window->ItemCount > 0 && window->bItemListEnded; }))
        return c.Fail("the sample bag did not arrive");
    return true;
}

// The details of the bag's item number `item`, as a tap on its cell opens them.
bool OpenCell(Context& c, int32_t item) {
    if (!OpenBag(c)) return false;
    for (const auto& cell : P_Inventory::g_Instance->lItem) {
        auto* slot = cell.get() ? cell->GetComponent<Inventory_Item>() : nullptr;
        if (!slot || slot->ItemNumber() != item) continue;
        slot->OnItem();
        if (!c.RunUntil([] { return Shown(P_ItemInfo::g_Instance->p_Pop); }))
            return c.Fail("the item details did not arrive");
        return true;
    }
    return c.Fail("no item " + std::to_string(item) + " in the sample bag");
}

bool AddCell(const std::string& name, int32_t item) {
    return gallery::AddScreen({name, "MainGame", [item](Context& c) { return OpenCell(c, item); }});
}

// A weapon with its options, a usable stack with its quantity, the top reinforcement without its
// reinforce button.
const bool kCells = AddCell("P_ITEMINFO_weapon", 108) && AddCell("P_ITEMINFO_stack", 70) &&
                    AddCell("P_ITEMINFO_top_reinforcement", 110);

// The picker of a mode, opened the way its opener does, with the sandbox's list in.
bool OpenPicker(Context& c, int32_t mode) {
    P_Hero_ITEM* picker = P_Hero_ITEM::g_Instance;
    cSocketProcess* process = cSocketProcess::GetInstance();
    if (!picker || !process) return c.Fail("no item picker in the town");
    switch (mode) {
        case 0:
            if (!P_Top::g_Instance) return c.Fail("no merchant guild in the town");
            P_Top::g_Instance->EnablePOP(true);
            P_Top::g_Instance->OnGiftItem();
            break;
        case 1:
            if (!P_Smithy::g_Instance) return c.Fail("no smithy in the town");
            P_Smithy::g_Instance->EnablePOP(true);
            P_Smithy::g_Instance->Reinforce_Item->OnReinforceItem();
            break;
        default:
            picker->nType = mode;
            picker->EnablePOP(true, true);
            process->req_ItemList(mode);
            break;
    }
    if (!c.RunUntil([picker] { return !picker->lItem.empty(); }))
        return c.Fail("the picker's list did not arrive");
    c.Settle(10);
    return true;
}

bool AddPicker(const std::string& name, int32_t mode) {
    return gallery::AddScreen({name, "MainGame", [mode](Context& c) { return OpenPicker(c, mode); }});
}

const bool kPickers = AddPicker("P_HERO_ITEM_bag", 0) && AddPicker("P_HERO_ITEM_reinforce", 1) &&
                      AddPicker("P_HERO_ITEM_hero", 100) && AddPicker("P_HERO_ITEM_speedup", 200);

// A hero item as its picker row opens it: to be put on the hero.
const bool kHeroItem = gallery::AddScreen({
    .name = "P_ITEMINFO_hero_item",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!OpenPicker(c, 100)) return false;
            auto* row = P_Hero_ITEM::g_Instance->lItem.front()->GetComponent<pf_SmithyMaterialItem>();
            if (!row) return c.Fail("no row in the picker");
            row->OnSelectItem();
            if (!c.RunUntil([] { return Shown(P_ItemInfo::g_Instance->p_Pop); }))
                return c.Fail("the item details did not arrive");
            return true;
        },
});

// As the drug store fills it for the first elixir: its description in place of the caller's text.
const bool kItemInfo2 = gallery::AddScreen({
    .name = "P_ITEMINFO2",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            P_ItemInfo2* info = P_ItemInfo2::g_Instance;
            if (!info) return c.Fail("no second item details in the town");
            info->spr_Item->spriteName = "215";
            info->lb_Name->text = "강화비약";
            info->lb_Grade->text = "유물";
            P_ItemInfo::ColorByGrade(info->lb_Grade, "유물");
            P_ItemInfo::ColorByGrade(info->lb_Name, "유물");
            info->lb_EquieSlot->text = "소모품";
            info->lb_Gold->text = "100";
            info->lb_LevelLock->text.clear();
            info->EnablePOP(true);
            return true;
        },
});

}  // namespace
