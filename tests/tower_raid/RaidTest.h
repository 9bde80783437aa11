#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/PopupManager.h"
#include "core/cPopMsg.h"
#include "core/records/stItem.h"
#include "engine/app/Application.h"
#include "engine/object/GameObject.h"
#include "engine/time/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "heroes_items/G_EquitSlot.h"
#include "heroes_items/P_Inventory.h"
#include "support/TestClient.h"
#include "support/TownScene.h"
#include "tower_raid/HaomoonBattle.h"
#include "tower_raid/Haomoonmonster.h"
#include "tower_raid/P_HAOMOON.h"
#include "tower_raid/P_HAOMOON_RESULT.h"
#include "town/LordState.h"

namespace raidtest {

using testsupport::Sent;
using testsupport::SentList;

// The lord's figures as the lord-info reply leaves them in the town.
struct LordFigures {
    int32_t level = 60;
    int32_t attack = 300;
    int32_t defense = 100;
    int32_t maxHp = 5000;
    float critical = 10;
    float block = 10;
    float evasion = 10;
};

// The town after a login with the raid in it; the raid's replies are handed to the dispatcher as
// the main link hands them on, the requests read on the fake main server.
class RaidTest : public testsupport::TownScene {
  protected:
    void SetUp() override {
        TownScene::SetUp();
        OpenTown();
        raid = P_HAOMOON::g_Instance;
        lord = HaomoonBattle::g_Instance;
        result = P_HAOMOON_RESULT::g_Instance;
        ASSERT_NE(raid, nullptr);
        ASSERT_NE(lord, nullptr);
        ASSERT_NE(result, nullptr);
        SetLord({});
        WearPotion(67, 12);
    }

    static void SetLord(const LordFigures& f) {
        LordState::Figures& figures = LordState::g_Instance->figures;
        figures.nLevel = f.level;
        figures.nAttack = f.attack;
        figures.nDefense = f.defense;
        figures.nMaxHp = figures.nNowHP = f.maxHp;
        figures.fCritical = f.critical;
        figures.fBlock = f.block;
        figures.fEvasion = f.evasion;
    }

    static G_EquitSlot* PotionSlot() {
        return P_Inventory::g_Instance->lEquitItem[P_HAOMOON::kPotionSlot].get();
    }

    // The potion slot holds item (0: nothing) with its count as the equipment list gives it.
    static void WearPotion(int32_t item, int32_t count) {
        G_EquitSlot* slot = PotionSlot();
        slot->ClearItem();
        if (item == 0) return;
        stItem potion;
        potion.nUnique = 6004;
        potion.nItemType = item;
        potion.nItemCategory = 2;
        potion.nItemPart = 5;
        potion.nItemCount = count;
        slot->Fill(potion);
    }

    // The raid opens as the entry's reply opens it.
    void Open() {
        DeliverHead("134010", 0);
        ASSERT_TRUE(raid->IsOpen());
    }

    // Frames of `step` seconds (the fixed step unless given).
    void Run(float seconds, float step = testsupport::TestClient::kStep) {
        for (float t = 0; t < seconds - step / 2; t += step)
            eng::Application::RunFrame(step);
    }
    // Frames until pred holds, at most `seconds`; whether it held.
    bool RunUntil(const std::function<bool()>& pred, float seconds,
                  float step = testsupport::TestClient::kStep) {
        for (float t = 0; t <= seconds; t += step) {
            if (pred()) return true;
            eng::Application::RunFrame(step);
        }
        return pred();
    }

    Haomoonmonster* Monster(size_t i) const {
        return i < raid->monster.size() ? raid->monster[i].get() : nullptr;
    }
    // The first monster has walked in.
    bool ArriveFirst() {
        return RunUntil([this] { return Monster(0) && Monster(0)->bolariv; }, P_HAOMOON::kWalkSeconds + 1);
    }
    // Requests of one code since the last look.
    std::vector<std::string> BodiesOf(const std::string& code7) {
        std::vector<std::string> bodies;
        for (const Sent& s : SentSinceLastCall())
            if (s.code == code7) bodies.push_back(s.body);
        return bodies;
    }
    // The raid open, its first monster walked in and standing still, the lord idle.
    Haomoonmonster* OpenWithStandingMonster() {
        Open();
        if (!ArriveFirst()) return nullptr;
        Haomoonmonster* m = Monster(0);
        Freeze(*m);
        lord->aniset = HaomoonBattle::kStay;
        return m;
    }
    // The monster stands still, beyond the lord's reach of anything but what a test does to it.
    static void Freeze(Haomoonmonster& m) {
        m.StopAllRoutines();
        m.bolfight = false;
    }

    static bool Shown(const eng::ui::Panel* p) {
        return p && p->gameObject()->localPosition.x == PopupManager::kShownX;
    }
    static bool BoxShown() { return Shown(cPopMsg::g_Instance->p_Pop); }
    static std::string BoxText() { return cPopMsg::g_Instance->lb_Msg->text; }
    static std::string BoxCallback() { return cPopMsg::g_Instance->Callback(); }
    static void CloseBox() { cPopMsg::g_Instance->EnablePOP(false, "", ""); }

    P_HAOMOON* raid = nullptr;
    HaomoonBattle* lord = nullptr;
    P_HAOMOON_RESULT* result = nullptr;
};

}  // namespace raidtest
