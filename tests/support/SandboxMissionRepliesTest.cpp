/*
 * Checks harvests and hero missions at two levels: coded requests put straight to a sandbox World,
 * and a client that logs in and is worked through its own windows. Ask() gives the result and text
 * fields of one reply, TaskOf() reads a hero's task out of the hero list, and Finish() ends a task
 * early so that no test waits out a mission. A mission is started, runs out and is then collected,
 * or is cancelled before that. Outcomes come in a fixed turn kept by the World, so the order of
 * collects decides which reward a test sees.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/records/stHERO.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/P_Event_FindHero.h"
#include "heroes_items/P_Hero.h"
#include "support/SandboxReplyReader.h"
#include "support/SandboxRoad.h"
#include "support/TestClient.h"
#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/Heroes.h"
#include "tools/sandbox/replies/Missions.h"
#include "tools/sandbox/replies/Town.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"
#include "town/TimerItem.h"

namespace {

using sandbox::Server;
using testsupport::DecodedReply;
using testsupport::TextFields;

constexpr int32_t kLord = 1001;
constexpr int64_t kHero = 5001;
using sandbox::kRecruiter;

struct Answer {
    // Stays -1 when no reply could be read, so that case never looks like result 0.
    int result = -1;
    std::vector<std::string> fields;
};

Answer Ask(sandbox::World& world, const char* code7, const std::string& body) {
    std::optional<DecodedReply> d = testsupport::AnswerOne(world, Server::Main, code7, body);
    if (!d) return {};
    return {d->head.usnCommand, TextFields(*d)};
}

// The task code and seconds left the hero list shows for a hero (-1: the lord's row).
struct Task {
    // 0 is idle, 1 and 2 are a search under way and over, 3 and 4 a recruitment under way and
    // over. -1 means the hero was not found in the list.
    int state = -1;
    int time = -1;
};
Task TaskOf(sandbox::World& world, int64_t id) {
    for (const std::vector<uint8_t>& frame :
         sandbox::Answer(world, Server::Main, testsupport::MakeRequest("1150001", "1001|"))) {
        std::optional<DecodedReply> d = testsupport::DecodeReply(frame);
        // Records lie one after another in the payload and set() moves past the one it reads, so
        // the rows before the wanted hero have to be read too.
        for (int i = 0; d && i < d->head.usnCount; ++i) {
            stHERO h;
            h.set(&d->payload);
            if (h.nUnique == id) return {h.nState, h.nTime};
        }
    }
    return {};
}

size_t HeroCount(sandbox::World& world) {
    return world.Of<sandbox::Heroes>(kLord).list.size();
}

// The mission of a hero over, on the sandbox's clock.
void Finish(sandbox::World& world, int64_t id) {
    // at() throws when the hero has no task, so a mission must exist before this call. The
    // recruiter has one from the start of a World; the lord's own is kept under -1.
    world.Of<sandbox::Heroes>(kLord).tasks.at(id).endsAt = sandbox::Heroes::Clock::now();
}

TEST(SandboxMissionReplies, FarmAndMineAreReadyAgainAMinuteAfterEachCollectAndEveryThirdBringsTheBonus) {
    sandbox::World world(40001, 40002);
    // A reference, so later checks see the town as it changes, while food and gold below are
    // copies that keep the starting amounts.
    const sandbox::TownState& town = world.Of<sandbox::TownState>(kLord);
    const int64_t food = town.food;
    const int64_t gold = town.gold;
    EXPECT_EQ(Ask(world, "1250001", "1001|").fields, (std::vector<std::string>{"1", "1"}));

    EXPECT_EQ(Ask(world, "1251001", "1001|").fields, (std::vector<std::string>{"0"}));
    // At level 55 one harvest is 55 * 2 + 20 = 130 food.
    EXPECT_EQ(town.food, food + 55 * 2 + 20);
    EXPECT_EQ(Ask(world, "1250001", "1001|").fields, (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(Ask(world, "1251001", "1001|").result, 1) << "not grown yet";
    EXPECT_EQ(town.food, food + 130);

    sandbox::Harvests& harvests = world.Of<sandbox::Harvests>(kLord);
    // The collect above was the first, so these are the second, third and fourth, and the bonus
    // falls on the middle one.
    for (const char* bonus : {"0", "1", "0"}) {
        // Setting the last collect back by the full regrowth time makes the farm ready at once;
        // the boundary itself counts as grown.
        harvests.farm.collectedAt = sandbox::Harvests::Clock::now() - sandbox::Harvests::kRegrowth;
        EXPECT_EQ(Ask(world, "1250001", "1001|").fields[0], "1");
        const Answer a = Ask(world, "1251001", "1001|");
        EXPECT_EQ(a.result, 0);
        EXPECT_EQ(a.fields, (std::vector<std::string>{bonus}));
    }
    // Four harvests of 130 and nothing more: neither the refused collect nor the bonus changes the
    // food.
    EXPECT_EQ(town.food, food + 4 * 130);

    EXPECT_EQ(Ask(world, "1252001", "1001|").fields, (std::vector<std::string>{"0"}));
    // The mine's yield is 55 * 10 + 100 = 650 gold.
    EXPECT_EQ(town.gold, gold + 55 * 10 + 100);
    EXPECT_EQ(Ask(world, "1252001", "1001|").result, 1);
    EXPECT_EQ(Ask(world, "1252001", "999|").result, 250);
}

TEST(SandboxMissionReplies, AMissionRunsThirtySecondsOnTheHerosRowAndCostsItsGold) {
    sandbox::World world(40001, 40002);
    const sandbox::TownState& town = world.Of<sandbox::TownState>(kLord);
    const int64_t gold = town.gold;
    EXPECT_EQ(Ask(world, "1155501", "1001|5001|2|0|").result, 0);
    // The third field picks the length and with it the price: 2 costs 1200 here, and 3 costs 2400
    // further down.
    EXPECT_EQ(town.gold, gold - 1200);
    const Task searching = TaskOf(world, kHero);
    EXPECT_EQ(searching.state, 1);
    EXPECT_GE(searching.time, 29);
    EXPECT_LE(searching.time, 30);
    EXPECT_EQ(Ask(world, "1155001", "1001|5001|1|0|").result, 2) << "busy";

    // The lord goes himself with the lord flag.
    EXPECT_EQ(Ask(world, "1155001", "1001|0|3|1|").result, 0);
    // With the lord flag set the hero field is 0, and the task turns up on the row whose id is -1.
    EXPECT_EQ(TaskOf(world, -1).state, 3);
    EXPECT_EQ(town.gold, gold - 1200 - 2400);

    Finish(world, kHero);
    // Running out turns state 1 into 2 but does not free the hero; that takes a collect.
    EXPECT_EQ(TaskOf(world, kHero).state, 2);
    EXPECT_EQ(TaskOf(world, kHero).time, 0);
}

TEST(SandboxMissionReplies, AStartIsRefusedForAnUnknownHeroABadOptionOrTooLittleGold) {
    sandbox::World world(40001, 40002);
    EXPECT_EQ(Ask(world, "1155501", "1001|4999|1|0|").result, 1);
    // Option 4 is past the last length, a lord flag of 2 is neither yes nor no, and x is not a
    // number: all three give 4.
    EXPECT_EQ(Ask(world, "1155501", "1001|5001|4|0|").result, 4);
    EXPECT_EQ(Ask(world, "1155501", "1001|5001|1|2|").result, 4);
    EXPECT_EQ(Ask(world, "1155501", "1001|x|1|0|").result, 4);
    EXPECT_EQ(Ask(world, "1155501", "1001|5008|1|0|").result, 2) << "out recruiting";
    // 599 is too little even for the shortest mission. The gold is lowered after the other
    // refusals so that none of them can be put down to an empty purse.
    world.Of<sandbox::TownState>(kLord).gold = 599;
    EXPECT_EQ(Ask(world, "1155501", "1001|5001|1|0|").result, 3);
    EXPECT_EQ(Ask(world, "1155501", "7|5001|1|0|").result, 250);
    // A refused start must leave no task behind.
    EXPECT_EQ(TaskOf(world, kHero).state, 0);
}

TEST(SandboxMissionReplies, ACancelGivesHalfTheGoldBackAndOnlyAMissionUnderWayOfItsKindCanBeCancelled) {
    sandbox::World world(40001, 40002);
    const sandbox::TownState& town = world.Of<sandbox::TownState>(kLord);
    const int64_t gold = town.gold;
    ASSERT_EQ(Ask(world, "1155501", "1001|5001|3|0|").result, 0);
    // Searches and recruitments have separate cancel codes, 1156501 and 1156001, and a cancel sent
    // with the wrong one leaves the mission running, as the later successful cancel shows.
    EXPECT_EQ(Ask(world, "1156001", "1001|5001|0|").result, 2) << "not a recruitment";
    EXPECT_EQ(Ask(world, "1156501", "1001|5002|0|").result, 2) << "on no mission";
    EXPECT_EQ(Ask(world, "1156501", "1001|4999|0|").result, 1);
    EXPECT_EQ(Ask(world, "1156501", "1001|5001|0|").result, 0);
    // Option 3 cost 2400, of which half, 1200, comes back.
    EXPECT_EQ(town.gold, gold - 2400 + 1200);
    EXPECT_EQ(TaskOf(world, kHero).state, 0);
    EXPECT_EQ(Ask(world, "1156501", "1001|5001|0|").result, 2);

    // A finished mission is collected, not cancelled.
    Finish(world, kRecruiter);
    EXPECT_EQ(Ask(world, "1156001", "1001|5008|0|").result, 2);
}

TEST(SandboxMissionReplies, TheFortuneSearchBringsAHerbAnItemAndAHeroInTurn) {
    sandbox::World world(40001, 40002);
    const size_t heroes = HeroCount(world);
    ASSERT_EQ(Ask(world, "1155501", "1001|5001|1|0|").result, 0);
    EXPECT_EQ(Ask(world, "1157501", "1001|5001|0|").result, 2) << "not finished";
    // A leading 0 is the herb alone. After a 1, the next field tells an item (1, then its number
    // and name) from a hero (2, then the hero type), so the last row is a hero of type 13.
    const std::vector<std::vector<std::string>> rewards = {
        {"0"}, {"1", "1", "73", "은제 키브 상자"}, {"1", "2", "13"}};
    for (const std::vector<std::string>& reward : rewards) {
        // The sizes 1, 4 and 3 differ, so the trace names the round that failed.
        SCOPED_TRACE(reward.size());
        Finish(world, kHero);
        const Answer a = Ask(world, "1157501", "1001|5001|0|");
        EXPECT_EQ(a.result, 0);
        EXPECT_EQ(a.fields, reward);
        EXPECT_EQ(TaskOf(world, kHero).state, 0);
        // Collecting freed the hero, so the search is started again for the next round. The start
        // after the last round leaves him searching, which the recruitment check at the end relies
        // on.
        ASSERT_EQ(Ask(world, "1155501", "1001|5001|1|0|").result, 0);
    }
    // Three rounds were collected but one of them brought a hero.
    EXPECT_EQ(HeroCount(world), heroes + 1);
    EXPECT_EQ(world.Of<sandbox::Heroes>(kLord).list.back().nHeroType, 13);
    EXPECT_EQ(Ask(world, "1157001", "1001|5001|0|").result, 2) << "a search is no recruitment";
}

TEST(SandboxMissionReplies, TheRecruitmentBringsAHeroThenAFailureAndRefusesAHeroWithNoSlotLeft) {
    sandbox::World world(40001, 40002);
    const size_t heroes = HeroCount(world);
    Finish(world, kRecruiter);
    EXPECT_EQ(TaskOf(world, kRecruiter).state, 4);
    const Answer hero = Ask(world, "1157001", "1001|5008|0|");
    EXPECT_EQ(hero.result, 0);
    EXPECT_EQ(hero.fields, (std::vector<std::string>{"1", "13"}));
    EXPECT_EQ(HeroCount(world), heroes + 1);
    EXPECT_EQ(TaskOf(world, kRecruiter).state, 0) << "collected, the task is off his row";
    EXPECT_EQ(Ask(world, "1157001", "1001|5008|0|").result, 2);

    ASSERT_EQ(Ask(world, "1155001", "1001|0|1|1|").result, 0);
    // The turn runs on across heroes: the recruiter's collect brought a hero, so the lord's brings
    // the failure.
    Finish(world, -1);
    EXPECT_EQ(Ask(world, "1157001", "1001|0|1|").fields, (std::vector<std::string>{"0"}));
    EXPECT_EQ(TaskOf(world, -1).state, 0);

    // The next one would bring a hero: with every slot taken it is refused and stays to collect.
    sandbox::Heroes& list = world.Of<sandbox::Heroes>(kLord);
    // Fills the list to 29 entries. The ids count up from 6000 with the list's size, so the added
    // heroes differ from one another, and the cast is needed because braces refuse a narrowing
    // from size_t.
    while (list.list.size() < 29)
        list.list.push_back({.nUnique = 6000 + static_cast<int64_t>(list.list.size()), .nHeroType = 2});
    ASSERT_EQ(Ask(world, "1155001", "1001|5001|1|0|").result, 0);
    Finish(world, kHero);
    EXPECT_EQ(Ask(world, "1157001", "1001|5001|0|").result, 3);
    // Still 4, not 0: the refusal keeps the finished recruitment for a later collect.
    EXPECT_EQ(TaskOf(world, kHero).state, 4);
}

// ---- Through the client, as a player collects and sends a hero out ----

TEST(SandboxMissionRoad, TheFarmIsCollectedIntoTheMoneyBarAndAHeroPickedThroughTheRosterGoesOnASearch) {
    testsupport::SandboxRoad road;
    testsupport::TestClient& app = road.app;
    // Waits for the level as well as the ripe farm, because the harvest of 130 shown below is
    // worked out from level 55.
    ASSERT_TRUE(road.LogIn([] {
        const MainGameUIManager* town = MainGameUIManager::g_Instance;
        return town && town->TimerItem_Food->Tappable() && LordState::Level() == 55;
    }));
    MainGameUIManager* town = MainGameUIManager::g_Instance;
    EXPECT_EQ(town->TimerItem_Food->lb_Value->text, "130");
    EXPECT_EQ(town->lb_Top_Food->text, "34,000");

    // The harvest flies into the money bar, which then shows it.
    ASSERT_TRUE(town->TimerItem_Food->spr_Icon->gameObject()
                    ->FindChild("Collider")
                    ->GetComponent<eng::ui::Button>()
                    ->Click());
    // The item hides first and the bar catches up afterwards, so the two are awaited one after the
    // other: 34,000 + 130 = 34,130.
    ASSERT_TRUE(app.RunUntil([&] { return !town->TimerItem_Food->gameObject()->activeSelf(); }));
    ASSERT_TRUE(app.RunUntil([&] { return town->lb_Top_Food->text == "34,130"; }));

    // A fortune search of 12 hours for the first hero, picked through the roster.
    P_Event_FindHero* search = P_Event_FindHero::g_Instance;
    search->EnablePOP(true);
    search->OnHero();
    HeroItem* row = nullptr;
    // The roster fills from a reply, so its rows appear some frames after OnHero(). Entries can be
    // null and are skipped.
    ASSERT_TRUE(app.RunUntil([&] {
        for (const eng::Ref<eng::GameObject>& obj : P_Hero::g_Instance->lItem) {
            HeroItem* h = obj ? obj->GetComponent<HeroItem>() : nullptr;
            if (h && h->nUnique == kHero) row = h;
        }
        return row != nullptr;
    }));
    app.RunFrames(30);
    row->OnHero();
    EXPECT_EQ(search->nHeroUnique, kHero);
    EXPECT_EQ(search->lb_SucPercent->text, "성공확률 15%");  // charm 40 over 6 hours
    search->OnUp();
    search->OnStart();
    // A window counts as closed once its panel has been moved away from x = 0.
    ASSERT_TRUE(app.RunUntil([&] { return search->p_Pop->gameObject()->localPosition.x != 0; }));
    // OnUp() went from 6 hours to 12, whose price is 1200: 125,000 - 1,200 = 123,800.
    ASSERT_TRUE(app.RunUntil([&] { return town->lb_Top_Gold->text == "123,800"; }));

    // The roster shows the search under way with its time.
    town->OnHuman();
    // The lambda below captures row by reference. Without this reset it could return at once with
    // the pointer found in the earlier roster, whose rows may since have been rebuilt.
    row = nullptr;
    ASSERT_TRUE(app.RunUntil([&] {
        for (const eng::Ref<eng::GameObject>& obj : P_Hero::g_Instance->lItem) {
            HeroItem* h = obj ? obj->GetComponent<HeroItem>() : nullptr;
            if (h && h->nUnique == kHero) row = h;
        }
        return row != nullptr;
    }));
    EXPECT_EQ(row->lb_Type->text, "기연");
    // Some of the thirty seconds have gone by in the frames run since the start, so the check
    // leaves a margin.
    EXPECT_GT(row->nTime, 20);
}

}  // namespace
