// The sandbox's post box and social views: what a person trying the client sees of its sample data.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/records/stCONNECTUSER.h"
#include "core/records/stLevelRanking.h"
#include "core/records/stPostGetItem.h"
#include "core/records/stPostItem.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"
#include "support/SandboxReplyReader.h"
#include "support/SandboxRoad.h"
#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/Town.h"
#include "town/MainGameUIManager.h"
#include "town/P_ITEM_OBTAIN.h"
#include "town/P_POST.h"
#include "town/postItem.h"

namespace {

using sandbox::Server;
using testsupport::DecodedReply;
using testsupport::MakeRequest;
using testsupport::TextFields;

constexpr int32_t kSampleLord = 1001;

// Every reply frame of one request, decoded.
std::vector<DecodedReply> AnswerAll(sandbox::World& world, const std::string& code7, const std::string& body,
                                    int connection = 0) {
    testsupport::Request r = MakeRequest(code7, body);
    // The connection stands for one login. The unread-mail test sends 1, 1 and 2, and gets the
    // extra push on the first request of each connection.
    r.connection = connection;
    std::vector<DecodedReply> replies;
    for (const std::vector<uint8_t>& frame : sandbox::Answer(world, Server::Main, r)) {
        std::optional<DecodedReply> d = testsupport::DecodeReply(frame);
        EXPECT_TRUE(d);
        // A frame that cannot be decoded fails the test but is left out, so the rest of the answer
        // can still be looked at.
        if (d) replies.push_back(std::move(*d));
    }
    return replies;
}

// The records of a list over its replies, and the results in order.
template <class Record>
std::vector<Record> Records(std::vector<DecodedReply>& replies, std::vector<int>* results = nullptr) {
    // Reading uses up each reply's payload, so a set of replies can be turned into records once.
    std::vector<Record> records;
    for (DecodedReply& d : replies) {
        // Noted before the records are read, so a reply with no records still adds its result.
        if (results) results->push_back(d.head.usnCommand);
        for (int i = 0; i < d.head.usnCount; ++i) {
            Record r;
            r.set(&d.payload);
            records.push_back(r);
        }
    }
    return records;
}

int Result(sandbox::World& world, const std::string& code7, const std::string& body) {
    std::optional<DecodedReply> d = testsupport::AnswerOne(world, Server::Main, code7, body);
    // -1 is no reply at all, which keeps it apart from the refusals checked below.
    return d ? d->head.usnCommand : -1;
}

std::vector<stPostGetItem> Take(sandbox::World& world, const std::string& code7, const std::string& body) {
    std::vector<DecodedReply> replies = AnswerAll(world, code7, body);
    std::vector<int> results;
    std::vector<stPostGetItem> got = Records<stPostGetItem>(replies, &results);
    // A list ends with result 2 on its last reply; the ones before it carry 0.
    EXPECT_EQ(results.back(), 2);
    return got;
}

TEST(SandboxPostReplies, TheSampleLordHasSixLettersInTwoReplies) {
    sandbox::World world(40001, 40002);
    std::vector<DecodedReply> replies = AnswerAll(world, "1159551", "1001|");
    std::vector<int> results;
    const std::vector<stPostItem> letters = Records<stPostItem>(replies, &results);
    // Six letters do not go out in one reply: the first has result 0 for more to come, the second
    // 2 for the end.
    EXPECT_EQ(results, (std::vector<int>{0, 2}));
    ASSERT_EQ(letters.size(), 6u);
    EXPECT_EQ(letters[0].nUnique, 9001);
    EXPECT_EQ(letters[0].Nickname(), "운영자");
    EXPECT_EQ(letters[5].Nickname(), "[ff0000]빨강군주");
    EXPECT_NE(letters[0].nGift, 0);
    EXPECT_EQ(letters[5].nGift, 0);  // nothing attached
    EXPECT_EQ(Result(world, "1159551", "77|"), sandbox::kDatabaseError);
}

TEST(SandboxPostReplies, TakingCreditsTheTownMarksTheLetterAndRefusesASecondTake) {
    sandbox::World world(40001, 40002);
    // Copied before the take, because the town in the World changes with it.
    const int64_t gold = world.Of<sandbox::TownState>(kSampleLord).gold;
    const std::vector<stPostGetItem> got = Take(world, "1159651", "1001|9001|");
    ASSERT_EQ(got.size(), 1u);
    // Larger than a signed 32-bit number can hold (2147483647), so the amount has to stay 64 bits
    // wide from the letter through the reply to the town's gold.
    EXPECT_EQ(got[0].nValue, 3000000000);
    EXPECT_EQ(world.Of<sandbox::TownState>(kSampleLord).gold, gold + 3000000000);

    std::optional<DecodedReply> detail = testsupport::AnswerOne(world, Server::Main, "1159601", "1001|9001|");
    ASSERT_TRUE(detail);
    const std::vector<std::string> fields = TextFields(*detail);
    ASSERT_EQ(fields.size(), 18u);
    // The last field is the taken mark: -1 once taken, 0 while the things still wait.
    EXPECT_EQ(fields[17], "-1");
    // A second take has a result of its own, 20, while a letter without attachments and a letter
    // that does not exist both give 1.
    EXPECT_EQ(Result(world, "1159651", "1001|9001|"), 20);
    EXPECT_EQ(Result(world, "1159651", "1001|9006|"), 1);  // a letter with nothing attached
    EXPECT_EQ(Result(world, "1159651", "1001|1|"), 1);
}

TEST(SandboxPostReplies, ALetterListsItsFiveAttachmentsAndItsTakenMark) {
    sandbox::World world(40001, 40002);
    std::optional<DecodedReply> d = testsupport::AnswerOne(world, Server::Main, "1159601", "1001|9005|");
    ASSERT_TRUE(d);
    const std::vector<std::string> fields = TextFields(*d);
    // Two leading fields, five attachments of three fields each and the taken mark: 2 + 5 * 3 + 1
    // = 18.
    ASSERT_EQ(fields.size(), 18u);
    // The end of the range is exclusive, so this takes fields 2 to 7, the first two attachments.
    EXPECT_EQ(std::vector<std::string>(fields.begin() + 2, fields.begin() + 8),
              (std::vector<std::string>{"57", "1", "0", "120", "1", "3"}));
    EXPECT_EQ(fields[17], "0");
    std::optional<DecodedReply> plain = testsupport::AnswerOne(world, Server::Main, "1159601", "1001|9006|");
    ASSERT_TRUE(plain);
    // An empty attachment slot begins with 0, and the letter keeps its place for it.
    EXPECT_EQ(TextFields(*plain)[2], "0");
}

TEST(SandboxPostReplies, DeletingIsRefusedWhileThingsWaitAndTakingAllBringsThemFiveToAReply) {
    sandbox::World world(40001, 40002);
    // The same letter is refused here and deleted further down; what changes in between is that
    // its attachments are taken.
    EXPECT_EQ(Result(world, "1159701", "1001|9002|"), 1);
    // Letter 9006 has nothing attached, so it can go straight away.
    EXPECT_EQ(Result(world, "1159701", "1001|9006|"), 0);

    std::vector<DecodedReply> replies = AnswerAll(world, "1159671", "1001|");
    std::vector<int> results;
    const std::vector<stPostGetItem> got = Records<stPostGetItem>(replies, &results);
    // Nine things at five to a reply make two replies, of five and four, hence the results 0 and
    // 2.
    EXPECT_EQ(got.size(), 9u);
    EXPECT_EQ(results, (std::vector<int>{0, 2}));
    EXPECT_EQ(Result(world, "1159671", "1001|"), 1);  // nothing left

    EXPECT_EQ(Result(world, "1159701", "1001|9002|"), 0);
    // One letter was deleted on its own before and one after the take-all; this request clears
    // those that remain.
    EXPECT_EQ(Result(world, "1159751", "1001|"), 0);
    std::vector<DecodedReply> list = AnswerAll(world, "1159551", "1001|");
    EXPECT_TRUE(Records<stPostItem>(list).empty());
}

TEST(SandboxPostReplies, UnreadMailUntilEveryLetterIsOpenedAndOneTopThreePushPerLogin) {
    sandbox::World world(40001, 40002);
    std::vector<DecodedReply> first = AnswerAll(world, "1159901", "1001|", 1);
    // The first request of a login brings two frames: the unread mark, then the push 110100 with a
    // rank and a name.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(TextFields(first[0]), (std::vector<std::string>{"1"}));
    EXPECT_EQ(first[1].code, "110100");
    EXPECT_EQ(TextFields(first[1]), (std::vector<std::string>{"2", "청룡장군"}));
    EXPECT_EQ(AnswerAll(world, "1159901", "1001|", 1).size(), 1u);  // the same login
    EXPECT_EQ(AnswerAll(world, "1159901", "1001|", 2).size(), 2u);  // the next one

    // Opening a letter is enough to make it read. Nothing is taken here, so unread and untaken are
    // separate marks.
    for (const char* id : {"9001", "9002", "9003", "9004", "9005", "9006"})
        testsupport::AnswerOne(world, Server::Main, "1159601", std::string("1001|") + id + "|");
    std::optional<DecodedReply> none = testsupport::AnswerOne(world, Server::Main, "1159901", "1001|");
    ASSERT_TRUE(none);
    EXPECT_EQ(TextFields(*none), (std::vector<std::string>{"0"}));
}

TEST(SandboxCommunityReplies, ADozenRankedLordsInTwoReplies) {
    sandbox::World world(40001, 40002);
    std::vector<DecodedReply> replies = AnswerAll(world, "1143001", "1001|");
    std::vector<int> results;
    const std::vector<stLevelRanking> ranking = Records<stLevelRanking>(replies, &results);
    EXPECT_EQ(results, (std::vector<int>{0, 2}));
    ASSERT_EQ(ranking.size(), 12u);
    EXPECT_EQ(ranking[1].Nickname(), "청룡장군");
    // Neighbours are compared from the second lord on, and equal levels are allowed.
    for (size_t i = 1; i < ranking.size(); ++i)
        EXPECT_GE(ranking[i - 1].nLevel, ranking[i].nLevel);
}

// A new player sees the sample lords' names as they are; one letter's sender alone carries colour
// markup, for the tests of its escape.
TEST(SandboxCommunityReplies, TheRankedAndConnectedLordsHavePlainNames) {
    sandbox::World world(40001, 40002);
    std::vector<DecodedReply> ranked = AnswerAll(world, "1143001", "1001|");
    for (const stLevelRanking& r : Records<stLevelRanking>(ranked))
        EXPECT_EQ(r.Nickname().find('['), std::string::npos) << r.Nickname();
    std::vector<DecodedReply> users = AnswerAll(world, "1141001", "1001|1|");
    for (const stCONNECTUSER& u : Records<stCONNECTUSER>(users))
        EXPECT_EQ(u.Nickname().find('['), std::string::npos) << u.Nickname();
}

TEST(SandboxCommunityReplies, TheSampleTownHoldsTheLordAndSixOthers) {
    sandbox::World world(40001, 40002);
    std::vector<DecodedReply> replies = AnswerAll(world, "1141001", "1001|1|");
    std::vector<int> results;
    const std::vector<stCONNECTUSER> users = Records<stCONNECTUSER>(replies, &results);
    EXPECT_EQ(results, (std::vector<int>{0, 2}));
    // The asking lord is listed too, and first: one and six others make seven.
    ASSERT_EQ(users.size(), 7u);
    EXPECT_EQ(users[0].nUnique, kSampleLord);
    std::vector<DecodedReply> elsewhere = AnswerAll(world, "1141001", "1001|2|");
    // An empty list still gets one reply, with result 2 and no records, so the client learns that
    // the list has ended.
    ASSERT_EQ(elsewhere.size(), 1u);
    EXPECT_EQ(elsewhere[0].head.usnCommand, 2);
    EXPECT_EQ(elsewhere[0].head.usnCount, 0);
}

TEST(SandboxCommunityReplies, ALordsFiguresOrNotFound) {
    sandbox::World world(40001, 40002);
    std::optional<DecodedReply> d = testsupport::AnswerOne(world, Server::Main, "1142001", "1001|3002|");
    ASSERT_TRUE(d);
    EXPECT_EQ(TextFields(*d),
              (std::vector<std::string>{"95", "11200", "9100", "1320000", "92", "88", "75", "60"}));
    // Lord 1001 is known and lord 9 is not, so this is the plain not-found result rather than the
    // database error an unknown asker gets elsewhere.
    EXPECT_EQ(Result(world, "1142001", "1001|9|"), 1);
    std::optional<DecodedReply> own = testsupport::AnswerOne(world, Server::Main, "1142001", "1001|1001|");
    ASSERT_TRUE(own);
    // The lord's own figures have the same eight fields; their values are left open here.
    EXPECT_EQ(TextFields(*own).size(), 8u);
}

}  // namespace

namespace {

bool Shown(const eng::ui::Panel* p) {
    // Windows are hidden by moving them aside, not by switching them off, so the position tells
    // whether one is on view.
    return p && p->gameObject()->localPosition.x == 0;
}

size_t RowsToTake() {
    size_t n = 0;
    // A letter can be taken from while its reward button is active. Null rows are passed over.
    for (const eng::Ref<eng::GameObject>& row : P_POST::g_Instance->postlist)
        if (row && row->GetComponent<postItem>()->btnreward->activeSelf()) ++n;
    return n;
}

// After 모두 받기 the letters behind the received-items pop-up keep their 받기 buttons until its
// last batch is closed with OK: the take-all reply does not ask for the list again, the pop-up's
// last OK does.
TEST(SandboxPostRoad, TakingAllClearsTheReceiveButtonsOnceTheLastBatchIsClosed) {
    testsupport::SandboxRoad road;
    testsupport::TestClient& app = road.app;
    // Both windows are used straight after the login, so it waits until they exist.
    ASSERT_TRUE(road.LogIn([] { return P_POST::g_Instance && MainGameUIManager::g_Instance; }));
    MainGameUIManager::g_Instance->OnPost();
    ASSERT_TRUE(app.RunUntil([] { return P_POST::g_Instance->postlist.size() == 6; }));
    // Of the six letters one has nothing attached, which leaves five buttons.
    EXPECT_EQ(RowsToTake(), 5u);
    P_POST::g_Instance->OnAll_receipt();
    P_ITEM_OBTAIN* got = P_ITEM_OBTAIN::g_Instance;
    ASSERT_TRUE(app.RunUntil([&] { return Shown(got->p_Pop); }));
    EXPECT_EQ(RowsToTake(), 5u);
    got->ONEXIT();  // nine things: five, then four
    // The second batch needs a moment to come up, so the pop-up is looked at after two frames.
    app.RunFrames(2);
    EXPECT_TRUE(Shown(got->p_Pop));
    got->ONEXIT();
    // No frames are run here: the last OK hides the pop-up within the call.
    EXPECT_FALSE(Shown(got->p_Pop));
    // Taking does not delete, so six letters come back. The size is part of the condition because
    // an empty list has no buttons either and would pass too early.
    ASSERT_TRUE(app.RunUntil([] { return P_POST::g_Instance->postlist.size() == 6 && RowsToTake() == 0; }));
}

}  // namespace
