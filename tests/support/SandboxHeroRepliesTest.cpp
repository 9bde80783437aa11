#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/records/stHERO.h"
#include "support/SandboxReplyReader.h"
#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/Heroes.h"
#include "tools/sandbox/replies/Town.h"

namespace {

using sandbox::Server;
using testsupport::DecodedReply;
using testsupport::MakeRequest;
using testsupport::TextFields;

constexpr int64_t kSwords = 5005;
constexpr int64_t kWearing = 5007;
using sandbox::kRecruiter;
constexpr int64_t kUpgraded = 5001;  // two copies of his type stand beside him

// Every record of the list's messages, with each message's result.
struct HeroList {
    std::vector<int> results;
    std::vector<stHERO> heroes;
};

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

const stHERO* Find(const HeroList& list, int64_t id) {
    for (const stHERO& h : list.heroes)
        if (h.nUnique == id) return &h;
    return nullptr;
}

int Result(sandbox::World& world, const char* code7, const std::string& body) {
    std::optional<DecodedReply> d = testsupport::AnswerOne(world, Server::Main, code7, body);
    return d ? d->head.usnCommand : -1;
}

TEST(SandboxHeroReplies, HeroListSendsTheLordFirstThenHisHeroesOverTwoMessages) {
    sandbox::World world(40001, 40002);
    const HeroList list = List(world);
    EXPECT_EQ(list.results, (std::vector<int>{0, 2}));
    ASSERT_EQ(list.heroes.size(), 11u);
    const stHERO& lord = list.heroes[0];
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
    EXPECT_GE(recruiting->nTime, 19);
    EXPECT_LE(recruiting->nTime, 20);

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
    EXPECT_EQ(fields[13], "41");
    EXPECT_EQ(fields[15], "3");
    EXPECT_EQ(fields[16], "1&5&7&3&12&120");
    std::optional<DecodedReply> bare = testsupport::AnswerOne(world, Server::Main, "1151001", "1001|5001|");
    ASSERT_TRUE(bare);
    const std::vector<std::string> none = TextFields(*bare);
    ASSERT_EQ(none.size(), 17u);
    EXPECT_EQ(none[13], "0");
    EXPECT_EQ(Result(world, "1151001", "1001|4242|"), 1);
    EXPECT_EQ(Result(world, "1151001", "999|5001|"), 250);
}

TEST(SandboxHeroReplies, UpgradesConsumeTheCopiesAndGoldUntilNoneIsLeft) {
    sandbox::World world(40001, 40002);
    const int64_t gold = world.Of<sandbox::TownState>(1001).gold;
    EXPECT_EQ(Result(world, "1154001", "1001|5001|"), 0);
    EXPECT_EQ(world.Of<sandbox::TownState>(1001).gold, gold - 1900);
    HeroList list = List(world);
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
    EXPECT_EQ(Result(world, "1158001", "1001|-1|"), 1);
    EXPECT_EQ(Result(world, "1158001", "1001|5002|"), 0);
    EXPECT_FALSE(Find(List(world), 5002));
    EXPECT_EQ(Result(world, "1158001", "1001|5002|"), 1);
}

}  // namespace
