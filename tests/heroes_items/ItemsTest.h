#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PANEL_Loading.h"
#include "core/PopupManager.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "heroes_items/G_EquitSlot.h"
#include "heroes_items/Inventory_Item.h"
#include "heroes_items/P_Hero_ITEM.h"
#include "heroes_items/P_Inventory.h"
#include "heroes_items/P_ItemInfo.h"
#include "heroes_items/pf_SmithyMaterialItem.h"
#include "support/TownScene.h"

namespace itemstest {

using testsupport::ItemRecord;
using testsupport::SentList;

// The town after a login, with its item screens at hand: the lord window, the item details and the
// item picker, each filled the way their replies fill them.
class ItemsTest : public testsupport::TownScene {
  protected:
    void SetUp() override {
        TownScene::SetUp();
        if (HasFatalFailure()) return;
        OpenTown();
        window = P_Inventory::g_Instance;
        info = P_ItemInfo::g_Instance;
        picker = P_Hero_ITEM::g_Instance;
        ASSERT_TRUE(window && info && picker && cPopMsg::g_Instance);
    }

    // The lord's level, through the lord-info reply.
    void SetLevel(int level) {
        DeliverText("117100", 0,
                    std::to_string(level) + "|340|1000|85|60|420|500|5.5|3|2.5|12|10|8|9|150|0|0|");
    }
    // The lord window open on a bag of 40 cells holding the items, and nothing sent since.
    void OpenBag(const std::vector<ItemRecord>& items) {
        DeliverText("116250", 0, "40|");
        window->EnablePOP(true);
        proto->req_ItemList(0);
        DeliverItems("116000", 2, items);
        SentSinceLastCall();
    }
    Inventory_Item* Cell(size_t i) const { return window->lItem.at(i)->GetComponent<Inventory_Item>(); }
    G_EquitSlot* Slot(size_t i) const { return window->lEquitItem.at(i).get(); }

    // The picker open in a mode with the items listed, and nothing sent since.
    void OpenPicker(int32_t mode, const std::vector<ItemRecord>& items) {
        picker->nType = mode;
        picker->EnablePOP(true, true);
        proto->req_ItemList(mode);
        DeliverItems("116000", 2, items);
        SentSinceLastCall();
    }
    pf_SmithyMaterialItem* Row(size_t i) const {
        return picker->lItem.at(i)->GetComponent<pf_SmithyMaterialItem>();
    }

    // The details' reply: price and options, which opens them.
    void AnswerDetails(const std::string& text = "1000|0||") { DeliverText("116100", 0, text); }

    static bool Shown(const eng::ui::Panel* p) {
        return p && p->gameObject()->localPosition.x == PopupManager::kShownX;
    }
    static void OpenPanel(eng::ui::Panel* p) { PopupManager::g_Instance->EnablePOP(true, p); }
    static bool Active(const eng::ui::Button* b) { return b->gameObject()->activeSelf(); }
    static bool BoxShown() { return Shown(cPopMsg::g_Instance->p_Pop); }
    static std::string BoxText() { return cPopMsg::g_Instance->lb_Msg->text; }
    static std::string BoxCallback() { return cPopMsg::g_Instance->Callback(); }
    static void CloseBox() { cPopMsg::g_Instance->EnablePOP(false, "", ""); }
    static bool Busy() { return PANEL_Loading::GetInstance()->IsLoadingActive(); }
    static void ShowBusy() { PANEL_Loading::GetInstance()->EnableShow(LOADING_TYPE::LOADING, true, ""); }
    bool QuantityShown() const { return info->obj_Material->activeSelf(); }

    P_Inventory* window = nullptr;
    P_ItemInfo* info = nullptr;
    P_Hero_ITEM* picker = nullptr;
};

}  // namespace itemstest
