/*
 * Follows a new lord from registration to its town in two ways. The first fixture puts single
 * requests to a sandbox::World and checks both the reply and the lord stored in that world. The
 * second starts a Sandbox on free ports and drives the client's own screens against it: register,
 * log in, create the lord, choose a castle, then log in again. Steps build on one another within a
 * test, so their order matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/cGlobalInfos.h"
#include "core/cLoginManager.h"
#include "core/cPopMsg.h"
#include "core/cPopRegister.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "support/FreePorts.h"
#include "support/GlobalManager.h"
#include "support/SandboxReplyReader.h"
#include "support/TestClient.h"
#include "tools/sandbox/Sandbox.h"
#include "tools/sandbox/SandboxReplies.h"
#include "town/AllMapUIManager.h"
#include "town/CastleInfo.h"
#include "town/Item_Button_Map.h"
#include "town/MainGameUIManager.h"
#include "town/Select_Character.h"

namespace {

using sandbox::Server;
using testsupport::AnswerOne;
using testsupport::DecodedReply;
using testsupport::TextFields;

// A sandbox with the sample lord and a nameless one, as a registration leaves it.
class SandboxWorldMapReplies : public ::testing::Test {
  protected:
    // Registration has to succeed before the id is read, because the account found is dereferenced
    // at once; the assertion ends SetUp before that.
    void SetUp() override {
        sandbox::Account a;
        a.id = "newlord";
        a.password = "newlord1";
        ASSERT_EQ(world.Register(a), sandbox::kRegistered);
        fresh = world.FindAccount("newlord")->lord.nUniqueID;
    }

    // Returns the command byte of the reply, or 255 when there was none. The missing reply is an
    // EXPECT because an ASSERT cannot be used in a function that returns a value.
    uint8_t Result(const char* code7, const std::string& body) {
        std::optional<DecodedReply> d = AnswerOne(world, Server::Main, code7, body);
        EXPECT_TRUE(d);
        return d ? d->head.usnCommand : 255;
    }
    // Puts the new lord's id in front of the other fields: with an id of 7, Lord("43|") gives
    // "7|43|".
    std::string Lord(const std::string& rest) const { return std::to_string(fresh) + "|" + rest; }
    // Looks the lord up on each call, so a check after a request reads what the world holds by
    // then. The id must exist, since the result is dereferenced.
    const sandbox::Lord& Fresh() const { return *world.FindLord(fresh); }

    sandbox::World world{40001, 40002};
    int32_t fresh = 0;
};

TEST_F(SandboxWorldMapReplies, ANewLordTakesAFreeNameAndItsStats) {
    EXPECT_EQ(Fresh().strNickname, "");
    EXPECT_EQ(Result("1121001", Lord("2|모래성주|")), 1);  // the sample lord's
    EXPECT_EQ(Fresh().strNickname, "");
    // Profile 4 is refused and the name is not taken by the attempt: the next request gets the
    // same name with profile 3.
    EXPECT_EQ(Result("1121001", Lord("4|새군주|")), sandbox::kDatabaseError);
    EXPECT_EQ(Result("1121001", Lord("3|새군주|")), 0);
    EXPECT_EQ(Fresh().strNickname, "새군주");
    EXPECT_EQ(Fresh().nProfile, 3);
    // Its own name again is no one else's.
    EXPECT_EQ(Result("1121001", Lord("1|새군주|")), 0);

    // The first figure is valid but the third is not a number, and nSTR stays 0: a good figure
    // ahead of a bad one is not stored by itself.
    EXPECT_EQ(Result("1122001", Lord("72|70|x|75|")), 1);
    EXPECT_EQ(Fresh().nSTR, 0);
    // The order of the fields is nSTR, nLEAD, nINT, nATR; four different values would show two of
    // them swapped.
    EXPECT_EQ(Result("1122001", Lord("72|70|73|75|")), 0);
    EXPECT_EQ(Fresh().nSTR, 72);
    EXPECT_EQ(Fresh().nLEAD, 70);
    EXPECT_EQ(Fresh().nINT, 73);
    EXPECT_EQ(Fresh().nATR, 75);
}

TEST_F(SandboxWorldMapReplies, ACastleCountsTheOtherLordsSettledThereAndOnlyTheFortyTwoCanBeChosen) {
    // Gives an empty list when no reply came, which can't equal the one-field lists expected
    // below.
    auto settled = [&](const std::string& body) {
        std::optional<DecodedReply> d = AnswerOne(world, Server::Main, "1130001", body);
        return d ? TextFields(*d) : std::vector<std::string>{};
    };
    EXPECT_EQ(settled(Lord("1|")), std::vector<std::string>{"1"});  // the sample lord's town
    EXPECT_EQ(settled("1001|1|"), std::vector<std::string>{"0"});   // not counting the asker
    EXPECT_EQ(Result("1130001", Lord("43|")), sandbox::kDatabaseError);

    // 0 and 43 lie just outside the castles 1 to 42. Choosing one is answered with 1, while asking
    // for the count of castle 43 above gives the database error.
    for (const char* castle : {"0", "43", "x"}) {
        SCOPED_TRACE(castle);
        EXPECT_EQ(Result("1131001", Lord(std::string(castle) + "|")), 1);
    }
    EXPECT_EQ(Fresh().nCastleType, 0);
    EXPECT_EQ(Result("1131001", Lord("1|")), 0);
    EXPECT_EQ(Fresh().nCastleType, 1);
    // The same question gave 0 above; the new lord has settled in castle 1 since, and the sample
    // lord asking is still left out.
    EXPECT_EQ(settled("1001|1|"), std::vector<std::string>{"1"});
    EXPECT_EQ(Result("1131001", "999|1|"), sandbox::kDatabaseError);
}

TEST_F(SandboxWorldMapReplies, ARenameRefusesATakenNameAndSendsTheNewOneBack) {
    // A taken name is answered with 2 here, but with 1 when a new lord picks its first name
    // through 1121001.
    EXPECT_EQ(Result("1172001", Lord("모래성주|")), 2);
    std::optional<DecodedReply> d = AnswerOne(world, Server::Main, "1172001", Lord("바뀐이름|"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->code, "117200");
    EXPECT_EQ(d->head.usnCommand, 0);
    EXPECT_EQ(TextFields(*d), std::vector<std::string>{"바뀐이름"});
    EXPECT_EQ(Fresh().strNickname, "바뀐이름");
}

// ---- Through the client, as a player does it ----

bool InScene(const char* name) {
    return eng::SceneManager::GetActiveSceneName() == name;
}

// The box counts as open only while its panel stands at x 0, so one that exists with its panel
// elsewhere does not match. The text has to be equal in full.
bool BoxSays(const std::string& text) {
    const cPopMsg* box = cPopMsg::g_Instance;
    return box && box->p_Pop->gameObject()->localPosition.x == 0 && box->lb_Msg->text == text;
}

// Runs the client and its servers in one process. The app member is built before SetUp, and that
// order is needed: TestClient's constructor resets the session and sets the gateway port to 1, so
// the sandbox's port has to be set afterwards. The servers, declared last, are destroyed first.
class SandboxNewLordRoad : public ::testing::Test {
  protected:
    void SetUp() override {
        const sandbox::Ports ports = testsupport::FreePorts();
        testsupport::BuildStartGlobals(ports.gateway);
        servers = std::make_unique<sandbox::Sandbox>(ports);
        ASSERT_EQ(servers->problem(), "");
    }

    // Starts from a newly loaded Login scene and waits until the main server's address is filled
    // in before it types and clicks. It returns right after the click, so the caller waits for the
    // scene it expects.
    void LogIn(const char* id, const char* password) {
        ASSERT_TRUE(eng::SceneManager::LoadScene("Login"));
        ASSERT_TRUE(
            app.RunUntil([] { return cLoginManager::g_Instance && !cGlobalInfos::m_MainIP.empty(); }));
        cLoginManager* login = cLoginManager::g_Instance;
        login->input_Id->Set(id);
        login->input_Pwd->Set(password);
        ASSERT_TRUE(login->btn_Login->Click());
    }

    testsupport::TestClient app;
    std::unique_ptr<sandbox::Sandbox> servers;
};

TEST_F(SandboxNewLordRoad, ARegisteredAccountCreatesItsLordChoosesACastleAndComesBackToTheTown) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("Login"));
    ASSERT_TRUE(app.RunUntil([] { return cLoginManager::g_Instance && !cGlobalInfos::m_MainIP.empty(); }));
    cLoginManager::g_Instance->OnJoin();
    cPopRegister* join = cPopRegister::g_Instance;
    join->input_ID = "newlord";
    join->input_PWD = "newlord1";
    join->input_ConfirmPWD = "newlord1";
    join->input_Email = "new@example.com";
    ASSERT_TRUE(join->btn_Join->Click());
    ASSERT_TRUE(app.RunUntil([] { return BoxSays("가입을 진심으로 축하드립니다."); }));

    LogIn("newlord", "newlord1");
    // 3000 frames of 1/60 s are 50 seconds of game time; RunUntil's own limit of 20 seconds on the
    // wall clock can end the wait sooner.
    ASSERT_TRUE(app.RunUntil(
        [] {
            return InScene("AllMap") && Select_Character::g_Instance &&
                   Select_Character::g_Instance->IsShown();
        },
        3000));
    Select_Character* creation = Select_Character::g_Instance;
    // One step to the right is what the check for profile 2 further down depends on.
    creation->OnRight();
    creation->input_Name->Set("새군주");
    creation->OnOK();
    ASSERT_TRUE(app.RunUntil([&] { return creation->obj_Select_Power->activeSelf(); }));
    // The last check of the test, an nINT of 80, depends on these ten raises.
    for (int i = 0; i < 10; ++i)
        creation->OnInt_Plus();
    creation->OnPowerOK();
    AllMapUIManager* map = AllMapUIManager::g_Instance;
    ASSERT_TRUE(app.RunUntil([&] { return map->obj_Guide->activeSelf(); }));
    EXPECT_FALSE(creation->IsShown());
    // Confirms until the guide closes, so the test does not depend on its number of pages.
    while (map->obj_Guide->activeSelf())
        map->OnGuideOK();

    // Town 25 is not the sample lord's castle 1, so the bubble is expected to count 0 lords there.
    map->obj_Map->FindChild("Towns/Town25")->GetComponent<Item_Button_Map>()->OnMap();
    CastleInfo* bubble = CastleInfo::g_Instance;
    ASSERT_TRUE(app.RunUntil([&] { return bubble->obj_Pop->activeSelf(); }));
    EXPECT_EQ(bubble->lb_Hero_Value->text, "0");
    ASSERT_TRUE(bubble->btn_Select->Click());
    // The wait ends as soon as the scene and its manager exist; two more frames run before the
    // labels are read.
    ASSERT_TRUE(app.RunUntil([] { return InScene("MainGame") && MainGameUIManager::g_Instance; }, 3000));
    app.RunFrames(2);
    EXPECT_EQ(MainGameUIManager::g_Instance->lb_MyName->text, "새군주");
    EXPECT_EQ(MainGameUIManager::g_Instance->lb_MyTown->text, "서울");
    EXPECT_EQ(cGlobalInfos::nProfile, 2);

    // The next login goes straight to the town.
    LogIn("newlord", "newlord1");
    ASSERT_TRUE(app.RunUntil([] { return InScene("MainGame") && MainGameUIManager::g_Instance; }, 3000));
    EXPECT_EQ(cGlobalInfos::m_StartAllMap, 0);
    EXPECT_EQ(cGlobalInfos::nCastleType, 25);
    EXPECT_EQ(cGlobalInfos::nINT, 80);
}

}  // namespace
