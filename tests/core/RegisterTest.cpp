/*
 * Drives the join pop-up inside the login scene against a fake main server, from typed entries to
 * the effect of the reply. SetUp loads the scene and picks up the login manager and the pop-up;
 * Fill writes the entries, which drive the marks, hint and button; a click on join then connects
 * and sends the request. The server answers with what the fixture's reply holds at that moment,
 * and the tests look at the message box, the loading overlay, the link and the pop-up's position.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "core/LTEXTUI.h"
#include "core/PANEL_Loading.h"
#include "core/PopupManager.h"
#include "core/cGlobalInfos.h"
#include "core/cLoginManager.h"
#include "core/cPopMsg.h"
#include "core/cPopRegister.h"
#include "core/cSceneManager.h"
#include "core/net/IPWORKSSOCKET.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "support/FakeServer.h"
#include "support/ReplyWriter.h"
#include "support/TestClient.h"

namespace {

using namespace std::chrono_literals;
using testsupport::FakeServer;
using testsupport::Reply;
using testsupport::ReplyWriter;
using testsupport::Request;
using Fields = std::vector<std::string>;

// The login scene with the main server already known, so the pop-up's join connects at once.
class RegisterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterScenes();
        // Marked to survive loading, so the scene manager component on it is still there after
        // LoadScene brings in Login.
        eng::GameObject* global = eng::GameObject::Create("G_GLOBALMANAGER");
        eng::GameObject::DontDestroyOnLoad(global);
        global->AddComponent<cSceneManager>();
        cGlobalInfos::m_MainIP = "127.0.0.1";
        cGlobalInfos::m_MainPort = mainServer.port();
        // reply is read when the request arrives, not here, so a test sets it before clicking.
        // Left empty, the server takes the request and stays silent, which keeps the client
        // waiting.
        mainServer.On("9500001", [this](const Request&) {
            if (reply.empty()) return std::vector<Reply>{Reply::Silent()};
            return std::vector<Reply>{Reply::Send(reply)};
        });
        ASSERT_TRUE(eng::SceneManager::LoadScene("Login"));
        app.RunFrames(1);
        login = cLoginManager::g_Instance;
        pop = cPopRegister::g_Instance;
        ASSERT_NE(login, nullptr);
        ASSERT_NE(pop, nullptr);
    }

    // Leaves the phone field alone. Marks, hint and button follow the assignments without a frame
    // being run, so tests check them right after this call.
    void Fill(const std::string& id, const std::string& pwd, const std::string& confirm,
              const std::string& email) {
        pop->input_ID = id;
        pop->input_PWD = pwd;
        pop->input_ConfirmPWD = confirm;
        pop->input_Email = email;
    }

    float PopX() const { return pop->p_Pop->gameObject()->localPosition.x; }
    static cPopMsg* Box() { return cPopMsg::g_Instance; }
    static bool BoxShown() {
        return Box() && Box()->p_Pop->gameObject()->localPosition.x == PopupManager::kShownX;
    }
    static bool MainUp() { return IPWORKSSOCKET::g_Instance && IPWORKSSOCKET::g_Instance->IsConnected(); }

    testsupport::TestClient app;
    FakeServer mainServer;
    std::vector<uint8_t> reply;  // empty: silent
    cLoginManager* login = nullptr;
    cPopRegister* pop = nullptr;
};

TEST_F(RegisterTest, JoinOpensWithTheLoginScreensNumberAndTheButtonOff) {
    EXPECT_EQ(PopX(), PopupManager::kParkedX);
    EXPECT_EQ(pop->p_Pop->depth, PopupManager::kParkedDepth);
    EXPECT_EQ(pop->lb_Title->text, LTEXTUI::get(LTEXTUIIDX::JOIN_TITLE));
    EXPECT_EQ(pop->input_ID->label->text, LTEXTUI::get(LTEXTUIIDX::JOIN_INPUT_DEFAULT_ID));
    EXPECT_TRUE(pop->input_PWD->isPassword);
    EXPECT_TRUE(pop->input_ConfirmPWD->isPassword);

    // The number is taken over when the pop-up opens, with the country prefix +82 turned into a
    // leading 0.
    login->strPhoneNumber = "+821012345678";
    eng::GameObject::Find("UI Root (3D)/cLoginManager/btn_Join")->GetComponent<eng::ui::Button>()->Click();
    EXPECT_EQ(PopX(), PopupManager::kShownX);
    EXPECT_EQ(pop->input_Phone.value(), "01012345678");
    EXPECT_FALSE(pop->btn_Join->isEnabled);
}

TEST_F(RegisterTest, MarksFollowTheLengthsAndOnlyTheFirstThreeEnableJoin) {
    const struct {
        const char* id;
        const char* pwd;
        const char* confirm;
        const char* email;
        bool idMark, pwdMark, confirmMark, emailMark, join;
    } rows[] = {
        {"a", "abcd", "abcd", "", false, true, true, false, false},
        {"ab", "abc", "abcd", "", true, false, true, false, false},
        {"ab", "abcd", "abc", "", true, true, false, false, false},
        {"ab", "abcd", "wxyz", "", true, true, true, false, true},
        {"홍길", "가나다라", "가나다라", "a@b.cd", true, true, true, false, true},
        {"ab", "abcd", "abcd", "a@b.cde", true, true, true, true, true},
        {"a", "abc", "abc", "lord@example.com", false, false, false, true, false},
    };
    pop->EnablePOP(true);
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.id) + "/" + r.pwd + "/" + r.confirm + "/" + r.email);
        Fill(r.id, r.pwd, r.confirm, r.email);
        EXPECT_EQ(pop->spr_SmartIDCheck->enabled, r.idMark);
        EXPECT_EQ(pop->spr_PwdCheck->enabled, r.pwdMark);
        EXPECT_EQ(pop->spr_PwdConfirmCheck->enabled, r.confirmMark);
        EXPECT_EQ(pop->spr_EmailCheck->enabled, r.emailMark);
        EXPECT_EQ(pop->btn_Join->isEnabled, r.join);
    }
}

// Joining needs what the error captions say; the pop-up's hint line says it as the player types,
// so a dim join button is never left unexplained.
TEST_F(RegisterTest, TheHintSaysWhyJoiningWouldFailAsThePlayerTypes) {
    const std::string tooShortId = LTEXTUI::get(LTEXTUIIDX::JOIN_ERROR1);
    const std::string tooShortPwd = LTEXTUI::get(LTEXTUIIDX::JOIN_ERROR2);
    const std::string differs = LTEXTUI::get(LTEXTUIIDX::JOIN_ERROR3);
    // The first unmet condition wins, in the order id, password, confirmation: ab with abc and no
    // confirmation gives the password hint. The confirmation is compared only once the password is
    // long enough.
    const struct {
        const char* id;
        const char* pwd;
        const char* confirm;
        std::string hint;
    } rows[] = {
        {"", "", "", ""},  // nothing typed yet
        {"a", "", "", tooShortId},
        {"ab", "", "", tooShortPwd},
        {"ab", "abc", "", tooShortPwd},
        {"ab", "abcd", "", differs},
        {"ab", "abcd", "abce", differs},  // the marks are on and the button too: joining says so
        {"ab", "abcd", "abcd", ""},
        {"a", "abcd", "abcd", tooShortId},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.id) + "/" + r.pwd + "/" + r.confirm);
        Fill(r.id, r.pwd, r.confirm, "");
        EXPECT_EQ(pop->lb_Hint->text, r.hint);
    }
    // The fifth field, the device's number, has a hint of its own while it is empty.
    pop->input_Phone = "";
    app.RunFrames(1);
    EXPECT_EQ(pop->input_Phone->label->text, "전화번호");
    // Closed, the fields are emptied and the hint with them.
    Fill("a", "", "", "");
    pop->EnablePOP(true);
    pop->OnExit();
    app.RunFrames(2);
    EXPECT_EQ(pop->lb_Hint->text, "");
}

TEST_F(RegisterTest, JoinChecksTheEntriesAgainAndSendsNothingWhenShort) {
    // Short entries turn the button off, so OnRegister is called directly to show that it makes
    // its own checks, in the same order as the hint.
    const struct {
        const char* id;
        const char* pwd;
        const char* confirm;
        LTEXTUIIDX error;
    } rows[] = {
        {"", "abcd", "abcd", LTEXTUIIDX::JOIN_ERROR1},   {"a", "abcd", "abcd", LTEXTUIIDX::JOIN_ERROR1},
        {"ab", "", "", LTEXTUIIDX::JOIN_ERROR2},         {"ab", "abc", "abc", LTEXTUIIDX::JOIN_ERROR2},
        {"ab", "abcd", "abce", LTEXTUIIDX::JOIN_ERROR3},
    };
    pop->EnablePOP(true);
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.id) + "/" + r.pwd + "/" + r.confirm);
        Fill(r.id, r.pwd, r.confirm, "");
        pop->OnRegister();
        ASSERT_TRUE(BoxShown());
        // With a missing caption the comparison below could pass on two empty strings; this rules
        // that out.
        EXPECT_FALSE(Box()->lb_Msg->text.empty());
        EXPECT_EQ(Box()->lb_Msg->text, LTEXTUI::get(r.error));
        EXPECT_EQ(Box()->Callback(), "OnExit");
        Box()->EnablePOP(false, "", "");
    }
    // Gives a connection started by mistake a few frames to come up before the count is taken.
    app.RunFrames(5);
    EXPECT_EQ(mainServer.connectionCount(), 0u);
}

TEST_F(RegisterTest, JoinSendsTheTypedEntriesWithTheLoginScreensNumberAndId) {
    login->strPhoneNumber = "01055556666";
    login->strPhoneID = "dev-1234";
    pop->EnablePOP(true);
    Fill("newlord", "pw12", "pw12", "new@example.com");
    pop->input_Phone = "01000000000";  // shown only
    ASSERT_TRUE(pop->btn_Join->Click());
    const auto sent = app.RunUntilRequest(mainServer, "950000");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->codeString, "9500001");
    // The order is id, password, email, phone number, device id. The confirmation is not sent, and
    // the number comes from the login manager, not from the pop-up's field.
    EXPECT_EQ(sent->fields, (Fields{"newlord", "pw12", "new@example.com", "01055556666", "dev-1234"}));
    // reply is empty in this test, so no answer comes and the overlay must still be up.
    EXPECT_TRUE(PANEL_Loading::GetInstance()->IsLoadingActive());
    for (const std::string& line : app.log())
        EXPECT_EQ(line.find("pw12"), std::string::npos) << line;
}

TEST_F(RegisterTest, ReplyResultsCloseTheLinkAndSayWhat) {
    // In these rows 0 to 3 drop the link, 250 and 7 keep it, and only 0 closes the pop-up. Result
    // 3 has two messages, chosen by whether the device id is empty. Result 7 shows no message, yet
    // the overlay must still go away.
    const struct {
        uint8_t result;
        const char* deviceId;
        const char* message;  // null: no message
        bool linkStays;
        bool popCloses;
    } rows[] = {
        {0, "dev", "가입을 진심으로 축하드립니다.", false, true},
        {1, "dev", "스마트아이디가 이미 존재합니다.", false, false},
        {2, "dev", "이미 가입된 전화번호입니다.", false, false},
        {3, "", "안드로이드ID가 존재하지 않는 기기입니다.", false, false},
        {3, "dev", "이미 가입된 기기입니다.", false, false},
        {250, "dev", "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)", true, false},
        {7, "dev", nullptr, true, false},
    };
    // The identity query writes the device id one second after the scene starts: let it be done
    // before the rows set the id they need.
    app.RunSeconds(1.5f);
    for (const auto& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.result));
        login->lb_AndroidID->text = r.deviceId;
        reply = ReplyWriter("950000").Head(r.result, 0).Frame();
        pop->EnablePOP(true);
        Fill("newlord", "pw12", "pw12", "");
        // Counting before the click makes the wait look for a new log line, so an earlier reply
        // cannot end it.
        const size_t repliesBefore = app.CountLogged("Rec = 950000");
        ASSERT_TRUE(pop->btn_Join->Click());
        ASSERT_TRUE(app.RunUntil([&] { return app.CountLogged("Rec = 950000") > repliesBefore; }));
        app.RunFrames(2);
        EXPECT_FALSE(PANEL_Loading::GetInstance()->IsLoadingActive());
        EXPECT_EQ(BoxShown(), r.message != nullptr);
        if (r.message) {
            EXPECT_EQ(Box()->lb_Msg->text, r.message);
            EXPECT_EQ(Box()->Callback(), "OnExit");
        }
        EXPECT_EQ(MainUp(), r.linkStays);
        EXPECT_EQ(PopX() != PopupManager::kShownX, r.popCloses);
        if (!r.linkStays) {
            EXPECT_TRUE(mainServer.WaitForNoClient(10s));
        }
        // A successful registration does not log in.
        EXPECT_EQ(mainServer.requests().back().codeString, "9500001");
        EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "Login");
        // Puts the starting state back for the next row. Otherwise the message for 250 would still
        // be up when the row for 7 expects none, and the link kept by 250 would carry over.
        if (Box()) Box()->EnablePOP(false, "", "");
        if (MainUp()) IPWORKSSOCKET::g_Instance->ServerDisConnect();
        pop->EnablePOP(false);
        app.RunFrames(2);
        app.ClearLog();
    }
}

TEST_F(RegisterTest, ClosingEmptiesIdAndPasswordsButKeepsTheEmail) {
    pop->EnablePOP(true);
    Fill("newlord", "pw12", "pw12", "new@example.com");
    eng::GameObject::Find("UI Root (3D)/P_REGISTER/btn_Exit")->GetComponent<eng::ui::Button>()->Click();
    app.RunFrames(2);
    EXPECT_EQ(PopX(), PopupManager::kParkedX);
    EXPECT_EQ(pop->p_Pop->depth, PopupManager::kParkedDepth);
    EXPECT_TRUE(pop->input_ID.value().empty());
    EXPECT_TRUE(pop->input_PWD.value().empty());
    EXPECT_TRUE(pop->input_ConfirmPWD.value().empty());
    EXPECT_EQ(pop->input_Email.value(), "new@example.com");
    EXPECT_FALSE(pop->spr_SmartIDCheck->enabled);

    // The email that was kept is not enough: id and passwords are empty again, so the button must
    // be off.
    pop->EnablePOP(true);
    EXPECT_EQ(PopX(), PopupManager::kShownX);
    EXPECT_FALSE(pop->btn_Join->isEnabled);
}

TEST_F(RegisterTest, MainServerDownHidesTheOverlayAndSendsNothing) {
    {
        // Takes a port and gives it up at the end of the block, so this server no longer listens
        // there when the pop-up connects. SetUp sets m_MainPort afresh, so the change does not
        // reach the next test.
        FakeServer gone;
        cGlobalInfos::m_MainPort = gone.port();
    }
    pop->EnablePOP(true);
    Fill("newlord", "pw12", "pw12", "");
    ASSERT_TRUE(pop->btn_Join->Click());
    // No frame runs after the click, so the failed connect must take the overlay down within the
    // click itself.
    EXPECT_FALSE(PANEL_Loading::GetInstance()->IsLoadingActive());
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(PopX(), PopupManager::kShownX);
}

TEST_F(RegisterTest, FieldsNeverTakeTheFieldSeparator) {
    // Insert is used here instead of the assignment in Fill: it drops '|' and keeps the rest. A
    // separator left inside an entry would split it and shift the fields after it.
    pop->input_ID->Insert("ab|cd");
    pop->input_Email->Insert("a|b@c.d");
    EXPECT_EQ(pop->TypedID(), "abcd");
    EXPECT_EQ(pop->TypedEmail(), "ab@c.d");
}

}  // namespace
