// The connected-lords list of the town and its three row actions: another lord's figures, a
// whisper and a duel challenge.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "army_battle/P_Fight_MSG.h"
#include "core/PopupManager.h"
#include "core/ReplyCommon.h"
#include "core/cPopMsg.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UISystem.h"
#include "support/ReplyWriter.h"
#include "town/ConnectUserItem.h"
#include "town/ConnectUserList.h"
#include "town/P_UserInfo.h"
#include "town/PlusManager.h"
#include "town/TownTest.h"
#include "town/cChat.h"
#include "town/cChatZone.h"

namespace {

using testsupport::ReplyWriter;
using towntest::SentList;

struct User {
    int32_t id;
    std::string nickname;
};

// Result 0 announces that more lords follow and 2 marks the last reply; the count covers this
// reply alone, not the whole list. Each lord is written as his id followed by a nickname field 16
// wide.
std::vector<uint8_t> UsersReply(uint8_t result, const std::vector<User>& users) {
    ReplyWriter w("114100");
    w.Head(result, static_cast<int16_t>(users.size()));
    for (const User& u : users)
        w.Int(u.id).FixedText(u.nickname, 16);
    return w.Frame(true);
}

std::vector<uint8_t> InfoReply(uint8_t result, const std::string& text) {
    return ReplyWriter("114200").Head(result, 0).Text(text).Frame();
}

class ConnectUserListTest : public towntest::TownTest {
  protected:
    void SetUp() override {
        TownTest::SetUp();
        OpenTown();
        list = ConnectUserList::g_Instance;
        ASSERT_NE(list, nullptr);
    }

    // The title's tap and the lords the server lists: the first reply with all but the last two.
    void ShowUsers(const std::vector<User>& users) {
        Tap(list->lb_Title->gameObject()->FindChild("BTN_UserList"));
        // Seven lords give a split of 5: five go out with result 0, then two with result 2. Two
        // lords or fewer give a split of 0, so a single reply with result 2 carries them all.
        const size_t split = users.size() > 2 ? users.size() - 2 : 0;
        if (split > 0) Deliver(UsersReply(0, {users.begin(), users.begin() + split}));
        Deliver(UsersReply(2, {users.begin() + split, users.end()}));
    }

    // Null for an index past the end or an entry without an object. The tests use the result
    // unchecked, so they first assert the list's size or rely on the lords they have just
    // delivered.
    ConnectUserItem* Row(size_t i) const {
        eng::GameObject* obj = i < list->lItem.size() ? list->lItem[i].get() : nullptr;
        return obj ? obj->GetComponent<ConnectUserItem>() : nullptr;
    }

    // Opens the actions of another lord's row (77, "[ff0000]X") and taps one of them.
    void TapAction(const char* action) {
        // The lord himself takes row 0, which would not open its actions, so the other lord is row
        // 1. The list's own request is then dropped, which leaves only what the tapped action
        // sends for the caller to check.
        ShowUsers({{kLord, kNickname}, {77, "[ff0000]X"}});
        SentSinceLast();
        Row(1)->OnBTN();
        ASSERT_TRUE(Row(1)->obj_BTN->activeSelf());
        Tap(Row(1)->obj_BTN->FindChild(action));
        EXPECT_FALSE(Row(1)->obj_BTN->activeSelf());
    }

    ConnectUserList* list = nullptr;
};

// Ids after the first two follow the index: for n = 3 the third lord is 502. The final resize
// matters only for n below 2, where it cuts the fixed pair down.
std::vector<User> Lords(size_t n) {
    std::vector<User> users = {{234, "첫째"}, {1234, "모래성주"}};  // the second is the lord himself
    for (size_t i = users.size(); i < n; ++i)
        users.push_back({static_cast<int32_t>(500 + i), "군주" + std::to_string(i)});
    users.resize(n);
    return users;
}

// ---- The list ----

TEST_F(ConnectUserListTest, StartsHiddenAndTheTitleAsksForTheLordsOfTheOwnTown) {
    EXPECT_FALSE(list->obj_User_List->activeSelf());
    EXPECT_FALSE(list->spr_Arrow->gameObject()->activeSelf());
    EXPECT_EQ(list->lb_Title->text, "접속 중인 군주");
    Tap(list->lb_Title->gameObject()->FindChild("BTN_UserList"));
    // The fields are the lord's own id and the number of his town. The overlay stays up because no
    // reply has come yet.
    EXPECT_EQ(SentSinceLast(), (SentList{{"1141001", "1234|25|"}}));
    EXPECT_TRUE(OverlayUp());
}

// The replies carry five and two lords, so row 4 ends the first with s01 and row 5 must open the
// second with s02: the alternation runs on across replies instead of restarting.
TEST_F(ConnectUserListTest, SevenLordsOverTwoRepliesAlternateTheirBackgroundsAndShowTheArrow) {
    ShowUsers(Lords(7));
    EXPECT_FALSE(OverlayUp());
    EXPECT_TRUE(list->obj_User_List->activeSelf());
    EXPECT_EQ(list->gameObject()->localPosition, ConnectUserList::kShown);
    EXPECT_EQ(list->lb_Title->gameObject()->localPosition, (eng::Vec3{-250, 383, 0}));
    ASSERT_EQ(list->lItem.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Row(i)->spr_BG->spriteName, i % 2 == 0 ? "user_box_s01" : "user_box_s02");
        EXPECT_FALSE(Row(i)->obj_BTN->activeSelf());
        EXPECT_EQ(Row(i)->spr_Line->enabled, i == 1);  // the lord's own row
    }
    EXPECT_EQ(Row(1)->lb_ID->text, "모래성주");
    EXPECT_TRUE(list->spr_Arrow->gameObject()->activeSelf());
}

TEST_F(ConnectUserListTest, SixLordsShowNoArrowAndEachShowingStartsTheBackgroundsOver) {
    ShowUsers(Lords(6));
    EXPECT_FALSE(list->spr_Arrow->gameObject()->activeSelf());
    // Hide, and show again: the list is asked for anew and starts at s01.
    Tap(list->lb_Title->gameObject()->FindChild("BTN_UserList"));
    EXPECT_FALSE(list->obj_User_List->activeSelf());
    EXPECT_EQ(list->gameObject()->localPosition, (eng::Vec3{-90, 0, 0}));
    EXPECT_EQ(list->lb_Title->gameObject()->localPosition, (eng::Vec3{-211, 383, 0}));
    // Clears the first showing's request, so the check below proves that showing the list again
    // asks again.
    SentSinceLast();
    ShowUsers(Lords(3));
    EXPECT_EQ(SentSinceLast(), (SentList{{"1141001", "1234|25|"}}));
    // Three, not nine: the six rows of the first showing are gone.
    ASSERT_EQ(list->lItem.size(), 3u);
    EXPECT_EQ(Row(0)->spr_BG->spriteName, "user_box_s01");
}

TEST_F(ConnectUserListTest, TheLordsOwnRowDoesNotOpenItsActions) {
    ShowUsers(Lords(3));
    Tap(Row(1)->gameObject()->FindChild("BTN"));
    EXPECT_FALSE(Row(1)->obj_BTN->activeSelf());
    Tap(Row(0)->gameObject()->FindChild("BTN"));
    EXPECT_TRUE(Row(0)->obj_BTN->activeSelf());
    Tap(Row(0)->gameObject()->FindChild("BTN"));
    EXPECT_FALSE(Row(0)->obj_BTN->activeSelf());
}

TEST_F(ConnectUserListTest, ANicknameWithMarkupShowsLiterally) {
    ShowUsers({{77, "[ff0000]X"}});
    // Read from processedText rather than text, because the bracketed tag must survive the label's
    // own handling of markup.
    EXPECT_EQ(Row(0)->lb_ID->processedText(), "[ff0000]X");
}

TEST_F(ConnectUserListTest, DraggingTheListHoldsTheTownMap) {
    ShowUsers(Lords(7));
    // The press starts at a row's centre, converted from UI to screen units for the injected
    // pointer. A frame runs after each phase: the press alone leaves bDrag false, 60 pixels of
    // movement set it and the release clears it.
    const eng::Vec2 from = eng::ui::UIToScreen(Row(2)->spr_BG->WorldRect().center());
    eng::Input::InjectPointer(eng::PointerPhase::Down, from);
    app.RunFrames(1);
    EXPECT_FALSE(list->bDrag);
    eng::Input::InjectPointer(eng::PointerPhase::Move, {from.x, from.y + 60});
    app.RunFrames(1);
    EXPECT_TRUE(list->bDrag);
    eng::Input::InjectPointer(eng::PointerPhase::Up, {from.x, from.y + 60});
    app.RunFrames(1);
    EXPECT_FALSE(list->bDrag);
}

TEST_F(ConnectUserListTest, DatabaseErrorHidesTheOverlayAndSaysSo) {
    Tap(list->lb_Title->gameObject()->FindChild("BTN_UserList"));
    Deliver(UsersReply(250, {}));
    EXPECT_FALSE(OverlayUp());
    EXPECT_EQ(ShownMessage(), "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)");
    EXPECT_FALSE(list->obj_User_List->activeSelf());
}

// ---- Another lord's figures ----

TEST_F(ConnectUserListTest, InfoAsksForTheLordAndShowsTheFiguresWithSeparators) {
    TapAction("BTN_Info");
    EXPECT_EQ(SentSinceLast(), (SentList{{"1142001", "1234|77|"}}));
    P_UserInfo* info = P_UserInfo::g_Instance;
    // The name comes from the row before any reply; the pop-up itself waits for the figures.
    EXPECT_EQ(info->lb_Name->processedText(), "[ff0000]X");
    EXPECT_FALSE(Shown(info->p_Pop));
    // The field order is level, attack, defense, HP, force, leadership, intellect, charm. Only
    // values of a thousand or more gain commas: 1500000 becomes 1,500,000 while 800 stays as it
    // is.
    Deliver(InfoReply(0, "45|12000|800|1500000|70|65|60|55|"));
    EXPECT_TRUE(Shown(info->p_Pop));
    EXPECT_FALSE(OverlayUp());
    EXPECT_EQ(info->lb_Level->text, "45");
    EXPECT_EQ(info->lb_Value_Attack->text, "12,000");
    EXPECT_EQ(info->lb_Value_Defense->text, "800");
    EXPECT_EQ(info->lb_Value_HP->text, "1,500,000");
    EXPECT_EQ(info->lb_Value_Force->text, "70");
    EXPECT_EQ(info->lb_Value_LeaderShip->text, "65");
    EXPECT_EQ(info->lb_Value_Intellect->text, "60");
    EXPECT_EQ(info->lb_Value_Charm->text, "55");
    EXPECT_EQ(info->lb_Title_Attack->text, "공격력");
    EXPECT_EQ(info->lb_Title_Charm->text, "매력");
    Tap(info->p_Pop->gameObject()->FindChild("BTN_Exit"));
    EXPECT_FALSE(Shown(info->p_Pop));
}

TEST_F(ConnectUserListTest, ALordNotFoundKeepsTheNameAndLeavesThePopUpClosed) {
    TapAction("BTN_Info");
    Deliver(InfoReply(1, ""));
    EXPECT_EQ(ShownMessage(), "대상을 찾을 수가 없습니다.");
    EXPECT_EQ(cPopMsg::g_Instance->Callback(), "OnExit");
    EXPECT_EQ(P_UserInfo::g_Instance->lb_Name->processedText(), "[ff0000]X");
    EXPECT_FALSE(Shown(P_UserInfo::g_Instance->p_Pop));
    EXPECT_FALSE(OverlayUp());
}

TEST_F(ConnectUserListTest, FiguresMissingOrNotNumbersAreLoggedAndChangeNothing) {
    TapAction("BTN_Info");
    P_UserInfo* info = P_UserInfo::g_Instance;
    // Three ways to fail: too few fields, a word in seventh place, and a last number beyond 32
    // bits. Each text starts with a valid 45, yet the level stays 0, so no label may be written
    // before all eight fields have been read.
    for (const char* text :
         {"45|12000|800|", "45|12000|800|1500000|70|65|육십|55|", "45|1|2|3|4|5|6|99999999999|"}) {
        SCOPED_TRACE(text);
        // The first reply already takes the overlay down; it is raised again so that each round
        // proves its own reply hides it.
        reply::ShowLoading();
        Deliver(InfoReply(0, text));
        EXPECT_FALSE(OverlayUp());
        EXPECT_FALSE(Shown(info->p_Pop));
        EXPECT_EQ(info->lb_Level->text, "0");
        EXPECT_EQ(info->lb_Value_Attack->text, "0");
    }
    EXPECT_TRUE(app.LoggedContaining("Lord info without a whole figure"));
}

// ---- Whisper and duel ----

TEST_F(ConnectUserListTest, WhisperOpensTheChatOnTheWhisperTabWithTheLordAsTarget) {
    // Two stored whispers let the size of lChat show that the whisper tab's lines were loaded.
    cChat::g_Instance->lWhisperChat = {{"길동", "귓속말 하나"}, {"길동", "귓속말 둘"}};
    TapAction("BTN_Chat");
    cChatZone* chat = cChatZone::g_Instance;
    EXPECT_EQ(chat->input_User->value, "[ff0000]X");
    EXPECT_EQ(chat->nChatType, 11);
    EXPECT_TRUE(Shown(chat->p_PopMessage));
    ASSERT_EQ(cChat::g_Instance->lChat.size(), 2u);
    EXPECT_EQ(SentSinceLast(), SentList{});
}

TEST_F(ConnectUserListTest, DuelOpensTheChallengeAgainstThatLord) {
    auto* plus = eng::GameObject::Create("PlusManager")->AddComponent<PlusManager>();
    // Set beforehand so that the check for false shows the challenge clearing it.
    plus->bAIFight = true;
    TapAction("BTN_Fight");
    P_Fight_MSG* dialog = P_Fight_MSG::g_Instance;
    EXPECT_EQ(dialog->lb_User->processedText(), "[ff0000]X님에게 일기토를 신청합니다.");
    EXPECT_EQ(dialog->nUserUnique, 77);
    EXPECT_FALSE(plus->bAIFight);
    EXPECT_TRUE(Shown(dialog->p_Pop));
    EXPECT_EQ(PopupManager::g_Instance->lPanel.back().get(), dialog->p_Pop);
    EXPECT_EQ(SentSinceLast(), SentList{});
}

}  // namespace
