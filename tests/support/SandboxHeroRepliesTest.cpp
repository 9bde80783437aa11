/*
 * Checks the sandbox's hero replies twice: first by decoding the answers to single requests, then
 * by playing through them in the real client. The direct tests use a fresh world, read the roster
 * with List and look heroes up by id with Find, often before and after a request that changes
 * them. The client test logs in, opens windows through their own handlers and runs the client
 * until the expected state appears, since replies take effect while it runs. The hero ids used
 * here belong to the sandbox's sample data.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/cPopMsg.h"
#include "core/records/stHERO.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "heroes_items/HeroInfo.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/P_Hero.h"
#include "heroes_items/P_Hero_Upgrade.h"
#include "support/SandboxReplyReader.h"
#include "support/SandboxRoad.h"
#include "support/TestClient.h"
#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/Heroes.h"
#include "tools/sandbox/replies/Town.h"
#include "town/MainGameUIManager.h"
#include "town/P_Top.h"

namespace {

using sandbox::Server;
using testsupport::DecodedReply;
using testsupport::MakeRequest;
using testsupport::TextFields;

constexpr int64_t kSwords = 5005;
// His worn item, of type 41, shows in the list and the details, and it keeps him from being
// dismissed.
constexpr int64_t kWearing = 5007;
using sandbox::kRecruiter;
constexpr int64_t kUpgraded = 5001;  // two copies of his type stand beside him

// Every record of the list's messages, with each message's result.
struct HeroList {
    std::vector<int> results;
    std::vector<stHERO> heroes;
};

// Gathers the records of all messages into one list while keeping each message's result apart. A
// frame that does not decode is left out, so it shows up as a missing result or hero.
HeroList List(sandbox::World& world) {
    HeroList list;
    for (const std::vector<uint8_t>& frame :
         sandbox::Answer(world, Server::Main, MakeRequest("1150001", "1001|"))) {
        std::optional<DecodedReply> d = testsupport::DecodeReply(frame);
        if (!d) continue;
        list.results.push_back(d->head.usnCommand);
        for (int i = 0; i < d->head.usnCount; ++i) {
            stHERO h;
            h.set(&d->payload);
            list.heroes.push_back(h);
        }
    }
    return list;
}

// The pointer leads into the list's own vector, so the list must outlive it. It is null when no
// hero has the id.
const stHERO* Find(const HeroList& list, int64_t id) {
    for (const stHERO& h : list.heroes)
        if (h.nUnique == id) return &h;
    return nullptr;
}

// Gives -1 when there is no reply to decode, so that this cannot pass for the success code 0.
int Result(sandbox::World& world, const char* code7, const std::string& body) {
    std::optional<DecodedReply> d = testsupport::AnswerOne(world, Server::Main, code7, body);
    return d ? d->head.usnCommand : -1;
}

TEST(SandboxHeroReplies, HeroListSendsTheLordFirstThenHisHeroesOverTwoMessages) {
    sandbox::World world(40001, 40002);
    const HeroList list = List(world);
    // The first message carries 0 and the second 2, so in this list a result other than 0 is no
    // refusal.
    EXPECT_EQ(list.results, (std::vector<int>{0, 2}));
    ASSERT_EQ(list.heroes.size(), 11u);
    const stHERO& lord = list.heroes[0];
    // The lord travels as an ordinary hero record, told apart by the id -1 and grade 0. With him,
    // ten heroes make up the eleven records.
    EXPECT_EQ(lord.nUnique, -1);
    EXPECT_EQ(lord.nGrade, 0);
    EXPECT_EQ(lord.nLevel, 55);
    EXPECT_EQ(lord.nSTR, 12);
    for (uint8_t grade = 1; grade <= 4; ++grade)
        EXPECT_TRUE(std::any_of(list.heroes.begin(), list.heroes.end(),
                                [grade](const stHERO& h) { return h.nGrade == grade; }))
            << "grade " << int(grade);
    const stHERO* swords = Find(list, kSwords);
    ASSERT_TRUE(swords);
    EXPECT_EQ(swords->nArmyType, 1);
    EXPECT_EQ(swords->nArmyCount, 40);
    EXPECT_EQ(swords->nLEAD, 60);
    EXPECT_EQ(swords->nArmyFaith, 8750);
    EXPECT_TRUE(
        std::any_of(list.heroes.begin(), list.heroes.end(), [](const stHERO& h) { return h.nUse == 1; }));
    EXPECT_EQ(Find(list, kWearing)->nItemType, 41);
}

TEST(SandboxHeroReplies, TheRecruiterFinishesTwentySecondsOnTheSandboxsClock) {
    sandbox::World world(40001, 40002);
    const HeroList under = List(world);
    const stHERO* recruiting = Find(under, kRecruiter);
    ASSERT_TRUE(recruiting);
    EXPECT_EQ(recruiting->nState, 3);
    // A range, because a moment passes between the making of the world and the answer, which may
    // cost a whole second.
    EXPECT_GE(recruiting->nTime, 19);
    EXPECT_LE(recruiting->nTime, 20);

    // Moves the end of the task to the present instead of waiting for it. The next list must then
    // report state 4 with no time left, so the state follows from the clock when the list is asked
    // for.
    world.Of<sandbox::Heroes>(1001).tasks.at(kRecruiter).endsAt = sandbox::Heroes::Clock::now();
    const HeroList done = List(world);
    const stHERO* recruited = Find(done, kRecruiter);
    ASSERT_TRUE(recruited);
    EXPECT_EQ(recruited->nState, 4);
    EXPECT_EQ(recruited->nTime, 0);
}

TEST(SandboxHeroReplies, DetailsHaveSeventeenFieldsAndTheItemsThreeOptions) {
    sandbox::World world(40001, 40002);
    std::optional<DecodedReply> worn = testsupport::AnswerOne(world, Server::Main, "1151001", "1001|5007|");
    ASSERT_TRUE(worn);
    EXPECT_EQ(worn->head.usnCommand, 0);
    const std::vector<std::string> fields = TextFields(*worn);
    ASSERT_EQ(fields.size(), 17u);
    // Field 13 is the type of the worn item, 0 for none. Field 15 is the number of options, and
    // field 16 holds their values joined by ampersands, here six numbers for three options.
    EXPECT_EQ(fields[13], "41");
    EXPECT_EQ(fields[15], "3");
    EXPECT_EQ(fields[16], "1&5&7&3&12&120");
    std::optional<DecodedReply> bare = testsupport::AnswerOne(world, Server::Main, "1151001", "1001|5001|");
    ASSERT_TRUE(bare);
    const std::vector<std::string> none = TextFields(*bare);
    ASSERT_EQ(none.size(), 17u);
    // A hero without an item still gets all 17 fields, so the positions hold for both.
    EXPECT_EQ(none[13], "0");
    // An unknown hero of a known lord gives 1, while an unknown lord gives 250.
    EXPECT_EQ(Result(world, "1151001", "1001|4242|"), 1);
    EXPECT_EQ(Result(world, "1151001", "999|5001|"), 250);
}

TEST(SandboxHeroReplies, UpgradesConsumeTheCopiesAndGoldUntilNoneIsLeft) {
    sandbox::World world(40001, 40002);
    // Copied before the upgrade, as the request changes the state it is read from.
    const int64_t gold = world.Of<sandbox::TownState>(1001).gold;
    EXPECT_EQ(Result(world, "1154001", "1001|5001|"), 0);
    EXPECT_EQ(world.Of<sandbox::TownState>(1001).gold, gold - 1900);
    HeroList list = List(world);
    // One of the two copies is used up, which takes the list from 11 records to 10, and the hero
    // rises from level 10 to 11.
    EXPECT_EQ(list.heroes.size(), 10u);
    EXPECT_EQ(Find(list, kUpgraded)->nLevel, 11);
    EXPECT_EQ(Find(list, kUpgraded)->nSTR, 53);
    // Level 11 takes two copies; one is left.
    EXPECT_EQ(Result(world, "1154001", "1001|5001|"), 1);
    EXPECT_EQ(Result(world, "1154001", "1001|4242|"), 2);
    EXPECT_EQ(Result(world, "1154001", "1001|5008|"), 3) << "out recruiting";
}

TEST(SandboxHeroReplies, DismissalKeepsAHeroWearingAnItemOrOnATask) {
    sandbox::World world(40001, 40002);
    EXPECT_EQ(Result(world, "1158001", "1001|5007|"), 3);
    EXPECT_EQ(Result(world, "1158001", "1001|5008|"), 2);
    // The lord's own id is refused with 1, the same result as for a hero who is no longer there.
    EXPECT_EQ(Result(world, "1158001", "1001|-1|"), 1);
    EXPECT_EQ(Result(world, "1158001", "1001|5002|"), 0);
    // The list is a temporary here, which is fine for a null test but would not be for reading the
    // hero.
    EXPECT_FALSE(Find(List(world), 5002));
    EXPECT_EQ(Result(world, "1158001", "1001|5002|"), 1);
}

// ---- Through the client, as a player sees the heroes ----

bool Shown(const eng::ui::Panel* p) {
    return p->gameObject()->localPosition.x == 0;
}

// Looks the row up afresh in the roster's present cells, skipping empty ones. The tests call it
// again after the roster is refilled instead of holding on to a row.
HeroItem* RowOf(int64_t id) {
    for (const auto& ref : P_Hero::g_Instance->lItem)
        if (HeroItem* row = ref ? ref->GetComponent<HeroItem>() : nullptr; row && row->nUnique == id)
            return row;
    return nullptr;
}

TEST(SandboxHeroRoad, TheRosterListsTheHeroesAHeroIsUpgradedAndTheLordEscortsATransport) {
    testsupport::SandboxRoad road;
    testsupport::TestClient& app = road.app;
    ASSERT_TRUE(
        road.LogIn([] { return P_Hero::g_Instance && P_Hero::g_Instance->lItem.size() == P_Hero::kRows; }));

    // The town's hero button: the roster with the lord first among the idle.
    MainGameUIManager::g_Instance->OnHuman();
    P_Hero* roster = P_Hero::g_Instance;
    ASSERT_TRUE(app.RunUntil([&] { return roster->lItem.size() == P_Hero::kRows && RowOf(5001); }));
    EXPECT_TRUE(Shown(roster->p_Pop));
    HeroItem* recruiter = RowOf(kRecruiter);
    ASSERT_TRUE(recruiter);
    // The label reads "recruiting".
    EXPECT_EQ(recruiter->lb_Type->text, "등용");

    // A hero's row: his details, then the upgrade with one of his two copies.
    RowOf(5001)->OnHero();
    HeroInfo* info = HeroInfo::g_Instance;
    ASSERT_TRUE(app.RunUntil([&] { return Shown(info->p_Pop); }));
    EXPECT_EQ(info->lb_Level->text, "LV.10");
    // This hero wears nothing, so the item button has the plus picture.
    EXPECT_EQ(info->btn_Item->normalSprite, "item대장간기본_플러스");
    info->OnReeinforce();
    P_Hero_Upgrade* up = P_Hero_Upgrade::g_Instance;
    EXPECT_EQ(up->lb_price->text, "-1,900");
    up->OnReinforce();
    // The message says that the upgrade is complete. Waiting for it makes sure that the reply has
    // arrived before the windows are checked.
    ASSERT_TRUE(app.RunUntil([] { return cPopMsg::g_Instance->lb_Msg->text == "강화를 완료했습니다."; }));
    EXPECT_FALSE(Shown(info->p_Pop));
    // The roster is filled again after the upgrade, so its full size and the hero's row are waited
    // for before the new level is read.
    ASSERT_TRUE(app.RunUntil([&] { return roster->lItem.size() == P_Hero::kRows && RowOf(5001); }));
    EXPECT_EQ(RowOf(5001)->lb_Characters_level->text, "LV.11");
    EXPECT_EQ(RowOf(5009), nullptr) << "a copy was consumed";
    EXPECT_NE(RowOf(5010), nullptr);
    // The message and the roster are closed first, so that the guild's request opens the roster
    // anew.
    cPopMsg::g_Instance->OnExit();
    roster->OnExit();

    // The guild's escort, picked from the roster.
    P_Top* guild = P_Top::g_Instance;
    guild->EnablePOP(true);
    guild->OnGiftHero();
    ASSERT_TRUE(app.RunUntil([&] { return roster->lItem.size() == P_Hero::kRows && RowOf(-1); }));
    // The roster was opened to choose an escort, so a tap on a row hands the choice to the guild
    // window and closes the roster instead of showing details. The lord is passed as id -1 with
    // nKing set to 1.
    RowOf(-1)->OnHero();
    EXPECT_EQ(guild->nHeroUnique, -1);
    EXPECT_EQ(guild->nKing, 1);
    EXPECT_FALSE(Shown(roster->p_Pop));
}

}  // namespace
