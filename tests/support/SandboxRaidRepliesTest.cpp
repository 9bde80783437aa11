/*
 * Checks the raid's rules by coded requests against a World, then plays a whole raid through a
 * logged-in client. The SandboxRaid fixture gives each of its tests a World of its own, and Town()
 * lets a test set gems, potions or EXP before the request and read them after it. The client test
 * goes from the town's button through the entry question, the fight and the quit to the result
 * window, and each step waits for the one before it, because replies and animations take frames.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/cPopMsg.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "support/SandboxReplyReader.h"
#include "support/SandboxRoad.h"
#include "support/TestClient.h"
#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/Town.h"
#include "tower_raid/HaomoonBattle.h"
#include "tower_raid/Haomoonmonster.h"
#include "tower_raid/P_HAOMOON.h"
#include "tower_raid/P_HAOMOON_RESULT.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"

namespace {

using sandbox::Server;
using testsupport::DecodedReply;
using testsupport::TextFields;

constexpr int32_t kLord = 1001;  // the sample account's lord

class SandboxRaid : public ::testing::Test {
  protected:
    std::optional<DecodedReply> One(const std::string& code7, const std::string& body) {
        return testsupport::AnswerOne(world, Server::Main, code7, body);
    }
    uint8_t ResultOf(const std::string& code7, const std::string& body) {
        std::optional<DecodedReply> d = One(code7, body);
        // The result is a single unsigned byte, so 255 stands for no reply where -1 would not fit.
        return d ? d->head.usnCommand : 255;
    }
    std::vector<std::string> FieldsOf(const std::string& code7, const std::string& body) {
        std::optional<DecodedReply> d = One(code7, body);
        // Fields are given back for result 0 alone, so a refusal shows up as an empty list in the
        // comparisons.
        if (!d || d->head.usnCommand != 0) return {};
        return TextFields(*d);
    }
    // A reference into the World, so setting a value through it changes what the next request
    // finds.
    sandbox::TownState& Town() { return world.Of<sandbox::TownState>(kLord); }

    sandbox::World world{40001, 40002};
};

TEST_F(SandboxRaid, ThreeEntriesADayThenNone) {
    EXPECT_EQ(FieldsOf("1340001", "1001|"), (std::vector<std::string>{"3"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ResultOf("1340101", "1001|"), 0);
    // The reply counts the entries left, and asking does not use one up.
    EXPECT_EQ(FieldsOf("1340001", "1001|"), (std::vector<std::string>{"0"}));
    EXPECT_EQ(ResultOf("1340101", "1001|"), 1);
    EXPECT_EQ(ResultOf("1340101", "77|"), sandbox::kDatabaseError);
    EXPECT_EQ(ResultOf("1340001", "77|"), sandbox::kDatabaseError);
}

TEST_F(SandboxRaid, APaidEntryCostsThirtyGems) {
    // 70 gems pay for two entries, 70 - 30 - 30 = 10. The third is refused with 2 and takes
    // nothing from the 10.
    Town().gems = 70;
    EXPECT_EQ(ResultOf("1340401", "1001|"), 0);
    EXPECT_EQ(ResultOf("1340401", "1001|"), 0);
    EXPECT_EQ(Town().gems, 10);
    EXPECT_EQ(ResultOf("1340401", "1001|"), 2);
    EXPECT_EQ(Town().gems, 10);
}

TEST_F(SandboxRaid, APotionTakesOneOfTheEquippedOnes) {
    Town().potions = 1;
    EXPECT_EQ(ResultOf("1332001", "1001|"), 0);
    EXPECT_EQ(Town().potions, 0);
    EXPECT_EQ(ResultOf("1332001", "1001|"), 3);
    // An unknown lord gives 1 here, where the entry requests answer with the database error.
    EXPECT_EQ(ResultOf("1332001", "77|"), 1);
}

TEST_F(SandboxRaid, TheBonusDrawsComeInTurn) {
    std::vector<std::vector<std::string>> draws;
    // One draw more than the three rewards, to show that the turn starts again from the first.
    for (int i = 0; i < 4; ++i)
        draws.push_back(FieldsOf("1340301", "1001|"));
    EXPECT_EQ(draws,
              (std::vector<std::vector<std::string>>{{"73", "5"}, {"86", "2"}, {"70", "1"}, {"73", "5"}}));
}

TEST_F(SandboxRaid, TheReportAddsTheEXPAndSaysWhenALevelIsPassed) {
    // 340 + 499 = 839 stays under the 1000 needed, so the first report answers 0. The second
    // reaches 839 + 636 = 1475, which passes it, answers 1 and raises the level by one.
    Town().exp = 340;
    Town().expNext = 1000;
    const int32_t level = Town().level;
    EXPECT_EQ(FieldsOf("1340201", "1001|3|499|"), (std::vector<std::string>{"0"}));
    EXPECT_EQ(Town().exp, 839);
    EXPECT_EQ(FieldsOf("1340201", "1001|4|636|"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(Town().level, level + 1);
    // Two values on either side of the accepted range for the second field, then EXP that is not a
    // number and EXP below zero.
    for (const char* bad : {"1001|51|0|", "1001|-1|0|", "1001|3|x|", "1001|3|-5|"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(ResultOf("1340201", bad), sandbox::kDatabaseError);
    }
    EXPECT_EQ(ResultOf("1340201", "77|3|499|"), 1);
}

// A player's raid through the whole client: the town's raid button, the entry's OK, a fight with a
// skill, the quit and its OK, the result's spin, the reward button and the report.
TEST(SandboxRaidRoad, APlayerEntersFightsQuitsAndCollectsTheResult) {
    testsupport::SandboxRoad road;
    testsupport::TestClient& app = road.app;
    // Waits for the lord's attack of 85 to arrive, since the battle is checked against that figure
    // below.
    ASSERT_TRUE(
        road.LogIn([] { return LordState::g_Instance && LordState::g_Instance->figures.nAttack == 85; }));
    P_HAOMOON* raid = P_HAOMOON::g_Instance;
    P_HAOMOON_RESULT* result = P_HAOMOON_RESULT::g_Instance;
    HaomoonBattle* lord = HaomoonBattle::g_Instance;
    cPopMsg* box = cPopMsg::g_Instance;
    ASSERT_TRUE(raid && result && lord && box);
    // The message box is shared by different questions, so the checks pair this with Callback(),
    // which tells whose question is up.
    const auto boxShown = [box] { return box->p_Pop->gameObject()->localPosition.x == 0; };
    // Gives false for a parent, path or button that is not there, so the assertion around the call
    // fails at that step instead of reaching through a null pointer.
    const auto click = [](eng::GameObject* parent, const char* path) {
        eng::GameObject* obj = parent ? parent->FindChild(path) : nullptr;
        eng::ui::Button* button = obj ? obj->GetComponent<eng::ui::Button>() : nullptr;
        return button && button->Click();
    };

    ASSERT_TRUE(click(MainGameUIManager::g_Instance->gameObject(), "obj_Move/BTN_UnderCave/BTN"));
    ASSERT_TRUE(app.RunUntil([&] { return boxShown() && box->Callback() == "OnHao"; }));
    EXPECT_EQ(box->lb_Msg->text, "하오문에 입장하시겠습니까?\n(남은 입장 가능 횟수 3 / 3)");
    ASSERT_TRUE(box->btn_OK->Click());
    ASSERT_TRUE(app.RunUntil([&] { return raid->IsOpen(); }));
    EXPECT_FALSE(boxShown());
    EXPECT_FLOAT_EQ(lord->nattack, 85);
    EXPECT_EQ(raid->lb_number_of_use->text, "3/3");  // the sample lord wears twelve "67"

    // The first monster walks in and the fight begins; the lord strikes it with his ultimate.
    ASSERT_TRUE(app.RunUntil([&] { return raid->ready == 1; }, 60 * 5));
    ASSERT_TRUE(click(raid->gameObject(), "btn_Ulti"));
    EXPECT_EQ(lord->aniset, "skil1");
    // The blow lands during the animation, so the monster is looked at after four seconds. nmaxHP
    // is the value that falls when it is hit, in spite of its name.
    app.RunSeconds(4);
    EXPECT_LT(raid->monster.front()->nmaxHP, 711);

    ASSERT_TRUE(click(raid->gameObject(), "btn_Cancel"));
    ASSERT_TRUE(boxShown());
    EXPECT_EQ(box->Callback(), "OnHaoFin");
    ASSERT_TRUE(box->btn_OK->Click());
    ASSERT_TRUE(app.RunUntil([&] { return result->IsShown(); }));
    // The reward button stays inactive while the draw spins, and a click must wait for it.
    ASSERT_TRUE(app.RunUntil([&] { return result->btn_Reward->gameObject()->activeSelf(); }, 60 * 6));
    // A fresh sandbox gives the first draw of the turn, five of 73.
    EXPECT_EQ(result->spr_AddItem->spriteName, "73");
    EXPECT_EQ(result->lb_AddItemValue->text, "5");
    ASSERT_TRUE(result->btn_Reward->Click());
    EXPECT_FALSE(raid->IsOpen());
    EXPECT_FALSE(result->IsShown());
    // The report's answer brings the lord's figures again.
    ASSERT_TRUE(app.LoggedContaining("Req Main = 1340201"));
    ASSERT_TRUE(app.RunUntil([&] { return app.LoggedContaining("Rec = 134020"); }));
    // The whole log is counted, so one earlier 117100 would not be enough: a second has to follow.
    EXPECT_TRUE(app.RunUntil([&] { return app.CountLogged("Rec = 117100") >= 2; }));
}

}  // namespace
