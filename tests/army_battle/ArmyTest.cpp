/*
 * Builds hero records and list frames for the army tests and wraps the town's pop-ups, so that a
 * test can deliver a reply and read what came of it. ShowArmies is the usual start: it opens the
 * management, delivers a finished list and forgets the requests sent so far. The message box, the
 * notice and the overlay are single objects shared by the cases of a test, hence the helpers that
 * close them.
 */
#include "tests/army_battle/ArmyTest.h"

#include <gtest/gtest.h>

#include "army_battle/P_BARRACKS.h"
#include "army_battle/P_BARRACKS_MANAGEMENT.h"
#include "army_battle/P_COMMAND_POST.h"
#include "army_battle/armyset.h"
#include "core/PANEL_Loading.h"
#include "core/cPopMsg.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "support/ReplyWriter.h"
#include "town/P_EventMsg.h"
#include "town/PlusManager.h"

namespace armytest {

testsupport::HeroRecord Army(int64_t id, uint8_t type, int16_t count, int16_t faith, int16_t training,
                             int16_t morale, uint8_t state) {
    testsupport::HeroRecord h = herotest::Hero(id, 4, 1);
    // Fixed for all armies built here; a test that needs another value sets it afterwards.
    h.nLEAD = 200;
    h.nArmyType = type;
    h.nArmyCount = count;
    h.nArmyFaith = faith;
    h.nArmyTraining = training;
    h.nArmyMorale = morale;
    h.nArmyState = state;
    return h;
}

std::vector<uint8_t> ArmiesFrame(uint8_t result, const std::vector<testsupport::HeroRecord>& heroes,
                                 int16_t count) {
    testsupport::ReplyWriter w("126050");
    // A count of zero or more is written as given, even if it does not match the records; that is
    // how a list cut short is made.
    w.Head(result, count >= 0 ? count : static_cast<int16_t>(heroes.size()));
    for (const testsupport::HeroRecord& h : heroes)
        h.WriteTo(w);
    return w.Frame();
}

void ArmyTest::SetUp() {
    HeroTest::SetUp();
    // A fatal failure in the base only leaves the base's SetUp, so it has to be asked for here
    // before going on.
    if (HasFatalFailure()) return;
    barracks = P_BARRACKS::g_Instance;
    army = P_BARRACKS_MANAGEMENT::g_Instance;
    post = P_COMMAND_POST::g_Instance;
    ASSERT_TRUE(barracks && army && post && PlusManager::g_Instance && P_EventMsg::g_Instance);
}

void ArmyTest::DeliverArmies(uint8_t result, const std::vector<testsupport::HeroRecord>& heroes,
                             int16_t count) {
    Deliver(ArmiesFrame(result, heroes, count));
}

void ArmyTest::ShowArmies(const std::vector<testsupport::HeroRecord>& heroes) {
    PlusManager::g_Instance->OnArmyManagement();
    // Result 2 marks the last part, without which no row would be selected and the overlay would
    // stay.
    DeliverArmies(2, heroes);
    SentSinceLastCall();
}

armyset* ArmyTest::ArmyRow(size_t i) const {
    // at() throws for a row that does not exist instead of reading past the list.
    return army->armylist.at(i);
}

void ArmyTest::RunSeconds(float seconds) {
    // 60 frames make a second; adding 0.5 rounds to the nearest frame, so 1.2 seconds are 72.
    app.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f));
}

void ArmyTest::HideBusy() {
    PANEL_Loading::GetInstance()->EnableShow(LOADING_TYPE::LOADING, false, "");
}

bool ArmyTest::NoticeShown() {
    return Shown(P_EventMsg::g_Instance->p_Pop);
}

std::string ArmyTest::NoticeText() {
    // A hidden notice counts as empty, so text left from an earlier one is not mistaken for a new
    // one.
    return NoticeShown() ? P_EventMsg::g_Instance->lb_Msg->text : std::string();
}

std::string ArmyTest::NoticeIcon() {
    return NoticeShown() ? P_EventMsg::g_Instance->spr_Icon->spriteName : std::string();
}

void ArmyTest::CloseNotice() {
    P_EventMsg::g_Instance->EnablePOP(false, "", "");
}

void ArmyTest::CloseBox() {
    cPopMsg::g_Instance->EnablePOP(false, "", "");
}

void ArmyTest::ExpectRefusals(std::span<const Refusal> cases) {
    for (const Refusal& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.result));
        // Raised first, so that finding it gone afterwards is the work of the reply.
        ShowBusy();
        DeliverHead(c.code, c.result);
        EXPECT_FALSE(Busy());
        EXPECT_EQ(BoxText(), c.text ? c.text : "");
        // With no text expected the box stays closed, so there is no callback to compare.
        if (c.text) {
            EXPECT_EQ(BoxCallback(), "OnExit");
        }
        EXPECT_FALSE(NoticeShown());
        EXPECT_EQ(SentSinceLastCall(), testsupport::SentList{});
        CloseBox();
    }
}

}  // namespace armytest
