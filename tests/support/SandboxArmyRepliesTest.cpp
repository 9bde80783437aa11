/*
 * Checks how the sandbox server answers army requests: recruiting, training, healing, resting and
 * expeditions. The SandboxArmyReplies tests hand requests straight to a sandbox::World and decode
 * the answers; the SandboxArmyRoad test plays the same course through the client's own panels.
 * State is read back by asking for the army list again, and Finish ends a task at once, so no test
 * waits for one. Each test builds its own world, but inside a test the requests build on each
 * other, so their order matters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "army_battle/PF_DUNGEON_LIST.h"
#include "army_battle/P_BARRACKS.h"
#include "army_battle/P_BARRACKS_MANAGEMENT.h"
#include "army_battle/P_COMMAND_POST.h"
#include "army_battle/armyset.h"
#include "core/cPopMsg.h"
#include "core/records/stHERO.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PopupList.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/P_Hero.h"
#include "support/SandboxReplyReader.h"
#include "support/SandboxRoad.h"
#include "support/TestClient.h"
#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/Heroes.h"
#include "tools/sandbox/replies/Town.h"
#include "town/MainGameUIManager.h"
#include "town/P_EventMsg.h"
#include "town/PlusManager.h"

namespace {

using sandbox::Server;
using testsupport::DecodedReply;

// Of and the request bodies spell this id out as 1001, and some bodies write the hero ids as
// digits too; a change here has to be made there as well.
constexpr int32_t kLord = 1001;
constexpr int64_t kFree = 5001;     // no troops, leadership 48
constexpr int64_t kInjured = 5002;  // fifty horsemen
constexpr int64_t kShields = 5004;  // ninety shields, trained to the full
constexpr int64_t kSwords = 5005;   // forty swordsmen, leadership 60
constexpr int64_t kHungry = 5006;
constexpr int64_t kGuns = 5007;  // thirty gunners, morale full
constexpr int64_t kRecruiter = sandbox::kRecruiter;
constexpr int64_t kResting = sandbox::kResting;

// Sends one request and returns the result from the reply's head. Without an answer it gives -1,
// which no test expects, so a missing reply fails the comparison.
int Result(sandbox::World& world, const char* code7, const std::string& body) {
    std::optional<DecodedReply> d = testsupport::AnswerOne(world, Server::Main, code7, body);
    return d ? d->head.usnCommand : -1;
}

// The same exchange, for replies whose body is text; without an answer the vector is empty.
std::vector<std::string> Text(sandbox::World& world, const char* code7, const std::string& body) {
    std::optional<DecodedReply> d = testsupport::AnswerOne(world, Server::Main, code7, body);
    return d ? testsupport::TextFields(*d) : std::vector<std::string>{};
}

std::string Of(int64_t id) {
    return "1001|" + std::to_string(id) + "|";
}

// The records of the army list, and the results of its messages.
struct Listed {
    std::vector<stHERO> heroes;
    std::vector<int> results;
    std::vector<int> counts;
};
// Asks for the army list and joins the records of all its messages, while results and counts keep
// one entry per message. Records are parsed with the client's own stHERO, whose set moves through
// the payload, so they have to be read in order. A frame that can't be decoded is skipped and
// shows up as a missing result.
Listed List(sandbox::World& world) {
    Listed l;
    for (const std::vector<uint8_t>& frame :
         sandbox::Answer(world, Server::Main, testsupport::MakeRequest("1260501", "1001|"))) {
        std::optional<DecodedReply> d = testsupport::DecodeReply(frame);
        if (!d) continue;
        l.results.push_back(d->head.usnCommand);
        l.counts.push_back(d->head.usnCount);
        for (int i = 0; i < d->head.usnCount; ++i) {
            stHERO h;
            h.set(&d->payload);
            l.heroes.push_back(h);
        }
    }
    return l;
}

// Fetches the whole list anew on each call, so it shows the state after the latest request. Tests
// that dereference it directly count on the hero being listed.
std::optional<stHERO> Listing(sandbox::World& world, int64_t id) {
    for (const stHERO& h : List(world).heroes)
        if (h.nUnique == id) return h;
    return std::nullopt;
}

// The hero's task over, on the sandbox's clock.
void Finish(sandbox::World& world, int64_t id) {
    // Only the end time moves; the task stays until it is collected. A recruitment therefore goes
    // from state 13 to 14 in the next list. The hero must have a task when this is called.
    world.Of<sandbox::Heroes>(kLord).tasks.at(id).endsAt = sandbox::Heroes::Clock::now();
}

// Gives the live state, not a copy, so tests can also set gold and food through it.
sandbox::TownState& Town(sandbox::World& world) {
    return world.Of<sandbox::TownState>(kLord);
}

TEST(SandboxArmyReplies, TheListIsTheLordAndHisHeroesEightToAMessage) {
    sandbox::World world(40001, 40002);
    const Listed l = List(world);
    // Eleven records split into 8 and 3. The first message has result 0 and the last one 2, which
    // marks the end of the list.
    EXPECT_EQ(l.results, (std::vector<int>{0, 2}));
    EXPECT_EQ(l.counts, (std::vector<int>{8, 3}));
    ASSERT_EQ(l.heroes.size(), 11u);
    EXPECT_EQ(l.heroes[0].nUnique, -1);
    EXPECT_EQ(l.heroes[0].nArmyType, 7);
    EXPECT_EQ(l.heroes[0].nArmyCount, 10);
    const std::optional<stHERO> resting = Listing(world, kResting);
    ASSERT_TRUE(resting);
    EXPECT_EQ(resting->nArmyState, 2);
    EXPECT_EQ(resting->nState, sandbox::kRestTask);
    EXPECT_GT(resting->nArmyStateTime, 80);
    EXPECT_EQ(Listing(world, kInjured)->nArmyState, 1);
    // Army figures are in hundredths, so 10000 is a full 100.
    EXPECT_EQ(Listing(world, kShields)->nArmyTraining, 10000);
    EXPECT_EQ(Result(world, "1260501", "999|"), 250);
}

// The body holds lord, hero, troop type and number, followed by the client's own figures for the
// costs. Refusals are tried first because they must leave the town's gold untouched; the accepted
// recruitment then starts from known sums.
TEST(SandboxArmyReplies, ARecruitmentChecksTheHeroTheTypeTheLeadershipAndTheMoneyAndIsPaidAtOnce) {
    sandbox::World world(40001, 40002);
    const struct {
        const char* name;
        std::string body;
        int result;
    } refusals[] = {
        {"no such hero", "1001|4242|1|10|300|200|600|", 1},
        {"hungry", "1001|5006|1|10|300|200|600|", 2},
        {"injured", "1001|5002|4|1|45|40|65|", 2},
        {"busy", "1001|5008|1|10|300|200|600|", 3},
        {"resting", "1001|5003|3|1|35|25|63|", 2},
        {"another type than his", "1001|5005|3|10|350|250|630|", 6},
        {"no type", "1001|5001|9|10|0|0|0|", 6},
        {"beyond his leadership", "1001|5005|1|21|630|420|1260|", 2},
        {"no soldiers", "1001|5001|1|0|0|0|0|", 2},
        {"fewer than none", "1001|5001|1|-5|-150|-100|-300|", 2},
        {"the lord beyond his ten", "1001|-1|7|1|60|40|70|", 2},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Result(world, "1260101", r.body), r.result);
    }
    EXPECT_EQ(Town(world).gold, 125000);

    // The sandbox's own costs, whatever the client says they are.
    EXPECT_EQ(Result(world, "1260101", "1001|5005|1|20|1|1|1|"), 0);
    // Twenty swordsmen cost 30 gold and 20 food apiece, 600 and 400, although the request claimed
    // 1 for each.
    EXPECT_EQ(Town(world).gold, 125000 - 600);
    EXPECT_EQ(Town(world).food, 34000 - 400);
    const std::optional<stHERO> h = Listing(world, kSwords);
    EXPECT_EQ(h->nState, 13);
    // The clock runs on between the request and the list, so the time left is checked as a range.
    EXPECT_GT(h->nTime, 15);
    EXPECT_LE(h->nTime, 20);

    // Ten spearmen need 350 gold and 250 food. Gold is short first, for result 4; it is then
    // raised so that only food is lacking, for result 5.
    Town(world).gold = 100;
    EXPECT_EQ(Result(world, "1260101", "1001|5001|2|10|350|250|620|"), 4);
    Town(world).gold = 1000;
    Town(world).food = 100;
    EXPECT_EQ(Result(world, "1260101", "1001|5001|2|10|350|250|620|"), 5);
}

TEST(SandboxArmyReplies, RecruitsJoinOnceTheRecruitmentIsOverAndACancelPaysBack) {
    sandbox::World world(40001, 40002);
    ASSERT_EQ(Result(world, "1260101", "1001|5001|2|30|1050|750|1860|"), 0);
    EXPECT_EQ(Result(world, "1260301", Of(kFree)), 2) << "not over yet";
    // A cancel before the end returns the whole cost, so gold and food are back at their first
    // values. A second cancel finds nothing to stop and gets 2.
    EXPECT_EQ(Result(world, "1260201", Of(kFree)), 0);
    EXPECT_EQ(Town(world).gold, 125000);
    EXPECT_EQ(Town(world).food, 34000);
    EXPECT_EQ(Listing(world, kFree)->nState, 0);
    EXPECT_EQ(Result(world, "1260201", Of(kFree)), 2);

    ASSERT_EQ(Result(world, "1260101", "1001|5001|2|30|1050|750|1860|"), 0);
    // Once the time is up the choice turns round: a cancel is refused and only collecting works.
    // The recruits count as his army from then on, with faith at 50.
    Finish(world, kFree);
    EXPECT_EQ(Listing(world, kFree)->nState, 14);
    EXPECT_EQ(Result(world, "1260201", Of(kFree)), 2) << "over: only collected";
    EXPECT_EQ(Result(world, "1260301", Of(kFree)), 0);
    const stHERO h = *Listing(world, kFree);
    EXPECT_EQ(h.nState, 0);
    EXPECT_EQ(h.nArmyType, 2);
    EXPECT_EQ(h.nArmyCount, 30);
    EXPECT_EQ(h.nArmyFaith, 5000);
    // Collecting twice is refused, so the same recruits can't join again.
    EXPECT_EQ(Result(world, "1260301", Of(kFree)), 2);
    EXPECT_EQ(Result(world, "1260301", Of(4242)), 1);
}

// Costs go by the number of soldiers: for forty swordsmen, faith takes 80 gold, morale 80 food,
// and training 40 of each. Every action adds 500 hundredths, that is 5 points.
TEST(SandboxArmyReplies, ActionsTakeTheirCostsAndRaiseByFiveUpToAHundred) {
    sandbox::World world(40001, 40002);
    EXPECT_EQ(Result(world, "1261301", Of(kSwords)), 0);  // 80 gold
    EXPECT_EQ(Listing(world, kSwords)->nArmyFaith, 8750 + 500);
    EXPECT_EQ(Result(world, "1261401", Of(kSwords)), 0);  // 80 food
    EXPECT_EQ(Listing(world, kSwords)->nArmyMorale, 7100 + 500);
    EXPECT_EQ(Result(world, "1261501", Of(kSwords)), 0);  // 40 gold, 40 food
    EXPECT_EQ(Listing(world, kSwords)->nArmyTraining, 6200 + 500);
    EXPECT_EQ(Town(world).gold, 125000 - 80 - 40);
    EXPECT_EQ(Town(world).food, 34000 - 80 - 40);

    // At the ceiling the action still succeeds, but the value stays at 10000 instead of going to
    // 10500.
    EXPECT_EQ(Result(world, "1261501", Of(kShields)), 0);
    EXPECT_EQ(Listing(world, kShields)->nArmyTraining, 10000);
    EXPECT_EQ(Result(world, "1261401", Of(kGuns)), 0);
    EXPECT_EQ(Listing(world, kGuns)->nArmyMorale, 10000);

    // An injured or resting army gets 3, while a hero without troops gets the same 1 as an unknown
    // one.
    for (const char* code : {"1261301", "1261401", "1261501", "1261701"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(Result(world, code, Of(kInjured)), 3);
        EXPECT_EQ(Result(world, code, Of(kResting)), 3);
        EXPECT_EQ(Result(world, code, Of(kFree)), 1) << "no troops";
        EXPECT_EQ(Result(world, code, Of(4242)), 1);
    }
    // The actions paid in one resource report a shortage of it as 4, be it gold or food. Training
    // needs both, so it tells them apart: 4 for gold, 5 for food.
    Town(world).gold = 10;
    EXPECT_EQ(Result(world, "1261301", Of(kSwords)), 4);
    EXPECT_EQ(Result(world, "1261501", Of(kSwords)), 4);
    Town(world).gold = 1000;
    Town(world).food = 10;
    EXPECT_EQ(Result(world, "1261401", Of(kSwords)), 4);
    EXPECT_EQ(Result(world, "1261501", Of(kSwords)), 5);
}

TEST(SandboxArmyReplies, HealingTakesAHerbForEveryTwoAndADisbandSendsTheSoldiersHome) {
    sandbox::World world(40001, 40002);
    // Healing is refused with 3 for an army that isn't injured, which is also why the second try
    // on the healed one fails.
    EXPECT_EQ(Result(world, "1261601", Of(kSwords)), 3);
    EXPECT_EQ(Result(world, "1261601", Of(kInjured)), 0);  // 25 herbs for 50
    EXPECT_EQ(Listing(world, kInjured)->nArmyState, 0);
    EXPECT_EQ(Result(world, "1261601", Of(kInjured)), 3);

    // A resting army can be disbanded, and its rest task goes with it: state, type and number are
    // all 0 afterwards. A second disband finds no troops.
    EXPECT_EQ(Result(world, "1261001", Of(kResting)), 0);
    const stHERO gone = *Listing(world, kResting);
    EXPECT_EQ(gone.nArmyCount, 0);
    EXPECT_EQ(gone.nArmyType, 0);
    EXPECT_EQ(gone.nState, 0);
    EXPECT_EQ(Result(world, "1261001", Of(kResting)), 1);
    EXPECT_EQ(Result(world, "1261001", Of(kRecruiter)), 1);
}

// A rest shows twice in the record: as the hero's task, 15 while it runs and 16 when over, and as
// army state 2. Ending it early gives 4 and changes nothing.
TEST(SandboxArmyReplies, ARestTakesAMinuteEndsOnlyWhenOverAndACancelEndsItWithoutItsGains) {
    sandbox::World world(40001, 40002);
    ASSERT_EQ(Result(world, "1261701", Of(kSwords)), 0);
    stHERO h = *Listing(world, kSwords);
    EXPECT_EQ(h.nState, 15);
    EXPECT_EQ(h.nArmyState, 2);
    EXPECT_GT(h.nArmyStateTime, 55);
    EXPECT_EQ(Result(world, "1261701", Of(kSwords)), 3);
    EXPECT_EQ(Result(world, "1261801", Of(kSwords)), 4) << "early";
    Finish(world, kSwords);
    EXPECT_EQ(Listing(world, kSwords)->nState, 16);
    EXPECT_EQ(Result(world, "1261801", Of(kSwords)), 0);
    h = *Listing(world, kSwords);
    EXPECT_EQ(h.nState, 0);
    EXPECT_EQ(h.nArmyState, 0);
    // The completed rest adds 5 points to both morale and faith: 7100 becomes 7600 and 8750
    // becomes 9250.
    EXPECT_EQ(h.nArmyMorale, 7100 + 500);
    EXPECT_EQ(h.nArmyFaith, 8750 + 500);
    EXPECT_EQ(Result(world, "1261801", Of(kSwords)), 3);

    EXPECT_EQ(Result(world, "1261901", Of(kResting)), 0);
    h = *Listing(world, kResting);
    EXPECT_EQ(h.nArmyState, 0);
    // The cancel frees the army but adds nothing, so morale is still 6500.
    EXPECT_EQ(h.nArmyMorale, 6500);
    EXPECT_EQ(Result(world, "1261901", Of(kResting)), 2);
}

TEST(SandboxArmyReplies, AnExpeditionGoesOutForItsTargetShowsInTheStateAndComesBackWonThenLost) {
    sandbox::World world(40001, 40002);
    // The reply has two fields for each of six targets: whether an army is out, and the stars.
    // Target t starts at index 2 * (t - 1), so target 3 is at 4 and 5, and target 6 at 10 and 11.
    EXPECT_EQ(Text(world, "1270501", "1001|"),
              (std::vector<std::string>{"0", "1", "0", "1", "0", "1", "0", "1", "0", "1", "0", "1"}));
    const struct {
        const char* name;
        std::string body;
        int result;
    } refusals[] = {
        {"no such hero", "1001|4242|1|1|", 1},
        {"no troops", "1001|5001|1|1|", 2},
        {"injured", "1001|5002|1|1|", 2},
        {"hungry", "1001|5006|1|1|", 2},
        {"target 7", "1001|5005|7|1|", 2},
        {"four stars", "1001|5005|1|4|", 2},
        {"resting: on its task", "1001|5003|1|1|", 3},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Result(world, "1270101", r.body), r.result);
    }
    // The index must be that of hero 5007. Values one hundredth under 50 are refused, with 4 for
    // faith and 5 for morale. Faith is restored before morale is lowered, so the 5 can come from
    // morale alone.
    world.Of<sandbox::Heroes>(kLord).list[6].nArmyFaith = 4999;
    EXPECT_EQ(Result(world, "1270101", "1001|5007|1|1|"), 4);
    world.Of<sandbox::Heroes>(kLord).list[6].nArmyFaith = 5000;
    world.Of<sandbox::Heroes>(kLord).list[6].nArmyMorale = 4999;
    EXPECT_EQ(Result(world, "1270101", "1001|5007|1|1|"), 5);

    ASSERT_EQ(Result(world, "1270101", "1001|5005|3|2|"), 0);
    ASSERT_EQ(Result(world, "1270101", "1001|-1|6|3|"), 0);
    EXPECT_EQ(Listing(world, kSwords)->nState, 24);
    EXPECT_EQ(Text(world, "1270501", "1001|"),
              (std::vector<std::string>{"0", "1", "0", "1", "1", "2", "0", "1", "0", "1", "1", "3"}));
    EXPECT_EQ(Result(world, "1271001", Of(kSwords)), 3) << "not back";
    EXPECT_EQ(Result(world, "1271001", Of(kShields)), 2) << "not out";
    Finish(world, kSwords);
    Finish(world, -1);
    EXPECT_EQ(Listing(world, kSwords)->nState, 25);
    // The first field tells a victory and the second an injury: the swordsmen win unhurt, the lord
    // loses and his army state turns to 1. Fetching the result also ends the task and frees the
    // target.
    EXPECT_EQ(Text(world, "1271001", Of(kSwords)), (std::vector<std::string>{"1", "0"}));
    EXPECT_EQ(Listing(world, kSwords)->nState, 0);
    EXPECT_EQ(Text(world, "1271001", Of(-1)), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(List(world).heroes[0].nArmyState, 1) << "the lord's soldiers came back injured";
    EXPECT_EQ(Text(world, "1270501", "1001|")[10], "0");
}

// With nobody out the cancel gets 1. After a real one the hero is idle and the target's flag is 0
// again, without any result being fetched.
TEST(SandboxArmyReplies, ACancelledExpeditionFreesItsTarget) {
    sandbox::World world(40001, 40002);
    EXPECT_EQ(Result(world, "1270701", Of(kSwords)), 1);
    ASSERT_EQ(Result(world, "1270101", "1001|5005|1|1|"), 0);
    EXPECT_EQ(Result(world, "1270701", Of(kSwords)), 0);
    EXPECT_EQ(Listing(world, kSwords)->nState, 0);
    EXPECT_EQ(Text(world, "1270501", "1001|")[0], "0");
}

// ---- Through the client, as a player raises an army and sends it out ----

bool Shown(const eng::ui::Panel* p) {
    // A panel counts as open by its position: local x is 0 when it is in view. The active flag
    // isn't looked at.
    return p && p->gameObject()->localPosition.x == 0;
}

// The roster's row of a hero, once the roster holds it; rows are rebuilt with every list.
HeroItem* RosterRow(int64_t id) {
    for (const auto& ref : P_Hero::g_Instance->lItem)
        if (HeroItem* row = ref ? ref->GetComponent<HeroItem>() : nullptr; row && row->nUnique == id)
            return row;
    return nullptr;
}

// Rows that can't be tapped are passed over, even if they still hold the id that is looked for.
armyset* ArmyRow(int64_t id) {
    for (armyset* row : P_BARRACKS_MANAGEMENT::g_Instance->armylist)
        if (row->Tappable() && row->nUnique == id) return row;
    return nullptr;
}

// The notice's text, or an empty string while it is closed, so a wait for a text also waits for
// the notice to open.
std::string Notice() {
    const P_EventMsg* notice = P_EventMsg::g_Instance;
    return Shown(notice->p_Pop) ? notice->lb_Msg->text : std::string();
}

// The same for the message box; comparing with "" checks that it has closed.
std::string Box() {
    const cPopMsg* box = cPopMsg::g_Instance;
    return Shown(box->p_Pop) ? box->lb_Msg->text : std::string();
}

// Here the sandbox is serving a running client, so its world is changed only under its lock. The
// reply tests call Finish directly, as nothing else uses their world.
void FinishOnTheRoad(testsupport::SandboxRoad& road, int64_t id) {
    std::lock_guard lock(road.world().Lock());
    Finish(road.world(), id);
}

TEST(SandboxArmyRoad, AHeroRecruitsSpearmenTrainsThemAndLeadsThemOutToTheMineAndBack) {
    testsupport::SandboxRoad road;
    testsupport::TestClient& app = road.app;
    ASSERT_TRUE(
        road.LogIn([] { return P_Hero::g_Instance && P_Hero::g_Instance->lItem.size() == P_Hero::kRows; }));
    MainGameUIManager* town = MainGameUIManager::g_Instance;

    // The barracks: thirty spearmen for the hero without troops, picked through the roster.
    town->OnArmyCreate();
    P_BARRACKS* barracks = P_BARRACKS::g_Instance;
    barracks->OnHerochoice();
    ASSERT_TRUE(
        app.RunUntil([] { return RosterRow(kFree) && P_Hero::g_Instance->lItem.size() == P_Hero::kRows; }));
    app.RunFrames(10);
    RosterRow(kFree)->OnHero();
    ASSERT_EQ(barracks->nHeroUnique, kFree);
    EXPECT_EQ(barracks->lb_Title_Ment->text, "모집인원(0/48)");
    barracks->pl_unittype->Select("창병");
    barracks->ipcount->Set("30");
    // Thirty spearmen at 35 gold each. The town's gold label must later drop by the same sum, from
    // 125,000 to 123,950.
    EXPECT_EQ(barracks->lb_good->text, "1,050");
    barracks->OnRecruitment();
    ASSERT_TRUE(app.RunUntil([] { return Box() == "병력모집을 시작합니다."; }));
    ASSERT_TRUE(app.RunUntil([town] { return town->lb_Top_Gold->text == "123,950"; }));
    cPopMsg::g_Instance->OnExit();
    barracks->Cancel();

    // The roster shows the recruitment under way, then, its time over, the button that collects it.
    town->OnHuman();
    ASSERT_TRUE(app.RunUntil([] {
        const HeroItem* row = RosterRow(kFree);
        return row && row->lb_Type->text == "모집" && row->nTime > 0;
    }));
    FinishOnTheRoad(road, kFree);
    // The end was moved in the sandbox alone, so the roster is opened again to show it. The rows
    // are looked up afresh in each wait, because a pointer kept from before may belong to a row
    // since replaced.
    town->OnHuman();
    ASSERT_TRUE(app.RunUntil([] {
        const HeroItem* row = RosterRow(kFree);
        return row && row->Event() == HeroItem::EventKind::Done;
    }));
    EXPECT_EQ(RosterRow(kFree)->lb_Btn_Event->text, "모집 완료");
    RosterRow(kFree)->OnEvent();
    ASSERT_TRUE(app.RunUntil([] { return Notice() == "병력모집을 완료하였습니다."; }));
    EXPECT_EQ(P_EventMsg::g_Instance->spr_Icon->spriteName, "모병완료");
    P_EventMsg::g_Instance->OnExit();
    P_Hero::g_Instance->EnablePOP(false, true);

    // The army management lists the new army; a training raises it.
    PlusManager::g_Instance->OnArmyManagement();
    P_BARRACKS_MANAGEMENT* army = P_BARRACKS_MANAGEMENT::g_Instance;
    // The whole list in: its last part selects the remembered row, after which a tap is the player's.
    ASSERT_TRUE(app.RunUntil([army] { return army->nHeroUnique != 0 && ArmyRow(kFree); }));
    armyset* row = ArmyRow(kFree);
    EXPECT_EQ(row->nowcount, 30);
    EXPECT_EQ(row->armyclass, "spears");
    row->Onsclick();
    EXPECT_EQ(army->lb_training->text, "50");
    army->OnTraining();
    // One gold and one food for each of the thirty soldiers, the same rate the reply tests check.
    EXPECT_EQ(Box(), "해당 병력을 훈련시키겠습니까?\n훈련비용 : 금 30 / 군량 30\n(훈련도 +5)");
    cPopMsg::g_Instance->btn_OK->Click();
    ASSERT_TRUE(app.RunUntil([] { return Notice() == "병력 훈련을 완료하였습니다."; }));
    EXPECT_EQ(P_EventMsg::g_Instance->spr_Icon->spriteName, "창병훈련");
    EXPECT_EQ(Box(), "");
    // Waits for the refreshed list: the hero must still be the selected one, and his training must
    // have gone from 50 to 55.
    ASSERT_TRUE(
        app.RunUntil([army] { return army->nHeroUnique == kFree && army->lb_training->text == "55"; }));
    P_EventMsg::g_Instance->OnExit();
    army->OnCancel();

    // The command post: the hero leads them to the mine with two stars.
    town->OnArmyControl();
    P_COMMAND_POST* post = P_COMMAND_POST::g_Instance;
    PF_DUNGEON_LIST* mine = post->pflist[0];
    mine->OnHero();
    // Waiting for the thirty soldiers in the row makes sure the roster holds the list from after
    // the recruitment, since the command post works with the army of the hero picked there.
    ASSERT_TRUE(app.RunUntil([] {
        const HeroItem* h = RosterRow(kFree);
        return h && h->stItem.nArmyCount == 30 && P_Hero::g_Instance->lItem.size() == P_Hero::kRows;
    }));
    app.RunFrames(10);
    RosterRow(kFree)->OnHero();
    ASSERT_EQ(mine->nHeroUnique, kFree);
    EXPECT_EQ(mine->lb_unittype1->text, "창병");
    EXPECT_EQ(mine->lb_hp->text, "450");
    // One step up from a single star, which is why the expedition is expected to run with two.
    mine->OnUP();
    mine->Unit_Setting();
    mine->Unit_Outgoing();
    ASSERT_TRUE(app.RunUntil([] { return Box() == "장수와 병력이 출정을 하였습니다."; }));
    ASSERT_TRUE(app.RunUntil([mine] { return mine->UnderWay(); }));
    EXPECT_EQ(mine->ncount, 2);
    cPopMsg::g_Instance->OnExit();
    post->OnCancel();

    // Back: the roster's button asks for the result, which was won.
    FinishOnTheRoad(road, kFree);
    town->OnHuman();
    ASSERT_TRUE(app.RunUntil([] {
        const HeroItem* h = RosterRow(kFree);
        return h && h->Event() == HeroItem::EventKind::Done && h->lb_Type->text == "출정";
    }));
    RosterRow(kFree)->OnEvent();
    ASSERT_TRUE(app.RunUntil(
        [] { return Notice() == "병력이 출정을 성공하였습니다.\n보상은 우편함을 확인하세요."; }));
    EXPECT_EQ(P_EventMsg::g_Instance->spr_Icon->spriteName, "출정성공");
    // A won expedition comes back unhurt, so the injury sprite has to stay hidden.
    EXPECT_FALSE(P_EventMsg::g_Instance->spr_Hurt->gameObject()->activeSelf());
}

}  // namespace
