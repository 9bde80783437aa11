/*
 * Checks the sandbox's smithy, shop and piece merchant by sending requests to a fresh world and
 * reading the replies. Requests that spend something are followed by another request that shows
 * what is left, so both the answer and the state behind it are tested. The order within a test
 * matters, since each request works on the gold, gems, stones, pieces and counters the earlier
 * ones left. Some tests write to TownState directly to reach a shortage or a surplus quickly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/SandboxReplyReader.h"
#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/Town.h"

namespace {

using sandbox::Server;
using testsupport::DecodedReply;
using Fields = std::vector<std::string>;

// The reply's result code, where 0 is success and other values are refusals. Without a single
// decodable reply it gives -1, which no test here expects.
int Result(sandbox::World& world, const std::string& code7, const std::string& body) {
    std::optional<DecodedReply> d = testsupport::AnswerOne(world, Server::Main, code7, body);
    return d ? d->head.usnCommand : -1;
}

Fields Text(sandbox::World& world, const std::string& code7, const std::string& body) {
    std::optional<DecodedReply> d = testsupport::AnswerOne(world, Server::Main, code7, body);
    return d ? testsupport::TextFields(*d) : Fields{};
}

// The balance is asked for with a request of its own, so it shows what the world holds after the
// last step. at() throws if the reply had no fields, which fails the test.
std::string Gold(sandbox::World& world) {
    return Text(world, "1140001", "1001|").at(0);
}
std::string Gems(sandbox::World& world) {
    return Text(world, "1140001", "1001|").at(2);
}

// ---- The smithy ----

TEST(SandboxForgeReplies, TheStonesAndThePreviewComeFromTheBag) {
    sandbox::World world(40001, 40002);
    // The bag's stones, the same 47 that lead the previews below. The other preview fields are the
    // stones needed, the chance in percent and the gold.
    EXPECT_EQ(Text(world, "1163501", "1001|86|"), Fields{"47"});
    // The weapon at +3: two stones, 80.5%, 2,000 gold.
    EXPECT_EQ(Text(world, "1166001", "1001|5006|"), (Fields{"47", "2", "80.5", "2000"}));
    EXPECT_EQ(Text(world, "1166001", "1001|5007|"), (Fields{"47", "1", "100", "500"}));
    // At the top level, not equipment, worn or not there: no such item to reinforce.
    for (const char* item : {"5008", "5003", "6001", "9999"}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(Result(world, "1166001", std::string("1001|") + item + "|"), 1);
        EXPECT_EQ(Result(world, "1167001", std::string("1001|") + item + "|"), 1);
    }
}

TEST(SandboxForgeReplies, AttemptsSpendStonesAndGoldAndEveryThirdFails) {
    sandbox::World world(40001, 40002);
    // The reply gives success as 1 or 0, then the level before the attempt: the weapon was at +3
    // and is now at +4. The gold was 125,000 and the attempt took 2,000 of it.
    EXPECT_EQ(Text(world, "1167001", "1001|5006|"), (Fields{"1", "3"}));
    EXPECT_EQ(Gold(world), "123000");
    EXPECT_EQ(Text(world, "1163501", "1001|86|"), Fields{"45"});
    EXPECT_EQ(Text(world, "1167001", "1001|5006|"), (Fields{"1", "4"}));
    // Aiming at +6 and failing loses a level.
    EXPECT_EQ(Text(world, "1167001", "1001|5006|"), (Fields{"0", "5"}));
    // The failure at +5 put the weapon back to +4, where a try takes 3 stones. The count went from
    // 47 to 45 at +3, then to 42 at +4 and to 39 at +5, so a failed attempt costs its stones too.
    EXPECT_EQ(Text(world, "1166001", "1001|5006|"), (Fields{"39", "3", "74", "2500"}));
}

TEST(SandboxForgeReplies, AnAttemptWithoutTheStonesOrTheGoldIsRefused) {
    sandbox::World world(40001, 40002);
    sandbox::TownState& town = world.Of<sandbox::TownState>(1001);
    // One short of the 2,000 gold that the weapon at +3 takes.
    town.gold = 1999;
    EXPECT_EQ(Result(world, "1167001", "1001|5006|"), 3);
    // Enough gold for the tries below, so that it is the stones that run out. Failed tries must
    // also answer 0, as the result code says that the attempt was made and the text says how it
    // went.
    town.gold = 1000000;
    // Fifteen tries on the new sword use the stones up.
    for (int i = 0; i < 15; ++i)
        ASSERT_EQ(Result(world, "1167001", "1001|5007|"), 0) << i;
    EXPECT_EQ(Result(world, "1167001", "1001|5007|"), 2);
}

// ---- The shop ----

TEST(SandboxShopReplies, APurchaseCostsItsGemsAndTheHeroTokenComesOnceAMonth) {
    sandbox::World world(40001, 40002);
    EXPECT_EQ(Result(world, "1180001", "1001|1|1|"), 0);
    EXPECT_EQ(Gems(world), "130");
    // The hero token costs 1,000 gems, so 130 are too few. A refusal must leave the gems as they
    // were.
    EXPECT_EQ(Result(world, "1180001", "1001|4|4|"), 2);
    EXPECT_EQ(Gems(world), "130");
    EXPECT_EQ(Result(world, "1180001", "1001|9|1|"), 1);

    // Sets enough gems for two tokens, so the second purchase below is refused for the month's
    // limit and not for its price.
    world.Of<sandbox::TownState>(1001).gems = 2500;
    EXPECT_EQ(Result(world, "1180001", "1001|4|4|"), 0);
    EXPECT_EQ(Gems(world), "1500");
    EXPECT_EQ(Result(world, "1180001", "1001|4|4|"), 3);
    EXPECT_EQ(Gems(world), "1500");
}

// ---- The piece merchant ----

TEST(SandboxMerchantReplies, TheOfferHasItsCountersAndSixProductsOneSoldOut) {
    sandbox::World world(40001, 40002);
    const Fields offer = Text(world, "1370001", "1001|");
    // Three counters and six products of six fields each make 39. The counters are the paid
    // renewals left, the free ones left and the pieces held.
    ASSERT_EQ(offer.size(), 39u);
    EXPECT_EQ((Fields{offer[0], offer[1], offer[2]}), (Fields{"2", "1", "1500"}));
    int soldOut = 0;
    // Product k starts at field 3 + 6 * k; its price is at 5 + 6 * k, its sold flag at 6 + 6 * k
    // and its id at 7 + 6 * k. The sixth product's flag is thus field 36.
    for (size_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(offer[7 + 6 * k], std::to_string(k + 1));
        soldOut += offer[6 + 6 * k] != "0";
    }
    EXPECT_EQ(soldOut, 1);
    EXPECT_EQ(offer[6 + 6 * 5], "1");
}

TEST(SandboxMerchantReplies, AProductSellsOnceForItsPiecesAndNotPastThem) {
    sandbox::World world(40001, 40002);
    EXPECT_EQ(Result(world, "1370101", "1001|1|"), 0);
    EXPECT_EQ(Text(world, "1370001", "1001|").at(2), "1450");
    EXPECT_EQ(Text(world, "1370001", "1001|").at(6), "1");
    // Sold just now, sold out from the start and not on the offer all give the same result, 1.
    EXPECT_EQ(Result(world, "1370101", "1001|1|"), 1);
    EXPECT_EQ(Result(world, "1370101", "1001|6|"), 1);
    EXPECT_EQ(Result(world, "1370101", "1001|99|"), 1);
    for (const char* id : {"2", "3", "4", "5"})
        EXPECT_EQ(Result(world, "1370101", std::string("1001|") + id + "|"), 0) << id;
    // The first product cost 50 pieces and these four cost 700 together: 1,500 - 50 - 700 = 750.
    EXPECT_EQ(Text(world, "1370001", "1001|").at(2), "750");

    // The next offer's hero token costs more than is left.
    ASSERT_EQ(Result(world, "1370201", "1001|1|"), 0);
    const Fields offer = Text(world, "1370001", "1001|");
    EXPECT_EQ(offer.at(7 + 6 * 4), "15");
    EXPECT_EQ(offer.at(5 + 6 * 4), "900");
    // Product 15 costs 900 pieces against the 750 left, and the refusal takes none of them.
    EXPECT_EQ(Result(world, "1370101", "1001|15|"), 2);
    EXPECT_EQ(Text(world, "1370001", "1001|").at(2), "750");
}

TEST(SandboxMerchantReplies, ANewOfferUsesItsCountAndThePaidOneItsGems) {
    sandbox::World world(40001, 40002);
    const std::string first = Text(world, "1370001", "1001|").at(3);
    // The last field chooses how the new offer is paid for: 1 uses the free count, 0 uses gems.
    // Other values are refused, as the end of the test shows.
    EXPECT_EQ(Result(world, "1370201", "1001|1|"), 0);
    Fields offer = Text(world, "1370001", "1001|");
    EXPECT_EQ((Fields{offer[0], offer[1]}), (Fields{"2", "0"}));
    EXPECT_NE(offer[3], first);
    EXPECT_EQ(offer[6 + 6 * 5], "0") << "a new offer has nothing sold";
    EXPECT_EQ(Result(world, "1370201", "1001|1|"), 1);

    EXPECT_EQ(Result(world, "1370201", "1001|0|"), 0);
    EXPECT_EQ(Gems(world), "50");
    // The 50 gems left are too few. This refusal must not use up a paid renewal, or the one after
    // the gems are raised would fail.
    EXPECT_EQ(Result(world, "1370201", "1001|0|"), 2);
    world.Of<sandbox::TownState>(1001).gems = 1000;
    EXPECT_EQ(Result(world, "1370201", "1001|0|"), 0);
    // Both paid renewals are used, so the result is 1, as it was for the used-up free one.
    EXPECT_EQ(Result(world, "1370201", "1001|0|"), 1);
    offer = Text(world, "1370001", "1001|");
    EXPECT_EQ((Fields{offer[0], offer[1]}), (Fields{"0", "0"}));
    EXPECT_EQ(Result(world, "1370201", "1001|2|"), 250);
}

TEST(SandboxForgeShopMerchantReplies, AnUnknownLordGetsTheDatabaseRefusal) {
    sandbox::World world(40001, 40002);
    // One body serves all these requests because the lord's id comes first in each.
    for (const char* code7 : {"1163501", "1166001", "1167001", "1180001", "1370001", "1370101", "1370201"}) {
        SCOPED_TRACE(code7);
        EXPECT_EQ(Result(world, code7, "999|5006|1|"), 250);
    }
}

}  // namespace
