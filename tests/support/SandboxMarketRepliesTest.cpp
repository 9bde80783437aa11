/*
 * Checks a simulated market: paging and filtering its listings, buying, withdrawing and
 * registering. Bought and withdrawn items do not go straight to the bag but into a letter, which
 * has to be taken first; NewestLetter finds it and TakeLetter empties it. Several tests also set
 * or read the gold, gems and bag in the world's state directly, next to the replies. The last test
 * makes the same purchase through the client's windows, from the market list to the window that
 * shows the received item.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/AnimationItem.h"
#include "core/cPopMsg.h"
#include "core/records/stMarketItem.h"
#include "core/records/stPostGetItem.h"
#include "core/records/stPostItem.h"
#include "engine/object/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/EXCHANGEITEM.h"
#include "heroes_items/P_EXCHANGE.h"
#include "heroes_items/P_EXCHANGE_ITEMINFO.h"
#include "heroes_items/P_EXCHANGE_MSG.h"
#include "support/SandboxReplyReader.h"
#include "support/SandboxRoad.h"
#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/replies/Lord.h"
#include "tools/sandbox/replies/Town.h"
#include "town/MainGameUIManager.h"
#include "town/P_ITEM_OBTAIN.h"
#include "town/P_POST.h"
#include "town/postItem.h"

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
    // Stays -1 when no reply could be decoded.
    int last = -1;
};
// Works for the whole market and for the lord's own listings alike, since both answer with the
// same records. A frame that does not decode adds no rows and leaves last unchanged.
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

// The lord's newest letter: its id, sender and title; taking it returns what it brought.
struct Letter {
    // 0 means that no letter was found; it also lets the first letter with a positive id win the
    // comparison in NewestLetter.
    int64_t id = 0;
    std::string sender;
    std::string title;
};
Letter NewestLetter(sandbox::World& world) {
    Letter newest;
    for (const auto& frame : sandbox::Answer(world, Server::Main, MakeRequest("1159551", "1001|"))) {
        std::optional<DecodedReply> d = testsupport::DecodeReply(frame);
        if (!d) continue;
        for (int i = 0; i < d->head.usnCount; ++i) {
            stPostItem l;
            l.set(&d->payload);
            // The newest letter is the one with the highest id, wherever it stands in the list.
            if (l.nUnique > newest.id) newest = {l.nUnique, l.Nickname(), l.Title()};
        }
    }
    return newest;
}
// Changes the world as well as reading it: the letter's items move into the lord's bag, so checks
// of the bag from before the taking must come before this call.
std::vector<stPostGetItem> TakeLetter(sandbox::World& world, int64_t id) {
    std::vector<stPostGetItem> got;
    for (const auto& frame :
         sandbox::Answer(world, Server::Main, MakeRequest("1159651", "1001|" + std::to_string(id) + "|"))) {
        std::optional<DecodedReply> d = testsupport::DecodeReply(frame);
        if (!d) continue;
        for (int i = 0; i < d->head.usnCount; ++i) {
            stPostGetItem g;
            g.set(&d->payload);
            got.push_back(g);
        }
    }
    return got;
}

TEST(SandboxMarketReplies, TheMarketPagesItsTwentyThreeListingsByEighteen) {
    sandbox::World world(40001, 40002);
    // The second field is the number of the first row wanted, counted from 1. Row 1 brings 18
    // rows, row 19 the other 5, and row 24 is past the end and brings none.
    const Page first = Listings(world, "1190201", "1001|1|0|0|0||");
    EXPECT_EQ(first.rows.size(), 18u);
    EXPECT_EQ(first.last, 2);
    const Page second = Listings(world, "1190201", "1001|19|0|0|0||");
    EXPECT_EQ(second.rows.size(), 5u);
    EXPECT_TRUE(Listings(world, "1190201", "1001|24|0|0|0||").rows.empty());
}

TEST(SandboxMarketReplies, FiltersAndTheSearchNarrowTheList) {
    sandbox::World world(40001, 40002);
    // The three numbers after the start row are filters, and 0 leaves a filter off, as in the
    // paging test. The last text field searches by name.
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
    // A reference into the world, so the test can set the gems between requests and see what a
    // purchase took.
    sandbox::TownState& town = world.Of<sandbox::TownState>(1001);
    // The stack holds 20, so 21 are refused.
    EXPECT_EQ(Result(world, "1190501", "1001|9001|21|"), 1);
    town.gems = 50;
    // At 30 gems apiece two cost 60, more than the 50 at hand.
    EXPECT_EQ(Result(world, "1190501", "1001|9001|2|"), 3);
    town.gems = 150;
    EXPECT_EQ(Result(world, "1190501", "1001|9001|3|"), 0);
    // Three cost 90, and 150 - 90 leaves 60.
    EXPECT_EQ(town.gems, 60);
    // 20 - 3 = 17: the listing stays on the market with what was not bought.
    EXPECT_EQ(Listings(world, "1190201", "1001|1|0|0|0|녹용|").rows.at(0).nItemValue, 17);
    EXPECT_EQ(Result(world, "1190501", "1001|8999|1|"), 2);
}

// "아이템 구매에 성공하였습니다. 우편을 확인해주세요.": the bought items wait in the post box.
TEST(SandboxMarketReplies, ThePurchaseComesByPostAndTakingItPutsItInTheBag) {
    sandbox::World world(40001, 40002);
    // The post box may already hold letters, so the id from before the purchase is what tells the
    // new one apart.
    const int64_t before = NewestLetter(world).id;
    EXPECT_EQ(Result(world, "1190501", "1001|9001|3|"), 0);
    const Letter letter = NewestLetter(world);
    EXPECT_GT(letter.id, before);
    EXPECT_EQ(letter.sender, "거래소");
    const std::vector<stPostGetItem> got = TakeLetter(world, letter.id);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].nItemNo, 84);
    EXPECT_EQ(got[0].nValue, 3);
    const auto& bag = world.Of<sandbox::LordItems>(1001).bag;
    ASSERT_FALSE(bag.empty());
    // Taking the letter appends to the bag, so the bought stack is its last entry.
    EXPECT_EQ(bag.back().name, "녹용");
    EXPECT_EQ(bag.back().count, 3);
    EXPECT_EQ(bag.back().category, sandbox::kMaterial);
}

TEST(SandboxMarketReplies, OnlyOnesOwnListingIsWithdrawnAndComesBackByPost) {
    sandbox::World world(40001, 40002);
    EXPECT_EQ(Listings(world, "1190101", "1001|1|").rows.size(), 3u);
    // Listing 9001 is on the market but is not the lord's, so he cannot withdraw it; 9004 is one
    // of his three.
    EXPECT_EQ(Result(world, "1190301", "1001|9001|"), 1);
    // A copy of the number, not a reference, so it still holds the old size after the bag grows.
    const size_t bag = world.Of<sandbox::LordItems>(1001).bag.size();
    EXPECT_EQ(Result(world, "1190301", "1001|9004|"), 0);
    // The withdrawal alone leaves the bag as it was; it grows by one after the letter is taken.
    EXPECT_EQ(world.Of<sandbox::LordItems>(1001).bag.size(), bag);
    EXPECT_EQ(Listings(world, "1190101", "1001|1|").rows.size(), 2u);
    const std::vector<stPostGetItem> got = TakeLetter(world, NewestLetter(world).id);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].nItemNo, 183);
    EXPECT_EQ(world.Of<sandbox::LordItems>(1001).bag.size(), bag + 1);
    EXPECT_EQ(world.Of<sandbox::LordItems>(1001).bag.back().name, "흑룡검");
}

TEST(SandboxMarketReplies, ARegistrationChargesTheFeeAndTakesTheItemFromTheBag) {
    sandbox::World world(40001, 40002);
    sandbox::TownState& town = world.Of<sandbox::TownState>(1001);
    // The last two fields are the count and the price. A price of 0 is refused.
    EXPECT_EQ(Result(world, "1190001", "1001|-1|5001|3|0|"), 8);
    town.gold = 100;
    // The fee for 3 pieces at a price of 10 is 300 gold, as the successful registration below
    // shows, so 100 is too little.
    EXPECT_EQ(Result(world, "1190001", "1001|-1|5001|3|10|"), 7);
    town.gold = 1000;
    // 21 is one more than the stack of 20.
    EXPECT_EQ(Result(world, "1190001", "1001|-1|5001|21|10|"), 6);
    EXPECT_EQ(Result(world, "1190001", "1001|-1|4999|1|10|"), 2);
    EXPECT_EQ(Result(world, "1190001", "1001|-1|5001|3|10|"), 0);
    EXPECT_EQ(town.gold, 700);  // the lord's intellect of 8: rate 10
    auto& bag = world.Of<sandbox::LordItems>(1001).bag;
    // 20 - 3 = 17, and the refused attempts before took nothing.
    EXPECT_EQ(sandbox::FindItem(bag, 5001)->count, 17);
    EXPECT_EQ(Listings(world, "1190101", "1001|1|").rows.size(), 4u);
    // The new listing makes 24 in all, so the page from row 19 now has 6 rows instead of 5.
    EXPECT_EQ(Listings(world, "1190201", "1001|19|0|0|0||").rows.size(), 6u);
}

}  // namespace

namespace {

// Visibility is judged by position: a panel counts as shown when its local x is 0, and a missing
// panel counts as not shown.
bool Shown(const eng::ui::Panel* p) {
    return p && p->gameObject()->localPosition.x == 0;
}

// The text must match in full, including line breaks. The check for a missing box lets it be
// polled before the box exists.
bool BoxSays(const std::string& text) {
    const cPopMsg* box = cPopMsg::g_Instance;
    return box && Shown(box->p_Pop) && box->lb_Msg->text == text;
}

// Bought on the market, the items wait in the post box, and taking them shows them.
TEST(SandboxMarketRoad, APurchaseArrivesByPost) {
    testsupport::SandboxRoad road;
    testsupport::TestClient& app = road.app;
    // Waits for both windows the test uses later, since their instances are dereferenced without a
    // further check.
    ASSERT_TRUE(road.LogIn([] { return P_POST::g_Instance && MainGameUIManager::g_Instance; }));
    MainGameUIManager::g_Instance->OnExchangeCity();
    // The rows arrive with a reply, so the list is searched once a full page is there.
    ASSERT_TRUE(
        app.RunUntil([] { return P_EXCHANGE::g_Instance->EXlilst.size() == EXCHANGEITEM::kPageRows; }));
    EXCHANGEITEM* deerAntler = nullptr;
    for (const eng::Ref<eng::GameObject>& row : P_EXCHANGE::g_Instance->EXlilst)
        if (EXCHANGEITEM* e = row->GetComponent<EXCHANGEITEM>(); e->nUnique == 9001) deerAntler = e;
    // Stops the test here if the listing is not on the first page, since the pointer is used next.
    ASSERT_NE(deerAntler, nullptr);
    deerAntler->OnClick();
    P_EXCHANGE_ITEMINFO::g_Instance->OnPurchase();
    P_EXCHANGE_MSG* count = P_EXCHANGE_MSG::g_Instance;
    ASSERT_TRUE(Shown(count->p_Pop));
    count->ip_Value->Set("3");
    count->OnbtnOk();
    ASSERT_TRUE(app.RunUntil([] { return BoxSays("아이템 구매에 성공하였습니다.\n우편을 확인해주세요."); }));
    cPopMsg::g_Instance->OnExit();

    // The new letter lights the post mark; opened, it is the last of the box, ready to be taken.
    ASSERT_TRUE(
        app.RunUntil([] { return MainGameUIManager::g_Instance->ani_PostNew->gameObject()->activeSelf(); }));
    P_EXCHANGE::g_Instance->OnCancel();
    MainGameUIManager::g_Instance->OnPost();
    // The box is filled by a reply too. Seven letters include the new one, which stands last.
    ASSERT_TRUE(app.RunUntil([] { return P_POST::g_Instance->postlist.size() == 7; }));
    postItem* letter = P_POST::g_Instance->postlist.back()->GetComponent<postItem>();
    EXPECT_EQ(letter->lbname->text, "거래소");
    EXPECT_TRUE(letter->btnreward->activeSelf());
    letter->Onreward();
    P_ITEM_OBTAIN* got = P_ITEM_OBTAIN::g_Instance;
    ASSERT_TRUE(app.RunUntil([&] { return Shown(got->p_Pop); }));
    // The sprite is named after the item's number, 84, the same number the posted item carries in
    // the reply test.
    EXPECT_EQ(got->spritem1->spriteName, "84");
    EXPECT_EQ(got->lbitem1->text, "3");
}

}  // namespace
