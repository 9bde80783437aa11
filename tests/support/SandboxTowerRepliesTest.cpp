// The sandbox's cloud tower: the floors it keeps per lord, the admission from level 70, the results
// and the ranking; and a player's road from the town's tower button through a floor and back.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/cPopMsg.h"
#include "core/codec/ByteBuffer.h"
#include "core/records/stTowerRankingItem.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/P_Hero.h"
#include "support/SandboxReplyReader.h"
#include "support/SandboxRoad.h"
#include "tools/sandbox/SandboxReplies.h"
#include "tower_raid/MainClodutower.h"
#include "tower_raid/P_CLOUDTOWER_MAINGAME.h"
#include "tower_raid/P_CLOUDTOWER_RANKING.h"
#include "tower_raid/P_CLOUDTOWER_REWARD.h"
#include "tower_raid/P_CLOUDTOWER_SETTING.h"
#include "tower_raid/cloddoor.h"
#include "tower_raid/clodmonster.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"

namespace {

using sandbox::Server;
using testsupport::DecodedReply;

constexpr int32_t kLord = 1001;       // level 55
constexpr int32_t kTowerLord = 1003;  // level 72
constexpr int64_t kSwords = 5005;     // forty swordsmen
// Ten floors and a closing mark. A positive number is the best time in seconds, 0 an open floor
// without a clear, -1 a closed one. The mark turns to 1 once floor 10 is cleared.
constexpr const char* kStart = "95.25|140.5|0|-1|-1|-1|-1|-1|-1|-1|0|";

std::string Lord(int32_t id, const std::string& rest = "") {
    return std::to_string(id) + "|" + rest;
}

// Gives the head's result, or -1 when no single readable reply came; AnswerOne or the caller's
// comparison then fails the test.
int Result(sandbox::World& world, const char* code7, const std::string& body) {
    std::optional<DecodedReply> d = testsupport::AnswerOne(world, Server::Main, code7, body);
    return d ? d->head.usnCommand : -1;
}

// Joins the fields again with a bar after each, so a whole reply can be compared with one string
// such as kStart. The head's result is not looked at.
std::string Text(sandbox::World& world, const char* code7, const std::string& body) {
    std::optional<DecodedReply> d = testsupport::AnswerOne(world, Server::Main, code7, body);
    if (!d) return {};
    std::string text;
    for (const std::string& f : testsupport::TextFields(*d))
        text += f + "|";
    return text;
}

TEST(SandboxTowerReplies, ALordStartsWithTwoFloorsClearedAndTheThirdOpen) {
    sandbox::World world(40001, 40002);
    EXPECT_EQ(Text(world, "1350001", Lord(kLord)), kStart);
    EXPECT_EQ(Text(world, "1350001", Lord(kTowerLord)), kStart);
    // Lord 999 does not exist.
    EXPECT_EQ(Result(world, "1350001", "999|"), sandbox::kDatabaseError);
}

TEST(SandboxTowerReplies, AdmissionTakesLevelSeventyAndTheLordsOwnHeroes) {
    sandbox::World world(40001, 40002);
    // The same empty army is refused with 5 for the lord of level 55 and admitted for the one of
    // level 72.
    EXPECT_EQ(Result(world, "1351001", Lord(kLord, "0|0|0|0|")), 5);
    EXPECT_EQ(Result(world, "1351001", Lord(kTowerLord, "0|0|0|0|")), 0);
    // Four hero slots, where 0 is an empty one and may stand between filled ones. An id the lord
    // does not own (4242) gives 1; text in place of an id gives the database error.
    EXPECT_EQ(Result(world, "1351001", Lord(kTowerLord, "5005|5004|0|5007|")), 0);
    EXPECT_EQ(Result(world, "1351001", Lord(kTowerLord, "5005|4242|0|0|")), 1);
    EXPECT_EQ(Result(world, "1351001", Lord(kTowerLord, "5005|x|0|0|")), sandbox::kDatabaseError);
}

TEST(SandboxTowerReplies, AClearKeepsTheFasterTimeAndOpensTheNextFloor) {
    sandbox::World world(40001, 40002);
    // The body goes on with 1 for a win, the floor and the seconds. Floor 3 keeps 210.5 because
    // 300 is slower, while on floor 1 the 90 replaces the starting 95.25. Clearing floor 3 turns
    // floor 4 from -1 to 0.
    EXPECT_EQ(Text(world, "1355001", Lord(kTowerLord, "1|3|210.5|")), "0|");
    EXPECT_EQ(Text(world, "1355001", Lord(kTowerLord, "1|3|300|")), "0|");
    EXPECT_EQ(Text(world, "1355001", Lord(kTowerLord, "1|1|90|")), "0|");
    EXPECT_EQ(Text(world, "1350001", Lord(kTowerLord)), "90|140.5|210.5|0|-1|-1|-1|-1|-1|-1|0|");
    // Clearing floor 10 sets its time and the closing mark, and leaves floors 5 to 9 at -1.
    EXPECT_EQ(Text(world, "1355001", Lord(kTowerLord, "1|10|500|")), "0|");
    EXPECT_EQ(Text(world, "1350001", Lord(kTowerLord)), "90|140.5|210.5|0|-1|-1|-1|-1|-1|500|1|");
    EXPECT_EQ(Text(world, "1350001", Lord(kLord)), kStart);  // each lord his own tower
    // In turn: floors outside 1 to 10, a result that is neither 0 nor 1, a time that is no number
    // and a negative time.
    for (const char* bad : {"1|0|10|", "1|11|10|", "2|1|10|", "1|1|x|", "1|1|-4|"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Result(world, "1355001", Lord(kTowerLord, bad)), sandbox::kDatabaseError);
    }
}

TEST(SandboxTowerReplies, EveryThirdFailureHurtsTheTroops) {
    sandbox::World world(40001, 40002);
    std::vector<std::string> answers;
    // Six losses on one floor: the third and the sixth answer 1, so the count goes on in threes
    // and does not stay at 1.
    for (int i = 0; i < 6; ++i)
        answers.push_back(Text(world, "1355001", Lord(kTowerLord, "0|2|33.5|")));
    EXPECT_EQ(answers, (std::vector<std::string>{"0|", "0|", "1|", "0|", "0|", "1|"}));
    // A loss never counts as a time: 33.5 would beat floor 2's 140.5, yet the tower is unchanged.
    EXPECT_EQ(Text(world, "1350001", Lord(kTowerLord)), kStart);
}

TEST(SandboxTowerReplies, TheRankingIsTenAReplyWithTheLordsOwnLast) {
    sandbox::World world(40001, 40002);
    std::vector<int> results;
    std::vector<stTowerRankingItem> rows;
    // The ranking comes in more than one frame, which AnswerOne would refuse, so the frames are
    // decoded one by one and their rows gathered.
    for (const std::vector<uint8_t>& frame :
         sandbox::Answer(world, Server::Main, testsupport::MakeRequest("1352001", Lord(kTowerLord)))) {
        std::optional<DecodedReply> d = testsupport::DecodeReply(frame);
        ASSERT_TRUE(d);
        results.push_back(d->head.usnCommand);
        for (int i = 0; i < d->head.usnCount; ++i) {
            stTowerRankingItem row;
            row.set(&d->payload);
            rows.push_back(row);
        }
    }
    // Result 2 stands on the last frame and 0 on the one before it.
    EXPECT_EQ(results, (std::vector<int>{0, 2}));
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[0].Nickname(), "천하무적");
    EXPECT_EQ(rows[0].nStage, 10);
    EXPECT_EQ(rows.back().Nickname(), "구름성주");
    EXPECT_EQ(rows.back().nStage, 2);
    // The ranking's time is the sum over the cleared floors: 95.25 + 140.5 = 235.75 for the two
    // this lord starts with.
    EXPECT_FLOAT_EQ(rows.back().fTime, 235.75f);
}

// ---- The road ----

HeroItem* RosterRow(int64_t id) {
    // Skips empty places and objects without a HeroItem. The roster is searched anew on each call,
    // so a row is found again after the list has been refilled.
    for (const auto& ref : P_Hero::g_Instance->lItem)
        if (HeroItem* row = ref ? ref->GetComponent<HeroItem>() : nullptr; row && row->nUnique == id)
            return row;
    return nullptr;
}

// A panel counts as shown when it stands at x 0, not by its active state. A null panel counts as
// hidden.
bool Shown(const eng::ui::Panel* p) {
    return p && p->gameObject()->localPosition.x == 0;
}

TEST(SandboxTowerRoad, ALordSetsAnArmyFightsFloorOneLosesAndSeesTheLobbyAgain) {
    testsupport::SandboxRoad road;
    testsupport::TestClient& app = road.app;
    ASSERT_TRUE(road.LogIn(
        [] {
            return LordState::Level() == sandbox::kTowerSampleLevel && P_Hero::g_Instance &&
                   P_Hero::g_Instance->lItem.size() == P_Hero::kRows;
        },
        sandbox::TowerSampleAccount()));
    // The pointers are taken after the login, when the town and its panels are there, and serve
    // for the whole test.
    MainClodutower* lobby = MainClodutower::g_Instance;
    P_CLOUDTOWER_SETTING* setup = P_CLOUDTOWER_SETTING::g_Instance;
    P_CLOUDTOWER_MAINGAME* director = P_CLOUDTOWER_MAINGAME::g_Instance;
    P_CLOUDTOWER_REWARD* reward = P_CLOUDTOWER_REWARD::g_Instance;
    cloddoor* door = cloddoor::g_instance;

    // The tower button: the lobby with the lord's floors.
    MainGameUIManager::g_Instance->OnTower();
    // The floors arrive with the server's reply, so the label is waited for. The best time of
    // 95.25 seconds reads as 1 minute, 35 seconds and 25 hundredths.
    ASSERT_TRUE(app.RunUntil([&] { return lobby->lb_time[0]->text == "01 : 35 : 25"; }));
    EXPECT_TRUE(Shown(lobby->p_Pop));
    EXPECT_TRUE(lobby->enters[3]->activeSelf());

    // Floor 1's setup, the lord's ten cannons in slot 1 and the swordsmen picked into slot 2.
    lobby->Onbtn_enter1();
    ASSERT_TRUE(Shown(setup->p_Pop));
    EXPECT_EQ(setup->lb_unit_number[0]->text, "10/13");  // his leadership
    // Opening the hero list refills the roster, so the wait asks for the full number of rows as
    // well as the swordsmen before one is clicked.
    setup->Onbtn1();
    ASSERT_TRUE(
        app.RunUntil([] { return RosterRow(kSwords) && P_Hero::g_Instance->lItem.size() == P_Hero::kRows; }));
    RosterRow(kSwords)->OnHero();
    // The picked heroes are counted from the second slot, since the cannons hold the first:
    // nHeroUnique[0] belongs to the label lb_unit_type[1].
    ASSERT_EQ(setup->nHeroUnique[0], kSwords);
    EXPECT_EQ(setup->lb_unit_type[1]->text, "검병");

    // Admitted: the battle of floor 1 with the cannons and the swordsmen.
    setup->OnEnter();
    // The battle opens only after the server's admission, so it takes frames to appear.
    ASSERT_TRUE(app.RunUntil([&] { return Shown(director->p_Pop); }));
    EXPECT_FALSE(Shown(setup->p_Pop));
    EXPECT_EQ(director->unitinfo, "6|1|1|1|1|4|0|1|0|0|1|0|0|1|0");
    EXPECT_EQ(director->lbstage->text, "충운탑 1층");
    EXPECT_FLOAT_EQ(door->maxhp, 4000);
    ASSERT_TRUE(app.RunUntil([&] { return !door->Monsterlist.empty(); }));  // the opening's first

    // The lord falls: one report, the result, then the lobby asked again.
    app.ClearLog();
    // With no health left the first fight call ends the battle. The second checks that a battle
    // already over is not reported again.
    director->nowhp = 0;
    director->fight(500);
    director->fight(500);
    ASSERT_TRUE(Shown(reward->p_Pop));
    EXPECT_EQ(reward->spr_Success->spriteName, P_CLOUDTOWER_REWARD::kFailure);
    ASSERT_TRUE(app.RunUntil([&] { return app.CountLogged("Req Main = 1350001") == 1; }));
    // Ten more frames give a second report time to show up in the log before the count is taken.
    app.RunFrames(10);
    EXPECT_EQ(app.CountLogged("Req Main = 1355001"), 1u);
    EXPECT_TRUE(app.LoggedContaining("Rec = 135500"));
    reward->OnConfirm();
    EXPECT_FALSE(Shown(director->p_Pop));
    EXPECT_TRUE(Shown(lobby->p_Pop));
    EXPECT_EQ(lobby->lb_time[0]->text, "01 : 35 : 25");  // a loss keeps the best time
}

}  // namespace
