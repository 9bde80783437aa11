/*
 * Drives the town's chat zone together with its list and channel picker, over a real chat link to
 * a fake server. Incoming lines are handed straight to the protocol by Lines and then read back
 * from the list, the kept lines and the preview label. Outgoing requests are collected from the
 * server by Asked, which also forgets them, so a test sees only what was sent since its last call.
 * The tab shown and the channel the preview follows are separate state, and a line is checked
 * against both. The text table, the ids in cGlobalInfos and the message box are static and shared
 * by the tests.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/LTEXTUI.h"
#include "core/PANEL_Loading.h"
#include "core/PopupManager.h"
#include "core/SceneBase.h"
#include "core/cGlobalInfos.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "core/net/IPWORKSSOCKET.h"
#include "core/net/IPWORKSSOCKET_CHAT.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "support/FakeServer.h"
#include "support/ReplyWriter.h"
#include "support/SentRequest.h"
#include "support/TestClient.h"
#include "town/P_ChatBtnList.h"
#include "town/cChat.h"
#include "town/cChatZone.h"
#include "town/cSocketProcess_Chat.h"

namespace {

using namespace std::chrono_literals;
using testsupport::FakeServer;
using testsupport::ReplyWriter;
using testsupport::Request;

using testsupport::SentList;

// The markup of a line from an ordinary player. Nothing is escaped here, so it only fits senders
// and texts without brackets.
std::string Coloured(const std::string& sender, const std::string& msg) {
    return "[ede096]" + sender + " : [-][ffffff]" + msg + "[-]";
}

// The chat screens of the town on a scene of their own, the chat link up on a fake chat server.
class cChatZoneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::GameObject* global = eng::GameObject::Create("G_GLOBALMANAGER");
        eng::GameObject::DontDestroyOnLoad(global);
        global->AddComponent<IPWORKSSOCKET>();
        chat = global->AddComponent<IPWORKSSOCKET_CHAT>();
        eng::GameObject::Create("cSocketProcess")->AddComponent<cSocketProcess>();
        proto = eng::GameObject::Create("cSocketProcess_Chat")->AddComponent<cSocketProcess_Chat>();
        // These two values come back as the first and the last field of a chat request, as in
        // 1234|10|0||hello|0|0|25|.
        cGlobalInfos::nUniqueID = 1234;
        cGlobalInfos::nCastleType = 25;
        // The whisper-to-oneself case types this id with spaces in it, so it only matches once the
        // spaces are taken out.
        Config::setString(CONFIGIDX::LOGIN_ID, "my-id");

        eng::GameObject* root = BuildUISceneBase();
        zone = cChatZone::Create(root);
        list = cChat::Create(zone->p_Chat->gameObject());
        picker = P_ChatBtnList::Create(root);
        app.RunFrames(1);
        // Waits for both ends: the client must be connected and the server must have accepted it
        // before a test can count requests.
        ASSERT_TRUE(app.Connect(*chat, "127.0.0.1", chatServer.port()) && chatServer.WaitForClient(10s));
    }

    // One test switches the static text table to English. Without this reset, tests after it would
    // find English captions where they expect Korean ones.
    void TearDown() override { LTEXTUI::Reset(0); }

    // What the chat server got since the last call, pings left out; a pause report sent as a marker
    // shows that everything before it has arrived.
    SentList Asked() {
        proto->req_Pause(9);
        EXPECT_TRUE(chatServer.WaitForCode("000002", 10s));
        SentList sent = testsupport::SentTo(chatServer);
        // If the marker did not arrive in time the list may be empty, and taking the last element
        // off an empty list is undefined.
        if (!sent.empty()) sent.pop_back();
        chatServer.ClearRequests();
        return sent;
    }

    void Lines(const std::vector<std::pair<uint8_t, std::string>>& lines) {
        ReplyWriter w("205000");
        w.Head(0, static_cast<int16_t>(lines.size()));
        for (const auto& [channel, text] : lines)
            w.Byte(channel).FixedText("길동", 50).Byte(0).FixedText(text, 200).Short(1).Short(0).Byte(0);
        // A message starts with the six-digit code and one flag digit, then the body. Going to
        // DataProcess directly skips the network, so the lines have taken effect when this
        // returns, with no frame to wait for.
        std::vector<uint8_t> m = testsupport::Bytes("2050000");
        m.insert(m.end(), w.Body().begin(), w.Body().end());
        proto->DataProcess(m.data(), static_cast<int32_t>(m.size()));
    }

    std::vector<std::string> Listed() const {
        std::vector<std::string> out;
        // A destroyed row leaves a null handle behind, hence the check. The text returned is the
        // markup, not what is printed.
        for (const auto& row : list->lChat)
            if (row) out.push_back(row->GetComponent<eng::ui::Label>()->text);
        return out;
    }

    // Which tabs show their not-selected overlay: all, castle, whisper, world.
    std::vector<bool> NotSelected() const {
        return {zone->spr_AllNotSelect->enabled, zone->spr_CastleNotSelect->enabled,
                zone->spr_WhisperNotSelect->enabled, zone->spr_TavrelNotSelect->enabled};
    }

    void Type(const std::string& target, const std::string& msg) {
        zone->input_User->Set(target);
        zone->input_Chat->Set(msg);
    }

    // The box is hidden by moving it away, not by destroying it, so its position tells whether it
    // shows. Before its first use there may be no instance at all.
    static bool BoxShown() {
        return cPopMsg::g_Instance && cPopMsg::g_Instance->p_Pop->gameObject()->localPosition.x == 0;
    }

    testsupport::TestClient app;
    FakeServer chatServer;
    IPWORKSSOCKET_CHAT* chat = nullptr;
    cSocketProcess_Chat* proto = nullptr;
    cChatZone* zone = nullptr;
    cChat* list = nullptr;
    P_ChatBtnList* picker = nullptr;
};

// ---- Tabs ----

TEST_F(cChatZoneTest, StartsOnTheAllTabWithTheTableCaptionsAndSendsNothing) {
    EXPECT_EQ(zone->nChatType, 10);
    EXPECT_EQ(NotSelected(), (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(zone->lb_Btn_All->text, "전체");
    EXPECT_EQ(zone->lb_Btn_Castle->text, "성내");
    EXPECT_EQ(zone->lb_Btn_Whisper->text, "귓속말");
    EXPECT_TRUE(zone->bChat);
    EXPECT_TRUE(Asked().empty());
}

TEST_F(cChatZoneTest, AllAndWorldAskForTheirHistoryCastleAndWhisperReplayTheKeptLines) {
    for (int i = 0; i < 200; ++i)
        cChat::Keep(list->lWhisperChat, {"길동", "귓 " + std::to_string(i)});
    for (int i = 0; i < 3; ++i)
        cChat::Keep(list->lCastleChat, {"철수", "성 " + std::to_string(i)});
    struct Case {
        const char* name;
        const char* tab;  // the tab's handler
        uint8_t channel;
        std::vector<bool> notSelected;
        SentList sent;
        // Null for the tabs that ask the server; no reply is set up for them, so their list is
        // expected to stay empty.
        std::vector<ChatLine>* kept;
    };
    // The zone starts on the all tab, so this order makes every case a real change of tab, the
    // last one included.
    const Case cases[] = {
        {"world", "OnTavrelChatList", 20, {true, true, true, false}, {{"2051000", "1234|20|"}}, nullptr},
        {"whisper", "OnWhisperChatList", 11, {true, true, false, true}, {}, &list->lWhisperChat},
        {"castle", "OnCastleChatList", 12, {true, false, true, true}, {}, &list->lCastleChat},
        {"all", "OnAllChatList", 10, {false, true, true, true}, {{"2051000", "1234|10|"}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A row left from before, which must be gone after the switch.
        list->SetList("이전", "줄");
        ASSERT_TRUE(zone->CallByName(c.tab));
        EXPECT_EQ(zone->nChatType, c.channel);
        EXPECT_EQ(NotSelected(), c.notSelected);
        EXPECT_EQ(Asked(), c.sent);
        std::vector<std::string> want;
        if (c.kept) {
            // Only the newest kMaxRows lines have room: with 200 kept and a limit of 150, the
            // replay starts at index 50.
            const size_t from = c.kept->size() > cChat::kMaxRows ? c.kept->size() - cChat::kMaxRows : 0;
            for (size_t i = from; i < c.kept->size(); ++i)
                want.push_back((*c.kept)[i].Markup());
        }
        EXPECT_EQ(Listed(), want) << "the list emptied, then the kept lines, oldest first";
        // A history request puts the loading overlay up and the server never answers here, so it
        // is taken down by hand before the next tab.
        PANEL_Loading::GetInstance()->StopLoading();
    }
}

TEST_F(cChatZoneTest, WorldHistoryArrivingUnderTheCastleTabIsKeptButNotListed) {
    zone->OnCastleChatList();
    Lines({{20, "월드 소식"}});
    // The zone remembers the last line of a channel even while another tab is shown, so the
    // preview can use it later.
    EXPECT_EQ(zone->strTavrelChat, (ChatLine{"길동", "월드 소식"}));
    EXPECT_TRUE(list->lChat.empty());
}

TEST_F(cChatZoneTest, KeptLinesCanBeAddedWithoutEmptyingTheList) {
    cChat::Keep(list->lCastleChat, {"철수", "성"});
    cChat::Keep(list->lWhisperChat, {"길동", "귓"});
    list->SetList("이전", "줄");
    // Called on their own, these two only append, and they do so at once: the old row stays on top
    // and the castle line comes before the whisper. Emptying the list is left to the tab handlers.
    zone->DelayCastle();
    zone->DelayWhisper();
    EXPECT_EQ(Listed(), (std::vector<std::string>{Coloured("이전", "줄"), Coloured("철수", "성"),
                                                  Coloured("길동", "귓")}));
}

// ---- Sending ----

TEST_F(cChatZoneTest, SubmitSendsToTheTabShownAndStartsTheCooldown) {
    struct Case {
        const char* name;
        const char* tab;
        std::string target, msg;
        SentList sent;
        const char* box;  // the message box's text, or null
    };
    // The second field of the request is the tab's channel. A target does not change it: a whisper
    // typed under the all tab still goes out as 10, with the target in the fourth field.
    const Case cases[] = {
        {"a line to the channel",
         "OnAllChatList",
         "",
         "hello",
         {{"2050000", "1234|10|0||hello|0|0|25|"}},
         nullptr},
        {"a whisper from the all tab keeps channel 10",
         "OnAllChatList",
         "친구",
         "비밀",
         {{"2050000", "1234|10|0|친구|비밀|0|0|25|"}},
         nullptr},
        {"typed breaks and the target's spaces go",
         "OnCastleChatList",
         " 친 구 ",
         "한\\n줄\\n",
         {{"2050000", "1234|12|0|친구|한줄|0|0|25|"}},
         nullptr},
        {"empty message and target", "OnAllChatList", "", "", {}, nullptr},
        {"a whisper to oneself",
         "OnAllChatList",
         " my- id",
         "나에게",
         {},
         "본인에게는 귓속말을 보낼 수 없습니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(zone->CallByName(c.tab));
        // Opening the all tab asks for its history. That request is thrown away here so that only
        // the submit's own request is compared.
        Asked();
        // The case before left the cooldown running, and a submit during it is ignored.
        zone->bChat = true;
        PANEL_Loading::GetInstance()->StopLoading();
        Type(c.target, c.msg);
        // Any value other than zero will do; it shows that the submit restarts the count.
        zone->fDelayChatTime = 1.5f;
        zone->OnChatSubmit();
        EXPECT_EQ(Asked(), c.sent);
        EXPECT_EQ(zone->input_Chat->value, "");
        EXPECT_EQ(zone->input_User->value, c.target) << "the target stays as typed";
        // The cooldown starts even when nothing was sent, as with the empty line and the whisper
        // to oneself.
        EXPECT_FALSE(zone->bChat);
        EXPECT_EQ(zone->fDelayChatTime, 0);
        EXPECT_EQ(BoxShown(), c.box != nullptr);
        if (c.box) {
            EXPECT_EQ(cPopMsg::g_Instance->lb_Msg->text, c.box);
            EXPECT_EQ(cPopMsg::g_Instance->Callback(), "OnExit");
            // Closes the box, or the next case would still find it shown.
            cPopMsg::g_Instance->OnExit();
        }
    }
}

TEST_F(cChatZoneTest, SendsWithinTwoSecondsOfTheLastAreIgnored) {
    Type("", "하나");
    zone->OnChatSubmit();
    Type("", "둘");
    zone->OnChatSubmit();
    EXPECT_EQ(zone->input_Chat->value, "둘") << "the ignored send keeps its text";
    // At 1.9 seconds the cooldown still holds and this submit is ignored too. Another 0.2 makes
    // 2.1 seconds, past the limit, and the text still in the input goes out.
    app.RunSeconds(1.9f);
    zone->OnChatSubmit();
    EXPECT_FALSE(zone->bChat);
    app.RunSeconds(0.2f);
    EXPECT_TRUE(zone->bChat);
    zone->OnChatSubmit();
    EXPECT_EQ(Asked(),
              (SentList{{"2050000", "1234|10|0||하나|0|0|25|"}, {"2050000", "1234|10|0||둘|0|0|25|"}}));
}

TEST_F(cChatZoneTest, SendButtonAndReturnBothSubmit) {
    Type("", "버튼");
    zone->p_PopMessage->gameObject()->FindChild("BTN_Send")->GetComponent<eng::ui::Button>()->Click();
    // Lifts the two-second wait by hand, otherwise the second submit would be ignored.
    zone->bChat = true;
    Type("", "엔터");
    zone->input_Chat->Submit();
    EXPECT_EQ(Asked(),
              (SentList{{"2050000", "1234|10|0||버튼|0|0|25|"}, {"2050000", "1234|10|0||엔터|0|0|25|"}}));
}

TEST_F(cChatZoneTest, TypedSeparatorsNeverReachTheInputs) {
    // The bar separates the fields of a request, so one inside a name or a line would shift every
    // field after it. Only the bar is dropped and the rest of the text goes in.
    zone->input_Chat->Insert("안|녕");
    zone->input_User->Insert("친|구");
    EXPECT_EQ(zone->input_Chat->value, "안녕");
    EXPECT_EQ(zone->input_User->value, "친구");
}

TEST_F(cChatZoneTest, OpeningPutsTheListOneDepthAboveThePopUp) {
    zone->EnablePOP(true);
    EXPECT_EQ(zone->p_PopMessage->gameObject()->localPosition.x, 0);
    // The list has a panel of its own, which must lie above the pop-up's to be seen on it.
    EXPECT_EQ(zone->p_Chat->depth, zone->p_PopMessage->depth + 1);
    zone->OnExit();
    EXPECT_EQ(zone->p_PopMessage->gameObject()->localPosition.x, PopupManager::kClosedX);
}

// ---- The preview and its picker ----

TEST_F(cChatZoneTest, EachPickerChoiceNamesItsChannelShowsItsLineAndFollowsIt) {
    struct Case {
        const char* button;
        uint8_t channel;
        const char* caption;
        // A channel that is not followed: its line must leave the preview alone.
        uint8_t other;
    };
    const Case cases[] = {
        {"BTN_All", 10, "전체 ▲", 20},
        {"BTN_Castle", 12, "성내 ▲", 10},
        {"BTN_Whisper", 11, "귓속말 ▲", 12},
        {"BTN_Tavrel", 20, "월드채팅 ▲", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Gives each channel a line of its own, so a picker choice that showed the wrong channel
        // would show the wrong text.
        Lines({{10, "전체 줄"}, {11, "귓속 줄"}, {12, "성내 줄"}, {20, "월드 줄"}});
        picker->EnablePOP(true);
        EXPECT_EQ(picker->p_Pop->gameObject()->localPosition.x, 0);
        EXPECT_EQ(picker->p_Pop->depth, 210);
        picker->p_Pop->gameObject()
            ->FindChild(std::string("Picker/") + c.button)
            ->GetComponent<eng::ui::Button>()
            ->Click();
        EXPECT_EQ(zone->nPreviewChatType, c.channel);
        EXPECT_EQ(zone->lb_ChatType->text, c.caption);
        EXPECT_EQ(zone->lb_OneChat->text, zone->LastLine(c.channel)->Markup());
        EXPECT_EQ(picker->p_Pop->gameObject()->localPosition.x, PopupManager::kParkedX);
        EXPECT_EQ(picker->p_Pop->depth, PopupManager::kParkedDepth);

        // The first of these lines is on the chosen channel and must replace the preview; the next
        // is on another one and must not.
        Lines({{c.channel, "새 줄"}});
        EXPECT_EQ(zone->lb_OneChat->text, Coloured("길동", "새 줄"));
        Lines({{c.other, "딴 줄"}});
        EXPECT_EQ(zone->lb_OneChat->text, Coloured("길동", "새 줄"));
    }
}

TEST_F(cChatZoneTest, UnderTheEnglishTableTheAllPreviewStillFollows) {
    LTEXTUI::Reset(1);
    // Goes to the castle first so that choosing all is a real change and its caption is read from
    // the English table.
    picker->OnCastle();
    picker->OnAll();
    EXPECT_EQ(zone->lb_ChatType->text, "All ▲");
    Lines({{10, "hello"}});
    EXPECT_EQ(zone->lb_OneChat->text, Coloured("길동", "hello"));
}

}  // namespace
