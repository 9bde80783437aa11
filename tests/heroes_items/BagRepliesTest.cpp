/*
 * Plays server replies about the bag, equipment and item actions into a town scene, then checks
 * the screens, the message box, the busy overlay and the requests sent in return. In the list
 * replies, result 0 means more messages follow, 2 marks the last one and 250 a database failure. A
 * bag size reply creates the cells, so it has to come before a list that is to fill them. Records
 * go to whichever screen is shown, the picker taking them ahead of the bag. The screens are shared
 * singletons, so tests that loop over cases reset the message box or panels between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PANEL_Loading.h"
#include "core/PopupManager.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "core/records/stItem.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/G_EquitSlot.h"
#include "heroes_items/HeroInfo.h"
#include "heroes_items/Inventory_Item.h"
#include "heroes_items/P_Hero_ITEM.h"
#include "heroes_items/P_Inventory.h"
#include "heroes_items/P_ItemInfo.h"
#include "support/ReplyWriter.h"
#include "support/TownScene.h"
#include "town/MainGameUIManager.h"

namespace {

using testsupport::ItemRecord;
using testsupport::ReplyWriter;
using testsupport::SentList;

// The text expected for result 250 in all the replies tested here.
constexpr const char* kDatabaseText = "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)";

// Builds n records of one type whose first field runs up from 1000. The last field is the
// quantity, here 1.
std::vector<ItemRecord> Items(int n, int32_t type = 101) {
    std::vector<ItemRecord> items;
    for (int i = 0; i < n; ++i)
        items.push_back({1000 + i, type, "아이템", 1, 0, 1});
    return items;
}

class BagRepliesTest : public testsupport::TownScene {
  protected:
    void SetUp() override {
        TownScene::SetUp();
        // A fatal failure inside the base SetUp only returns from that function, so without this
        // check the code would go on with a scene that was not built.
        if (HasFatalFailure()) return;
        OpenTown();
        window = P_Inventory::g_Instance;
        picker = P_Hero_ITEM::g_Instance;
        town = MainGameUIManager::g_Instance;
        ASSERT_TRUE(window && picker && town && P_ItemInfo::g_Instance && HeroInfo::g_Instance);
    }

    void SetBagSize(int size) { DeliverText("116250", 0, std::to_string(size) + "|"); }
    // The size reply comes first so that the cells exist, then the panel is shown so that records
    // go to it, and last the list is requested. Tests deliver the list themselves.
    void OpenBag(int size) {
        SetBagSize(size);
        window->EnablePOP(true);
        proto->req_ItemList(0);
    }
    // The type is set before the panel opens, and the same type goes into the request, so that
    // panel and list agree.
    void OpenPicker(int32_t type) {
        picker->nType = type;
        picker->EnablePOP(true, true);
        proto->req_ItemList(type);
    }

    static float X(const eng::ui::Panel* p) { return p->gameObject()->localPosition.x; }
    // A panel counts as shown by its x position, not by an active flag. The comparison is exact,
    // so a panel part of the way there counts as hidden.
    static bool Shown(const eng::ui::Panel* p) { return X(p) == PopupManager::kShownX; }
    static bool BoxShown() { return Shown(cPopMsg::g_Instance->p_Pop); }
    static std::string BoxText() { return cPopMsg::g_Instance->lb_Msg->text; }
    static bool Busy() { return PANEL_Loading::GetInstance()->IsLoadingActive(); }
    static void ShowBusy() { PANEL_Loading::GetInstance()->EnableShow(LOADING_TYPE::LOADING, true, ""); }
    // at() throws for an index past the cells, so a test that expects too many cells fails instead
    // of reading outside the list.
    Inventory_Item* Cell(size_t i) const { return window->lItem.at(i)->GetComponent<Inventory_Item>(); }
    bool SortShown() const { return window->btn_Sort->gameObject()->activeSelf(); }

    P_Inventory* window = nullptr;
    P_Hero_ITEM* picker = nullptr;
    MainGameUIManager* town = nullptr;
};

// ---- Item list (116000) ----

TEST_F(BagRepliesTest, TheBagFillsItsCellsInOrderAndTheLastMessageShowsUsedOfAll) {
    OpenBag(40);
    EXPECT_EQ(window->lItem.size(), 40u);
    EXPECT_EQ(town->nSlotCount, 40);
    ShowBusy();
    DeliverItems("116000", 0, Items(5));
    EXPECT_TRUE(Busy());  // more to come
    EXPECT_EQ(window->ItemCount, 5);
    // The count has already moved to 5, but the label is written by the last message only, so it
    // still has its earlier text.
    EXPECT_EQ(window->lb_Bottom_Expansion->text, "0 / 0");
    DeliverItems("116000", 2, Items(7, 102));
    EXPECT_FALSE(Busy());
    EXPECT_EQ(window->ItemCount, 12);
    // The second message continues after the first: 5 + 7 = 12 used cells. Indexes 0 to 4 hold
    // type 101, 5 to 11 hold 102, and 12 is the first empty one.
    EXPECT_EQ(window->lb_Bottom_Expansion->text, "12 / 40");
    EXPECT_EQ(Cell(4)->btn_Item->normalSprite, "101");
    EXPECT_EQ(Cell(5)->btn_Item->normalSprite, "102");
    EXPECT_EQ(Cell(12)->btn_Item->normalSprite, "인벤_아이템빈칸");
    EXPECT_FALSE(SortShown());
}

// A size of 0 is valid. The list must still end properly, with the label written and the overlay
// hidden, although there is nowhere to put a record.
TEST_F(BagRepliesTest, ABagOfNoCellsShowsNoneAndDropsEveryRecord) {
    OpenBag(0);
    DeliverItems("116000", 2, Items(3));
    EXPECT_TRUE(window->lItem.empty());
    EXPECT_EQ(window->ItemCount, 0);
    EXPECT_EQ(window->lb_Bottom_Expansion->text, "0 / 0");
    EXPECT_FALSE(Busy());
}

TEST_F(BagRepliesTest, TheMergeButtonShowsWhenAMaterialLiesInSeveralStacks) {
    struct Case {
        const char* name;
        std::vector<int32_t> types;
        bool merge;
    };
    // What counts is the number of stacks of one material, not the quantity, which is 5 in every
    // record. Types 82 to 86 count as materials; 101 does not, even when it occurs twice.
    const Case cases[] = {
        {"one stack each", {82, 83, 84, 85, 86, 101}, false},
        {"two stacks of 86", {86, 101, 86}, true},
        {"two stacks of 82", {82, 82}, true},
        {"a weapon twice", {101, 101}, false},
    };
    OpenBag(40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a new request. The last case follows one that left the button
        // shown, so it passes only if the earlier stack counts are gone.
        proto->req_ItemList(0);
        std::vector<ItemRecord> items;
        for (int32_t t : c.types)
            items.push_back({t, t, "", 3, 0, 5});
        DeliverItems("116000", 2, items);
        EXPECT_EQ(SortShown(), c.merge);
    }
}

TEST_F(BagRepliesTest, AnOpenPickerTakesTheRecordsAndAnEmptyOneClosesWithItsMessage) {
    OpenBag(40);
    OpenPicker(100);
    DeliverItems("116000", 2, Items(3));
    EXPECT_EQ(picker->lItem.size(), 3u);
    // Entries are named by their index from zero, padded to three digits, so the third is "002".
    EXPECT_EQ(picker->lItem[2]->name, "002");
    // The bag is open as well, yet gets nothing. Its label is still rewritten by the last message,
    // as 0 used of 40.
    EXPECT_EQ(window->ItemCount, 0);
    EXPECT_TRUE(Shown(picker->p_Pop));
    EXPECT_EQ(window->lb_Bottom_Expansion->text, "0 / 40");

    struct Case {
        int32_t type;
        const char* text;  // null: closed without a word
    };
    // The message depends on the type the picker was opened for. Type 7 has none, so the picker
    // closes silently.
    const Case cases[] = {{0, "가방에 아이템이 존재하지 않습니다."},
                          {1, "강화아이템이 존재하지 않습니다."},
                          {100, "장수아이템이 존재하지 않습니다."},
                          {200, "가속아이템이 존재하지 않습니다."},
                          {7, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Hides the box of the previous case, which would otherwise make the silent type 7 case
        // fail.
        cPopMsg::g_Instance->EnablePOP(false, "", "");
        OpenPicker(c.type);
        // Removes what an earlier list left in the picker, so that a last message with no records
        // finds it empty.
        picker->ClearItem();
        ShowBusy();
        DeliverHead("116000", 2);
        EXPECT_FALSE(Shown(picker->p_Pop));
        EXPECT_FALSE(Busy());
        EXPECT_EQ(BoxShown(), c.text != nullptr);
        if (c.text) {
            EXPECT_EQ(BoxText(), c.text);
            EXPECT_EQ(cPopMsg::g_Instance->Callback(), "OnExit");
        }
    }
}

TEST_F(BagRepliesTest, WithNeitherScreenShownTheRecordsAreDroppedButTheLastMessageStillCounts) {
    SetBagSize(40);
    // The count is planted by hand because these records are of type 101 and would not raise it.
    // The last message must still read it and show the button.
    proto->nCheckCount86 = 2;
    DeliverItems("116000", 2, Items(4));
    EXPECT_EQ(window->ItemCount, 0);
    EXPECT_TRUE(SortShown());
    EXPECT_EQ(window->lb_Bottom_Expansion->text, "0 / 40");
}

TEST_F(BagRepliesTest, AFailedListHidesTheOverlayAndTellsTheDatabaseFailed) {
    OpenBag(40);
    ShowBusy();
    DeliverItems("116000", 250, {});
    EXPECT_FALSE(Busy());
    EXPECT_EQ(BoxText(), kDatabaseText);
    // A failure is not treated as the last message, so the label keeps its old text and does not
    // become "0 / 40".
    EXPECT_EQ(window->lb_Bottom_Expansion->text, "0 / 0");
}

TEST_F(BagRepliesTest, AFullBagDropsTheSurplusAndStillEndsTheList) {
    OpenBag(3);
    ShowBusy();
    app.ClearLog();
    DeliverItems("116000", 2, Items(5));
    EXPECT_EQ(window->ItemCount, 3);
    // Three of the five records fit. The other two are dropped with one log line, and the message
    // still ends the list normally.
    EXPECT_TRUE(app.Logged("Item list past the bag's 3 cells, the rest of the message dropped"));
    EXPECT_FALSE(Busy());
    EXPECT_EQ(window->lb_Bottom_Expansion->text, "3 / 3");
}

TEST_F(BagRepliesTest, ABagWhoseCellsAreStillToComeWritesNoCell) {
    OpenBag(40);
    // From here the town still remembers 40 cells while the bag has none, because the refusal
    // brings no new size. A list arriving in this state must not write to cells that are gone.
    proto->req_ItemSlotCount();  // destroys the cells; the reply is refused
    DeliverHead("116250", 250);
    cPopMsg::g_Instance->EnablePOP(false, "", "");
    EXPECT_TRUE(window->lItem.empty());
    EXPECT_EQ(town->nSlotCount, 40);
    ShowBusy();
    DeliverItems("116000", 2, Items(3));
    EXPECT_EQ(window->ItemCount, 0);
    EXPECT_FALSE(Busy());
    // The total comes from the cells that exist, not from the remembered 40.
    EXPECT_EQ(window->lb_Bottom_Expansion->text, "0 / 0");
}

TEST_F(BagRepliesTest, AListAskedForTwiceFillsTheBagOnceFromTheLaterList) {
    OpenBag(40);
    proto->req_ItemList(0);  // asked again before the first list came
    // Two stacks of type 84 are enough to show the button. The later list holds them as one stack
    // of 5 + 6 = 11, so the two lists can be told apart.
    DeliverItems("116000", 0, {{1, 84, "", 3, 0, 5}, {2, 84, "", 3, 0, 6}, {3, 101, ""}});
    DeliverItems("116000", 2, {{4, 102, ""}});
    EXPECT_TRUE(SortShown());
    DeliverItems("116000", 0, {{1, 84, "", 3, 0, 11}, {3, 101, ""}});
    DeliverItems("116000", 2, {{4, 102, ""}});
    // The first message of the second list starts the bag afresh; appending would have given 4 + 3
    // = 7. The stack count of type 84 restarts too, from 2 to 1.
    EXPECT_EQ(window->ItemCount, 3);
    EXPECT_EQ(window->lb_Bottom_Expansion->text, "3 / 40");
    EXPECT_EQ(proto->nCheckCount84, 1);
    EXPECT_FALSE(SortShown());
    EXPECT_EQ(Cell(0)->lb_Value->text, "11");
    // The first list had filled this cell, so the restart has to blank the old cells and not only
    // reset the count.
    EXPECT_EQ(Cell(3)->btn_Item->normalSprite, "인벤_아이템빈칸");
}

TEST_F(BagRepliesTest, ACountPastTheBodyEndsAtTheLastWholeRecord) {
    OpenBag(40);
    app.ClearLog();
    // The last argument is the count announced in the message, 10, while the body carries two
    // records. Reading must stop at the end of the body.
    DeliverItems("116000", 0, Items(2), 10);
    EXPECT_EQ(window->ItemCount, 2);
    EXPECT_TRUE(app.Logged("Item list holds 2 whole records of 10, the rest dropped"));

    // A record cut short is no record.
    std::vector<uint8_t> frame = ItemsFrame("116000", 2, Items(3));
    // Removes the 40 bytes before the frame's last 5, which damages the third record and keeps the
    // frame's ending. Two whole records remain and continue the list: 2 + 2 = 4.
    frame.erase(frame.end() - 5 - 40, frame.end() - 5);
    Deliver(frame);
    EXPECT_EQ(window->ItemCount, 4);
    EXPECT_EQ(window->lb_Bottom_Expansion->text, "4 / 40");
}

// ---- Equipment list (116050) ----

TEST_F(BagRepliesTest, EquipmentGoesToTheSlotOfItsPartAndThePotionToTheTownsButton) {
    proto->req_ItemEquitList(200);
    ShowBusy();
    // The fifth field is the part, and it chooses the slot regardless of the order of arrival.
    // Part 2 goes to slot 0, 3 to 1, 1 to 2, 4 to 4, 6 to 5 and 7 to 6. Parts 8 and 0 have no
    // slot, so 202 and 203 appear nowhere.
    DeliverItems("116050", 0,
                 {{1, 108, "", 1, 1},
                  {2, 185, "", 1, 2},
                  {3, 189, "", 1, 3},
                  {4, 187, "", 1, 4},
                  {6, 200, "", 1, 6},
                  {7, 201, "", 1, 7},
                  {8, 202, "", 1, 8},
                  {9, 203, "", 1, 0}});
    EXPECT_TRUE(Busy());
    DeliverItems("116050", 2, {});
    EXPECT_FALSE(Busy());
    // Slot 3 belongs to part 5, the potion. No such record came, so it shows its placeholder.
    const char* slots[] = {"185", "189", "108", "d_potion", "187", "200", "201"};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(window->lEquitItem[i]->btn_Item->normalSprite, slots[i]) << "slot " << i;

    struct Case {
        int32_t item;
        const char* icon;  // null: hidden
    };
    // Type 70 has no icon in the town, so the sprite is hidden, but the slot and the quantity are
    // still updated. It comes last, after an icon was shown, so hiding is really tested.
    const Case cases[] = {{66, "환단1"}, {67, "환단2"}, {68, "환단3"}, {70, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        DeliverItems("116050", 2, {{10, c.item, "", 2, 5, 12}});
        EXPECT_EQ(window->lEquitItem[3]->btn_Item->normalSprite, std::to_string(c.item));
        EXPECT_EQ(town->lb_PotionCount->text, "12");
        EXPECT_TRUE(town->lb_PotionCount->gameObject()->activeSelf());
        EXPECT_EQ(town->spr_Potion->gameObject()->activeSelf(), c.icon != nullptr);
        if (c.icon) {
            EXPECT_EQ(town->spr_Potion->spriteName, c.icon);
        }
    }
    DeliverItems("116050", 250, {});
    EXPECT_EQ(BoxText(), kDatabaseText);
}

// ---- Bag size (116250) ----

TEST_F(BagRepliesTest, ABagSizeOutsideZeroTo999IsLoggedAndIgnored) {
    SetBagSize(30);
    // One below the range, one above it, a number with a trailing letter, and no text at all. Each
    // must leave both the stored size and the cells at 30.
    for (const char* text : {"-1|", "1000|", "3x|", ""}) {
        SCOPED_TRACE(text);
        app.ClearLog();
        DeliverText("116250", 0, text);
        EXPECT_TRUE(app.Logged("Bag size reply without a bag size from 0 to 999, ignored"));
        EXPECT_EQ(town->nSlotCount, 30);
        EXPECT_EQ(window->lItem.size(), 30u);
    }
    SetBagSize(999);
    EXPECT_EQ(window->lItem.size(), 999u);
    // Without a granted expansion before it, a size reply sends no request for the list.
    EXPECT_EQ(SentSinceLastCall(), SentList{});
}

TEST_F(BagRepliesTest, TwoBagSizeRequestsUnderWayLeaveTheBagAtTheLastSize) {
    SetBagSize(30);
    // Each request destroys the cells and each reply builds its own set. The second reply must
    // replace the first, giving 45 and not 40 + 45 = 85.
    proto->req_ItemSlotCount();
    proto->req_ItemSlotCount();
    SetBagSize(40);
    SetBagSize(45);
    EXPECT_EQ(town->nSlotCount, 45);
    EXPECT_EQ(window->lItem.size(), 45u);
    window->EnablePOP(true);
    DeliverItems("116000", 2, Items(3));
    EXPECT_EQ(window->lb_Bottom_Expansion->text, "3 / 45");
}

// ---- Expansion (116530) ----

TEST_F(BagRepliesTest, AGrantedExpansionAsksForTheSizeAndTheSizeForTheList) {
    ShowBusy();
    DeliverHead("116530", 0);
    // The flag links the two replies: the grant sets it, and the next size reply clears it and
    // requests the list. A second size reply finds it clear and sends nothing.
    EXPECT_TRUE(proto->bItemSlotUpgrade);
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1162501", "1001|"}}));
    SetBagSize(35);
    EXPECT_FALSE(proto->bItemSlotUpgrade);
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1160001", "1001|0|"}}));
    SetBagSize(35);
    EXPECT_EQ(SentSinceLastCall(), SentList{});
}

// ---- Putting on and taking off ----

TEST_F(BagRepliesTest, PuttingOnAndTakingOffAskForWhatChanged) {
    P_ItemInfo* info = P_ItemInfo::g_Instance;
    // This number comes back in the 1151001 requests, which shows whose details are requested
    // again.
    info->nHeroUnique = 4242;
    struct Case {
        const char* name;
        const char* code;
        bool heroShown;
        bool bagShown;
        SentList sent;
    };
    // The reply 116450 is the same for a hero and the lord, so the screen that is shown decides
    // what is refreshed: the hero's details, the lord's lists, or just 1330001. The lists are
    // compared whole, so the order of requests matters too.
    const Case cases[] = {
        {"on a hero", "116400", false, false, {{"1151001", "1001|4242|"}, {"1150001", "1001|"}}},
        {"on the lord",
         "116410",
         false,
         true,
         {{"1330001", "1001|"}, {"1171001", "1001|"}, {"1160501", "1001|200|"}, {"1160001", "1001|0|"}}},
        {"off a hero",
         "116450",
         true,
         false,
         {{"1330001", "1001|"}, {"1151001", "1001|4242|"}, {"1150001", "1001|"}}},
        {"off the lord",
         "116450",
         false,
         true,
         {{"1330001", "1001|"}, {"1171001", "1001|"}, {"1160501", "1001|200|"}, {"1160001", "1001|0|"}}},
        {"off, neither shown", "116450", false, false, {{"1330001", "1001|"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        info->EnablePOP(true);
        picker->EnablePOP(true, true);
        // Puts one entry in the picker, so that an empty list afterwards proves it was cleared.
        picker->Setitem(stItem{});
        if (c.heroShown) HeroInfo::g_Instance->EnablePOP(true);
        if (c.bagShown) window->EnablePOP(true);
        ShowBusy();
        DeliverHead(c.code, 0);
        EXPECT_EQ(SentSinceLastCall(), c.sent);
        EXPECT_FALSE(Shown(info->p_Pop));
        // Of the three codes only 116400 closes and empties the picker; the other two must leave
        // it as it was. The item details close for all of them.
        const bool pickerClosed = std::string(c.code) == "116400";
        EXPECT_EQ(Shown(picker->p_Pop), !pickerClosed);
        EXPECT_EQ(picker->lItem.empty(), pickerClosed);
        // Every panel is hidden again, because a screen left open would change which requests the
        // next case sends.
        HeroInfo::g_Instance->EnablePOP(false);
        window->EnablePOP(false);
        picker->EnablePOP(false, true);
    }
}

TEST_F(BagRepliesTest, RefusalsOfTheItemRepliesShowTheirMessages) {
    struct Case {
        const char* code;
        uint8_t result;
        const char* text;
    };
    const Case cases[] = {
        {"116400", 1, "장수가 존재하지 않습니다."},
        {"116400", 2, "아이템이 존재하지 않습니다."},
        {"116400", 3, "이미 장착된 아이템 입니다."},
        {"116400", 4, "장착 할 수 없는 아이템 입니다."},
        {"116400", 250, kDatabaseText},
        {"116410", 1, "장수가 존재하지 않습니다."},
        {"116410", 4, "장착 할 수 없는 아이템 입니다."},
        {"116410", 5, "착용가능 레벨이 아닙니다."},
        {"116410", 250, kDatabaseText},
        {"116450", 1, "장수가 존재하지 않습니다."},
        {"116450", 2, "아이템이 존재하지 않습니다."},
        {"116450", 3, "이미 해제된 아이템 입니다."},
        {"116450", 4, "인벤토리 슬롯이 부족합니다."},
        {"116450", 250, kDatabaseText},
        {"116530", 1, "보유한 가방확장권이 없습니다."},
        {"116530", 2, "더 이상 가방을 확장할 수 없습니다."},
        {"116530", 250, kDatabaseText},
        {"116300", 250, kDatabaseText},
        {"116250", 250, kDatabaseText},
    };
    // Opened once before the loop, so that each refusal can be checked to leave the item details
    // open.
    P_ItemInfo::g_Instance->EnablePOP(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.result));
        // Clears the box, so the text and callback checked below must come from this case's own
        // reply.
        cPopMsg::g_Instance->EnablePOP(false, "", "");
        ShowBusy();
        DeliverHead(c.code, c.result);
        EXPECT_FALSE(Busy());
        EXPECT_TRUE(BoxShown());
        EXPECT_EQ(BoxText(), c.text);
        EXPECT_EQ(cPopMsg::g_Instance->Callback(), "OnExit");
        EXPECT_TRUE(Shown(P_ItemInfo::g_Instance->p_Pop));
    }
    // Results none of them lists: the overlay goes, nothing else happens.
    for (const char* code : {"116400", "116410", "116450", "116530", "116300", "116250"}) {
        SCOPED_TRACE(code);
        cPopMsg::g_Instance->EnablePOP(false, "", "");
        ShowBusy();
        DeliverHead(code, 9);
        EXPECT_FALSE(Busy());
        EXPECT_FALSE(BoxShown());
    }
    // The loops include refused and unlisted results of 116530, so this shows that only a grant
    // arms the follow-up. None of the replies may have sent a request.
    EXPECT_FALSE(proto->bItemSlotUpgrade);
    EXPECT_EQ(SentSinceLastCall(), SentList{});
}

}  // namespace
