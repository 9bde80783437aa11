#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/records/stMarketItem.h"
#include "support/SandboxReplyReader.h"
#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/Lord.h"
#include "tools/sandbox/replies/Town.h"

namespace {

using sandbox::Server;
using testsupport::DecodedReply;
using testsupport::MakeRequest;

int Result(sandbox::World& world, const char* code7, const std::string& body) {
    std::optional<DecodedReply> d = testsupport::AnswerOne(world, Server::Main, code7, body);
    return d ? d->head.usnCommand : -1;
}

// Every listing of every reply the request brings, and the result of the last reply.
struct Page {
    std::vector<stMarketItem> rows;
    int last = -1;
};
Page Listings(sandbox::World& world, const char* code7, const std::string& body) {
    Page page;
    for (const auto& frame : sandbox::Answer(world, Server::Main, MakeRequest(code7, body))) {
        std::optional<DecodedReply> d = testsupport::DecodeReply(frame);
        if (!d) continue;
        for (int i = 0; i < d->head.usnCount; ++i) {
            stMarketItem m;
            m.set(&d->payload);
            page.rows.push_back(m);
        }
        page.last = d->head.usnCommand;
    }
    return page;
}

TEST(SandboxMarketReplies, TheMarketPagesItsTwentyThreeListingsByEighteen) {
    sandbox::World world(40001, 40002);
    const Page first = Listings(world, "1190201", "1001|1|0|0|0||");
    EXPECT_EQ(first.rows.size(), 18u);
    EXPECT_EQ(first.last, 2);
    const Page second = Listings(world, "1190201", "1001|19|0|0|0||");
    EXPECT_EQ(second.rows.size(), 5u);
    EXPECT_TRUE(Listings(world, "1190201", "1001|24|0|0|0||").rows.empty());
}

TEST(SandboxMarketReplies, FiltersAndTheSearchNarrowTheList) {
    sandbox::World world(40001, 40002);
    const struct {
        const char* body;
        size_t rows;
    } cases[] = {
        {"1001|1|4|0|0||", 6}, {"1001|1|0|5|0||", 2},     {"1001|1|0|0|6||", 2},
        {"1001|1|2|0|1||", 3}, {"1001|1|0|0|0|녹용|", 1}, {"1001|1|0|0|0|없는것|", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(Listings(world, "1190201", c.body).rows.size(), c.rows);
    }
}

TEST(SandboxMarketReplies, BuyingTakesGemsAndPartOfTheStack) {
    sandbox::World world(40001, 40002);
    sandbox::TownState& town = world.Of<sandbox::TownState>(1001);
    EXPECT_EQ(Result(world, "1190501", "1001|9001|21|"), 1);
    town.gems = 50;
    EXPECT_EQ(Result(world, "1190501", "1001|9001|2|"), 3);
    town.gems = 150;
    EXPECT_EQ(Result(world, "1190501", "1001|9001|3|"), 0);
    EXPECT_EQ(town.gems, 60);
    EXPECT_EQ(Listings(world, "1190201", "1001|1|0|0|0|녹용|").rows.at(0).nItemValue, 17);
    EXPECT_EQ(Result(world, "1190501", "1001|8999|1|"), 2);
}

TEST(SandboxMarketReplies, OnlyOnesOwnListingIsWithdrawnAndComesBackToTheBag) {
    sandbox::World world(40001, 40002);
    EXPECT_EQ(Listings(world, "1190101", "1001|1|").rows.size(), 3u);
    EXPECT_EQ(Result(world, "1190301", "1001|9001|"), 1);
    const size_t bag = world.Of<sandbox::LordItems>(1001).bag.size();
    EXPECT_EQ(Result(world, "1190301", "1001|9004|"), 0);
    EXPECT_EQ(world.Of<sandbox::LordItems>(1001).bag.size(), bag + 1);
    EXPECT_EQ(Listings(world, "1190101", "1001|1|").rows.size(), 2u);
}

TEST(SandboxMarketReplies, ARegistrationChargesTheFeeAndTakesTheItemFromTheBag) {
    sandbox::World world(40001, 40002);
    sandbox::TownState& town = world.Of<sandbox::TownState>(1001);
    EXPECT_EQ(Result(world, "1190001", "1001|-1|5001|3|0|"), 8);
    town.gold = 100;
    EXPECT_EQ(Result(world, "1190001", "1001|-1|5001|3|10|"), 7);
    town.gold = 1000;
    EXPECT_EQ(Result(world, "1190001", "1001|-1|5001|21|10|"), 6);
    EXPECT_EQ(Result(world, "1190001", "1001|-1|4999|1|10|"), 2);
    EXPECT_EQ(Result(world, "1190001", "1001|-1|5001|3|10|"), 0);
    EXPECT_EQ(town.gold, 700);  // the lord's intellect of 8: rate 10
    auto& bag = world.Of<sandbox::LordItems>(1001).bag;
    EXPECT_EQ(sandbox::FindItem(bag, 5001)->count, 17);
    EXPECT_EQ(Listings(world, "1190101", "1001|1|").rows.size(), 4u);
    EXPECT_EQ(Listings(world, "1190201", "1001|19|0|0|0||").rows.size(), 6u);
}

}  // namespace
