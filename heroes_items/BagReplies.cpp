// Replies of the bag, the lord's equipment and the item lists: filling the bag and the item picker,
// the equipment slots, the bag's size and its expansion, merging stacks, and putting items on and
// taking them off.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "core/PopupManager.h"
#include "core/ReplyCommon.h"
#include "core/ReplySteps.h"
#include "core/cSocketProcess.h"
#include "core/records/stItem.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/G_EquitSlot.h"
#include "heroes_items/HeroInfo.h"
#include "heroes_items/P_Hero_ITEM.h"
#include "heroes_items/P_Inventory.h"
#include "heroes_items/P_ItemInfo.h"
#include "town/MainGameUIManager.h"

namespace {

using reply::HideOverlay;
using reply::kDatabaseError;
using reply::kDatabaseText;
using reply::ReadFields;
using reply::ShowMessage;

// Marks the last message of an item list that may span several; the closing steps of _rec_ItemList
// run only on this code.
constexpr uint8_t kListEnd = 2;
// Bounds how many cells one reply can make the bag build. The warning in _rec_ItemSlotCount spells
// the number out, so change both together.
constexpr int32_t kMaxBagSize = 999;

constexpr std::array<reply::ResultText, 5> kEquieRefusals{{
    {1, "장수가 존재하지 않습니다."},
    {2, "아이템이 존재하지 않습니다."},
    {3, "이미 장착된 아이템 입니다."},
    {4, "장착 할 수 없는 아이템 입니다."},
    {kDatabaseError, kDatabaseText},
}};
// Same codes as the table above, plus 5 for a level too low to wear the item.
constexpr std::array<reply::ResultText, 6> kEquieMyRefusals{{
    {1, "장수가 존재하지 않습니다."},
    {2, "아이템이 존재하지 않습니다."},
    {3, "이미 장착된 아이템 입니다."},
    {4, "장착 할 수 없는 아이템 입니다."},
    {5, "착용가능 레벨이 아닙니다."},
    {kDatabaseError, kDatabaseText},
}};
constexpr std::array<reply::ResultText, 5> kReleseRefusals{{
    {1, "장수가 존재하지 않습니다."},
    {2, "아이템이 존재하지 않습니다."},
    {3, "이미 해제된 아이템 입니다."},
    {4, "인벤토리 슬롯이 부족합니다."},
    {kDatabaseError, kDatabaseText},
}};
constexpr std::array<reply::ResultText, 3> kSlotUpgradeRefusals{{
    {1, "보유한 가방확장권이 없습니다."},
    {2, "더 이상 가방을 확장할 수 없습니다."},
    {kDatabaseError, kDatabaseText},
}};

// The picker's empty list, by the list it was asked for.
constexpr std::array<reply::ResultText, 4> kEmptyPickerTexts{{
    {0, "가방에 아이템이 존재하지 않습니다."},
    {1, "강화아이템이 존재하지 않습니다."},
    {100, "장수아이템이 존재하지 않습니다."},
    {200, "가속아이템이 존재하지 않습니다."},
}};

// Equipment part of a record to the lord's slot.
struct PartSlot {
    uint8_t part;
    // Index into the bag window's lEquitItem.
    size_t slot;
};
// Part numbers do not follow the slot order: part 1 goes to slot 2, part 2 to slot 0. A part
// without a row here is skipped by _rec_ItemEquieList.
constexpr std::array<PartSlot, 7> kPartSlots{{
    {1, 2},  // weapon
    {2, 0},  // head
    {3, 1},  // top
    {4, 4},  // bottom
    {5, 3},  // potion
    {6, 5},  // ring
    {7, 6},  // necklace
}};
constexpr uint8_t kPotionPart = 5;

struct PotionIcon {
    // Compared with a record's nItemType.
    int32_t item;
    const char* sprite;
};
constexpr std::array<PotionIcon, 3> kPotionIcons{{{66, "환단1"}, {67, "환단2"}, {68, "환단3"}}};

// A window counts as open by its panel's x position, not by whether the object is active; a null
// panel counts as closed.
bool Shown(const eng::ui::Panel* p) {
    return p && p->gameObject()->localPosition.x == PopupManager::kShownX;
}

P_Hero_ITEM* ShownPicker() {
    P_Hero_ITEM* picker = P_Hero_ITEM::g_Instance;
    return picker && Shown(picker->p_Pop) ? picker : nullptr;
}

// Null both when there is no bag and when it is off screen. Handlers that must update a closed bag
// use g_Instance instead.
P_Inventory* ShownBag() {
    P_Inventory* bag = P_Inventory::g_Instance;
    return bag && Shown(bag->p_Pop) ? bag : nullptr;
}

void CloseItemInfo() {
    if (P_ItemInfo* info = P_ItemInfo::g_Instance) info->EnablePOP(false);
}

// The equip and release handlers call this after CloseItemInfo, so closing that window must leave
// nHeroUnique as it was. Without the window the hero is 0.
int64_t ItemInfoHero() {
    return P_ItemInfo::g_Instance ? P_ItemInfo::g_Instance->nHeroUnique : 0;
}

void Show(eng::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

// The town's potion button follows the equipped potion.
void ShowPotion(const stItem& item) {
    MainGameUIManager* town = MainGameUIManager::g_Instance;
    if (!town) return;
    // Hidden first, so an item with no row in kPotionIcons does not leave the previous potion's
    // icon showing.
    if (town->spr_Potion) Show(town->spr_Potion->gameObject(), false);
    if (!town->lb_PotionCount) return;
    town->lb_PotionCount->text = std::to_string(item.nItemCount);
    Show(town->lb_PotionCount->gameObject(), true);
    for (const PotionIcon& p : kPotionIcons) {
        if (p.item != item.nItemType || !town->spr_Potion) continue;
        town->spr_Potion->spriteName = p.sprite;
        Show(town->spr_Potion->gameObject(), true);
    }
}

}  // namespace

// Sends each record to the open picker, else to the open bag; with neither open the records are
// read and dropped. The callback returns true to go on and false to stop reading this message.
// bItemListEnded carries the state between the messages of one list.
void cSocketProcess::_rec_ItemList(int32_t nCommend2, int32_t nCount, ByteBuffer* _bytebuffer) {
    P_Hero_ITEM* picker = ShownPicker();
    P_Inventory* bag = ShownBag();
    const MainGameUIManager* town = MainGameUIManager::g_Instance;
    // Without the town there are no slots, so the bag takes no items.
    const int32_t slotCount = town ? town->nSlotCount : 0;
    reply::ReadRecords<stItem>(
        nCount, _bytebuffer,
        [&](const stItem& item) {
            if (picker) {
                picker->Setitem(item);
                return true;
            }
            if (!bag) return true;
            // Set when the previous list ended, so the first record of a new list empties the bag
            // and later messages of that list add to it.
            if (bag->bItemListEnded) {
                // A list asked for again before this one came fills the bag from its start.
                bag->bItemListEnded = false;
                bag->ClearItem();
                // The stacks are recounted together with the bag; keeping the old counts would
                // count every stack again when a list is repeated.
                nCheckCount82 = nCheckCount83 = nCheckCount84 = nCheckCount85 = nCheckCount86 = 0;
            }
            // A null result means the type is not a counted material. Counting comes before the
            // check for room, so a first stack that does not fit is still counted.
            if (int32_t* stacks = P_Inventory::MaterialCount(*this, item.nItemType)) ++*stacks;
            // A full bag, or one whose cells are still to be rebuilt, takes no more of this message;
            // the message's result is still handled.
            const int32_t cells = std::min(slotCount, static_cast<int32_t>(bag->lItem.size()));
            // With 50 slots but 40 cells built, cells is 40: index 39 is the last one filled, and
            // the next record stops the reading.
            if (bag->ItemCount >= cells) {
                eng::Log::Warning("Item list past the bag's ", cells,
                                  " cells, the rest of the message dropped");
                return false;
            }
            bag->Setitem(item, bag->lItem[static_cast<size_t>(bag->ItemCount)].get());
            ++bag->ItemCount;
            return true;
        },
        "Item list");

    // Fetched whether shown or not, since the end of the list must be noted even if the bag was
    // closed meanwhile.
    P_Inventory* window = P_Inventory::g_Instance;
    if (nCommend2 != kListEnd) {
        // A database error also ends the list, so the next one starts from an empty bag. Other
        // codes leave it open for more messages.
        if (nCommend2 == kDatabaseError && window) window->bItemListEnded = true;
        reply::EndListReply(nCommend2);
        return;
    }
    if (window) window->bItemListEnded = true;
    picker = ShownPicker();
    // Only an open picker that received nothing takes the else branch, which closes it and says
    // which list was empty. Otherwise the bag's sort button and its "used / total" text are
    // refreshed.
    if (!picker || !picker->lItem.empty()) {
        if (window) {
            if (window->btn_Sort) Show(window->btn_Sort->gameObject(), P_Inventory::AnyMaterialSplit(*this));
            if (window->lb_Bottom_Expansion)
                window->lb_Bottom_Expansion->text =
                    std::to_string(window->CheckItemCount()) + " / " + std::to_string(window->lItem.size());
        }
    } else {
        // Read before the picker closes, so the text matches the list asked for whatever closing
        // does to the picker.
        const int32_t type = picker->nType;
        picker->EnablePOP(false, true);
        reply::ShowResult(kEmptyPickerTexts, type);
    }
    reply::EndListReply(nCommend2);
}

// Finds each record's slot through kPartSlots. Part 5 fills slot 3 and also updates the town's
// potion button, even when there is no bag window.
void cSocketProcess::_rec_ItemEquieList(int32_t nCommend2, int32_t nCount, ByteBuffer* _bytebuffer) {
    reply::ReadRecords<stItem>(
        nCount, _bytebuffer,
        [](const stItem& item) {
            const auto row = std::find_if(kPartSlots.begin(), kPartSlots.end(),
                                          [&](const PartSlot& p) { return p.part == item.nItemPart; });
            if (row == kPartSlots.end()) return;
            P_Inventory* window = P_Inventory::g_Instance;
            if (window && row->slot < window->lEquitItem.size())
                window->SetEquieitem(item, window->lEquitItem[row->slot].get());
            if (item.nItemPart == kPotionPart) ShowPotion(item);
        },
        "Equipment list");
    reply::EndListReply(nCommend2);
}

void cSocketProcess::_rec_ItemSlotCount(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (nCommend2 == kDatabaseError) {
        ShowMessage(kDatabaseText, "OnExit");
        return;
    }
    if (nCommend2 != 0) return;
    // Empty when the field is missing or is no int, so it is tested before its value is read. A
    // size of 0 is valid and builds no cells.
    const std::optional<int32_t> size = ReadFields(_bytebuffer).Int(0);
    if (!size || *size < 0 || *size > kMaxBagSize) {
        eng::Log::Warning("Bag size reply without a bag size from 0 to 999, ignored");
        return;
    }
    // Stored before the list is requested, because _rec_ItemList caps the bag at this number.
    if (MainGameUIManager* town = MainGameUIManager::g_Instance) town->nSlotCount = *size;
    if (P_Inventory* window = P_Inventory::g_Instance) {
        // Its request has emptied the bag; the answer to an earlier request still under way would
        // otherwise add its cells to these.
        window->SlotClear();
        for (int32_t i = 0; i < *size; ++i)
            window->SetSlot();
    }
    // Set by _rec_ItemSlotUpgrade. Clearing it here keeps a later, ordinary size reply from asking
    // for the list again.
    if (bItemSlotUpgrade) {
        bItemSlotUpgrade = false;
        req_ItemList(0);
    }
}

void cSocketProcess::_rec_ItemSort(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    if (nCommend2 == kDatabaseError) {
        ShowMessage(kDatabaseText, "OnExit");
        return;
    }
    if (nCommend2 != 0) return;
    // Only successful replies count. The list is requested once, when the count equals the
    // window's nSortCount: if that is 3, counting from zero, the first two replies just add up and
    // the third asks.
    ++nSortCount;
    const P_Inventory* window = P_Inventory::g_Instance;
    if (window && nSortCount == window->nSortCount) req_ItemList(0);
}

// A refusal shows its text and leaves the windows open, so the player can choose again. Success
// closes them and asks for the hero and the hero list anew.
void cSocketProcess::_rec_ItemEquie(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    if (nCommend2 != 0) {
        reply::ShowResult(kEquieRefusals, nCommend2);
        return;
    }
    CloseItemInfo();
    if (P_Hero_ITEM* picker = P_Hero_ITEM::g_Instance) picker->EnablePOP(false, true);
    req_HeroInfo(ItemInfoHero());
    req_HeroList();
}

void cSocketProcess::_rec_ItemEquieMy(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    if (nCommend2 != 0) {
        reply::ShowResult(kEquieMyRefusals, nCommend2);
        return;
    }
    // Wearing an item changes the lord, his slots and the bag, so all of them are requested again,
    // along with the potion count.
    CloseItemInfo();
    req_EquiePotionCount();
    req_KingInfo();
    req_ItemEquitList(200);
    req_ItemList(0);
}

void cSocketProcess::_rec_ItemRelese(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    if (nCommend2 != 0) {
        reply::ShowResult(kReleseRefusals, nCommend2);
        return;
    }
    req_EquiePotionCount();
    CloseItemInfo();
    const HeroInfo* hero = HeroInfo::g_Instance;
    // The open window decides what to refresh: the hero window comes first, then the bag. With
    // neither open, only the potion count has been asked for.
    if (hero && Shown(hero->p_Pop)) {
        req_HeroInfo(ItemInfoHero());
        req_HeroList();
    } else if (ShownBag()) {
        req_KingInfo();
        req_ItemEquitList(200);
        req_ItemList(0);
    }
}

void cSocketProcess::_rec_ItemSlotUpgrade(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    if (nCommend2 != 0) {
        reply::ShowResult(kSlotUpgradeRefusals, nCommend2);
        return;
    }
    // Set before the request, so the size reply rebuilds the cells and then asks for the items;
    // asking for both at once could bring items before their cells exist.
    bItemSlotUpgrade = true;
    req_ItemSlotCount();
}
