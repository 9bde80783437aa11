/*
 * Drives one row of the hero roster through its task display, its countdown, its event button and
 * its speed-up button. A test builds a hero record from a task code and a number of seconds, plays
 * it through the roster's list, and then reads the row's widgets and the requests that went out.
 * The sent requests are a running log emptied by reading, so the row helpers drain it before they
 * hand a row back. The message box, the new mark and the roster are shared between the turns of a
 * loop, which is why loops reset them where an earlier turn could colour the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AnimationItem.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "engine/app/Application.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/HeroTest.h"
#include "heroes_items/P_Hero.h"
#include "heroes_items/P_Hero_ITEM.h"
#include "heroes_items/P_ItemInfo.h"
#include "town/MainGameUIManager.h"

namespace {

using herotest::Hero;
using herotest::Lord;
using testsupport::HeroRecord;
using testsupport::SentList;

// Comes back as the hero's id in the expected requests, as in "1001|8|"; the lord goes out as -1
// instead.
constexpr int64_t kHeroId = 8;

class HeroItemTest : public herotest::HeroTest {
  protected:
    // A row of the roster with a task; kept out of the roster's list, so that the hero list its
    // countdown asks for does not take it away.
    HeroItem* KeptRow(uint8_t state, int32_t time, bool lord = false) {
        // With lord set, the record is the lord's own, so the requests of the row carry -1 and,
        // where there is a flag, 1.
        HeroRecord h = lord ? Lord() : Hero(kHeroId, 4, 1);
        h.nState = state;
        h.nTime = time;
        proto->req_HeroList();
        ShowHeroes({h});
        SentSinceLastCall();
        // The reference is taken before the erase, since afterwards the roster's list no longer
        // leads to the row. The next call overwrites kept_, so a row from an earlier turn must not
        // be used after it.
        kept_ = roster->lItem.front();
        roster->lItem.erase(roster->lItem.begin());
        return kept_->GetComponent<HeroItem>();
    }
    // A row built by the hero list, as the player sees it.
    HeroItem* ListedRow(uint8_t state, int32_t time, bool lord = false) {
        // This row stays in the roster's list, so a countdown that ends would remove it with the
        // list request. It suits tests that finish before the time runs out.
        proto->req_HeroList();
        HeroRecord h = lord ? Lord() : Hero(kHeroId, 4, 1);
        h.nState = state;
        h.nTime = time;
        ShowHeroes({h});
        SentSinceLastCall();
        return Row(0);
    }
    static bool ShownObj(const eng::GameObject* o) { return o->activeSelf(); }
    // The mark belongs to the roster and not to a row, so it outlives the row that lit it; loops
    // that check it must clear it first.
    bool NewMarkShown() const { return roster->Ani_New->gameObject()->activeSelf(); }

    eng::Ref<eng::GameObject> kept_;
};

// ---- Task display ----

TEST_F(HeroItemTest, EachTaskCodeShowsItsCaptionIconAndButtons) {
    // time and buttons tell whether the widgets are visible, not what they hold: the time's text
    // is checked in every case, even where it is hidden.
    struct Case {
        uint8_t code;
        const char* caption;
        const char* icon;  // "": no animation
        const char* event;
        const char* cancelSprite;
        bool time;
        bool buttons;
    };
    // All rows have time left, so the finished codes differ among themselves. Codes 2 and 4 keep
    // the caption for cancelling under the result sprite, while 6, 8, 11 and the later finished
    // ones already show their completion. Code 9 hides both the time and the buttons, code 12 the
    // buttons alone.
    const Case cases[] = {
        {1, "기연", "기연찾기아이콘", "취소", "load_ch_취소", true, true},
        {2, "기연", "기연찾기아이콘", "취소", "load_ch_결과", true, true},
        {3, "등용", "등용아이콘", "취소", "load_ch_취소", true, true},
        {4, "등용", "등용아이콘", "취소", "load_ch_결과", true, true},
        {5, "치료", "치료아이콘", "취소", "load_ch_취소", true, true},
        {6, "치료", "치료아이콘", "치료 완료", "load_ch_결과", true, true},
        {7, "제조", "건물약방아이콘", "취소", "load_ch_취소", true, true},
        {8, "제조", "건물약방아이콘", "환단제조 완료", "load_ch_결과", true, true},
        {9, "사냥", "사냥아이콘", "취소", "load_ch_취소", false, false},
        {10, "이주", "건물상단아이콘", "취소", "load_ch_취소", true, true},
        {11, "이주", "건물상단아이콘", "이주 완료", "load_ch_결과", true, true},
        {12, "거래", "거래소아이콘", "거래", "load_ch_취소", true, false},
        {13, "모집", "병영아이콘", "취소", "load_ch_취소", true, true},
        {14, "모집", "병영아이콘", "모집 완료", "load_ch_결과", true, true},
        {15, "휴식", "휴식아이콘", "취소", "load_ch_취소", true, true},
        {16, "휴식", "휴식아이콘", "휴식 완료", "load_ch_결과", true, true},
        {20, "출정", "건물광산아이콘", "취소", "load_ch_취소", true, true},
        {21, "출정", "건물광산아이콘", "출정 완료", "load_ch_결과", true, true},
        {23, "출정", "건물농사아이콘", "출정 완료", "load_ch_결과", true, true},
        {25, "출정", "태산마을아이콘", "출정 완료", "load_ch_결과", true, true},
        {27, "출정", "산적토벌아이콘", "출정 완료", "load_ch_결과", true, true},
        {29, "출정", "황실경비아이콘", "출정 완료", "load_ch_결과", true, true},
        {30, "출정", "무법자소굴아이콘", "취소", "load_ch_취소", true, true},
        {31, "출정", "무법자소굴아이콘", "출정 완료", "load_ch_결과", true, true},
        // Outside the table: the time alone, on the template's caption and icon.
        {17, "", "", "취소", "load_ch_취소", true, true},
        {18, "", "", "취소", "load_ch_취소", true, true},
        {19, "", "", "취소", "load_ch_취소", true, true},
        {32, "", "", "취소", "load_ch_취소", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.code));
        // 125 seconds are 2 minutes and 5 seconds, hence "00:02:05" below.
        const HeroItem* row = KeptRow(c.code, 125);
        EXPECT_TRUE(ShownObj(row->obj_Type));
        EXPECT_EQ(row->lb_Type->text, c.caption);
        EXPECT_EQ(row->lb_Btn_Event->text, c.event);
        EXPECT_EQ(row->btn_Cancel->normalSprite, c.cancelSprite);
        EXPECT_EQ(row->lb_Time->text, "00:02:05");
        EXPECT_EQ(ShownObj(row->lb_Time->gameObject()), c.time);
        // Tested against the code itself because the background follows the time and not the
        // buttons: code 12 has no buttons but keeps it.
        EXPECT_EQ(ShownObj(row->spr_BG_Time->gameObject()), c.code != 9);
        EXPECT_EQ(ShownObj(row->btn_Cancel->gameObject()), c.buttons);
        EXPECT_EQ(ShownObj(row->btn_Use->gameObject()), c.buttons);
        EXPECT_EQ(row->nTime, 125);
        const AnimationItem* icon = row->ani_StateIcon;
        EXPECT_EQ(icon->bStartAni, *c.icon != '\0');
        if (*c.icon) {
            // The sprite's name is the frame prefix plus a frame number, and a freshly started
            // icon stands on its highest frame: prefix "사냥아이콘" with four frames shows "사냥아이콘4".
            EXPECT_EQ(icon->spr_Item->spriteName, std::string(c.icon) + "4");
            EXPECT_EQ(icon->str_Frame, c.icon);
            EXPECT_EQ(icon->fFrame, 0.4f);
            EXPECT_EQ(icon->nMaxFrame, 4);
            EXPECT_TRUE(icon->bLoop);
        }
    }
}

TEST_F(HeroItemTest, NoTaskHidesTheDisplayWhateverItsTime) {
    // The record brings 50 seconds along, but code 0 must not take them over; a row that did would
    // start counting for a task that does not exist.
    const HeroItem* row = KeptRow(0, 50);
    EXPECT_FALSE(ShownObj(row->obj_Type));
    EXPECT_EQ(row->nTime, 0);
    // Two seconds would be enough for ticks, so the silence shows that no countdown runs.
    app.RunSeconds(2);
    EXPECT_EQ(SentSinceLastCall(), SentList{});
}

TEST_F(HeroItemTest, ATimeOfZeroAsksForTheResultAndLightsTheNewMarkButNotForAHunt) {
    // Code 9 comes after two codes that light the mark, which makes its dark mark a real check and
    // not a leftover of the start state.
    for (uint8_t code : {1, 2, 9, 17}) {
        SCOPED_TRACE(int(code));
        // Has to put out the city button's mark as well as the roster's, since both are expected
        // dark for code 9 right after code 2 lit them.
        roster->SetNewMark(false);
        // No frame runs in this test: the caption and the marks are set while the row is being
        // filled, not by the countdown.
        const HeroItem* row = KeptRow(code, 0);
        EXPECT_EQ(row->lb_Btn_Event->text, "결과");
        EXPECT_EQ(NewMarkShown(), code != 9);
        EXPECT_EQ(MainGameUIManager::g_Instance->spr_CityModeNew->enabled, code != 9);
    }
}

TEST_F(HeroItemTest, TheTimeReadsHoursMinutesAndSecondsWithAllTheHoursDigits) {
    struct Case {
        int32_t seconds;
        const char* text;
    };
    // The hours are padded to two digits but not cut or wrapped into days. 359999 is the last
    // value with two, and 4000000 is 1111 hours (3999600 s) with 400 s left, which read 06:40.
    const Case cases[] = {{0, "00:00:00"},      {59, "00:00:59"},      {3661, "01:01:01"},
                          {359999, "99:59:59"}, {360000, "100:00:00"}, {4000000, "1111:06:40"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(KeptRow(1, c.seconds)->lb_Time->text, c.text);
    }
}

// ---- Countdown ----

TEST_F(HeroItemTest, TheCountdownTicksOncePerFullSecondAndDropsTheRest) {
    // Three seconds leave room for one tick without reaching zero, where the row would send a
    // request.
    HeroItem* row = KeptRow(13, 3);
    eng::Application::RunFrame(0.6f);
    EXPECT_EQ(row->nTime, 3);
    EXPECT_FLOAT_EQ(row->fTime, 0.6f);
    // The sum is now 1.2 s, so one second is taken off and the counter starts again from zero.
    // With frames of 0.6 s a tick therefore takes two frames, and the display runs behind real
    // time.
    eng::Application::RunFrame(0.6f);
    EXPECT_EQ(row->nTime, 2);
    EXPECT_EQ(row->fTime, 0.0f) << "the 0.2 s past the second is dropped";
    EXPECT_EQ(row->lb_Time->text, "00:00:02");
    eng::Application::RunFrame(0.6f);
    EXPECT_EQ(row->nTime, 2);
    EXPECT_EQ(SentSinceLastCall(), SentList{});
}

TEST_F(HeroItemTest, AtZeroTheRowShowsItsCompletionAndAsksForTheListOnce) {
    struct Case {
        uint8_t code;
        const char* event;
        bool mark;
    };
    // At zero the row changes its own display without waiting for the new list: 5, 7, 10, 13, 15
    // and 28 take the captions that 6, 8, 11, 14, 16 and 29 show. The others fall back to the
    // plain result caption, and 9 and 12 leave the new mark dark.
    const Case cases[] = {
        {1, "결과", true},       {3, "결과", true},       {5, "치료 완료", true}, {7, "환단제조 완료", true},
        {9, "결과", false},      {10, "이주 완료", true}, {12, "결과", false},    {13, "모집 완료", true},
        {15, "휴식 완료", true}, {28, "출정 완료", true}, {2, "결과", true},      {18, "결과", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.code));
        roster->SetNewMark(false);
        HeroItem* row = KeptRow(c.code, 1);
        // The extra 0.05 s carries the run past the full second, so the one tick has surely
        // happened, yet stays far from a second one.
        app.RunSeconds(1.05f);
        EXPECT_EQ(row->nTime, 0);
        EXPECT_EQ(row->lb_Time->text, "00:00:00");
        EXPECT_EQ(row->lb_Btn_Event->text, c.event);
        EXPECT_EQ(row->btn_Cancel->normalSprite, "load_ch_결과");
        EXPECT_EQ(NewMarkShown(), c.mark);
        // Request 1150001 asks for the hero list, from which the finished state is to come. The
        // kept row lives on because it is not in that list, so the silence after it can be checked
        // on the same row.
        EXPECT_EQ(SentSinceLastCall(), (SentList{{"1150001", "1001|"}}));
        app.RunSeconds(1.05f);
        EXPECT_EQ(SentSinceLastCall(), SentList{}) << "the countdown has ended";
    }
}

TEST_F(HeroItemTest, RowsEndingTogetherAskOnceAndAreGoneWithTheRequest) {
    // The rows stay in the roster's list here, unlike those of KeptRow, because the request's
    // clearing of that list is what the test looks at.
    proto->req_HeroList();
    HeroRecord a = Hero(1, 4, 1), b = Hero(2, 5, 2);
    // The same code and the same time bring both rows to zero in the same frame, the case in which
    // two requests could go out.
    a.nState = b.nState = 13;
    a.nTime = b.nTime = 1;
    ShowHeroes({a, b});
    SentSinceLastCall();
    app.RunSeconds(1.05f);
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1150001", "1001|"}}));
    EXPECT_TRUE(roster->lItem.empty());
}

TEST_F(HeroItemTest, AFinishedCodeWithTimeLeftCountsDownAndOffersToCancel) {
    // What counts is the time left, not the code: 2 with 5 seconds cancels through the callback of
    // code 1, and 4 through that of code 3.
    for (uint8_t code : {2, 4}) {
        SCOPED_TRACE(int(code));
        HeroItem* row = KeptRow(code, 5);
        EXPECT_EQ(row->lb_Btn_Event->text, "취소");
        app.RunSeconds(1.05f);
        EXPECT_EQ(row->nTime, 4);
        row->btn_Cancel->Click();
        EXPECT_TRUE(BoxShown());
        EXPECT_EQ(BoxCallback(), code == 2 ? "OnFindHeroCancel" : "OnSelectHeroCancel");
        // The box is shared, so leaving it open would let the next turn's BoxShown pass without a
        // click.
        cPopMsg::g_Instance->OnExit();
    }
}

// ---- The event button ----

TEST_F(HeroItemTest, CancellingATaskAsksFirstAndItsOKSendsTheCancel) {
    struct Case {
        uint8_t code;
        bool lord;
        const char* text;
        const char* callback;
        SentList sent;  // after OK
    };
    // The payload depends on the task. 1 and 3 send the hero's id and a lord flag, "8|0|" or
    // "-1|1|"; 13, 15 and 24 send the id alone; 10 sends neither. For 5, 7 and 9 the box merely
    // informs, so its OK closes it and sends nothing.
    const Case cases[] = {
        {1,
         false,
         "기연찾기를 정말 취소하시겠습니까?\n아무런 보상도 획득 할 수 없으며 사용한 금의 절반만 "
         "돌려받습니다.",
         "OnFindHeroCancel",
         {{"1156501", "1001|8|0|"}}},
        {1,
         true,
         "기연찾기를 정말 취소하시겠습니까?\n아무런 보상도 획득 할 수 없으며 사용한 금의 절반만 "
         "돌려받습니다.",
         "OnFindHeroCancel",
         {{"1156501", "1001|-1|1|"}}},
        {3,
         false,
         "등용을 정말 취소하시겠습니까?\n아무런 보상도 획득 할 수 없으며 사용한 금의 절반만 돌려받습니다.",
         "OnSelectHeroCancel",
         {{"1156001", "1001|8|0|"}}},
        {3,
         true,
         "등용을 정말 취소하시겠습니까?\n아무런 보상도 획득 할 수 없으며 사용한 금의 절반만 돌려받습니다.",
         "OnSelectHeroCancel",
         {{"1156001", "1001|-1|1|"}}},
        {5, true, "치료 중에는 취소 할 수 없습니다.", "OnExit", {}},
        {7, true, "환단제조 중에는 취소 할 수 없습니다.", "OnExit", {}},
        {9, false, "사냥 중에는 취소 할 수 없습니다.", "OnExit", {}},
        {10,
         true,
         "이주를 정말 취소하시겠습니까?\n사용한 금의 절반만 돌려받습니다.",
         "OnMoveHomeCancel",
         {{"1159101", "1001|"}}},
        {13, false, "모집을 정말 취소하시겠습니까?", "OnArmyCreateCancel", {{"1260201", "1001|8|"}}},
        {24, false, "출정을 정말 취소하시겠습니까?", "OnCommandCancel", {{"1270701", "1001|8|"}}},
        {15, false, "휴식을 정말 취소하시겠습니까?", "OnArmyRestCancel", {{"1261901", "1001|8|"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + (c.lord ? " lord" : " hero"));
        // Set to the opposite of the expected value, so that the check after the click proves that
        // the click wrote it.
        cPopMsg::g_Instance->nKing = c.lord ? 0 : 1;
        HeroItem* row = KeptRow(c.code, 300, c.lord);
        row->btn_Cancel->Click();
        EXPECT_EQ(cPopMsg::g_Instance->nKing, c.lord ? 1 : 0);
        EXPECT_EQ(BoxText(), c.text);
        EXPECT_EQ(BoxCallback(), c.callback);
        EXPECT_EQ(SentSinceLastCall(), SentList{}) << "nothing before OK";
        PressOK();
        EXPECT_EQ(SentSinceLastCall(), c.sent);
        cPopMsg::g_Instance->OnExit();
    }
}

TEST_F(HeroItemTest, ATaskOutsideTheTableOffersNothingToCancel) {
    // The button is visible for this code, as the display table has it, so the click itself must
    // be harmless.
    HeroItem* row = KeptRow(17, 300);
    row->btn_Cancel->Click();
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(SentSinceLastCall(), SentList{});
}

TEST_F(HeroItemTest, AFinishedTaskIsCollectedAtOnce) {
    struct Case {
        uint8_t code;
        bool lord;
        SentList sent;
    };
    // With no time left the click goes straight to the collecting request. 6, 8 and 11 are sent
    // without a hero, 2 and 4 with id and lord flag, the others with the id. 12 and 19 have
    // nothing to collect and stay silent.
    const Case cases[] = {
        {2, false, {{"1157501", "1001|8|0|"}}},
        {2, true, {{"1157501", "1001|-1|1|"}}},
        {4, false, {{"1157001", "1001|8|0|"}}},
        {4, true, {{"1157001", "1001|-1|1|"}}},
        {6, true, {{"1301501", "1001|"}}},
        {8, true, {{"1169501", "1001|"}}},
        {11, true, {{"1159201", "1001|"}}},
        {14, false, {{"1260301", "1001|8|"}}},
        {27, false, {{"1271001", "1001|8|"}}},
        {16, false, {{"1261801", "1001|8|"}}},
        {12, false, {}},
        {19, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + (c.lord ? " lord" : " hero"));
        HeroItem* row = KeptRow(c.code, 0, c.lord);
        row->btn_Cancel->Click();
        EXPECT_FALSE(BoxShown());
        EXPECT_EQ(SentSinceLastCall(), c.sent);
    }
}

// ---- The speed-up button ----

TEST_F(HeroItemTest, SpeedingUpOpensThePickerOfSpeedUpItemsForTheHero) {
    HeroItem* row = ListedRow(13, 600);
    row->btn_Use->Click();
    P_Hero_ITEM* picker = P_Hero_ITEM::g_Instance;
    EXPECT_TRUE(Shown(picker->p_Pop));
    // The same 200 is the picker's type and the second field of the request that fills it.
    EXPECT_EQ(picker->nType, 200);
    // The hero is noted in the item details and not in the picker, so this must be written before
    // an item is chosen.
    EXPECT_EQ(P_ItemInfo::g_Instance->nHeroUnique, kHeroId);
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1160001", "1001|200|"}}));
}

TEST_F(HeroItemTest, AFinishedTaskCannotBeSpedUp) {
    for (uint8_t code : {2, 6, 8, 11, 14, 16, 21}) {
        SCOPED_TRACE(int(code));
        HeroItem* row = KeptRow(code, 0);
        // Called directly instead of through the button, so the refusal is shown to sit in the
        // method and not in the button's state.
        row->OnFast();
        EXPECT_FALSE(Shown(P_Hero_ITEM::g_Instance->p_Pop));
        EXPECT_EQ(SentSinceLastCall(), SentList{});
    }
}

}  // namespace
