/*
 * Checks how a simulated server keeps one lord's belongings: his bag, what he wears, the size of
 * the bag, his fatigue recharges and the figures that follow from his equipment. Most tests send
 * coded requests to a fresh world and read the replies through ReadList, Result or Text. A change
 * made by one request is confirmed by a later request to the same world, so the order inside a
 * test matters. The last test drives the real client windows instead, from the bag to the label
 * and the battle value that show the new attack.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "army_battle/BattleManager.h"
#include "army_battle/Monster.h"
#include "core/records/stItem.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "heroes_items/Inventory_Item.h"
#include "heroes_items/P_Inventory.h"
#include "heroes_items/P_ItemInfo.h"
#include "support/SandboxReplyReader.h"
#include "support/SandboxRoad.h"
#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/Lord.h"
#include "town/MainGameUIManager.h"

namespace {

using sandbox::Server;
using testsupport::DecodedReply;
using testsupport::MakeRequest;
using testsupport::TextFields;

// What a list request brought, gathered over all its messages. The two codes start at -1, so a
// code that no message set cannot pass for a real one.
struct List {
    std::vector<stItem> items;
    int result = -1;   // of the message with the records
    int closing = -1;  // of the last message
    // Counts the raw frames, including one that does not decode.
    size_t messages = 0;
};

// Sends one request and gathers the records of its whole answer, which may span several messages.
// The items keep the order in which they arrive, and the tests rely on that when they index them.
List ReadList(sandbox::World& world, const std::string& code7, const std::string& body) {
    List list;
    const sandbox::Frames frames = sandbox::Answer(world, Server::Main, MakeRequest(code7, body));
    list.messages = frames.size();
    for (const std::vector<uint8_t>& frame : frames) {
        std::optional<DecodedReply> d = testsupport::DecodeReply(frame);
        if (!d) {
            // ADD_FAILURE marks the test as failed but lets the reading go on; the fatal ASSERT
            // macros cannot be used in a function that returns a value.
            ADD_FAILURE() << "a frame that does not decode";
            continue;
        }
        // A message without records leaves result alone, so the closing message does not overwrite
        // it. For the full bag, result stays 0 from the message with the items while closing
        // becomes 2.
        if (d->head.usnCount > 0) list.result = d->head.usnCommand;
        list.closing = d->head.usnCommand;
        for (int i = 0; i < d->head.usnCount; ++i) {
            stItem item;
            // The records are read one after another from the same payload, so the calls must
            // follow the order in which they were written.
            item.set(&d->payload);
            list.items.push_back(item);
        }
    }
    return list;
}

// Keeps the order of the list, so comparing types also checks where an item was put or removed.
std::vector<int32_t> Types(const List& l) {
    std::vector<int32_t> types;
    for (const stItem& i : l.items)
        types.push_back(i.nItemType);
    return types;
}

// What the sample bag holds after its stacks and its first two weapons.
const std::vector<int32_t> kUsedAndHeroItems = {110, 41, 47, 70, 73, 76, 90, 210, 214, 215, 1000};

// Takes its first argument by value and appends to that copy, so the shared tail stays as it is. A
// test names just the front of the bag it expects, and the check still covers the whole bag.
std::vector<int32_t> Then(std::vector<int32_t> first, const std::vector<int32_t>& rest = kUsedAndHeroItems) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

int Result(sandbox::World& world, const std::string& code7, const std::string& body) {
    std::optional<DecodedReply> d = testsupport::AnswerOne(world, Server::Main, code7, body);
    return d ? d->head.usnCommand : -1;
}

std::vector<std::string> Text(sandbox::World& world, const std::string& code7, const std::string& body) {
    std::optional<DecodedReply> d = testsupport::AnswerOne(world, Server::Main, code7, body);
    return d ? TextFields(*d) : std::vector<std::string>{};
}

TEST(SandboxLordReplies, TheSampleLordCarriesStacksAWeaponAboveHisLevelHeroItemsAndUsableItems) {
    sandbox::World world(40001, 40002);
    const List bag = ReadList(world, "1160001", "1001|0|");
    // One message with the records and one that closes the list.
    EXPECT_EQ(bag.messages, 2u);
    EXPECT_EQ(bag.result, 0);
    EXPECT_EQ(bag.closing, 2);
    EXPECT_EQ(Types(bag), Then({84, 84, 86, 86, 86, 108, 183}));
    // Positions 5 and 6 are the weapons 108 and 183, after the five stacks; position 7 is 110, the
    // first entry of kUsedAndHeroItems.
    EXPECT_EQ(bag.items[5].nReinforce, 3);
    EXPECT_EQ(bag.items[7].nReinforce, 15);
    EXPECT_EQ(bag.items[5].nItemPart, 1);
    EXPECT_EQ(bag.items[6].nLevelLock, 60);
    EXPECT_EQ(bag.items[0].ItemName(), "녹용");

    const List worn = ReadList(world, "1160501", "1001|200|");
    EXPECT_EQ(Types(worn), (std::vector<int32_t>{185, 189, 187, 67}));
    EXPECT_EQ(worn.items[3].nItemPart, 5);
    EXPECT_EQ(worn.items[3].nItemCount, 12);
    EXPECT_EQ(worn.closing, 2);

    // The pickers' lists take their part of the bag.
    EXPECT_EQ(Types(ReadList(world, "1160001", "1001|1|")), (std::vector<int32_t>{108, 183}));
    // The second field of the request picks the part: 1 gives the two weapons, 100 the hero items
    // and 200 type 76. These are the same entries as in the full bag above.
    EXPECT_EQ(Types(ReadList(world, "1160001", "1001|100|")), (std::vector<int32_t>{41, 47}));
    EXPECT_EQ(Types(ReadList(world, "1160001", "1001|200|")), (std::vector<int32_t>{76}));
    // A part with nothing in it brings the closing message alone, so an empty list still ends with
    // 2.
    const List none = ReadList(world, "1160001", "1001|7|");
    EXPECT_EQ(none.messages, 1u);
    EXPECT_EQ(none.closing, 2);
    // 55 is below the level lock of 60 on the weapon 183, which is why putting it on is refused in
    // the equipping test.
    EXPECT_EQ(Text(world, "1171001", "1001|").at(0), "55");
}

TEST(SandboxLordReplies, MergingJoinsEveryStackOfTheMaterial) {
    sandbox::World world(40001, 40002);
    EXPECT_EQ(Result(world, "1163001", "1001|84|"), 0);
    EXPECT_EQ(Result(world, "1163001", "1001|86|"), 0);
    const List bag = ReadList(world, "1160001", "1001|0|");
    // The two stacks of 84 and the three of 86 become one each, in their old places, and the rest
    // of the bag keeps its order.
    EXPECT_EQ(Types(bag), Then({84, 86, 108, 183}));
    EXPECT_EQ(bag.items[0].nItemCount, 35);
    EXPECT_EQ(bag.items[1].nItemCount, 47);
    // An item number that is not a number gets 250, the same code as an unknown lord.
    EXPECT_EQ(Result(world, "1163001", "1001|x|"), 250);
}

TEST(SandboxLordReplies, EachTicketAddsFiveCellsUpToSixty) {
    sandbox::World world(40001, 40002);
    // Six tickets are used, giving 35, 40, 45, 50, 55 and 60 cells, so the bag starts at 30. The
    // seventh ticket, after the loop, is refused with 2 and leaves the size at 60.
    for (int size = 35; size <= 60; size += 5) {
        SCOPED_TRACE(size);
        EXPECT_EQ(Result(world, "1165301", "1001|"), 0);
        EXPECT_EQ(Text(world, "1162501", "1001|"), (std::vector<std::string>{std::to_string(size)}));
    }
    EXPECT_EQ(Result(world, "1165301", "1001|"), 2);
    EXPECT_EQ(Text(world, "1162501", "1001|"), (std::vector<std::string>{"60"}));
}

TEST(SandboxLordReplies, TheLordPutsOnWhatHisLevelAllowsAndTakesOffWhileTheBagHasRoom) {
    sandbox::World world(40001, 40002);
    // The three refusals come first; the lists read after the successful request show that they
    // moved nothing.
    EXPECT_EQ(Result(world, "1164101", "1001|-1|5007|"), 5);  // locked at 60
    EXPECT_EQ(Result(world, "1164101", "1001|-1|5001|"), 4);  // a material
    EXPECT_EQ(Result(world, "1164101", "1001|-1|9999|"), 2);
    EXPECT_EQ(Result(world, "1164101", "1001|-1|5006|"), 0);
    // A newly worn item goes to the end of the worn list, which later tests rely on when they take
    // worn.back().
    EXPECT_EQ(Types(ReadList(world, "1160501", "1001|200|")), (std::vector<int32_t>{185, 189, 187, 67, 108}));
    EXPECT_EQ(Types(ReadList(world, "1160001", "1001|0|")), Then({84, 84, 86, 86, 86, 183}));

    EXPECT_EQ(Result(world, "1164501", "1001|-1|6001|"), 0);
    // The piece 6001 came off with the request before, so it is no longer among the worn items and
    // the repeat gets 3.
    EXPECT_EQ(Result(world, "1164501", "1001|-1|6001|"), 3);
    EXPECT_EQ(Types(ReadList(world, "1160501", "1001|200|")), (std::vector<int32_t>{189, 187, 67, 108}));
}

TEST(SandboxLordReplies, AHeroTakesOnlyAHeroItemAndTheLordIsNoHero) {
    sandbox::World world(40001, 40002);
    // The second field says who puts the item on: -1 is the lord and 77 a hero. This request
    // refuses the lord with 1 even though 5009 is a hero item that hero 77 may take below.
    EXPECT_EQ(Result(world, "1164001", "1001|-1|5009|"), 1);
    EXPECT_EQ(Result(world, "1164001", "1001|77|5006|"), 4);
    EXPECT_EQ(Result(world, "1164001", "1001|77|9999|"), 2);
    EXPECT_EQ(Result(world, "1164001", "1001|77|5009|"), 0);
    // Type 41 has left the bag for the hero, so 47 is the one hero item still listed.
    EXPECT_EQ(Types(ReadList(world, "1160001", "1001|100|")), (std::vector<int32_t>{47}));
    EXPECT_EQ(Result(world, "1164101", "1001|-1|5010|"), 4);  // the lord cannot wear it
}

TEST(SandboxLordReplies, TheFatigueRechargeCostsGemsAndCountsTheDay) {
    sandbox::World world(40001, 40002);
    EXPECT_EQ(Text(world, "1181501", "1001|"), (std::vector<std::string>{"3"}));
    EXPECT_EQ(Result(world, "1181001", "1001|"), 0);
    EXPECT_EQ(Text(world, "1181501", "1001|"), (std::vector<std::string>{"2"}));
    EXPECT_EQ(Text(world, "1140001", "1001|").at(2), "50");
    EXPECT_EQ(Text(world, "1171001", "1001|").at(14), "200");
    // Two recharges of the day are still left, so it is the price that stops this one.
    EXPECT_EQ(Result(world, "1181001", "1001|"), 1);  // 50 gems left
}

TEST(SandboxLordReplies, TheLordIsFreeToHuntAndAMonsterComesWithTheSwitch) {
    sandbox::World world(40001, 40002);
    const sandbox::Frames frames = sandbox::Answer(world, Server::Main, MakeRequest("1173001", "1001|"));
    // Fatal on purpose: both frames are indexed below, and reading past the end of the vector
    // would be undefined.
    ASSERT_EQ(frames.size(), 2u);
    std::optional<DecodedReply> state = testsupport::DecodeReply(frames[0]);
    ASSERT_TRUE(state);
    // A reply carries the first six digits of the request's seven: 1173001 is answered as 117300.
    EXPECT_EQ(state->code, "117300");
    EXPECT_EQ(testsupport::TextFields(*state), (std::vector<std::string>{"0"}));
    std::optional<DecodedReply> monster = testsupport::DecodeReply(frames[1]);
    ASSERT_TRUE(monster);
    EXPECT_EQ(monster->code, "131000");
    // It can be fought.
    const std::string id = testsupport::TextFields(*monster).at(0);
    // The id comes from the reply just read, which proves that the announced monster is one the
    // world knows.
    EXPECT_EQ(Result(world, "1311001", "1001|" + id + "|"), 0);
}

TEST(SandboxLordReplies, AnUnknownLordGetsTheDatabaseRefusal) {
    sandbox::World world(40001, 40002);
    for (const char* code7 : {"1160001", "1160501", "1163001", "1165301", "1164001", "1164101", "1164501",
                              "1173001", "1181501", "1181001", "1118001"}) {
        SCOPED_TRACE(code7);
        const sandbox::Frames frames = sandbox::Answer(world, Server::Main, MakeRequest(code7, "999|0|"));
        // A refusal is a single message, also for the list requests that otherwise send records
        // and a closing message.
        ASSERT_EQ(frames.size(), 1u);
        std::optional<DecodedReply> d = testsupport::DecodeReply(frames[0]);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->head.usnCommand, 250);
    }
}

// The lord info works the figures out from what the lord wears, as the server does.
TEST(SandboxLordReplies, WhatTheLordWearsMakesHisFigures) {
    sandbox::World world(40001, 40002);
    // Asks for the lord info anew at each call, so it shows the state after the latest change.
    // Field 5 is left out of the comparison.
    auto figures = [&] {
        const std::vector<std::string> f = Text(world, "1171001", "1001|");
        return std::vector<std::string>{f.at(3), f.at(4), f.at(6), f.at(7), f.at(8), f.at(9)};
    };
    // Attack, defence, maximum HP, critical, block and evasion with the three sample pieces.
    EXPECT_EQ(figures(), (std::vector<std::string>{"85", "60", "500", "5.5", "3", "2.5"}));
    EXPECT_EQ(Result(world, "1164101", "1001|-1|5006|"),
              0);  // 청룡도 +3: attack 21, critical 1.5, evasion -2
    // The sword's options are added to the starting figures: 85 + 21 = 106, 5.5 + 1.5 = 7 and 2.5
    // - 2 = 0.5. The other three stay.
    EXPECT_EQ(figures(), (std::vector<std::string>{"106", "60", "500", "7", "3", "0.5"}));
    EXPECT_EQ(Result(world, "1164101", "1001|-1|5008|"), 0);  // 천룡검 +15 in its place: attack 57
    // 85 + 57 = 142. Had the first sword still counted, the attack would be 163, so this shows
    // that the new weapon replaces the old one.
    EXPECT_EQ(figures().at(0), "142");
    // Read straight from the world's state: the sword was put on last, so it is the last worn
    // item, and its id is what the take-off request needs.
    const int64_t sword = world.Of<sandbox::LordItems>(1001).worn.back().nUnique;
    EXPECT_EQ(Result(world, "1164501", "1001|-1|" + std::to_string(sword) + "|"), 0);
    // With the weapon off, the figures return exactly to the start, so nothing is left over from
    // either sword.
    EXPECT_EQ(figures(), (std::vector<std::string>{"85", "60", "500", "5.5", "3", "2.5"}));
    // The fight's figures follow: the monster takes the lord's attack.
    EXPECT_EQ(Result(world, "1164101", "1001|-1|5006|"), 0);
    const sandbox::Frames opened = sandbox::Answer(world, Server::Main, MakeRequest("1165601", "1001|"));
    ASSERT_EQ(opened.size(), 4u);
    std::optional<DecodedReply> monster = testsupport::DecodeReply(opened[1]);
    ASSERT_TRUE(monster);
    const std::vector<std::string> start =
        Text(world, "1311001", "1001|" + testsupport::TextFields(*monster).at(0) + "|");
    // 106 / 5 is 21.2, cut to 21. The attack of 85 without the sword would give 17, so the value
    // proves that the fight uses the new figure.
    EXPECT_EQ(start.at(2), "21");  // the monster's defence: a fifth of the lord's attack of 106
}

// Through the lord window: a weapon from the bag, equipped, raises the lord's attack where the
// window and the field fight read it.
TEST(SandboxLordRoad, EquippingAWeaponRaisesTheLordsAttack) {
    testsupport::SandboxRoad road;
    testsupport::TestClient& app = road.app;
    ASSERT_TRUE(road.LogIn(testsupport::SandboxRoad::FieldReady));
    MainGameUIManager::g_Instance->OnExchange();
    P_Inventory* window = P_Inventory::g_Instance;
    Inventory_Item* sword = nullptr;
    // The cells are filled while the client runs, so the search repeats until item 5006 turns up.
    // Empty cells are skipped before their component is read.
    ASSERT_TRUE(app.RunUntil([&] {
        for (const eng::Ref<eng::GameObject>& cell : window->lItem)
            if (cell && cell->GetComponent<Inventory_Item>()->nUnique == 5006)
                sword = cell->GetComponent<Inventory_Item>();
        return sword != nullptr;
    }));
    EXPECT_EQ(window->lb_Top_Value_Attack->text, "85");
    sword->OnItem();
    P_ItemInfo* details = P_ItemInfo::g_Instance;
    // OnUse acts on the item the details window shows, so the window has to be open first.
    ASSERT_TRUE(app.RunUntil([&] { return details->Shown(); }));
    details->OnUse();
    // The new attack arrives with a later reply, so the test waits for the battle value, 85 + 21 =
    // 106, before it reads the label.
    ASSERT_TRUE(app.RunUntil([] { return BattleManager::g_Instance->Monster_User->nAttack == 106; }));
    EXPECT_EQ(window->lb_Top_Value_Attack->text, "106");
}

}  // namespace
