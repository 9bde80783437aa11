/*
 * Drives the attack-target, record and ranking lists of the mini-war lobby through their handlers
 * and checks the rows, texts and message box that follow. Rows turns a list of game objects into
 * typed row components, which the tests then read directly. A handler refills its list at once,
 * but old grid objects leave and countdowns move only as frames run, so the app is advanced before
 * either is read. Two tests lay out a roster first, because an attack and a record's result both
 * work on the placement board.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/PopupManager.h"
#include "core/cPopMsg.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "miniwar/AroundBoardTest.h"
#include "miniwar/MiniwarWarMarkRow.h"
#include "miniwar/PF_MINIWAR_ID_SEARCH_LIST.h"
#include "miniwar/PF_MINIWAR_LIST.h"
#include "miniwar/PF_MINIWAR_RANKING_LIST.h"
#include "miniwar/PF_MINIWAR_SEND_WAR_MARK_LIST.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/P_MINIWAR_ATK.h"
#include "miniwar/P_MINIWAR_ATK_SETTING.h"
#include "miniwar/P_MINIWAR_LIST.h"
#include "miniwar/P_MINIWAR_RANKING.h"
#include "miniwar/P_MINIWAR_WIN_DEFEAT.h"

namespace boardtest {
namespace {

class LobbyListsTest : public AroundBoardTest {
  protected:
    // Objects that are null or lack a Row component are skipped, so a size check on the result
    // proves the kind of the rows as well as their number. The pointers own nothing and last only
    // as long as the row objects.
    template <class Row>
    std::vector<Row*> Rows(const std::vector<eng::Ref<eng::GameObject>>& list) const {
        std::vector<Row*> rows;
        for (const auto& obj : list)
            if (Row* r = obj ? obj->GetComponent<Row>() : nullptr) rows.push_back(r);
        return rows;
    }
    // The rows standing under the attack-target grid once the frame's destructions are done.
    size_t GridRows() {
        // A handler's old rows can still hang under the grid until the frame ends; counted at
        // once, a switch of sub-list could show 100 children instead of 50.
        app.RunFrames(1);
        size_t n = 0;
        for (size_t i = 0; i < targets->Grid1->gameObject()->childCount(); ++i)
            n += targets->Grid1->gameObject()->GetChild(i)->activeSelf() ? 1 : 0;
        return n;
    }
    // One digit per marker in sprite order, 1 for a shown one. The open sub-list's own marker is
    // the hidden one, so list 1 gives 101.
    std::string Marks() const {
        std::string s;
        for (const eng::ui::Sprite* m : {targets->nofocus1, targets->nofocus2, targets->nofocus3})
            s += m->gameObject()->activeSelf() ? "1" : "0";
        return s;
    }
};

TEST_F(LobbyListsTest, EverySubListShowsFiftyRowsOfItsKind) {
    EXPECT_EQ(targets->listnum, P_MINIWAR_ATK::kIdSearch);
    ASSERT_EQ(Rows<PF_MINIWAR_ID_SEARCH_LIST>(targets->ATKlist).size(), 50u);
    const PF_MINIWAR_ID_SEARCH_LIST* first = Rows<PF_MINIWAR_ID_SEARCH_LIST>(targets->ATKlist).front();
    EXPECT_EQ(first->lb_level->text, "레벨5");
    EXPECT_EQ(first->lb_nickname->text, P_MINIWAR_ATK::kSampleLord);
    EXPECT_EQ(first->lb_atk->text, "1,500,000");
    EXPECT_EQ(first->bg->color.r, 7 / 255.0f);

    struct Case {
        const char* button;
        int32_t list;
        const char* marks;
        float cell;
    };
    // The received marks come up twice, the second time after another list, to show that reopening
    // a sub-list neither keeps old rows nor adds to them.
    const std::vector<Case> cases{{"Onobj_SEND_war_mark", 1, "101", 145},
                                  {"OnRECEIVE_war_mark", 2, "110", 145},
                                  {"OnID_Search", 0, "011", 63},
                                  {"OnRECEIVE_war_mark", 2, "110", 145}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        targets->CallByName(c.button);
        EXPECT_EQ(targets->listnum, c.list);
        EXPECT_EQ(Marks(), c.marks);
        EXPECT_EQ(targets->Grid1->cellHeight, c.cell);
        EXPECT_EQ(targets->ATKlist.size(), 50u);
        EXPECT_EQ(GridRows(), 50u);
    }
}

TEST_F(LobbyListsTest, AReceivedMarkCanBeAttackedOnItsFirstFrame) {
    targets->OnRECEIVE_war_mark();
    app.RunFrames(1);
    for (MiniwarWarMarkRow* row : Rows<MiniwarWarMarkRow>(targets->ATKlist)) {
        EXPECT_TRUE(row->AttackOpen());
        EXPECT_EQ(row->atkbtn->normalSprite, MiniwarWarMarkRow::kUnlocked);
        EXPECT_EQ(row->lb_attack->text, MiniwarWarMarkRow::kUnlockedText);
        EXPECT_EQ(row->lb_atk->text, "") << "0 prints as nothing";
    }
}

TEST_F(LobbyListsTest, ASentMarkCountsDownAndOpensAtZero) {
    targets->Onobj_SEND_war_mark();
    app.RunFrames(1);
    std::vector<MiniwarWarMarkRow*> rows = Rows<MiniwarWarMarkRow>(targets->ATKlist);
    ASSERT_EQ(rows.size(), 50u);
    // 50000 seconds are 13 hours and 3200 seconds, which hold 53 whole minutes; the 20 seconds
    // left over are dropped. The frame already run takes too little to reach the next minute.
    EXPECT_EQ(rows[0]->lb_attack->text, "공격시간 : 0일 13시간 53분");
    EXPECT_FALSE(rows[0]->AttackOpen());
    EXPECT_EQ(rows[0]->atkbtn->normalSprite, MiniwarWarMarkRow::kLocked);
    // Rows looked these up by their shared base, MiniwarWarMarkRow; the cast shows that the
    // objects are of the sent kind.
    EXPECT_NE(dynamic_cast<PF_MINIWAR_SEND_WAR_MARK_LIST*>(rows[0]), nullptr);

    // The last seconds of the 50000.
    rows[0]->times = 61;
    app.RunSeconds(0.5f);
    EXPECT_EQ(rows[0]->lb_attack->text, "공격시간 : 0일 0시간 1분");
    app.RunSeconds(1);
    EXPECT_EQ(rows[0]->lb_attack->text, "공격시간 : 0일 0시간 0분");
    EXPECT_FALSE(rows[0]->AttackOpen());
    app.RunSeconds(60);
    EXPECT_TRUE(rows[0]->AttackOpen());
    EXPECT_EQ(rows[0]->lb_attack->text, MiniwarWarMarkRow::kUnlockedText);
    EXPECT_FALSE(rows[1]->AttackOpen());

    EXPECT_EQ(MiniwarWarMarkRow::CountdownText(50000 - 1), "공격시간 : 0일 13시간 53분");
    EXPECT_EQ(MiniwarWarMarkRow::CountdownText(86400 + 3600 + 61), "공격시간 : 1일 1시간 1분");
}

TEST_F(LobbyListsTest, TheAttackButtonOpensTheSettingOverTheAttackPlacement) {
    Roster({Hero(5001, 10, 1, 40)});
    Open();
    targets->OnRECEIVE_war_mark();
    app.RunFrames(1);
    MiniwarWarMarkRow* row = Rows<MiniwarWarMarkRow>(targets->ATKlist).front();
    // The click goes through the button itself, so the wiring from row to board is covered too:
    // one press must both stack the setting pop-up and switch the board to its attack placement.
    ASSERT_TRUE(row->atkbtn->Click());
    EXPECT_TRUE(Stacked(setting->p_Pop));
    EXPECT_EQ(board->whatnow, P_MINIWAR_ARRANGEMENT::kAttack);
    EXPECT_EQ(X(board->p_Pop2), 0);
    EXPECT_NE(X(board->p_Pop1), 0);
}

TEST_F(LobbyListsTest, TheListsButtonsOnlyAsk) {
    struct Case {
        std::function<void()> press;
        const char* text;
        const char* callback;
    };
    targets->Onobj_SEND_war_mark();
    app.RunFrames(1);
    auto* sent = Rows<PF_MINIWAR_SEND_WAR_MARK_LIST>(targets->ATKlist).front();
    PF_MINIWAR_LIST* record = Rows<PF_MINIWAR_LIST>(records->resultlist).front();
    const std::vector<Case> cases{
        {[&] { targets->listobj1->OnidSearch(); }, PF_MINIWAR_ID_SEARCH_LIST::kDeclare, "firstwar"},
        {[&] { sent->OnDeclaration_of_war(); }, PF_MINIWAR_SEND_WAR_MARK_LIST::kCancel, "cancelwar"},
        {[&] { record->OnRevenge(); }, PF_MINIWAR_LIST::kRevenge, "OnMiniwarMsg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        c.press();
        EXPECT_EQ(BoxText(), c.text);
        // The handler is held as a name, not as a function, so the string itself is compared. The
        // box is one shared instance, and OK must close it before the next case.
        EXPECT_EQ(cPopMsg::g_Instance->Callback(), c.callback);
        cPopMsg::g_Instance->btn_OK->Click();
        EXPECT_FALSE(BoxShown());
    }
}

TEST_F(LobbyListsTest, RecordsShowTheirOutcome) {
    ASSERT_EQ(records->resultlist.size(), 10u);
    struct Case {
        int32_t state;
        const char* result;
        const char* detail;
        bool won;
        int32_t points;
    };
    // Attacks (0 and 2) carry 20 points and defences (1 and 3) carry 10. A draw, state 4, counts
    // as a defeat with the attack's 20.
    const std::vector<Case> cases{{0, "승리", "공격성공", true, 20},
                                  {1, "승리", "방어성공", true, 10},
                                  {2, "패배", "공격실패", false, 20},
                                  {3, "패배", "방어실패", false, 10},
                                  {4, "패배", "무승부", false, 20}};
    const eng::Color won{55 / 255.0f, 99 / 255.0f, 179 / 255.0f, 1};
    const eng::Color lost{179 / 255.0f, 55 / 255.0f, 62 / 255.0f, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        records->MakeItem(c.state, "태왕", "관우", "내이름", "내길드", "상대이름", "상대길드", 40000);
        const PF_MINIWAR_LIST* row = Rows<PF_MINIWAR_LIST>(records->resultlist).back();
        EXPECT_EQ(row->lb_result->text, c.result);
        EXPECT_EQ(row->lb_inresult->text, c.detail);
        EXPECT_EQ(row->lb_result->color, c.won ? won : lost);
        EXPECT_EQ(row->lb_inresult->color, c.won ? won : lost);
        EXPECT_EQ(row->bolWin, c.won);
        EXPECT_EQ(row->warpoint, c.points);
        EXPECT_EQ(row->btnreveng->gameObject()->activeSelf(), !c.won);
        EXPECT_EQ(row->my_profile->spriteName, "프로필_태왕");
        EXPECT_EQ(row->opponent_profile->spriteName, "프로필_관우");
        EXPECT_EQ(row->lb_opponent_federation->text, "상대길드");
        EXPECT_EQ(row->lb_time->text, "0일 11시간 7분");
    }
    EXPECT_EQ(PF_MINIWAR_LIST::TimeText(46800), "1일 13시간 0분");
}

TEST_F(LobbyListsTest, ARecordShowsItsResultOverAClearedBoard) {
    Roster({Hero(5001, 10, 1, 40)});
    Open();
    ASSERT_TRUE(Place(5001, 5, 9));
    PF_MINIWAR_LIST* record = Rows<PF_MINIWAR_LIST>(records->resultlist).front();
    record->OnList();
    EXPECT_TRUE(Stacked(result->p_Pop));
    EXPECT_EQ(T(5, 9).titlestate, Tile::kEmpty);
    // The sign comes from the record itself, so the checks hold for a win and a defeat alike: a
    // won record of 20 points reads "+ 20", a lost one "- 20".
    const std::string sign = record->bolWin ? "+ " : "- ";
    EXPECT_EQ(result->obj_Defeat->activeSelf(), !record->bolWin);
    EXPECT_EQ(result->lb_AtkUp->text, sign + std::to_string(record->warpoint));
    EXPECT_EQ(result->lb_V_gold->text, sign + "5,000,000");
    EXPECT_EQ(result->lb_V_Rice->text, sign + "500,000");
    EXPECT_EQ(result->sprmy->spriteName, "프로필_태왕");
    EXPECT_EQ(result->lb_myname->text, "내이름");
}

TEST_F(LobbyListsTest, TheRankingRanksByPlaceAndTheOwnRankMayBeOutside) {
    const auto rows = Rows<PF_MINIWAR_RANKING_LIST>(ranking->ranklist);
    ASSERT_EQ(rows.size(), 50u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->lb_Ranking->text, std::to_string(i + 1));
        EXPECT_EQ(rows[i]->lb_ninkname->text, "asdasd");
        EXPECT_FALSE(rows[i]->lb_atk->text.empty());
    }
    // The list has 50 places, so 50 is the last rank printed as a number and 51 the first shown as
    // outside.
    const std::vector<std::pair<int32_t, std::string>> cases{
        {1, "현재랭킹 : 1"}, {50, "현재랭킹 : 50"}, {51, "현재랭킹 : 순위 밖"}, {99, "현재랭킹 : 순위 밖"}};
    for (const auto& [rank, text] : cases) {
        ranking->Setlabel(rank, 1234567);
        EXPECT_EQ(ranking->lb_Ranking->text, text);
        EXPECT_EQ(ranking->lb_miniwar_score->text, "세력점수 : 1,234,567");
    }
    // A score of zero leaves the text after the colon empty instead of printing 0.
    ranking->Setlabel(3, 0);
    EXPECT_EQ(ranking->lb_miniwar_score->text, "세력점수 : ");
}

}  // namespace
}  // namespace boardtest
