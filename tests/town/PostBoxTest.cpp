// The post box: its list, one letter, taking and deleting, the received-items pop-up and the
// unread-mail mark, through the replies a fake main server sends.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/AnimationItem.h"
#include "core/PopupManager.h"
#include "core/ReplyCommon.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Group.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/P_Hero.h"
#include "support/ReplyWriter.h"
#include "town/MainGameUIManager.h"
#include "town/P_ITEM_OBTAIN.h"
#include "town/P_POST.h"
#include "town/P_POST_DETAIL.h"
#include "town/TownTest.h"
#include "town/postItem.h"

namespace {

using testsupport::ReplyWriter;
using towntest::Sent;
using towntest::SentList;

// Every reply code in the refusal table shares this text for result 250, so one constant keeps
// those seven rows in step.
constexpr const char* kDatabaseText = "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)";
// Sprite name expected in a letter's attachment slot that holds nothing, both before a detail has
// filled it and after the letter is closed. The received-items pop-up uses a different name,
// "asd", for its own empty icons.
constexpr const char* kEmptySlot = "item대장간기본_밑플러스없을때";

struct Letter {
    int64_t id;
    uint8_t profile;
    std::string nickname;
    std::string title;
    uint8_t gift;
};

// Builds one part of the letter list. The tests send result 0 for a part with more to follow and 2
// for the last one, and the loading overlay is expected to stay up until that 2 arrives.
std::vector<uint8_t> ListReply(uint8_t result, const std::vector<Letter>& letters) {
    ReplyWriter w("115955");
    // The row count is narrowed to 16 bits and must match the number of rows written below it, so
    // a long list has to be split over several replies.
    w.Head(result, static_cast<int16_t>(letters.size()));
    for (const Letter& l : letters)
        w.Long(l.id).Byte(l.profile).FixedText(l.nickname, 20).FixedText(l.title, 26).Byte(l.gift);
    return w.Frame(true);
}

struct Thing {
    int32_t item;
    int64_t value;
    uint8_t reinforce;
};

// The code is a parameter because taking one letter (115965) and taking all (115967) are answered
// with the same row layout: item, 64-bit value, reinforcement byte. Results 0 and 2 mean "more
// follows" and "last part", as in the list.
std::vector<uint8_t> TakeReply(const char* code, uint8_t result, const std::vector<Thing>& things) {
    ReplyWriter w(code);
    w.Head(result, static_cast<int16_t>(things.size()));
    for (const Thing& t : things)
        w.Int(t.item).Long(t.value).Byte(t.reinforce);
    return w.Frame(true);
}

// The head's count is zero here; the content is one text whose fields are separated by bars, as in
// DetailText or the "3|" of the unread mark.
std::vector<uint8_t> TextReply(const char* code, uint8_t result, const std::string& text) {
    return ReplyWriter(code).Head(result, 0).Text(text).Frame();
}

// For replies where the result byte says everything: the refusals and the successful deletions.
std::vector<uint8_t> HeadOnly(const char* code, uint8_t result) {
    return ReplyWriter(code).Head(result, 0).Frame();
}

// Date, text, five attachments and the taken mark.
std::string DetailText(const std::string& taken) {
    // Eighteen fields: date and text, five triples of item, count and reinforcement, then the
    // taken mark. The triples read 57 x1 +0, 120 x1 +3, 9 x30 +0, then two with item 0 that must
    // show as empty slots.
    return "2024-05-20|출정 보상입니다.|57|1|0|120|1|3|9|30|0|0|0|0|0|0|0|" + taken + "|";
}

// Item ids run from 100 and values from 1, so Things(12) gives items 100 to 111. Distinct ids let
// a test tell which thing landed in which icon.
std::vector<Thing> Things(int n) {
    std::vector<Thing> things;
    for (int i = 0; i < n; ++i)
        things.push_back({100 + i, i + 1, 0});
    return things;
}

class PostBoxTest : public towntest::TownTest {
  protected:
    // The three pointers are read only after the town is open. A failed ASSERT in SetUp keeps the
    // test body from running, so the tests can use the pointers without checking them.
    void SetUp() override {
        TownTest::SetUp();
        OpenTown();
        post = P_POST::g_Instance;
        detail = P_POST_DETAIL::g_Instance;
        obtain = P_ITEM_OBTAIN::g_Instance;
        ASSERT_TRUE(post && detail && obtain);
    }

    // The post button, and the list it asks for.
    void OpenPostBox(const std::vector<Letter>& letters) {
        // Delivering a single reply with result 2 completes the list in one step. The closing
        // SentSinceLast throws away the list request, so a test that follows sees only what its
        // own actions send.
        MainGameUIManager::g_Instance->OnPost();
        Deliver(ListReply(2, letters));
        SentSinceLast();
    }

    // Gives null for an index past the end or an empty entry. The tests dereference the result
    // directly, so where the list length is in doubt, assert it first.
    postItem* Row(size_t i) const {
        eng::GameObject* obj = i < post->postlist.size() ? post->postlist[i].get() : nullptr;
        return obj ? obj->GetComponent<postItem>() : nullptr;
    }

    // Opens letter 9001 and shows its detail.
    void OpenLetter(const std::string& taken = "0") {
        OpenPostBox({{9001, 1, "출정대", "전리품", 1}});
        Row(0)->OnDetail();
        Deliver(TextReply("115960", 0, DetailText(taken)));
        SentSinceLast();
        // An ASSERT inside a helper returns from the helper only; the calling test carries on,
        // with the failure recorded.
        ASSERT_TRUE(Shown(detail->p_Pop));
    }

    // The tables hold pointers to members, so the expression picks the k-th icon field of this
    // particular pop-up. The index is not checked; the tests stay within slots 0 to 4.
    std::string Icon(size_t k) const { return (detail->*(P_POST_DETAIL::kItemIcons[k]))->spriteName; }
    std::string IconLabel(size_t k) const { return (detail->*(P_POST_DETAIL::kItemLabels[k]))->text; }
    std::string Obtained(size_t k) const { return (obtain->*(P_ITEM_OBTAIN::kIcons[k]))->spriteName; }
    float ObtainedX(size_t k) const {
        return (obtain->*(P_ITEM_OBTAIN::kIcons[k]))->gameObject()->localPosition.x;
    }
    std::string ObtainedLabel(size_t k) const { return (obtain->*(P_ITEM_OBTAIN::kLabels[k]))->text; }

    P_POST* post = nullptr;
    P_POST_DETAIL* detail = nullptr;
    P_ITEM_OBTAIN* obtain = nullptr;
};

// ---- The list ----

TEST_F(PostBoxTest, ListInThreeRepliesKeepsArrivalOrderAndTheOverlayUntilTheLast) {
    MainGameUIManager::g_Instance->OnPost();
    // A request's code is the code of its reply with a 1 appended: 1159551 asks for what 115955
    // answers. The same pairing holds for the other post box requests below.
    EXPECT_EQ(SentSinceLast(), (SentList{{"1159551", "1234|"}}));
    EXPECT_TRUE(Shown(post->p_Pop));
    Deliver(ListReply(0, {{11, 1, "가", "첫째", 1}, {12, 2, "나", "둘째", 0}}));
    EXPECT_TRUE(OverlayUp());
    Deliver(ListReply(0, {{13, 3, "다", "셋째", 1}}));
    EXPECT_TRUE(OverlayUp());
    Deliver(ListReply(2, {{14, 4, "라", "넷째", 0}}));
    EXPECT_FALSE(OverlayUp());

    ASSERT_EQ(post->postlist.size(), 4u);
    // Rows are named by their zero-padded place in the whole list, not within one reply: the
    // single row of the third reply is "00003". The counter has to run on across parts for this to
    // hold.
    const char* names[] = {"00000", "00001", "00002", "00003"};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(post->postlist[i]->name, names[i]);
        EXPECT_EQ(Row(i)->nUnique, static_cast<int64_t>(11 + i));
    }
    EXPECT_EQ(Row(0)->lbname->text, "가");
    EXPECT_EQ(Row(2)->lbtitle->text, "셋째");
    EXPECT_TRUE(Row(0)->btnreward->activeSelf());
    EXPECT_FALSE(Row(1)->btnreward->activeSelf());  // nothing to take
    EXPECT_EQ(Row(0)->sprmain->spriteName, MainGameUIManager::ProfileSprite(1));
    EXPECT_EQ(Row(2)->sprmain->spriteName, MainGameUIManager::ProfileSprite(3));
    EXPECT_EQ(Row(3)->sprmain->spriteName, postItem::Portrait(0));  // profile 4: the template's
    EXPECT_FALSE(post->objlist->activeSelf());
}

TEST_F(PostBoxTest, SendersNamesShowLiterallyWhileTitlesKeepTheirColours) {
    // Both strings carry colour codes, but only the title's may be interpreted. Comparing
    // processedText shows the difference: the sender keeps "[ff0000]X" whole, while the title
    // loses its two tags and reads "황금 상자".
    OpenPostBox({{21, 1, "[ff0000]X", "[ffd700]황금[-] 상자", 1}});
    EXPECT_EQ(Row(0)->lbname->processedText(), "[ff0000]X");
    EXPECT_EQ(Row(0)->lbtitle->processedText(), "황금 상자");
    Row(0)->OnDetail();
    EXPECT_EQ(detail->lb_ninkname->processedText(), "[ff0000]X");
    EXPECT_EQ(detail->lb_post_title->processedText(), "황금 상자");
}

TEST_F(PostBoxTest, ListsOfOneTwentyAndTwoHundredFiftyLetters) {
    // The box is opened three times without being closed in between. Since the size must equal n
    // each time, a new opening has to replace the earlier rows: 20 after the second pass, not 21.
    for (size_t n : {size_t{1}, size_t{20}, size_t{250}}) {
        SCOPED_TRACE(n);
        MainGameUIManager::g_Instance->OnPost();
        std::vector<Letter> letters;
        for (size_t i = 0; i < n; ++i) {
            letters.push_back({static_cast<int64_t>(i + 1), 1, "보낸이", "제목", 0});
            // Sends a reply at every fiftieth letter and at the end. For 250 letters that is five
            // replies, four with result 0 and the last with 2; for 1 or 20 letters it is a single
            // reply with 2.
            if (letters.size() == 50 || i + 1 == n) {
                Deliver(ListReply(i + 1 == n ? 2 : 0, letters));
                letters.clear();
            }
        }
        ASSERT_EQ(post->postlist.size(), n);
        EXPECT_EQ(Row(n - 1)->nUnique, static_cast<int64_t>(n));
        char last[24];
        // The last name follows from the zero-based index, so 250 letters end at "00249".
        std::snprintf(last, sizeof last, "%05zu", n - 1);
        EXPECT_EQ(post->postlist.back()->name, last);
        EXPECT_FALSE(OverlayUp());
        SentSinceLast();
    }
}

TEST_F(PostBoxTest, ARowTapAsksForItsLetterAndFillsTheHeaderAtOnce) {
    OpenPostBox({{9001, 2, "출정대", "전리품", 1}});
    Tap(Row(0)->gameObject()->FindChild("BG"));
    EXPECT_EQ(SentSinceLast(), (SentList{{"1159601", "1234|9001|"}}));
    // The header comes from the tapped row, so number, portrait, sender and title are right before
    // the server has answered.
    EXPECT_EQ(detail->nUnique, 9001);
    EXPECT_EQ(detail->mainspr->spriteName, MainGameUIManager::ProfileSprite(2));
    EXPECT_EQ(detail->lb_ninkname->text, "출정대");
    EXPECT_EQ(detail->lb_post_title->text, "전리품");
    EXPECT_FALSE(Shown(detail->p_Pop));  // the reply opens it
}

TEST_F(PostBoxTest, TheRowsReceiveButtonTakesThatLetter) {
    OpenPostBox({{9001, 1, "출정대", "전리품", 1}});
    // Plants a leftover in the gift list. The request itself must empty the list, otherwise things
    // from an earlier take would be shown together with this letter's.
    post->giftlist.push_back({1, 1, 0});
    Tap(Row(0)->btnreward);
    EXPECT_EQ(SentSinceLast(), (SentList{{"1159651", "1234|9001|"}}));
    EXPECT_TRUE(post->giftlist.empty());
}

// ---- One letter ----

TEST_F(PostBoxTest, DetailShowsEachAttachmentByItsCountAndReinforcement) {
    // Only "-1" turns the taken mark on. Zero and a field that is not a number both leave it off.
    for (const char* taken : {"-1", "0", "x"}) {
        SCOPED_TRACE(taken);
        OpenLetter(taken);
        EXPECT_EQ(detail->lb_today->text, "2024-05-20");
        EXPECT_EQ(detail->lb_content->text, "출정 보상입니다.");
        // A single plain item has no label, a reinforced one shows "+3" instead of its count, and
        // a larger count shows as a number. The two zero items fall back to the empty sprite.
        const std::vector<std::pair<std::string, std::string>> expected = {
            {"57", ""}, {"120", "+3"}, {"9", "30"}, {kEmptySlot, ""}, {kEmptySlot, ""}};
        for (size_t k = 0; k < expected.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(Icon(k), expected[k].first);
            EXPECT_EQ(IconLabel(k), expected[k].second);
        }
        EXPECT_EQ(detail->spr_GetIcon->gameObject()->activeSelf(), std::string(taken) == "-1");
        EXPECT_TRUE(Shown(post->p_Pop));  // beneath
        EXPECT_FALSE(OverlayUp());
        // Closes the letter so that the next pass opens it from the list again; the requests this
        // causes are then dropped.
        detail->OnCancel();
        SentSinceLast();
    }
}

TEST_F(PostBoxTest, ALetterShortOfEighteenFieldsIsLoggedAndChangesNothing) {
    OpenPostBox({{9001, 1, "출정대", "전리품", 1}});
    Row(0)->OnDetail();
    Deliver(TextReply("115960", 0, "2024-05-20|본문|57|1|0|"));
    // Five values plus the empty piece after the final bar make the six that the log reports.
    EXPECT_TRUE(app.LoggedContaining("Letter with 6 of its 18 fields"));
    EXPECT_FALSE(Shown(detail->p_Pop));
    // The date was present in the short text, yet must not appear: the field count is checked
    // before anything is filled in.
    EXPECT_TRUE(detail->lb_today->text.empty());
    EXPECT_EQ(Icon(0), kEmptySlot);
    EXPECT_FALSE(OverlayUp());
}

TEST_F(PostBoxTest, ClosingALetterEmptiesItsSlotsAndBringsTheListBackRefreshed) {
    OpenLetter();
    Tap(detail->p_Pop->gameObject()->FindChild("BTN_Cancel"));
    EXPECT_FALSE(Shown(detail->p_Pop));
    EXPECT_TRUE(Shown(post->p_Pop));
    // Closing the letter asks for the list again, and the old rows go at the request, not at the
    // reply.
    EXPECT_EQ(SentSinceLast(), (SentList{{"1159551", "1234|"}}));
    EXPECT_TRUE(post->postlist.empty());  // until the list comes again
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(Icon(k), kEmptySlot);
        EXPECT_EQ(IconLabel(k), "");
    }
}

// ---- Taking ----

TEST_F(PostBoxTest, TakingOneLetterShowsItsThingsThenRefreshesListMoneyAndPotionsInOrder) {
    OpenLetter();
    Tap(detail->p_Pop->gameObject()->FindChild("BTN_Receipt"));
    EXPECT_EQ(SentSinceLast(), (SentList{{"1159651", "1234|9001|"}}));
    Deliver(TakeReply("115965", 2, {{57, 1, 0}, {120, 1, 3}, {9, 30, 0}, {66, 5, 0}, {70, 2, 0}}));
    EXPECT_TRUE(Shown(obtain->p_Pop));
    // The order matters in this comparison: list, then money, then potions. All three go out on
    // the last take reply, while the pop-up is still open.
    EXPECT_EQ(SentSinceLast(), (SentList{{"1159551", "1234|"}, {"1140001", "1234|"}, {"1330001", "1234|"}}));
    const char* icons[] = {"57", "120", "9", "66", "70"};
    // Unlike a letter's slots, the pop-up labels a single item with "1".
    const char* labels[] = {"1", "+3", "30", "5", "2"};
    for (size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Obtained(k), icons[k]);
        EXPECT_EQ(ObtainedLabel(k), labels[k]);
    }
    // OK with the letter open asks for the letter again, with its taken mark.
    Deliver(ListReply(2, {{9001, 1, "출정대", "전리품", 0}}));
    Tap(obtain->p_Pop->gameObject()->FindChild("BTN_OK"));
    EXPECT_FALSE(Shown(obtain->p_Pop));
    EXPECT_EQ(SentSinceLast(), (SentList{{"1159601", "1234|9001|"}}));
}

TEST_F(PostBoxTest, ACountBeyondThirtyTwoBitsShowsWhole) {
    OpenLetter();
    detail->OnReceipt();
    // 3000000000 is above 2147483647, the largest signed 32-bit value, so it would come out wrong
    // if the count were narrowed anywhere between the reply and the label.
    Deliver(TakeReply("115965", 2, {{9990, 3000000000, 0}}));
    EXPECT_EQ(ObtainedLabel(0), "3000000000");
    EXPECT_EQ(ObtainedX(0), 0);
}

TEST_F(PostBoxTest, TakingAllShowsTwelveThingsFiveAtATimeAndTheLastOkRefreshesTheList) {
    OpenPostBox({{9001, 1, "출정대", "전리품", 1}});
    Tap(post->p_Pop->gameObject()->FindChild("BTN_AllReceipt"));
    EXPECT_EQ(SentSinceLast(), (SentList{{"1159671", "1234|"}}));
    const std::vector<Thing> all = Things(12);
    // Seven things in the first part and five in the second. They must be gathered into one list
    // of twelve before the pop-up opens, which then shows batches of 5, 5 and 2 regardless of how
    // the replies were cut.
    Deliver(TakeReply("115967", 0, {all.begin(), all.begin() + 7}));
    EXPECT_TRUE(OverlayUp());
    EXPECT_FALSE(Shown(obtain->p_Pop));
    Deliver(TakeReply("115967", 2, {all.begin() + 7, all.end()}));
    EXPECT_FALSE(OverlayUp());
    EXPECT_TRUE(Shown(obtain->p_Pop));
    // Money and potions at once; the list waits for the last batch.
    EXPECT_EQ(SentSinceLast(), (SentList{{"1140001", "1234|"}, {"1330001", "1234|"}}));

    for (int batch = 0; batch < 3; ++batch) {
        SCOPED_TRACE(batch);
        const size_t shown = batch < 2 ? 5 : 2;
        for (size_t k = 0; k < 5; ++k) {
            // Items continue across batches: icon 2 of batch 1 is 100 + 5 + 2 = 107. In the last
            // batch icons 2 to 4 have nothing left and must be reset, not keep the previous
            // batch's things.
            const std::string expected = k < shown ? std::to_string(100 + 5 * batch + k) : "asd";
            EXPECT_EQ(Obtained(k), expected);
            if (k >= shown) {
                EXPECT_EQ(ObtainedLabel(k), "");
            }
        }
        if (batch == 2) {
            // The remaining two things take the layout for two icons, so positions are worked out
            // afresh for each batch.
            EXPECT_EQ(ObtainedX(0), 44);
            EXPECT_EQ(ObtainedX(1), -87);
        }
        // Checked before each OK, so on the second and third pass it shows that the OK before it,
        // which only brought up the next batch, sent nothing.
        EXPECT_EQ(SentSinceLast(), SentList{});
        obtain->ONEXIT();
    }
    EXPECT_FALSE(Shown(obtain->p_Pop));
    EXPECT_TRUE(Shown(post->p_Pop));
    EXPECT_EQ(SentSinceLast(), (SentList{{"1159551", "1234|"}}));
    for (size_t k = 0; k < 5; ++k)
        EXPECT_EQ(Obtained(k), "asd");
}

TEST_F(PostBoxTest, ATakeWithNothingReceivedOpensNoPopUp) {
    OpenLetter();
    detail->OnReceipt();
    // An empty but successful take still triggers all three refreshes. The take request leads the
    // expected list because it was not drained after OnReceipt.
    Deliver(TakeReply("115965", 2, {}));
    EXPECT_FALSE(Shown(obtain->p_Pop));
    EXPECT_EQ(
        SentSinceLast(),
        (SentList{
            {"1159651", "1234|9001|"}, {"1159551", "1234|"}, {"1140001", "1234|"}, {"1330001", "1234|"}}));
}

// n is how many things are handed over; xs holds the expected x position of each icon in use,
// indexed by icon, so it never has more than five entries.
struct ObtainCase {
    size_t n;
    std::vector<float> xs;
};

// GoogleTest finds this overload through the type's namespace and uses it to describe the
// parameter in its output.
void PrintTo(const ObtainCase& c, std::ostream* os) {
    *os << c.n << " things";
}

class ObtainPlacementTest : public PostBoxTest, public ::testing::WithParamInterface<ObtainCase> {};

TEST_P(ObtainPlacementTest, PlacesTheIconsOfABatchByHowManyThereAre) {
    const ObtainCase& c = GetParam();
    std::vector<GiftItem> gifts;
    for (size_t i = 0; i < c.n; ++i)
        gifts.push_back({static_cast<int32_t>(50 + i), 3, i == 1 ? 7 : 0});
    // The list is passed by reference and loses what is shown: seven gifts leave two for the next
    // call, five or fewer leave none.
    obtain->SetOBTIAN(gifts);
    EXPECT_EQ(gifts.size(), c.n > 5 ? c.n - 5 : 0u);
    for (size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        if (k < c.xs.size()) {
            EXPECT_EQ(ObtainedX(k), c.xs[k]);
            EXPECT_EQ((obtain->*(P_ITEM_OBTAIN::kIcons[k]))->gameObject()->localPosition.y, -26);
            EXPECT_EQ(Obtained(k), std::to_string(50 + k));
            EXPECT_EQ(ObtainedLabel(k), k == 1 ? "+7" : "3");
        } else {
            EXPECT_EQ(Obtained(k), "asd");
            EXPECT_EQ(ObtainedLabel(k), "");
        }
    }
}

// Icons are not ordered from left to right: with three things the first is in the middle, the
// second to its left and the third to its right. Seven things use the same places as five, since
// only five fit in a batch.
INSTANTIATE_TEST_SUITE_P(Batches, ObtainPlacementTest,
                         ::testing::Values(ObtainCase{1, {0}}, ObtainCase{2, {44, -87}},
                                           ObtainCase{3, {0, -131, 133}}, ObtainCase{4, {57, -74, -204, 190}},
                                           ObtainCase{5, {0, -131, 133, -261, 263}},
                                           ObtainCase{7, {0, -131, 133, -261, 263}}),
                         [](const auto& info) { return "Things" + std::to_string(info.param.n); });

TEST_F(PostBoxTest, AnEmptyGiftListChangesNothing) {
    std::vector<GiftItem> gifts = {{57, 3, 0}};
    obtain->SetOBTIAN(gifts);
    std::vector<GiftItem> none;
    // An empty list must leave the earlier batch on screen instead of clearing the icons.
    obtain->SetOBTIAN(none);
    EXPECT_EQ(Obtained(0), "57");
    EXPECT_EQ(ObtainedLabel(0), "3");
}

// ---- Refusals ----

struct RefusalCase {
    const char* name;
    const char* code;
    uint8_t result;
    const char* text;  // empty: no message
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class PostRefusalTest : public PostBoxTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PostRefusalTest, ShowsItsMessageWithOkClosingTheBoxAndHidesTheOverlay) {
    const RefusalCase& c = GetParam();
    OpenLetter();
    // Opening the letter leaves the overlay down, so it is raised here; otherwise the check that
    // the refusal hides it would pass without the reply doing anything.
    reply::ShowLoading();
    Deliver(HeadOnly(c.code, c.result));
    EXPECT_FALSE(OverlayUp());
    EXPECT_EQ(ShownMessage(), c.text);
    if (*c.text) {
        // The callback is checked only where a message is expected, since DetailOther shows none.
        EXPECT_EQ(cPopMsg::g_Instance->Callback(), "OnExit");
    }
    EXPECT_TRUE(Shown(detail->p_Pop));  // the letter stays open
    EXPECT_FALSE(Shown(obtain->p_Pop));
}

// Result 1 means different things by code: nothing to take for 115965 and 115967, something still
// untaken for 115970. DetailOther covers a result without a message, which must still hide the
// overlay. The names become test name suffixes, so they must be unique and use only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Replies, PostRefusalTest,
    ::testing::Values(RefusalCase{"ListDatabase", "115955", 250, kDatabaseText},
                      RefusalCase{"DetailDatabase", "115960", 250, kDatabaseText},
                      RefusalCase{"DetailOther", "115960", 3, ""},
                      RefusalCase{"TakeNothing", "115965", 1, "수령할 물품이 없습니다."},
                      RefusalCase{"TakeTaken", "115965", 20, "이미 수령한 우편물입니다."},
                      RefusalCase{"TakeDatabase", "115965", 250, kDatabaseText},
                      RefusalCase{"TakeAllNothing", "115967", 1, "수령할 물품이 없습니다."},
                      RefusalCase{"TakeAllDatabase", "115967", 250, kDatabaseText},
                      RefusalCase{"DeleteUntaken", "115970", 1, "수령하지 않은 물품이 있습니다."},
                      RefusalCase{"DeleteDatabase", "115970", 250, kDatabaseText},
                      RefusalCase{"DeleteAllDatabase", "115975", 250, kDatabaseText},
                      RefusalCase{"NewMailDatabase", "115990", 250, kDatabaseText}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Deleting ----

TEST_F(PostBoxTest, DeletingALetterClosesItAndBringsTheListBack) {
    OpenLetter();
    Tap(detail->p_Pop->gameObject()->FindChild("BTN_Delete"));
    EXPECT_EQ(SentSinceLast(), (SentList{{"1159701", "1234|9001|"}}));
    // Success is result 0 with no rows. The letter closes and the list is requested again, so the
    // deleted row goes with the refresh.
    Deliver(HeadOnly("115970", 0));
    EXPECT_FALSE(Shown(detail->p_Pop));
    EXPECT_TRUE(Shown(post->p_Pop));
    EXPECT_EQ(SentSinceLast(), (SentList{{"1159551", "1234|"}}));
}

TEST_F(PostBoxTest, DeletingAllAsksAtOnceAndReopensTheRefreshedList) {
    OpenPostBox({{9001, 1, "출정대", "전리품", 0}});
    Tap(post->p_Pop->gameObject()->FindChild("BTN_AllDelete"));
    EXPECT_EQ(SentSinceLast(), (SentList{{"1159751", "1234|"}}));
    EXPECT_EQ(ShownMessage(), "");  // no question first
    // Hides the box by hand so that the check after the reply proves the reply brings it back.
    PopupManager::g_Instance->EnablePOP(false, post->p_Pop);
    Deliver(HeadOnly("115975", 0));
    EXPECT_TRUE(Shown(post->p_Pop));
    EXPECT_EQ(SentSinceLast(), (SentList{{"1159551", "1234|"}}));
}

// ---- Closing and the unread-mail mark ----

TEST_F(PostBoxTest, ClosingTheBoxByItsButtonOrTheBackKeyAsksForTheUnreadMark) {
    OpenPostBox({});
    Tap(post->p_Pop->gameObject()->FindChild("BTN_Close"));
    EXPECT_FALSE(Shown(post->p_Pop));
    EXPECT_EQ(SentSinceLast(), (SentList{{"1159901", "1234|"}}));

    OpenPostBox({});
    eng::Input::InjectKeyPress(eng::KeyCode::Escape);
    // An injected key is only seen when frames run, so the box cannot have reacted before this.
    app.RunFrames(2);
    EXPECT_FALSE(Shown(post->p_Pop));
    EXPECT_EQ(SentSinceLast(), (SentList{{"1159901", "1234|"}}));
}

// field and heroMark are the inputs; animating and sharedMark are the expected outcome. The shared
// mark is on when either source is: unread mail or the roster's own mark.
struct MarkCase {
    const char* name;
    const char* field;
    bool heroMark;
    bool animating;
    bool sharedMark;
};

void PrintTo(const MarkCase& c, std::ostream* os) {
    *os << c.name;
}

class PostMarkTest : public PostBoxTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(PostMarkTest, UnreadMailLightsTheMarkAndNoneDimsItUnlessTheRosterHoldsIt) {
    const MarkCase& c = GetParam();
    MainGameUIManager* town = MainGameUIManager::g_Instance;
    eng::GameObject* heroNew = eng::GameObject::Create("Ani_New");
    P_Hero::g_Instance->Ani_New = heroNew->AddComponent<AnimationItem>();
    // The roster's mark shares the town's as its own does, by joining where the roster is built.
    eng::Group::Add(heroNew, MainGameUIManager::kNewMarks);
    heroNew->SetActive(c.heroMark);
    // Start from the other state.
    Deliver(TextReply("115990", 0, std::string(c.animating ? "0" : "1") + "|"));

    // The opposite state was delivered just before, so the checks below can only pass if this
    // reply changes the mark.
    Deliver(TextReply("115990", 0, std::string(c.field) + "|"));
    EXPECT_EQ(town->ani_PostNew->gameObject()->activeSelf(), c.animating);
    EXPECT_EQ(town->ani_PostNew->bStartAni, c.animating);
    EXPECT_EQ(town->spr_CityModeNew->enabled, c.sharedMark);
    if (c.animating) {
        EXPECT_TRUE(town->ani_PostNew->bLoop);
        app.RunSeconds(0.55f);
        // The sprite has to differ between the two moments, 0.55 and 1.1 seconds in, which shows
        // that the animation really runs and not only that its flag is set.
        EXPECT_EQ(town->ani_PostNew->spr_Item->spriteName, "new표시1");
        app.RunSeconds(0.55f);
        EXPECT_EQ(town->ani_PostNew->spr_Item->spriteName, "new표시2");
    } else {
        // A dimmed mark must rest on this sprite, even though it was animating just before.
        EXPECT_EQ(town->ani_PostNew->spr_Item->spriteName, "new표시2");
    }
    // Clears the pointer so that the hero panel does not keep a mark that belongs to this test
    // alone.
    P_Hero::g_Instance->Ani_New = nullptr;
}

// The last row is the telling one: with no unread mail the post mark stops, but the shared mark
// stays lit because the roster's is active.
INSTANTIATE_TEST_SUITE_P(Fields, PostMarkTest,
                         ::testing::Values(MarkCase{"Unread", "3", false, true, true},
                                           MarkCase{"UnreadWithHeroMark", "1", true, true, true},
                                           MarkCase{"NoneRead", "0", false, false, false},
                                           MarkCase{"NoneWithHeroMark", "0", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
